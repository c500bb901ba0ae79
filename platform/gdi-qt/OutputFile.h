#pragma once
// What Qt's writers (PDF pages, PNG pictures) produce goes to a file the way every output of
// the programs does: into a temporary file beside the target, put into place only when
// complete (AtomicOutputFile). The name stays bytes from end to end and never passes
// through Qt's text, so a name that is not valid in the file-system encoding is written as
// given.
#include <QIODevice>
#include <functional>
#include <string>

#include "platform/base/Export.h"
#include "platform/posix/AtomicOutputFile.h"

namespace vora::gdi {

// A write-only, sequential device over an output file.
class VORA_EXPORT OutputFileDevice : public QIODevice {
  public:
    explicit OutputFileDevice(AtomicOutputFile& file);
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    AtomicOutputFile& file_;
};

// Creates the file, lets `write` fill the device, and puts the file into place when `write`
// returns true and every byte was written. False with the reason in *error ("cannot write
// <path> (<system reason>)" unless `write` gave its own); nothing is left behind then.
VORA_EXPORT bool WriteOutputFile(const std::string& path,
                                 const std::function<bool(QIODevice&)>& write, std::string* error);

}  // namespace vora::gdi
