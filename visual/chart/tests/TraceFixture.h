#pragma once
// The common part of the trace tests: a trace of class Trace drawn in the foreground pass
// into a recording DC, its drawing calls, and its hover answer as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/Variant.h"
#include "platform/gdi/RecordingDc.h"

namespace vora::visual::testing {

template <class Trace>
class TraceFixture : public ::testing::Test {
  protected:
    TraceFixture() {
        di_.hdc = &dc_;
        di_.mode = dmForeground;
    }

    // The drawing calls of one foreground paint, which must succeed and put back what it
    // selected.
    std::vector<std::string> Paint() {
        dc_.ClearLog();
        EXPECT_EQ(trace_->Plot(si_, di_), S_OK);
        EXPECT_TRUE(dc_.SelectionsRestored());
        return dc_.DrawingCalls();
    }
    // The hover text; "-" when nothing is there.
    std::string Hover(LONG x, LONG y) {
        Variant v;
        const HRESULT hr = trace_->Query(si_, di_, x, y, &v);
        return hr == S_OK ? v.bstrVal().Str() : hr == S_FALSE ? "-" : "error";
    }

    ComPtr<Trace> trace_ = Trace::CreateObject();
    vora::gdi::RecordingDc dc_;
    SizeInfo si_;
    DrawInfo di_;
};

}  // namespace vora::visual::testing
