#pragma once
// A writer that opens its output by a file name and never tells whether its writes reached
// the disk (Qt's PDF printer closes its file and drops the error) writes into an output file
// through a pipe: a thread of ours takes every byte and writes it to the file, so that a full
// disk or a file-size limit is seen, with the system's reason, before the file is put into
// place.
#include <string>
#include <thread>

#include "platform/posix/AtomicOutputFile.h"

class OutputPipe {
  public:
    // Starts taking bytes for `file`, which must outlive this. Without a pipe IsOpen() is
    // false and errno says why.
    explicit OutputPipe(AtomicOutputFile& file);
    // Closes as Close() does: the writer must have closed the name before.
    ~OutputPipe();
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    bool IsOpen() const { return write_ >= 0 || taker_.joinable(); }
    // The name the writer opens (plain ASCII); valid until Close.
    std::string Name() const;
    // Waits until the writer has closed what it opened under Name() and the last byte is in
    // the file. True when every byte was written; else the file's Error() says why. A writer
    // that still holds the name open keeps this waiting.
    bool Close();

  private:
    void Take(int fd);

    AtomicOutputFile& file_;
    int write_ = -1;
    std::thread taker_;
    bool written_ = true;  // the taker's verdict, read after it has ended
};
