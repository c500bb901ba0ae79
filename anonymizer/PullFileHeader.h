#pragma once
// The anonymizer's header object: reads the header of a recording file with the
// anonymizer's own acceptance rules, keeps every field, and writes it again as a
// newer-form version-6 header.
//
// One of two header readers. This one pulls from a file the anonymizer copies: it must
// keep every field (reserved ones too) to write them back, takes texts of at most 0x7FFF
// and 127 bytes, and reports refusals with the anonymizer's own error codes.
// The parser's reader (pipeline/parser/PushFileHeader.h) is pushed slices and only shows
// the header; the two keep their different acceptance rules.
#include <cstdint>
#include <string>
#include <vector>

#include "anonymizer/InputFile.h"

class PullFileHeader {
  public:
    enum Error : uint32_t {
        kNoError = 0,  // also: the first two words start neither form
        kUnexpectedEof = 1,
        kUnknownHeaderVersion = 2,
        kUnknownContentVersion = 3,
        kCorruptData = 4,
    };
    static constexpr size_t kSetupInfoLimit = 0x7FFF;
    static constexpr size_t kCaseNameLimit = 127;

    virtual ~PullFileHeader() = default;

    // Reads from the first byte of the file; on success the file stands at HeaderLength,
    // where the first record begins. On failure LastError says why.
    bool Read(InputFile& in);
    // The version-6 header with HeaderLength recomputed (99 + both text lengths).
    void Serialize(std::vector<uint8_t>& out);
    void UpdateLength();

    uint32_t LastError = kNoError;
    uint32_t HeaderVersion = 0;
    uint32_t ContentVersion = 0;
    uint32_t CodePage = 0;
    uint32_t FileSource = 0;
    uint32_t SoftwareVersionId = 0;
    uint32_t CompressionMode = 0;  // the word at the version-6 place; 0 for older headers
    uint32_t DspSoftwareVersionId = 0;
    uint32_t DspHardwareVersionId = 0;
    uint32_t ThirdDspWord = 0;  // Reserved3 in version 6, the compression word before
    uint64_t StartTime = 0;     // FILETIME as stored
    std::string SetupInfo;      // bytes in the file's code page, never converted
    std::string CaseName;
    uint8_t Reserved4 = 0;
    uint64_t EthernetId = 0;
    uint64_t Reserved7Head = 0;  // version 6 only; an older header leaves both 0
    uint32_t Reserved7Tail = 0;
    uint32_t HeaderLength = 0;

  private:
    bool Fail(uint32_t error) {
        LastError = error;
        return false;
    }
};

// Reads a counted text (a u16 or u32 byte count, then the bytes): 0 success, 1 short read,
// 2 a count above 0x100000 or a zero byte in the text; the text is empty unless 0.
int ReadCountedText(InputFile& in, size_t countWidth, std::string& text);
