#pragma once
// The file tail: a record 0xFD at the very end of a recording that summarises it and ends
// with its own size and a fixed signature, so that it can be found from the end of the file.
//
// Payload after the u16 length n: version u16 (1 or 2), total time u32, patient name (u16
// length + bytes), patient id (u16 length + bytes), recorded time u32 (version 2 only),
// the tail's whole size u16 (n + 3), then the 16 signature bytes.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "format/LittleEndian.h"
#include "format/RecordTable.h"

namespace vora::format {

inline constexpr std::array<uint8_t, 16> kFileTailSignature = {
    0x4E, 0x54, 0x00, 0xFC, 0x4E, 0x54, 0x00, 0xFD, 0x4E, 0x54, 0x00, 0xFE, 0x4E, 0x54, 0x00, 0xFF};

// Distance of the tail-size word from the end of the file.
inline constexpr size_t kFileTailSizeFromEnd = 18;

struct FileTailFields {
    uint16_t version = 2;
    uint32_t totalTime = 0;
    std::string_view patientName{};
    std::string_view patientId{};
    uint32_t recordedTime = 0;  // written for version 2 only
};

// Appends the whole tail record (id, length, payload). The texts must fit a u16 length.
inline void EncodeFileTail(const FileTailFields& t, std::vector<uint8_t>& out) {
    const size_t n = 2 + 4 + 2 + t.patientName.size() + 2 + t.patientId.size() +
                     (t.version >= 2 ? 4 : 0) + 2 + kFileTailSignature.size();
    ByteWriter w(out);
    w.U8(+RecordId::Tail).U16(static_cast<uint16_t>(n)).U16(t.version).U32(t.totalTime);
    w.U16(static_cast<uint16_t>(t.patientName.size())).Bytes(t.patientName);
    w.U16(static_cast<uint16_t>(t.patientId.size())).Bytes(t.patientId);
    if (t.version >= 2)
        w.U32(t.recordedTime);
    w.U16(static_cast<uint16_t>(n + 3)).Bytes(kFileTailSignature);
}

}  // namespace vora::format
