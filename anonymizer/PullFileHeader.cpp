/*
 * Parses a recording header from offset 0 and tells the two forms apart. In the older form the
 * first two words are the length and version themselves. In the newer form two fixed prefix words
 * and a magic word come first. The remaining fields are read in the order the shared layout gives
 * and copied into public members, with texts checked against limits and a few numbers range
 * checked. Serialize writes the fields back as a version-6 newer-form header with a recomputed
 * length.
 */
#include "anonymizer/PullFileHeader.h"

#include <array>
#include <cstring>

#include "format/HeaderLayout.h"
#include "format/LittleEndian.h"

namespace fmt = vora::format;

int ReadCountedText(InputFile& in, size_t countWidth, std::string& text) {
    text.clear();
    std::array<uint8_t, 4> count{};
    if (in.Read(count.data(), countWidth) != countWidth) {
        return 1;
    }
    const uint32_t n = countWidth == 2 ? fmt::LoadU16(count.data()) : fmt::LoadU32(count.data());
    // Counts above 0x100000 are refused before any memory is allocated for the text.
    if (n > 0x100000) {
        return 2;
    }
    std::string bytes(n, '\0');
    if (in.Read(bytes.data(), n) != n) {
        return 1;
    }
    // A text holding a zero byte is refused; text stays empty on every failure because it was
    // cleared at the start.
    if (bytes.find('\0') != std::string::npos) {
        return 2;
    }
    text = std::move(bytes);
    return 0;
}

namespace {

bool IsForbiddenInCaseName(char c) {
    // strchr finds the string's terminator when c is zero, so the extra test keeps a zero byte
    // from counting as forbidden.
    return std::strchr("\\/:*?\"<>|", c) != nullptr && c != '\0';
}

}  // namespace

bool PullFileHeader::Read(InputFile& in) {
    LastError = kNoError;
    std::array<uint8_t, 12> word{};
    if (!in.Seek(0)) {
        return Fail(kUnexpectedEof);
    }
    if (in.Read(word.data(), 8) != 8) {
        return Fail(kUnexpectedEof);
    }
    const uint32_t w1 = fmt::LoadU32(word.data());
    const uint32_t w2 = fmt::LoadU32(word.data() + 4);
    fmt::HeaderForm form;
    // Any second word below the newer form's prefix word is taken as an older-form version, with
    // the first word as the header length.
    if (w2 < fmt::kPrefixWord2) {
        form = fmt::HeaderForm::Older;
        HeaderLength = w1;
        HeaderVersion = w2;
    } else if (w1 == fmt::kPrefixWord1 && w2 == fmt::kPrefixWord2) {
        form = fmt::HeaderForm::Newer;
        if (in.Read(word.data(), 4) != 4) {
            return Fail(kUnexpectedEof);
        }
        if (fmt::LoadU32(word.data()) != fmt::kMagic) {
            return Fail(kCorruptData);
        }
        if (in.Read(word.data(), 8) != 8) {
            return Fail(kUnexpectedEof);
        }
        HeaderVersion = fmt::LoadU32(word.data());
        HeaderLength = fmt::LoadU32(word.data() + 4);
    } else {
        // Neither form: Read fails but leaves LastError at kNoError, the code the header
        // declaration reserves for this case.
        return Fail(kNoError);
    }
    if (HeaderLength < 16 || HeaderLength > 0xFFFF) {
        return Fail(kCorruptData);
    }
    // Versions 0 to 4 and 6 pass; 5 and anything above 6 are refused.
    if (HeaderVersion > 6 || HeaderVersion == 5) {
        return Fail(kUnknownHeaderVersion);
    }

    // The fields after the two version words, in the order the shared layout gives for this
    // form and version (version 0 is laid out like version 1).
    fmt::HeaderValues values;
    values.HeaderVersion = HeaderVersion;
    const fmt::HeaderLayout layout = fmt::HeaderLayout::Of(form, HeaderVersion);
    bool pastVersions = false;
    // Fields up to the last version word were already read above, so the walk skips them: up to
    // HeaderLength in the newer form, HeaderVersion in the older.
    for (const fmt::HeaderFieldSpec& spec : layout) {
        if (!pastVersions) {
            pastVersions =
                spec.field == (form == fmt::HeaderForm::Newer ? fmt::HeaderField::HeaderLength
                                                              : fmt::HeaderField::HeaderVersion);
            continue;
        }
        if (fmt::IsTextField(spec.field)) {
            const bool isSetup = spec.field == fmt::HeaderField::SetupInfo;
            std::string& text = isSetup ? SetupInfo : CaseName;
            // Both texts carry a four-byte count here; a count or zero-byte error (2) becomes
            // kCorruptData.
            const int result = ReadCountedText(in, 4, text);
            if (result != 0) {
                return Fail(result == 1 ? kUnexpectedEof : kCorruptData);
            }
            if (text.size() > (isSetup ? kSetupInfoLimit : kCaseNameLimit)) {
                return Fail(kCorruptData);
            }
            if (!isSetup) {
                for (char c : text) {
                    if (IsForbiddenInCaseName(c)) {
                        return Fail(kCorruptData);
                    }
                }
            }
            continue;
        }
        std::array<uint8_t, 12> bytes{};
        if (in.Read(bytes.data(), spec.size) != spec.size) {
            return Fail(kUnexpectedEof);
        }
        fmt::DecodeField(values, spec, bytes.data());
        if (spec.field == fmt::HeaderField::ContentVersion &&
            values.ContentVersion > fmt::kMaxContentVersion) {
            ContentVersion = values.ContentVersion;
            return Fail(kUnknownContentVersion);
        }
        // The offset must lie in -720..720 or equal 0x7FFF, the value Serialize always writes.
        if (spec.field == fmt::HeaderField::TimeZoneOffset &&
            (values.TimeZoneOffset < -720 || values.TimeZoneOffset > 720) &&
            values.TimeZoneOffset != 0x7FFF) {
            return Fail(kCorruptData);
        }
    }

    // Version 2 takes a fixed content version from the format module instead of the decoded value.
    ContentVersion = HeaderVersion == 2 ? fmt::kVersion2ContentVersion : values.ContentVersion;
    CodePage = values.CodePage;
    FileSource = values.FileSource;
    SoftwareVersionId = values.SoftwareVersionId;
    CompressionMode = HeaderVersion == 6 ? values.CompressionMode : 0;
    DspSoftwareVersionId = values.DspSoftwareVersionId;
    DspHardwareVersionId = values.DspHardwareVersionId;
    // Version 6 stores this word as Reserved3; earlier versions keep it in the compression slot,
    // which is why CompressionMode is 0 for them.
    ThirdDspWord = HeaderVersion == 6 ? values.Reserved3 : values.CompressionMode;
    StartTime = values.StartTime;
    Reserved4 = values.Reserved4;
    EthernetId = values.EthernetId;
    Reserved7Head = HeaderVersion == 6 ? fmt::LoadU64(values.Reserved7.data()) : 0;
    Reserved7Tail = HeaderVersion == 6 ? fmt::LoadU32(values.Reserved7.data() + 8) : 0;

    // Bytes the header length declares beyond the known fields are skipped.
    const uint64_t position = in.Position();
    // A position past the declared length means the fields overran it.
    if (position > HeaderLength) {
        return Fail(kCorruptData);
    }
    // Example: HeaderLength 120 with the position at 114 skips six bytes, leaving the file at the
    // first record.
    for (uint64_t skip = HeaderLength - position; skip > 0; --skip) {
        uint8_t ignored = 0;
        if (!in.ReadByte(ignored)) {
            return Fail(kUnexpectedEof);
        }
    }
    return true;
}

