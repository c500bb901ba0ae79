/*
 * Builds the seed corpora. Recordings come from the testing catalogue plus two random files whose
 * patient texts stay unique. Command-line seeds use the kFileSeparator layout that
 * CommandLineFuzzer splits again. RandomRecording keeps every generated byte out of 0xC0..0xCF, so
 * the fixed secret texts cannot occur there by chance.
 */
#include "fuzz/RecordingSeeds.h"

#include <random>
#include <string_view>

#include "testing/RecordingCatalogue.h"

namespace vora::fuzz {
namespace {

using format::HeaderForm;
using format::RecordId;
using testing::EventLog2Fields;
using testing::RecordingFileBuilder;
namespace event_data = testing::event_data;

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

}  // namespace

std::vector<NamedFile> SeedRecordings() {
    std::vector<NamedFile> seeds;
    for (auto list : {testing::RichRecordings(), testing::FormatCorners()}) {
        for (const testing::CatalogueEntry& e : list)
            seeds.push_back({std::string(e.name) + ".vor", e.build().Bytes()});
    }
    // Fixed seeds, so these two files are the same on every run.
    seeds.push_back({"random_1.vor", RandomRecording(1)});
    seeds.push_back({"random_2.vor", RandomRecording(2)});
    return seeds;
}

std::vector<NamedFile> SeedCommandLines() {
    auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> out;
        for (const std::vector<uint8_t>& p : parts) {
            if (&p != parts.begin())
                out.insert(out.end(), kFileSeparator, kFileSeparator + sizeof kFileSeparator - 1);
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    };
    // A UTF-16 byte-order mark, then each ASCII character followed by a zero high byte.
    std::vector<uint8_t> utf16 = {0xFF, 0xFE};
    for (char ch : std::string_view("x.vor \"y z.vor\" -level 3 @b"))
        utf16.insert(utf16.end(), {uint8_t(ch), 0});
    return {
        {"files.txt", Bytes("a.vor \"b c.vor\" /abs/path.vor")},
        {"options.txt", Bytes("/noui -level 2 in.vor out.vof -- -not-an-option")},
        {"help_version.txt", Bytes("/help /version -? --h")},
        {"errors.txt", Bytes("-unknown /level \"unterminated")},
        {"argfile.txt",
         join({Bytes("first.vor"), Bytes("second.vor @b\r\nthird.vor"), Bytes("-level 1 x.vor")})},
        {"self_include.txt", join({{}, Bytes("@a")})},
        {"cycle.txt", join({{}, Bytes("@b"), Bytes("@c"), Bytes("@a")})},
        {"utf16.txt", join({{}, utf16, Bytes("nested.vor")})},
        {"big_endian.txt", join({{}, {0xFE, 0xFF, 0, 'x'}})},
    };
}

std::vector<uint8_t> RandomRecording(uint64_t seed) {
    std::mt19937_64 random(seed);
    // Reduces by modulo, so n must be nonzero.
    auto pick = [&](uint64_t n) { return random() % n; };
    // Payload bytes avoid 0xC0..0xCF, so the patient texts stay unique in the file.
    auto byte = [&]() {
        uint8_t v = uint8_t(random());
        // XOR with 0x80 moves 0xC_ to 0x4_: 0xC5 becomes 0x45, and other bytes pass unchanged.
        return (v & 0xF0) == 0xC0 ? uint8_t(v ^ 0x80) : v;
    };
    // Numbers get the same treatment, byte by byte.
    auto clean = [](uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (((v >> shift) & 0xF0) == 0xC0)
                v ^= 0x80u << shift;
        }
        return v;
    };
    auto time = [&]() { return int32_t(clean(uint32_t(pick(100000)))); };
    auto text = [&](size_t maxLength) {
        // The length is 0..maxLength and each character is printable ASCII from ' ' to '~'.
        std::string s(pick(maxLength + 1), ' ');
        for (char& ch : s)
            ch = char(' ' + pick(95));
        return s;
    };
    // Letters and digits only: the anonymizer refuses a case name with \ / : * ? " < > |.
    auto name = [&](size_t maxLength) {
        static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
        std::string s(pick(maxLength + 1), ' ');
        for (char& ch : s)
            ch = kChars[pick(sizeof kChars - 1)];
        return s;
    };
    // One file in three uses the older form with version 1..5; newer files get version 6 half the
    // time, otherwise 2..5.
    const bool older = pick(3) == 0;
    const uint32_t version = older ? uint32_t(1 + pick(5)) : (pick(2) ? 6 : uint32_t(2 + pick(4)));
    RecordingFileBuilder b(older ? HeaderForm::Older : HeaderForm::Newer, version);
    if (version != 2)
        b.Header().ContentVersion = uint32_t(3 + pick(10));
    b.Header().FileSource = pick(2) ? 8 : 0;
    b.Header().SetupInfo = text(40);
    b.Header().CaseName = name(12);
    // Clearing bit 7 of every byte keeps each byte below 0x80, out of the 0xC_ range.
    b.Header().StartTime = (132000000000000000ull + pick(1000000000000000ull)) & ~0x8080808080808080ull;
    b.Header().EthernetId = random() & 0x0000'7F7F'7F7F'7F7Full;
    const size_t records = pick(60);
    for (size_t i = 0; i < records; ++i) {
        switch (pick(12)) {
            case 0:
            case 1:
                b.UA(byte());
                break;
            case 2:
                b.RR(pick(2) ? RecordId::RR_FECG : RecordId::RR_US1, time(),
                     uint16_t(clean(uint32_t(pick(2000)))));
                break;
            case 3:
                b.Pause(uint8_t(pick(2)), time());
                break;
            case 4: {
                const uint8_t id = +format::kRecordIds[pick(format::kRecordIds.size())];
                const format::RecordRule& rule = format::RuleOf(id);
                // Variable-size ids and Pause (built in case 3) are skipped, so this case
                // sometimes adds no record.
                if (rule.kind != format::PayloadKind::Fixed || id == +RecordId::Pause)
                    break;
                std::vector<uint8_t> payload(rule.size);
                for (uint8_t& v : payload)
                    v = byte();
                b.Fixed(RecordId(id), payload);
                break;
            }
            case 5:
                b.PatientText(RecordId::PatientDataName, kSecretName);
                break;
            case 6:
                b.PatientText(RecordId::PatientDataId, kSecretId);
                break;
            case 7:
                b.PatientText(RecordId::PatientDataOther, text(20));
                break;
            case 8:
                b.EventLog1(uint16_t(i), time(), 0, 0, event_data::Text16(text(20)));
                break;
            case 9: {
                EventLog2Fields e;
                e.type = uint16_t(pick(12));
                e.time = time();
                e.endTime = time();
                e.text = text(20);
                e.ackId = text(6);
                b.EventLog2(e);
                break;
            }
            case 10:
                // A tail in the middle of the file is rare: one draw in four of this case.
                if (pick(4) == 0)
                    b.Tail({2, clean(uint32_t(pick(100000))), kSecretName, kSecretId, 0});
                break;
            case 11: {
                std::vector<uint8_t> custom(pick(10));
                for (uint8_t& v : custom)
                    v = byte();
                b.Custom(custom);
                break;
            }
        }
    }
    // Half the files end with a tail.
    if (pick(2))
        b.Tail({uint16_t(1 + pick(2)), clean(uint32_t(pick(100000))), kSecretName, kSecretId, 5});
    // The header length is written too: keep its bytes clean with the setup text.
    while (clean(uint32_t(b.HeaderSize())) != b.HeaderSize())
        b.Header().SetupInfo += ';';
    return b.Bytes();
}

}  // namespace vora::fuzz
