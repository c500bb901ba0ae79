// vora-snapshot on the demo recording: the program runs as a user runs it (the build's
// registry, sanitizers with leak checking inherited, so a view that is not released fails
// it), and probes of its picture check that the chart shows the recording where a clinician
// reads it.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>

#include "interfaces/Storage.h"
#include "platform/com/ComCreate.h"
#include "platform/com/Variant.h"
#include "testing/ChildProcess.h"
#include "testing/vora-dump/tests/PipelineModules.h"
#include "tools/vora-snapshot/Snapshot.h"

namespace vora::testing {
namespace {

constexpr char kDemo[] = VORA_SAMPLES_DIR "/demo.vor";

// The demo recording pauses from 1 h 20 min for 15 minutes; the chart cuts the pause to
// three minutes of paper.
constexpr LONG kPauseEnd = 5700000;
constexpr LONG kCutWidth = 180000;
constexpr LONG kOffset = 6000000;  // five minutes after the pause

constexpr QRgb kPink = qRgb(255, 224, 224);
constexpr QRgb kYellow = qRgb(255, 255, 208);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kUterineStripe = qRgb(224, 224, 224);
constexpr QRgb kGridColour = qRgb(160, 160, 160);
constexpr QRgb kFecgColour = qRgb(0, 0, 0);
constexpr QRgb kUs1Colour = qRgb(48, 48, 208);

ChildResult Snapshot(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VORA_SNAPSHOT_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // The build's own registry, as a user of the tree has it.
    return RunChild(argv, {"VORA_REGISTRY_DIR"}, 120);
}

// Where the main plot's heart-rate band (50 to 210 bpm) lies in the picture, found from its
// paper: the first pink row of a column down to the uterine band's grey.
struct HeartRateBand {
    int top = 0;
    int bottom = 0;  // the uterine band's first row
    int right = 0;   // the plot's last column

