#include "anonymizer/VorPatientNameIDErase.h"

#include "anonymizer/WholeRecords.h"

void VorPatientNameIDErase::Handle(const VorRecord& record) {
    if (!IsErased(record.id)) {
        out_.Write(record.bytes.data(), record.bytes.size());
        if (copied_ != nullptr) {
            copied_->Handle(record);
        }
    }
}

size_t VorPatientNameIDErase::HandleRun(std::span<const uint8_t> bytes) {
    // The erased records all have a length prefix.
    static_assert(vora::format::RuleOf(vora::format::RecordId::PatientDataName).kind !=
                      vora::format::PayloadKind::Fixed &&
                  vora::format::RuleOf(vora::format::RecordId::PatientDataId).kind !=
                      vora::format::PayloadKind::Fixed &&
                  vora::format::RuleOf(vora::format::RecordId::Tail).kind !=
                      vora::format::PayloadKind::Fixed);
    const size_t run = WalkWholeRecords<FixedRecords::kAccept>(
        bytes, [](const VorRecord& record) { return !IsErased(record.id); });
    if (run == 0) {
        return 0;
    }
    out_.Write(bytes.data(), run);
    if (copied_ != nullptr) {
        // The copied handler takes what it can of the run at once and sees the rest record
        // by record, so it meets every written record once, in order.
        const std::span<const uint8_t> written = bytes.first(run);
        const size_t taken = copied_->HandleRun(written);
        WalkWholeRecords(written.subspan(taken), [this](const VorRecord& record) {
            copied_->Handle(record);
            return true;
        });
    }
    return run;
}
