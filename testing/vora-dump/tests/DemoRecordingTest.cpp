// The demo recording in samples/: its generator still makes exactly that file, and it loads
// cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

TEST_F(DemoRecording, LoadsCleanly) {
    ComPtr<IRecording> r;
    ASSERT_EQ(
        CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid, r.AsVoidOut()),
        S_OK);
    EXPECT_EQ(r->LoadFromFile(Bstr(kDemo)), S_OK) << TakeErrorText();
    ComPtr<ITrack> fecg;
    ASSERT_EQ(r->GetTrack(Variant(Bstr("FECG")), Variant::I4(0), &fecg), S_OK);
    LONG beats = 0;
    fecg->get_Length(&beats);
    EXPECT_GT(beats, 3 * 3600 * 2);  // more than two beats a second for three hours
}

// An anonymized copy keeps a file tail, so the incomplete-recording check stays quiet and
// the copy a clinician receives loads as cleanly as the original.
TEST_F(DemoRecording, AnonymizedCopyLoadsCleanly) {
    const std::string copy = Dir() + "/anonymized.vor";
    ASSERT_TRUE(AnonymizeFile(kDemo, copy));
    ComPtr<IRecording> r;
    ASSERT_EQ(CoCreateInstance(CLSID_Recording, nullptr, CLSCTX_ALL, IRecording::iid, r.AsVoidOut()),
              S_OK);
    EXPECT_EQ(r->LoadFromFile(Bstr(copy)), S_OK) << TakeErrorText();
}

}  // namespace
}  // namespace vora::testing
