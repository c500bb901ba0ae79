/*
 * Copies records to the output without the erased kinds, either singly through Handle or as a
 * leading run through HandleRun, which writes the whole run in one call.
 */
#include "anonymizer/VorPatientNameIDErase.h"

#include "anonymizer/WholeRecords.h"

namespace fmt = vora::format;

void VorPatientNameIDErase::Handle(const VorRecord& record) {
    if (!IsErased(record.id)) {
        out_.Write(record.bytes.data(), record.bytes.size());
        if (sums_ != nullptr) {
            sums_->Handle(record);
        }
    }
}

size_t VorPatientNameIDErase::HandleRun(std::span<const uint8_t> bytes) {
    // Only the length-prefixed records need a look.
    static_assert(fmt::RuleOf(fmt::RecordId::PatientDataName).kind != fmt::PayloadKind::Fixed &&
                  fmt::RuleOf(fmt::RecordId::PatientDataId).kind != fmt::PayloadKind::Fixed &&
                  fmt::RuleOf(fmt::RecordId::Tail).kind != fmt::PayloadKind::Fixed);
    const auto copied = [](const VorRecord& record) { return !IsErased(record.id); };
    // With sums, one walk both sums and measures the run; without, fixed records are all accepted
    // and only prefixed ones are checked, which the static_assert makes enough.
    const size_t run = sums_ != nullptr ? sums_->SumRun(bytes, copied)
                                        : WalkWholeRecords(
                                              bytes, [](const VorRecord&) { return true; }, copied);
    if (run != 0) {
        out_.Write(bytes.data(), run);
    }
    return run;
}
