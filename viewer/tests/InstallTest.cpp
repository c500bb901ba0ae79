// `cmake --install` into a fresh prefix (one with a blank in its name): the installed viewer
// opens the demo recording from there with nothing set by hand, the registrations name the
// installed modules, and the desktop gets a valid entry, the recording type and the icon.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMimeDatabase>
#include <cstdlib>
#include <filesystem>

#include "testing/AsyncChild.h"
#include "testing/ChildProcess.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vora::testing::AsyncChild;
using vora::testing::ReadFileText;
using vora::testing::TempDir;

constexpr auto kPatience = 120s;  // sanitized builds on a busy machine start slowly

// A program of the system, found the way a shell would.
std::string SystemProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (size_t start = 0, end; start <= dirs.size(); start = end + 1) {
        end = dirs.find(':', start);
        end = end == std::string::npos ? dirs.size() : end;
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return name;
}

// One install serves every check: installs write the build tree's install manifest, so two
// at once would race on it.
class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const vora::testing::ChildResult install = vora::testing::RunChild(
            {VORA_CMAKE_COMMAND, "--install", VORA_BUILD_DIR, "--prefix", prefix_.string()},
            {"DESTDIR"}, 300);
        ASSERT_EQ(install.exitCode, 0) << install.output << install.error;
    }
    void ExpectTheViewerRunsFromThePrefix();
    void ExpectTheDesktopFiles();

    TempDir dir_{"vora install"};
    const fs::path prefix_ = dir_.Path() / "prefix";
    vora::testing::ScopedEnvironment env_;
};

TEST_F(InstallTest, InstallsARunnableViewerAndItsDesktopFiles) {
    ExpectTheViewerRunsFromThePrefix();
    ExpectTheDesktopFiles();
}

// The installed viewer opens a recording through the install's own registrations.
void InstallTest::ExpectTheViewerRunsFromThePrefix() {
    for (const char* file : {"bin/voraviewer", "bin/voranonymizer", "bin/vora-snapshot",
                             "lib/VorVisual.so", "lib/VorAnonDialog.so", "lib/libvora_com.so"}) {
        EXPECT_TRUE(fs::exists(prefix_ / file)) << file;
    }
    const std::string classes = ReadFileText(prefix_ / "etc/vora/registry/HKEY_CLASSES_ROOT.hive");
    EXPECT_NE(classes.find((prefix_ / "lib/VorVisual.so").string()), std::string::npos);
    EXPECT_EQ(classes.find(VORA_BUILD_DIR), std::string::npos);
    EXPECT_NE(ReadFileText(prefix_ / "etc/vora/registry/HKEY_LOCAL_MACHINE.hive")
                  .find("Supported Formats\\application/x-vora]"),
              std::string::npos);

    // Nothing points the viewer at its files: no registry folder, no library path. Its
    // picture start ends with 0 only when a recording window shows the recording.
    TempDir runtime("vora-runtime");
    ::chmod(runtime.Path().c_str(), 0700);
    const fs::path picture = dir_.Path() / "shown.png";
    AsyncChild viewer({(prefix_ / "bin/voraviewer").string(), VORA_DEMO_RECORDING},
                      {"VORA_REGISTRY_DIR", "LD_LIBRARY_PATH", "DISPLAY", "WAYLAND_DISPLAY",
                       "QT_QPA_PLATFORM=offscreen", "VORA_VIEWER_PICTURE=" + picture.string(),
                       "XDG_RUNTIME_DIR=" + runtime.Path().string(),
                       "XDG_CONFIG_HOME=" + (dir_.Path() / "config").string()},
                      dir_.Path());
    ASSERT_TRUE(viewer.Wait(kPatience));
    EXPECT_EQ(viewer.ExitCode(), 0) << viewer.Output() << viewer.Errors();
    EXPECT_NE(viewer.Output().find("title: "), std::string::npos);
    EXPECT_NE(viewer.Output().find("demo.vor"), std::string::npos) << viewer.Output();
    EXPECT_TRUE(fs::exists(picture));
}

// A valid desktop entry naming the installed program, the recording type and the icon.
void InstallTest::ExpectTheDesktopFiles() {
    const fs::path entry = prefix_ / "share/applications/voraviewer.desktop";
    const vora::testing::ChildResult validate =
        vora::testing::RunChild({SystemProgram("desktop-file-validate"), entry.string()}, {});
    EXPECT_EQ(validate.exitCode, 0);
    EXPECT_EQ(validate.output + validate.error, "");
    const std::string text = ReadFileText(entry);
    EXPECT_NE(text.find("Exec=\"" + (prefix_ / "bin/voraviewer").string() + "\" %F\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("MimeType=application/x-vora;\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(prefix_ / "share/icons/hicolor/32x32/apps/voraviewer.png"));
    EXPECT_TRUE(fs::exists(prefix_ / "share/doc/vora/README.md"));

    // The type as the desktop sees it, from the prefix alone: by name, and by the header's
    // magic for a file whose name says nothing.
    env_.Set("XDG_DATA_DIRS", (prefix_ / "share").string());
    env_.Set("XDG_DATA_HOME", (dir_.Path() / "data").string());
    const std::string demo = ReadFileText(VORA_DEMO_RECORDING);
    const std::string unnamed = dir_.Write("recording.bin", demo);
    const QMimeDatabase types;
    for (const char* name : {"case.vor", "CASE.VOF", "case.vof"}) {
        EXPECT_EQ(types.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name(),
                  "application/x-vora")
            << name;
    }
    EXPECT_EQ(types.mimeTypeForFile(QString::fromStdString(unnamed)).name(), "application/x-vora");
    EXPECT_NE(types.mimeTypeForData(QByteArray::fromStdString(demo.substr(0, 8))).name(),
              "application/x-vora");
}

}  // namespace
