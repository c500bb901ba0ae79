#include "anonymizer/VorPatientNameIDErase.h"

void VorPatientNameIDErase::Handle(const VorRecord& record) {
    if (!IsErased(record.id)) {
        out_.Write(record.bytes.data(), record.bytes.size());
    }
}
