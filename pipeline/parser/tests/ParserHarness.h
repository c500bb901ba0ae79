#pragma once
// Runs the parser over bytes the way the input module does and collects what it reports.
#include <string>
#include <vector>

#include "pipeline/parser/CVoraParser.h"
#include "testing/ErrorText.h"
#include "testing/ParserEventLog.h"

namespace vora::parser::test {

struct ParseRun {
    std::vector<HRESULT> pushResults;  // one per Parse call with data
    HRESULT endResult = S_OK;
    std::string errorText;  // description of the error information after the run, if any
    std::vector<std::string> lines;
    std::vector<std::string> recordLines;  // records and warnings only
    ComPtr<CVoraParser> parser;
};

// Pushes `bytes` in slices of the given sizes (cycled; empty: all at once), then ends the
// input.
ParseRun ParseBytes(const std::vector<uint8_t>& bytes, const std::vector<size_t>& slices = {});
// Slices from a fixed seed, 1 to maxSlice bytes each.
std::vector<size_t> RandomSlices(unsigned seed, size_t maxSlice, size_t count = 256);
using vora::testing::TakeErrorText;

}  // namespace vora::parser::test
