// The parser component as the input module drives it: the file pushed in random pieces,
// then the end of input, then every header property read. The events, the warnings, the
// result and the error text must be those of the same bytes pushed at once; no crash,
// no sanitizer report, no leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "pipeline/parser/CVoraParser.h"
#include "platform/com/ErrorInfo.h"
#include "testing/ErrorText.h"
#include "testing/ParserEventLog.h"

namespace {

using vora::parser::CVoraParser;
using vora::testing::TakeErrorText;

// What must match between the whole and the sliced pushes.
struct Run {
    HRESULT end = S_OK;
    std::string error;
    std::vector<std::string> records;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "parser: %s\n", what);
    std::abort();
}

// Each getter writes into a shared variable; the values are ignored and only failing results are
// checked.
void ReadEveryProperty(IVoraParser& p) {
    ULONG n = 0;
    DATE date = 0;
    LONGLONG id = 0;
    Bstr text;
    // All sixteen calls run while the array is built, before any result is checked.
    const HRESULT results[] = {
        p.get_HeaderVersion(&n),          p.get_ContentVersion(&n),
        p.get_FileSource(&n),             p.get_SoftwareVersionId(&n),
        p.get_DspSoftwareVersionId(&n),   p.get_DspHardwareVersionId(&n),
        p.get_CompressionMode(&n),        p.get_StartTime(&date),
        p.get_SetupInfoString(&text),     p.get_CaseName(&text),
        p.get_EthernetId(&id),            p.get_SoftwareVersionIdString(&text),
        p.get_DspSoftwareVersionIdString(&text), p.get_DspHardwareVersionIdString(&text),
        p.get_FileSourceString(&text),    p.get_GuidString(&text),
    };
    for (HRESULT hr : results) {
        if (FAILED(hr))
            Fail("a header property failed");
    }
}

Run Parse(std::span<const uint8_t> bytes, const std::vector<size_t>& slices) {
    auto parser = CVoraParser::CreateObject();
    auto log = vora::testing::ParserEventLog::CreateObject();
    if (!log->Connect(static_cast<IParser*>(parser.Get())))
        Fail("cannot connect the sink");
    // Clears any error left from an earlier parse, so TakeErrorText sees only this run's text.
    SetErrorInfo(0, nullptr);
    size_t at = 0;
    for (size_t n : slices) {
        const HRESULT hr = parser->Parse(bytes.data() + at, static_cast<ULONG>(n));
        // A DISP_E_EXCEPTION from a push is allowed; the push loop still goes on to the end of
        // input.
        if (hr != S_OK && hr != S_FALSE && hr != DISP_E_EXCEPTION)
            Fail("a push returned an undocumented result");
        at += n;
    }
    Run run;
    run.end = parser->Parse(nullptr, 0);
    run.error = TakeErrorText();
    if (run.end != S_OK && run.end != S_FALSE && run.end != DISP_E_EXCEPTION)
        Fail("the end of input returned an undocumented result");
    // An error text must be present exactly when the end of input returns DISP_E_EXCEPTION.
    if ((run.end == DISP_E_EXCEPTION) == run.error.empty())
        Fail("an error without text, or a text without error");
    // The properties are read only after the end of input, in both runs.
    ReadEveryProperty(*parser);
    run.records = log->RecordLines();
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    // An empty input gets no push at all, only the end of input.
    const Run whole = Parse(bytes, size ? std::vector<size_t>{size} : std::vector<size_t>{});
    const Run sliced = Parse(bytes, vora::fuzz::SliceSizes(bytes, 4096));
    if (whole.end != sliced.end || whole.error != sliced.error)
        Fail("the result depends on how the input was cut");
    if (whole.records != sliced.records)
        Fail("the events depend on how the input was cut");
    return 0;
}
