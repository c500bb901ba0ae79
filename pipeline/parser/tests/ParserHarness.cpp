/*
 * Drives a fresh parser over a buffer with an event log attached, slice by slice, then ends the
 * input and gathers what was reported.
 */
#include "pipeline/parser/tests/ParserHarness.h"

#include <random>

#include "platform/com/ErrorInfo.h"

namespace vora::parser::test {

std::vector<size_t> RandomSlices(unsigned seed, size_t maxSlice, size_t count) {
    std::mt19937 rng(seed);
    std::vector<size_t> slices(count);
    for (size_t& s : slices)
        s = 1 + rng() % maxSlice;
    return slices;
}

ParseRun ParseBytes(const std::vector<uint8_t>& bytes, const std::vector<size_t>& slices) {
    ParseRun run;
    run.parser = CVoraParser::CreateObject();
    auto log = testing::ParserEventLog::CreateObject();
    log->Connect(static_cast<IParser*>(run.parser.Get()));
    // Clearing the thread's error information first means TakeErrorText reports only this run.
    SetErrorInfo(0, nullptr);
    size_t at = 0, i = 0;
    while (at < bytes.size()) {
        // Slices cycle, and the last one is cut to what remains: 10 bytes with {4} push 4, 4 and
        // 2.
        const size_t n = slices.empty() ? bytes.size()
                                        : std::min(slices[i++ % slices.size()], bytes.size() - at);
        run.pushResults.push_back(run.parser->Parse(bytes.data() + at, static_cast<ULONG>(n)));
        at += n;
    }
    run.endResult = run.parser->Parse(nullptr, 0);
    run.errorText = TakeErrorText();
    run.lines = log->Lines();
    run.recordLines = log->RecordLines();
    return run;
}

}  // namespace vora::parser::test
