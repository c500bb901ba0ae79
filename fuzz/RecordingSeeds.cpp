#include "fuzz/RecordingSeeds.h"

#include <random>
#include <string_view>

#include "testing/RecordingFileBuilder.h"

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

format::VorDataTQRS SomeTQRS() {
    format::VorDataTQRS t;
    t.tqrs = 0xF6;
    t.bp = 2;
    t.stOffset = 3;
    t.stSlope = 4;
    t.qrsAmplitude = 900;
    for (size_t i = 0; i < t.complex.size(); ++i)
        t.complex[i] = int16_t(int(i % 40) * 25 - 500);
    return t;
}

void EveryOneByteRecord(RecordingFileBuilder& b) {
    for (RecordId id : {RecordId::US1QBar, RecordId::US2QBar, RecordId::Saturated,
                        RecordId::HighScalpLevel, RecordId::HighSkinLevel, RecordId::LowLevel,
                        RecordId::LowQRS, RecordId::HighP, RecordId::NoVariability,
                        RecordId::EcgPoints, RecordId::PvrCounter, RecordId::HrQuality,
                        RecordId::EcgQuality, RecordId::CentrePointR, RecordId::IUP,
                        RecordId::Breech, RecordId::TNS, RecordId::FecgQBar,
                        RecordId::FecgConnected, RecordId::US1Connected, RecordId::US2Connected,
                        RecordId::UAConnected, RecordId::AECG, RecordId::TelemetryMode,
                        RecordId::EventMarkerConnected, RecordId::EventMarkerPressed,
                        RecordId::VitalsignsMonitorConnected, RecordId::RoomId,
                        RecordId::VsmSpO2, RecordId::VsmNIBPStatus, RecordId::VsmPoxGain,
                        RecordId::STBlocked})
        b.Byte(id, 1);
}

void EventLogs(RecordingFileBuilder& b) {
    b.EventLog1(1, 500, 0, 0, event_data::Text16("note & <b>"));
    b.EventLog1(2, 600, 2, 1, event_data::EndTime(900));
    b.EventLog1(3, 700, 0, 5, event_data::Bits(0x15));
    b.EventLog1(4, 800, 1, 6, event_data::EndTimeAndBytes(1200, 10, 30));
    b.EventLog1(5, 800, 0, 255, event_data::Text8("unspecified"));
    b.EventLog1(6, 900, 0, 10, event_data::EndTime(1000));
    EventLog2Fields e;
    e.type = 7;
    e.serial = 7;
    e.time = 1000;
    e.endTime = 5000;
    e.flags = 1;
    e.text = "episodic";
    e.data = {12, 40};
    e.ackMode = 1;
    e.ackTime = 6000;
    e.ackId = "midwife";
    e.ackNote = "seen";
    b.EventLog2(e);
    e.type = 255;
    e.flags = 9;
    e.text = "bold";
    e.data = {};
    b.EventLog2(e);
}

NamedFile AllRecords() {
    RecordingFileBuilder b;
    b.Header().SetupInfo = "FHR_MODE=\"US\";NAME=*\"a \"\"quoted\"\" value\";";
    b.Header().CaseName = "case7";
    b.UA(20).UA(0xFE).UA(0xFF);
    b.RR(RecordId::RR_FECG, 700, 430).RR(RecordId::RR_US1, 710, 0).RR(RecordId::RR_US2, 720, 1);
    b.TQRS(SomeTQRS());
    format::EcgComplex c{};
    c[10] = -3;
    b.SingleComplex(c);
    EveryOneByteRecord(b);
    b.PatientText(RecordId::PatientDataName, "Jane Roe");
    b.PatientText(RecordId::PatientDataId, "19800101-1234");
    b.PatientText(RecordId::PatientDataOther, "other");
    EventLogs(b);
    b.VsmMHR(80).VsmTemp(1, 987, 1).VsmNIBP(80, 120, 80, 93).MHRDisplay(82, 0);
    const uint8_t spo2ex[] = {1, 2, 3};
    b.Fixed(RecordId::VsmSpO2Ex, spo2ex);
    b.Pause(1, 2000).Pause(1, 2500).Pause(0, 3000);
    const uint8_t custom[] = {9, 8, 7};
    b.Custom(custom).CaseEnd();
    b.Tail({2, 1500, "Jane Roe", "19800101-1234", 1000});
    return {"v6_all_records.vor", b.Bytes()};
}