    int Row(double bpm) const { return top + static_cast<int>((210 - bpm) * (bottom - top) / 160); }
    // ms per pixel: the aspect of 1 cm per minute over the band's 80000 micrometres.
    double Scale() const { return 480000.0 / (bottom - top); }
    int Column(LONG time) const { return right - static_cast<int>((kOffset - time) / Scale()); }
};

std::optional<HeartRateBand> FindBand(const QImage& image, int x) {
    HeartRateBand band;
    int y = 0;
    while (y < image.height() && image.pixel(x, y) != kPink)
        ++y;
    band.top = y;
    while (y < image.height() && image.pixel(x, y) != kUterineStripe)
        ++y;
    band.bottom = y;
    if (band.bottom >= image.height() || band.bottom - band.top < 100)
        return std::nullopt;
    for (band.right = image.width() - 1; band.right > x; --band.right) {
        if (image.pixel(band.right, band.Row(205)) == kPink)
            break;
    }
    return band;
}

// How much of the paper in columns [x0, x1) of that row has the colour; grid lines (dotted
// ones cross some of these rows) are not paper.
double Share(const QImage& image, int y, int x0, int x1, QRgb colour) {
    int paper = 0;
    int n = 0;
    for (int x = x0; x < x1; ++x) {
        const QRgb p = image.pixel(x, y);
        paper += p != kGridColour;
        n += p == colour;
    }
    return paper ? double(n) / paper : 0;
}

bool NearColour(const QImage& image, int x, int y, std::initializer_list<QRgb> colours) {
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            for (QRgb c : colours)
                if (image.pixel(x + dx, y + dy) == c)
                    return true;
    return false;
}

class VoraSnapshot : public PipelineTest {};

TEST_F(VoraSnapshot, DemoRecordingShowsItsCurvesOnThePaperAndThePauseCut) {
    const std::string png = Dir() + "/demo.png";
    ChildResult r = Snapshot({kDemo, png, "--offset", std::to_string(kOffset)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(1280, 800));
    image = image.convertToFormat(QImage::Format_RGB32);

    // A column of the main plot left of the cut (the tab pages take the first 260 pixels).
    std::optional<HeartRateBand> band;
    for (int x = 600; x < 640 && !band; ++x)
        band = FindBand(image, x);
    ASSERT_TRUE(band);
    SCOPED_TRACE(::testing::Message()
                 << "band rows " << band->top << "-" << band->bottom << ", right " << band->right);

    // The paper's stripes at their values, right of the cut.
    const int x0 = band->Column(kPauseEnd) + 10;
    const int x1 = band->right - 10;
    EXPECT_GT(Share(image, band->Row(95), x0, x1, kYellow), 0.8);
    EXPECT_GT(Share(image, band->Row(130), x0, x1, kWhite), 0.8);
    EXPECT_GT(Share(image, band->Row(195), x0, x1, kPink), 0.8);

    // The cut pause is bare background, no paper.
    const int cut = band->Column(kPauseEnd) - static_cast<int>(kCutWidth / 2 / band->Scale());
    EXPECT_EQ(image.pixel(cut, band->Row(195)), kWhite);
    EXPECT_EQ(image.pixel(cut, band->Row(95)), kWhite);

    // The fetal heart rate of a known beat is drawn where its value is: the scalp ECG's curve,
    // or the ultrasound's drawn over it at the same rate.
    ComPtr<IRecording> recording;
    ASSERT_EQ(CoCreateInstance(CLSID_Recording, &recording), S_OK);
    ASSERT_EQ(recording->LoadFromFile(Bstr(kDemo)), S_OK) << TakeErrorText();
    ComPtr<ITrack> fecg;
    ASSERT_EQ(recording->GetTrack(Variant("FECG"), Variant::I4(0), &fecg), S_OK);
    ComPtr<IRange> range;
    ASSERT_EQ(fecg->GetRange(kOffset - 30000, kOffset, &range), S_OK);
    ComPtr<IRangeShort> beats = range.As<IRangeShort>();
    ASSERT_TRUE(beats);
    ASSERT_EQ(beats->MoveFirst(), S_OK);
    LONG time = 0;
    SHORT rate = 0;
    beats->Time(&time);
    beats->Data(&rate);
    ASSERT_GT(rate, 50);
    ASSERT_LT(rate, 210);
    EXPECT_TRUE(NearColour(image, band->Column(time), band->Row(rate), {kFecgColour, kUs1Colour}))
        << "beat at " << time << " ms, " << rate << " bpm";
}

// Dark pixels of text in the tab pages' pane, under its row of tabs.
int TextPixelsInThePane(const QImage& image) {
    int n = 0;
    for (int y = 30; y < 600; ++y)
        for (int x = 4; x < 250; ++x)
            n += qGray(image.pixel(x, y)) < 80;
    return n;
}

// The pages are made after the chart is painted; the picture waits for them however soon
// it could be taken, and shows their rows and fields.
TEST_F(VoraSnapshot, TheEventLogAndInfoTabsShowTheirPages) {
    RecordingFileBuilder oneEvent;
    for (int i = 0; i < 240; ++i)
        oneEvent.UA(static_cast<uint8_t>(10 + i % 40));
    oneEvent.EventLog1(1, 60000, 0, 0, event_data::Text16("Admitted"));
    const std::string oneEventFile = Write(oneEvent, "one-event.vor");
    for (const std::string& recording : {std::string(kDemo), oneEventFile}) {
        for (const char* tab : {"events", "info"}) {
            SCOPED_TRACE(recording + " --tab " + tab);
            const std::string png = Dir() + "/" + tab + ".png";
            ChildResult r = Snapshot({recording, png, "--tab", tab});
            ASSERT_EQ(r.exitCode, 0) << r.output;
            const QImage image = QImage(QString::fromStdString(png));
            ASSERT_FALSE(image.isNull());
            EXPECT_GT(TextPixelsInThePane(image.convertToFormat(QImage::Format_RGB32)), 100);
        }
    }
}

TEST(VoraSnapshotArguments, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"a.vor"},
        {"a.vor", "b.png", "c"},
        {"a.vor", "b.png", "--width"},
        {"a.vor", "b.png", "--width", "0"},
        {"a.vor", "b.png", "--height", "12x"},
        {"a.vor", "b.png", "--scale", "0"},
        {"a.vor", "b.png", "--tab", "graph"},
        {"a.vor", "b.png", "--zoom", "2"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseSnapshotArguments(args, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    const auto o = ParseSnapshotArguments(
        {"--tab", "ecg", "a.vor", "--scale", "3", "b.png", "--offset", "-5", "--width", "640"},
        &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->recording, "a.vor");
    EXPECT_EQ(o->output, "b.png");
    EXPECT_EQ(o->tab, 2);
    EXPECT_EQ(o->scale, 3);
    EXPECT_EQ(o->offset, -5);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 800);
}

TEST_F(VoraSnapshot, AFileThatDoesNotLoadIsSaidAndNoPictureIsWritten) {
    const std::string png = Dir() + "/none.png";
    ChildResult r = Snapshot({Dir() + "/missing.vor", png});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QImage(QString::fromStdString(png)).width() > 0);
}

}  // namespace
}  // namespace vora::testing