void PullFileHeader::UpdateLength() {
    // Example: a SetupInfo of 10 bytes and a CaseName of 5 give 114.
    HeaderLength = static_cast<uint32_t>(SetupInfo.size() + CaseName.size() + 99);
}

void PullFileHeader::Serialize(std::vector<uint8_t>& out) {
    UpdateLength();
    HeaderVersion = 6;
    fmt::HeaderValues values;
    values.form = fmt::HeaderForm::Newer;
    values.HeaderVersion = 6;
    values.HeaderLength = HeaderLength;
    values.ContentVersion = ContentVersion;
    values.CodePage = CodePage;
    values.FileSource = FileSource;
    values.SoftwareVersionId = SoftwareVersionId;
    values.CompressionMode = CompressionMode;
    values.Reserved1 = 0;
    // Reserved1 and Reserved2 are written as 0 and 1 whatever the source held.
    values.Reserved2 = 1;
    values.DspSoftwareVersionId = DspSoftwareVersionId;
    values.DspHardwareVersionId = DspHardwareVersionId;
    values.Reserved3 = ThirdDspWord;
    values.StartTime = StartTime;
    values.TimeZoneOffset = 0x7FFF;
    values.SetupInfo = SetupInfo;
    values.CaseName = CaseName;
    values.Reserved4 = Reserved4;
    values.EthernetId = EthernetId;
    std::vector<uint8_t> reserved7;
    // Reserved7 is rebuilt as the 64-bit head then the 32-bit tail, the reverse of the split in
    // Read.
    fmt::ByteWriter(reserved7).U64(Reserved7Head).U32(Reserved7Tail);
    std::memcpy(values.Reserved7.data(), reserved7.data(), values.Reserved7.size());
    fmt::EncodeHeader(values, out);
}
