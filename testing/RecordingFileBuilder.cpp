/*
 * Builds a recording file in memory. The header is kept as a struct of values and encoded only
 * when Bytes() is called, while records are appended to one byte buffer and each record's start is
 * noted in recordStarts_. Record methods go through Begin, which notes the offset and writes the
 * id byte; the caller then writes the payload with the returned ByteWriter. Fixed, Prefixed, RR
 * and PatientText check the payload against the format's record table and throw
 * std::invalid_argument on a mismatch. Damage (byte patches, a cut) is only stored, and Bytes()
 * applies it after encoding.
 */
#include "testing/RecordingFileBuilder.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vora::testing {

using format::ByteWriter;
using format::RecordId;

namespace event_data {
// The end time is written as a signed 32-bit value through ByteWriter.
std::vector<uint8_t> EndTime(int32_t endTime) {
    std::vector<uint8_t> v;
    ByteWriter(v).S32(endTime);
    return v;
}
std::vector<uint8_t> EndTimeAndBytes(int32_t endTime, uint8_t b1, uint8_t b2) {
    std::vector<uint8_t> v;
    ByteWriter(v).S32(endTime).U8(b1).U8(b2);
    return v;
}
// The length prefix is 16 bits, so "abc" gives a 2-byte length of 3 followed by the three bytes.
std::vector<uint8_t> Text16(std::string_view text) {
    std::vector<uint8_t> v;
    ByteWriter(v).U16(static_cast<uint16_t>(text.size())).Bytes(text);
    return v;
}
std::vector<uint8_t> Text8(std::string_view text) {
    std::vector<uint8_t> v;
    ByteWriter(v).U8(static_cast<uint8_t>(text.size())).Bytes(text);
    return v;
}
std::vector<uint8_t> Bits(uint8_t transducers) {
    return {transducers};
}
}  // namespace event_data

RecordingFileBuilder::RecordingFileBuilder(format::HeaderForm form, uint32_t headerVersion) {
    header_.form = form;
    header_.HeaderVersion = headerVersion;
    // Version 2 starts from its own content version; every other version starts at 10.
    header_.ContentVersion = headerVersion == 2 ? format::kVersion2ContentVersion : 10;
    header_.SoftwareVersionId = 0x0203;
    header_.DspSoftwareVersionId = 0x0101;
    header_.DspHardwareVersionId = 0x0102;
    header_.Reserved2 = 1;
    header_.StartTime = 133000000000000000ull;  // 2022-06-16, local time of the monitor
    header_.TimeZoneOffset = 0x7FFF;
}

RecordingFileBuilder& RecordingFileBuilder::FixHeaderLength(uint32_t length) {
    // Stored separately from the header, so Bytes() writes this length even when it disagrees with
    // the layout's computed size.
    fixedHeaderLength_ = length;
    return *this;
}

ByteWriter RecordingFileBuilder::Begin(RecordId id) {
    // The offset is taken before the id byte is written, so RecordOffset points at the id byte.
    // Bytes the caller writes through the returned writer extend this same record.
    recordStarts_.push_back(records_.size());
    ByteWriter w(records_);
    w.U8(+id);
    return w;
}

