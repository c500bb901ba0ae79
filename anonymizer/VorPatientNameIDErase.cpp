#include "anonymizer/VorPatientNameIDErase.h"

void VorPatientNameIDErase::Handle(const VorRecord& record) {
    if (!IsErased(record.id)) {
        out_.Write(record.bytes.data(), record.bytes.size());
        if (copied_ != nullptr) {
            copied_->Handle(record);
        }
    }
}
