// The demo recording in samples/: its generator still makes exactly that file, and it loads
// cleanly. Demos of any length look like a labour hour after hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "anonymizer/AnonymizeFile.h"
#include "interfaces/Storage.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Variant.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "tools/vora-demo/DemoRecording.h"

namespace vora::testing {
namespace {

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";

class DemoRecording : public PipelineTest {};

TEST_F(DemoRecording, IsWhatTheGeneratorMakes) {
    std::ifstream in(kDemo, std::ios::binary);
    std::vector<uint8_t> stored{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(stored == vora::demo::BuildDemoRecording({}).Bytes())
        << "run vora-demo " << kDemo << " again";
}

// Loads the recording and gives its scalp ECG's heart-rate track; null when there is none.
ComPtr<ITrack> LoadedFetalRates(const std::string& path) {
    ComPtr<IRecording> r;
    ComPtr<ITrack> fecg;
    EXPECT_EQ(
        CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid, r.AsVoidOut()),
        S_OK);
    if (!r)
        return fecg;
    EXPECT_EQ(r->LoadFromFile(Bstr(path)), S_OK) << TakeErrorText();
    EXPECT_EQ(r->GetTrack(Variant(Bstr("FECG")), Variant::I4(0), &fecg), S_OK);
    return fecg;
}

TEST_F(DemoRecording, LoadsCleanly) {
    const ComPtr<ITrack> fecg = LoadedFetalRates(kDemo);
    ASSERT_TRUE(fecg);
    LONG beats = 0;
    fecg->get_Length(&beats);
    EXPECT_GT(beats, 3 * 3600 * 2);  // more than two beats a second for three hours
}

// An anonymized copy keeps a file tail, so the incomplete-recording check stays quiet and
// the copy a clinician receives loads as cleanly as the original.
TEST_F(DemoRecording, AnonymizedCopyLoadsCleanly) {
    const std::string copy = Dir() + "/anonymized.vor";
    ASSERT_TRUE(AnonymizeFile(kDemo, copy));
    EXPECT_TRUE(LoadedFetalRates(copy));
}

// The fetal heart rates of the scalp ECG, hour by hour, as the recording is loaded.
std::map<LONG, std::vector<SHORT>> FetalRatesByHour(const std::string& path) {
    std::map<LONG, std::vector<SHORT>> hours;
    const ComPtr<ITrack> fecg = LoadedFetalRates(path);
    ComPtr<IRange> all;
    ComPtr<IRangeShort> beats;
    if (!fecg || FAILED(fecg->GetAll(&all)) || FAILED(all->QueryInterface(&beats))) {
        ADD_FAILURE() << "no FECG track";
        return hours;
    }
    for (VARIANT_BOOL end = VARIANT_FALSE; SUCCEEDED(beats->IsAtEOF(&end)) && !end;
         beats->MoveNext()) {
        LONG time = 0;
        SHORT rate = 0;
        beats->Time(&time);
        beats->Data(&rate);
        hours[time / 3600000].push_back(rate);
    }
    return hours;
}

// Over days the baseline stays where a labour has it, and every beat stays on the chart's
// narrower scale (50-210 bpm), decelerations and accelerations included.
TEST_F(DemoRecording, LongDemosKeepTheBaselineOfALabourEveryHour) {
    for (const int hours : {48, 168}) {
        SCOPED_TRACE(hours);
        const std::string path = Write(
            vora::demo::BuildDemoRecording({.durationMs = hours * 3600000LL}), "long.vor");
        std::map<LONG, std::vector<SHORT>> byHour = FetalRatesByHour(path);
        ASSERT_EQ(byHour.size(), static_cast<size_t>(hours));
        std::vector<std::string> offChart;
        for (auto& [hour, rates] : byHour) {
            std::sort(rates.begin(), rates.end());
            const SHORT median = rates[rates.size() / 2];
            if (median < 110 || median > 160 || rates.front() < 50 || rates.back() > 210)
                offChart.push_back("hour " + std::to_string(hour) + ": median " +
                                   std::to_string(median) + ", " + std::to_string(rates.front()) +
                                   "-" + std::to_string(rates.back()));
        }
        EXPECT_EQ(offChart, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vora::testing