NamedFile OlderForm(uint32_t version, uint32_t content, const char* name) {
    RecordingFileBuilder b(HeaderForm::Older, version);
    if (version != 2)
        b.Header().ContentVersion = content;
    b.Header().CodePage = version >= 4 ? 1 : 0;
    b.Header().SetupInfo = "A=\"x\"; B=\"y\"";
    b.Header().CaseName = "old";
    b.Header().EthernetId = 0x00A0F4123456ull;
    b.UA(10).UA(11).RR(RecordId::RR_US1, 500, 400);
    b.PatientText(RecordId::PatientDataName, "Old Name");
    EventLog2Fields e;
    e.type = 2;
    e.time = 100;
    e.endTime = 200;
    e.text = "check";
    b.EventLog2(e);
    b.Tail({1, 1000, "Old Name", "", 0});
    return {name, b.Bytes()};
}

NamedFile NewerForm(uint32_t version, const char* name) {
    RecordingFileBuilder b(HeaderForm::Newer, version);
    b.Header().CodePage = 1250;
    b.UA(1).Byte(RecordId::EventMarkerPressed, 1).UA(2).Byte(RecordId::EventMarkerPressed, 0);
    return {name, b.Bytes()};
}

NamedFile PatientAndTails() {
    RecordingFileBuilder b;
    b.Header().FileSource = 8;
    b.PatientText(RecordId::PatientDataName, "Erika Mustermann");
    b.PatientText(RecordId::PatientDataId, "ID-4711");
    b.UA(5).UA(6);
    b.Tail({2, 1000, "Erika Mustermann", "ID-4711", 1000});
    b.Pause(1, 1000).UA(7).Pause(0, 1500).UA(8);
    b.PatientText(RecordId::PatientDataName, "");
    b.PatientText(RecordId::PatientDataOther, "");
    b.Tail({2, 2000, "Erika Mustermann", "ID-4711", 1500});
    return {"v6_patient_tails.vor", b.Bytes()};
}

NamedFile Incomplete() {
    RecordingFileBuilder b;
    b.Header().FileSource = 8;
    b.Header().SetupInfo = "X=\"1\";VOR_FILTER_INFO=\"RemovedPatientInfo\";VOR_ANONYMIZER=\"K4N\";";
    b.UA(1).UA(2);
    return {"m20_anonymized_no_tail.vor", b.Bytes()};
}

NamedFile Damaged(const char* name, size_t cutInRecord, bool badToken) {
    RecordingFileBuilder b;
    b.UA(1).UA(2).TQRS(SomeTQRS()).UA(3);
    if (badToken) {
        const uint8_t junk[] = {0x02, 0x01, 0x05};
        b.Raw(junk);
    }
    b.UA(4);
    if (cutInRecord)
        b.Truncate(b.RecordOffset(2) + cutInRecord);
    return {name, b.Bytes()};
}

}  // namespace

std::vector<NamedFile> SeedRecordings() {
    std::vector<NamedFile> seeds;
    seeds.push_back(AllRecords());
    seeds.push_back(OlderForm(1, 3, "v1_older.vor"));
    seeds.push_back(OlderForm(2, 3, "v2_older.vor"));
    seeds.push_back(OlderForm(4, 9, "v4_older_cv9.vor"));
    seeds.push_back(OlderForm(5, 12, "v5_older_cv12.vor"));
    seeds.push_back(NewerForm(2, "v2_newer.vor"));
    seeds.push_back(NewerForm(6, "v6_codepage1250.vor"));
    seeds.push_back(PatientAndTails());
    seeds.push_back(Incomplete());
    seeds.push_back(Damaged("cut_in_tqrs.vor", 300, false));
    seeds.push_back(Damaged("bad_token.vor", 0, true));
    seeds.push_back({"header_only.vor", RecordingFileBuilder().Bytes()});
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
    auto pick = [&](uint64_t n) { return random() % n; };
    // Payload bytes avoid 0xC0..0xCF, so the patient texts stay unique in the file.
    auto byte = [&]() {
        uint8_t v = uint8_t(random());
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
    const bool older = pick(3) == 0;
    const uint32_t version = older ? uint32_t(1 + pick(5)) : (pick(2) ? 6 : uint32_t(2 + pick(4)));
    RecordingFileBuilder b(older ? HeaderForm::Older : HeaderForm::Newer, version);
    if (version != 2)
        b.Header().ContentVersion = uint32_t(3 + pick(10));
    b.Header().FileSource = pick(2) ? 8 : 0;
    b.Header().SetupInfo = text(40);
    b.Header().CaseName = name(12);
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
    if (pick(2))
        b.Tail({uint16_t(1 + pick(2)), clean(uint32_t(pick(100000))), kSecretName, kSecretId, 5});
    // The header length is written too: keep its bytes clean with the setup text.
    while (clean(uint32_t(b.HeaderSize())) != b.HeaderSize())
        b.Header().SetupInfo += ';';
    return b.Bytes();
}

}  // namespace vora::fuzz