RecordingFileBuilder& RecordingFileBuilder::UA(uint8_t ua) {
    Begin(RecordId::UA).U8(ua);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::RR(RecordId channel, int32_t time, uint16_t rr) {
    // RR payloads are a 4-byte time and a 2-byte interval. Only ids whose rule size is 6 are
    // accepted.
    if (format::RuleOf(channel).size != 6)
        throw std::invalid_argument("not an RR record id");
    Begin(channel).S32(time).U16(rr);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::TQRS(const format::VorDataTQRS& t) {
    ByteWriter w = Begin(RecordId::TQRS);
    // Six bytes of measurements come before the complex samples, each written as a signed 16-bit
    // value.
    w.U8(t.tqrs).U8(t.bp).U8(t.stOffset).U8(t.stSlope).U16(t.qrsAmplitude);
    for (int16_t s : t.complex)
        w.S16(s);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::SingleComplex(const format::EcgComplex& c) {
    ByteWriter w = Begin(RecordId::SingleComplex);
    for (int16_t s : c)
        w.S16(s);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::Byte(RecordId id, uint8_t value) {
    const uint8_t payload[] = {value};
    return Fixed(id, payload);
}

RecordingFileBuilder& RecordingFileBuilder::PatientText(RecordId id, std::string_view text) {
    // The text must fit a one-byte length, so 256 characters or more are rejected.
    if (format::RuleOf(id).kind != format::PayloadKind::U8Length || text.size() > 0xFF) {
        throw std::invalid_argument("not a patient text record");
    }
    Begin(id).U8(static_cast<uint8_t>(text.size())).Bytes(text);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::EventLog1(uint16_t serial, int32_t time, uint8_t status,
                                                      uint16_t type,
                                                      std::span<const uint8_t> data) {
    std::vector<uint8_t> payload;
    // The fixed part takes 2+4+1+2 = 9 bytes, then the type-specific data. The whole payload is
    // then wrapped in the Eventlog record's length prefix.
    ByteWriter(payload).U16(serial).S32(time).U8(status).U16(type).Bytes(data);
    return Prefixed(RecordId::Eventlog, payload);
}

RecordingFileBuilder& RecordingFileBuilder::EventLog2(const EventLog2Fields& e) {
    std::vector<uint8_t> p;
    ByteWriter w(p);
    w.U16(e.type).U16(e.serial).S32(e.time).S32(e.endTime).U16(e.flags);
    w.U16(static_cast<uint16_t>(e.text.size())).Bytes(e.text);
    w.U16(static_cast<uint16_t>(e.data.size())).Bytes(e.data);
    // The default reads header_ at call time, so the content version must be set before entries
    // are added. Changing it afterwards does not rewrite them.
    const bool ack = e.withAcknowledgement.value_or(header_.ContentVersion >=
                                                    format::kAcknowledgementContentVersion);
    if (ack) {
        w.U8(e.ackMode).S32(e.ackTime);
        w.U16(static_cast<uint16_t>(e.ackId.size())).Bytes(e.ackId);
        w.U16(static_cast<uint16_t>(e.ackNote.size())).Bytes(e.ackNote);
    }
    return Prefixed(RecordId::Eventlog2, p);
}

RecordingFileBuilder& RecordingFileBuilder::VsmMHR(uint16_t mhr) {
    Begin(RecordId::VsmMHR).U16(mhr);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::VsmTemp(uint8_t fahrenheit, uint16_t temp,
                                                    uint8_t calibrated) {
    Begin(RecordId::VsmTemp).U8(fahrenheit).U16(temp).U8(calibrated);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::VsmNIBP(uint16_t pulse, uint16_t systolic,
                                                    uint16_t diastolic, uint16_t mean) {
    Begin(RecordId::VsmNIBP).U16(pulse).U16(systolic).U16(diastolic).U16(mean);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::MHRDisplay(uint8_t hr, uint8_t extra) {
    Begin(RecordId::MHRDisplay).U8(hr).U8(extra);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::Pause(uint8_t state, int32_t time) {
    Begin(RecordId::Pause).U8(state).S32(time);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::CaseEnd(uint8_t value) {
    return Byte(RecordId::CaseEnd, value);
}

RecordingFileBuilder& RecordingFileBuilder::Custom(std::span<const uint8_t> bytes) {
    return Prefixed(RecordId::Custom, bytes);
}

RecordingFileBuilder& RecordingFileBuilder::Tail(const format::FileTailFields& t) {
    // A tail is counted as a record for RecordOffset, but EncodeFileTail writes its own bytes and
    // Begin adds no id byte.
    recordStarts_.push_back(records_.size());
    format::EncodeFileTail(t, records_);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::Fixed(RecordId id, std::span<const uint8_t> payload) {
    const format::RecordRule& rule = format::RuleOf(id);
    // The payload size must equal the rule's size exactly. For example, a one-byte id given three
    // bytes throws.
    if (rule.kind != format::PayloadKind::Fixed || rule.size != payload.size()) {
        throw std::invalid_argument("payload does not match the record's fixed size");
    }
    Begin(id).Bytes(payload);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::Prefixed(RecordId id,
                                                     std::span<const uint8_t> payload) {
    const format::PayloadKind kind = format::RuleOf(id).kind;
    // A one-byte prefix allows at most 255 payload bytes and a two-byte one at most 65535. A kind
    // with prefix width 0 is not length-prefixed and throws.
    const size_t limit = kind == format::PayloadKind::U8Length ? 0xFF : 0xFFFF;
    if (format::PrefixWidth(kind) == 0 || payload.size() > limit) {
        throw std::invalid_argument("not a length-prefixed record, or payload too long");
    }
    ByteWriter w = Begin(id);
    if (kind == format::PayloadKind::U8Length) {
        w.U8(static_cast<uint8_t>(payload.size()));
    } else {
        w.U16(static_cast<uint16_t>(payload.size()));
    }
    w.Bytes(payload);
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::Raw(std::span<const uint8_t> bytes) {
    // Counted as a record, so the indices of later records stay in step with what was added.
    recordStarts_.push_back(records_.size());
    records_.insert(records_.end(), bytes.begin(), bytes.end());
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::Truncate(size_t size) {
    // A later call replaces the earlier one. Bytes() cuts only when the size is below the file's
    // length.
    truncate_ = size;
    return *this;
}

RecordingFileBuilder& RecordingFileBuilder::SetByte(size_t offset, uint8_t value) {
    // Offsets count from the start of the file, header included, and are only checked in Bytes().
    patches_.emplace_back(offset, value);
    return *this;
}

size_t RecordingFileBuilder::HeaderSize() const {
    // The size depends on the lengths of SetupInfo and CaseName, so editing them after adding
    // records moves every RecordOffset.
    return format::HeaderLayout::Of(header_.form, header_.HeaderVersion)
        .TotalSize(header_.SetupInfo.size(), header_.CaseName.size());
}

std::vector<uint8_t> RecordingFileBuilder::Bytes() const {
    // Works on a copy, so repeated calls produce the same bytes and the stored header keeps no
    // HeaderLength.
    format::HeaderValues h = header_;
    h.HeaderLength = fixedHeaderLength_.value_or(static_cast<uint32_t>(HeaderSize()));
    std::vector<uint8_t> out;
    format::EncodeHeader(h, out);
    out.insert(out.end(), records_.begin(), records_.end());
    // Patches apply before the cut, so a patch past the cut point must still lie inside the full
    // file and is then cut away.
    for (const auto& [offset, value] : patches_) {
        if (offset >= out.size())
            throw std::out_of_range("SetByte beyond the file");
        out[offset] = value;
    }
    if (truncate_ && *truncate_ < out.size())
        out.resize(*truncate_);
    return out;
}

void RecordingFileBuilder::WriteFile(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    // The file is closed by the unique_ptr even when the write comes up short and this throws.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace vora::testing
