#pragma once
// Pulls the records of a recording file one at a time, from the first record (after the
// header) to the end of the file, and hands each whole record to a handler. The payload
// rule of every record id comes from the shared record table. Reading stops at the first
// record that cannot be read.
//
// The anonymizer's record reader: it copies a file, so every byte it does not understand
// ends the copy with a code the user is told, and nothing unread is passed on. The parser
// is pushed slices and waits for the rest of a cut record instead
// (pipeline/parser/PushRecordIterator.h); the two share only the record table.
#include <cstdint>

#include "anonymizer/InputFile.h"
#include "anonymizer/VorDataInputInterface.h"

class PullRecordIterator {
  public:
    enum Result : uint32_t {
        kOk = 0,                 // the file ended cleanly at a record boundary
        kProtocolViolation = 1,  // a byte that is not a record id
        kEndOfFile = 2,          // the file ends inside a record
        kUnknown = 3,            // a read error
    };

    PullRecordIterator(InputFile& in, VorDataInputInterface& handler)
        : in_(in), handler_(handler) {}
    virtual ~PullRecordIterator() = default;

    // Also leaves the result in LastError.
    uint32_t ReadAll();

    uint32_t LastError = kOk;
    // File offset of the record that stopped reading (valid when LastError is not 0).
    uint64_t ErrorOffset = 0;

  private:
    // Nothing of the stopping record has been consumed (Ensure keeps the position), so the
    // position is where that record starts.
    uint32_t Stop(uint32_t error) {
        LastError = error;
        ErrorOffset = in_.Position();
        return error;
    }
    // kEndOfFile when the file ended, kUnknown when the read failed.
    uint32_t ShortRead() const { return in_.Failed() ? kUnknown : kEndOfFile; }

    InputFile& in_;
    VorDataInputInterface& handler_;
};
