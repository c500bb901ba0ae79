#pragma once
// What a record handler receives: one whole record as it stands in the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "format/RecordTable.h"

struct VorRecord {
    vora::format::RecordId id;
    // The payload: the fixed-size bytes, or the bytes after a length prefix.
    std::span<const uint8_t> payload;
    // The record exactly as read: id byte, length prefix (if any) and payload.
    std::span<const uint8_t> bytes;
};

// Receives the records of a file in order. The record table decides how each is read;
// handlers look at the id where they care.
class VorDataInputInterface {
  public:
    virtual void Handle(const VorRecord& record) = 0;
    // The bytes at the read position, as far as they are read in: whole records, then
    // perhaps part of one, or a byte that is no record id. A handler that can deal with
    // many records at once handles the whole records it wants at the start of the bytes,
    // exactly as Handle would one by one, and returns their length (WalkWholeRecords);
    // the reader hands the record after them to Handle. The default takes none, so every
    // record goes through Handle.
    virtual size_t HandleRun(std::span<const uint8_t> /*bytes*/) { return 0; }

  protected:
    ~VorDataInputInterface() = default;
};

// A handler that ignores every record; handlers interested in a few kinds derive from it.
class VorDataInputDummy : public VorDataInputInterface {
  public:
    void Handle(const VorRecord&) override {}
};
