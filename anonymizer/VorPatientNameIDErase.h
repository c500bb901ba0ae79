#pragma once
// Copies every record to the output unchanged except the patient name, the patient id and
// the file tail, which are left out. Write failures are not reported here: the output
// file remembers them and refuses to commit.
#include "anonymizer/AtomicOutputFile.h"
#include "anonymizer/VorDataInputInterface.h"

class VorPatientNameIDErase : public VorDataInputInterface {
  public:
    explicit VorPatientNameIDErase(AtomicOutputFile& out) : out_(out) {}

    void Handle(const VorRecord& record) override;

    static bool IsErased(vora::format::RecordId id) {
        using vora::format::RecordId;
        return id == RecordId::PatientDataName || id == RecordId::PatientDataId ||
               id == RecordId::Tail;
    }

  private:
    AtomicOutputFile& out_;
};
