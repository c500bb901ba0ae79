/*
 * Parses a recording that arrives in pushed blocks. Each push is cut into slices that pass through
 * a ring buffer, first into the header reader and then, once the header is complete, into the
 * record iterator, which reports through the reporter. The state moves from psNew through psHeader
 * to psRecords and ends in psFinished or psFailed; after a failure, the stored text is reported
 * again on every later call. Warnings mark the parse so that a clean end answers S_FALSE, and a
 * zero-length push ends the input and fixes the final result. ParseFile runs the same path from a
 * file, and the getters read the parsed header.
 */
#include "pipeline/parser/CVoraParser.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "format/RecordingFileSize.h"
#include "pipeline/parser/HeaderTexts.h"
#include "pipeline/parser/ParserMessages.h"
#include "platform/posix/OutsideFile.h"
#include "platform/text/CodePage.h"
#include "platform/time/FileTime.h"
#include "platform/time/RecordingTime.h"

namespace vora::parser {

// The reporter fires on the same events_ as this parser and calls back here for each invalid
// event-log record, which becomes a warning on both event paths.
CVoraParser::CVoraParser()
    : reporter_(events_,
                [this](int64_t offset) { Warn(InvalidEventLogRecordText(offset), true); }) {}

CVoraParser::~CVoraParser() = default;

HRESULT CVoraParser::Reset() {
    return S_OK;
}

HRESULT CVoraParser::Parse(const BYTE* data, ULONG length) {
    // A zero length means end of input whatever the pointer, so Parse(nullptr, 0) ends the input,
    // while a null pointer with a nonzero length gives E_POINTER.
    if (length == 0)
        return EndOfInput();
    if (!data)
        return E_POINTER;
    // The checks run in this order: after the end, every push returns the stored end result; after
    // a failure, the stored failure; after a stop, S_FALSE without reading anything.
    if (ended_)
        return FAILED(endResult_) ? StoredFailure() : endResult_;
    if (state_ == psFailed)
        return StoredFailure();
    if (stopped_)
        return S_FALSE;
    HRESULT hr = S_OK;
    // Slices are parsed only while each answers S_OK, so a stop or a failure drops the rest of the
    // push: if a push of three slices stops in the first, the other two are never read.
    for (size_t at = 0; at < length && hr == S_OK; at += kSliceSize)
        hr = ParseSlice(data + at, std::min<size_t>(kSliceSize, length - at));
    // The sinks are held for firing only during a push: one that leaves before the next
    // push must not be kept alive by this parser.
    reporter_.ReleaseSinks();
    return hr;
}

HRESULT CVoraParser::ParseSlice(const BYTE* data, size_t length) {
    try {
        ring_.Write(data, length);
        // A new parse starts with an empty header and no iterator, and the begin events fire once,
        // on its first slice.
        if (state_ == psNew) {
            iterator_.reset();
            header_.Clear();
            state_ = psHeader;
            dispatchEvents_.FireInvoke(DISPID_OnParseBegin, {});
            events_.Fire([](_IVoraParserEvents& s) { return s.VorParseBegin(); });
        }
        // There is no else here: a slice that completes the header falls through to the records in
        // the same call.
        if (state_ == psHeader)
            ReadHeader();
        if (state_ == psRecords)
            return ReadRecords();
        return S_OK;
    } catch (const HeaderError& e) {
        // Each header error kind becomes a failure with its own text; any other kind gets the
        // unknown-error text.
        switch (e.kind) {
            case HeaderError::InvalidHeaderVersion:
                return Fail(InvalidHeaderVersionText(e.value));
            case HeaderError::InvalidContentVersion:
                return Fail(InvalidContentVersionText(e.value));
            case HeaderError::Corrupt:
                return Fail(kFileCorrupt);
        }
        return Fail(kUnknownParseError);
    } catch (...) {
        // Ring overflow, allocation failure, or an exception a sink let through.
        return Fail(kUnknownParseError);
    }
}

void CVoraParser::ReadHeader() {
    header_.ReadFrom(ring_, kSliceSize);
    if (header_.State() != hsComplete)
        return;
    // The state and code page are set before the header-complete events fire, so a sink that reads
    // text properties then converts with the chosen page; the unsupported-page warning comes after
    // those events.
    state_ = psRecords;
    bool accepted = true;
    SelectCodePage(header_.Values().CodePage, &accepted);
    reporter_.SetCodePage(codePage_);
    reporter_.SetContentVersion(header_.Values().ContentVersion);
    dispatchEvents_.FireInvoke(DISPID_OnHeaderComplete, {});
    events_.Fire([](_IVoraParserEvents& s) { return s.VorHeaderComplete(); });
    if (!accepted)
        Warn(UnsupportedCodePageText(header_.Values().CodePage), true);
}

HRESULT CVoraParser::ReadRecords() {
    // The iterator is made on the first records slice and kept for later slices until a new parse
    // resets it.
    if (!iterator_)
        iterator_ = std::make_unique<Iterator>(ring_, reporter_);
    const LONG begin = reporter_.CurrentTime();
    events_.Fire([&](_IVoraParserEvents& s) { return s.VorChunkBegin(begin); });
    if (iterator_->ReadAll() != Iterator::kNeedMoreData) {
        // Reading stops here for good; what follows is never reported.
        stopped_ = true;
        // The warning carries the ring's read count as the offset where reading stopped.
        Warn(InvalidTokenText(ring_.ReadCount()), true);
        return S_FALSE;
    }
    const LONG end = reporter_.CurrentTime();
    events_.Fire([&](_IVoraParserEvents& s) { return s.VorChunkEnd(end); });
    ring_.SaveReadPosition();
    return S_OK;
}

HRESULT CVoraParser::EndOfInput() {
    if (ended_)
        return FAILED(endResult_) ? StoredFailure() : endResult_;
    ended_ = true;
    try {
        // The incomplete-recording warning needs all four: records reached, no tail seen, an M20
        // file source and setup info marked incomplete; it goes to the custom events only.
        if (state_ == psRecords && !reporter_.TailSeen() &&
            header_.Values().FileSource == kFileSourceM20 &&
            IsRecordingIncomplete(header_.Values().SetupInfo)) {
            Warn(kRecordingIncomplete, false);
        }
        events_.Fire([](_IVoraParserEvents& s) { return s.VorParseEnd(); });
    } catch (...) {
        // An exception here does not replace a failure that is already stored.
        if (state_ != psFailed)
            Fail(kUnknownParseError);
    }
    // For example, input that ends mid-header is still in psHeader and fails with the corrupt-file
    // text, while a complete parse with one warning ends with S_FALSE and stays in psRecords.
    if (state_ == psFailed) {
        endResult_ = StoredFailure();
    } else if (state_ != psRecords) {
        endResult_ = Fail(kFileCorrupt);
    } else if (warned_) {
        endResult_ = S_FALSE;
    } else {
        state_ = psFinished;
        endResult_ = S_OK;
    }
    return endResult_;
}

void CVoraParser::SelectCodePage(uint32_t value, bool* accepted) {
    // Header value 0 maps to code page 1252 and 1 to 1250; any other value is used as the code
    // page itself. An unsupported page falls back to kAnsiCodePage and clears accepted.
    const UINT cp = value == 0 ? 1252 : value == 1 ? 1250 : value;
    *accepted = text::IsCodePageSupported(cp);
    codePage_ = *accepted ? cp : text::kAnsiCodePage;
}

void CVoraParser::Warn(const std::string& text, bool dispatchToo) {
    // Setting warned_ is what turns a later clean end into S_FALSE.
    warned_ = true;
    const LONG time = reporter_.CurrentTime();
    const Bstr message(text);
    if (dispatchToo) {
        const Variant args[] = {Variant(time), Variant(message)};
        dispatchEvents_.FireInvoke(DISPID_OnParseWarning, args);
    }
    events_.Fire([&](_IVoraParserEvents& s) { return s.VorParseWarning(time, message); });
}

HRESULT CVoraParser::Fail(std::string description) {
    state_ = psFailed;
    failure_ = std::move(description);
    return StoredFailure();
}

HRESULT CVoraParser::StoredFailure() {
    // Each call sets the error info again from failure_ and returns DISP_E_EXCEPTION, so callers
    // see the same text on every later call.
    return ReportError(kProgId, IParser::iid, failure_, DISP_E_EXCEPTION);
}

HRESULT CVoraParser::ParseFile(const Bstr& fileName) {
    if (fileName.IsNull())
        return E_POINTER;
    // The open is refused for anything that is not a file or is larger than kMaxRecordingFileSize,
    // and each case has its own file-error result.
    const OutsideFile file = OpenOutsideFile(fileName.Str(), kMaxRecordingFileSize);
    switch (file.status) {
        case OutsideFile::Status::kOpened:
            break;
        case OutsideFile::Status::kNotAFile:
            return HResultFromFileError(ERROR_ACCESS_DENIED);
        case OutsideFile::Status::kTooLarge:
            return HResultFromFileError(ERROR_FILE_TOO_LARGE);
        default:
            return HResultFromErrno(file.error);
    }
    std::vector<BYTE> block(kSliceSize);
    HRESULT failure = S_OK;
    for (;;) {
        // An interrupted read is retried. A read error or a failed push stops the reading, but
        // S_FALSE does not, and later pushes then return S_FALSE without reading.
        const ssize_t n = ::read(file.fd.get(), block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failure = HResultFromErrno(errno);
            break;
        }
        if (n == 0)
            break;
        const HRESULT hr = Parse(block.data(), static_cast<ULONG>(n));
        if (FAILED(hr)) {
            failure = hr;
            break;
        }
    }
    // The input is ended even after a read or parse failure, so the end events still fire; the
    // earlier failure takes precedence over the end result.
    const HRESULT end = Parse(nullptr, 0);
    return FAILED(failure) ? failure : end;
}

// --- IVoraParser -------------------------------------------------------------------------

HRESULT CVoraParser::Number(ULONG* pVal, uint32_t value) {
    if (!pVal)
        return E_POINTER;
    *pVal = value;
    return S_OK;
}

HRESULT CVoraParser::get_HeaderVersion(ULONG* p) {
    return Number(p, header_.Values().HeaderVersion);
}
HRESULT CVoraParser::get_ContentVersion(ULONG* p) {
    return Number(p, header_.Values().ContentVersion);
}
HRESULT CVoraParser::get_FileSource(ULONG* p) {
    return Number(p, header_.Values().FileSource);
}
HRESULT CVoraParser::get_SoftwareVersionId(ULONG* p) {
    return Number(p, header_.Values().SoftwareVersionId);
}
HRESULT CVoraParser::get_DspSoftwareVersionId(ULONG* p) {
    return Number(p, header_.Values().DspSoftwareVersionId);
}
HRESULT CVoraParser::get_DspHardwareVersionId(ULONG* p) {
    return Number(p, header_.Values().DspHardwareVersionId);
}
HRESULT CVoraParser::get_CompressionMode(ULONG* p) {
    return Number(p, header_.Values().CompressionMode);
}

HRESULT CVoraParser::get_StartTime(DATE* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = 0.0;
    // While the header is in hsFixed the start time is 0.0. Otherwise the stored ticks are taken
    // as local time and converted to UTC, and a failed conversion also leaves 0.0.
    if (header_.State() == hsFixed)
        return S_OK;
    DATE utc = 0.0;
    const FILETIME local = datetime::FileTimeFromTicks(header_.Values().StartTime);
    if (datetime::LocalFileTimeToUtcDate(local, &utc))
        *pVal = utc;
    return S_OK;
}

HRESULT CVoraParser::get_SetupInfoString(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    // Text fields are converted with the reporter's code page, and a field the header lacks gives
    // a default Bstr.
    const std::string& s = header_.Values().SetupInfo;
    *pVal = header_.HasSetupInfo()
                ? reporter_.ConvertText({reinterpret_cast<const uint8_t*>(s.data()), s.size()})
                : Bstr();
    return S_OK;
}

HRESULT CVoraParser::get_CaseName(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    const std::string& s = header_.Values().CaseName;
    *pVal = header_.HasCaseName()
                ? reporter_.ConvertText({reinterpret_cast<const uint8_t*>(s.data()), s.size()})
                : Bstr();
    return S_OK;
}

HRESULT CVoraParser::get_EthernetId(LONGLONG* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONGLONG>(header_.Values().EthernetId);
    return S_OK;
}

HRESULT CVoraParser::get_SoftwareVersionIdString(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(FormatVersionId(header_.Values().FileSource, header_.Values().SoftwareVersionId));
    return S_OK;
}

HRESULT CVoraParser::get_DspSoftwareVersionIdString(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal =
        Bstr(FormatVersionId(header_.Values().FileSource, header_.Values().DspSoftwareVersionId));
    return S_OK;
}

HRESULT CVoraParser::get_DspHardwareVersionIdString(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal =
        Bstr(FormatVersionId(header_.Values().FileSource, header_.Values().DspHardwareVersionId));
    return S_OK;
}

HRESULT CVoraParser::get_FileSourceString(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(FileSourceString(header_.Values().FileSource));
    return S_OK;
}

HRESULT CVoraParser::get_GuidString(Bstr* pVal) {
    if (!pVal)
        return E_POINTER;
    *pVal = Bstr(RecordingGuidString(header_.Values().EthernetId, header_.Values().StartTime));
    return S_OK;
}

}  // namespace vora::parser
