#pragma once
// Copies every record to the output unchanged except the patient name, the patient id and
// the file tail, which are left out. Write failures are not reported here: the output
// file remembers them and refuses to commit.
#include "anonymizer/FileTail.h"
#include "anonymizer/VorDataInputInterface.h"
#include "platform/posix/AtomicOutputFile.h"

class VorPatientNameIDErase : public VorDataInputInterface {
  public:
    // sums, when given, sees every record that is written, as a reader of the output would.
    explicit VorPatientNameIDErase(AtomicOutputFile& out, AppendFileTailInterface* sums = nullptr)
        : out_(out), sums_(sums) {}

    void Handle(const VorRecord& record) override;
    // Writes the leading run of records that are copied unchanged at once, summed in the
    // same walk.
    size_t HandleRun(std::span<const uint8_t> bytes) override;

    static bool IsErased(vora::format::RecordId id) {
        using vora::format::RecordId;
        return id == RecordId::PatientDataName || id == RecordId::PatientDataId ||
               id == RecordId::Tail;
    }

  private:
    AtomicOutputFile& out_;
    AppendFileTailInterface* sums_;
};
