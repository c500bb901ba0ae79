/*
 * Checks ViewConfiguration's three stored view settings (paper speed, heart-rate scale, patient
 * info) against a temporary registry whose hives are files on disk. It covers which stored values
 * a load accepts or skips and which HRESULT it returns, that a save writes exactly those three
 * values and writes all or none, and that an unreachable hive file gives E_FAIL plus error text
 * naming the file and the system's reason. Each test reads results back through Read. Write
 * failures are forced with a scoped file size limit, a directory in the hive file's place, or a
 * read-only mount.
 */
#include "visual/views/ViewConfiguration.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "anonymizer/tests/TempDir.h"
#include "platform/registry/RegHive.h"
#include "platform/registry/RegKey.h"
#include "testing/ErrorText.h"
#include "testing/TempRegistry.h"

namespace vora::visual {
namespace {

// The first component below Software is deleted before each loading case, so no values from the
// previous case remain.
constexpr const char* kKey = "Software\\Tavrolin Vidavov\\VORA viewer\\Configuration";

struct Settings {
    LONG timeScale;
    EHRScale hrScale;
    VARIANT_BOOL patientInfo;
    friend bool operator==(const Settings&, const Settings&) = default;
};

Settings Read(ViewConfiguration& c) {
    Settings s{};
    c.get_TimeScale(&s.timeScale);
    c.get_HRScaleType(&s.hrScale);
    c.get_DisplayPatientInfo(&s.patientInfo);
    return s;
}

class ViewConfigurationTest : public vora::testing::TempRegistryTest {
  protected:
    ComPtr<ViewConfiguration> config_ = ViewConfiguration::CreateObject();
};

TEST_F(ViewConfigurationTest, LoadingFromTheRegistry) {
    using Fill = std::function<void(const RegKey&)>;
    struct Case {
        const char* what;
        Fill fill;
        HRESULT result;
        Settings after;  // from 2 cm/min, 30-240 bpm, patient info shown
    };
    // These are put on each fresh object before loading, so a value the load skips shows up
    // unchanged. Patient info differs: an absent or unusable value becomes VARIANT_FALSE, as the
    // first and last cases show.
    const Settings before{2, hrs30to240, VARIANT_TRUE};
    const Case cases[] = {
        {"only Time Scale 3",
         [](const RegKey& k) { k.SetDWord("Time Scale", 3); },
         S_OK,
         {3, hrs30to240, VARIANT_FALSE}},
        {"Time Scale 0: nothing changes",
         [](const RegKey& k) {
             // A stored time scale of 0 ends the load with S_FALSE before the other values are
             // applied, so HR Scale Type 1 is lost too.
             k.SetDWord("Time Scale", 0);
             k.SetDWord("HR Scale Type", 1);
         },
         S_FALSE, before},
        {"Time Scale -1 behaves as 0",
         [](const RegKey& k) {
             // 0xFFFFFFFF is -1 as a LONG.
             k.SetDWord("Time Scale", 0xFFFFFFFF);
             k.SetDWord("HR Scale Type", 1);
         },
         S_FALSE, before},
        {"no Time Scale: the others are read",
         [](const RegKey& k) {
             // Without Time Scale the load still succeeds. Scale type 1 selects hrs50to210,
             // patient info 1 is shown, and the time scale stays 2.
             k.SetDWord("HR Scale Type", 1);
             k.SetDWord("Display patient info", 1);
         },
         S_OK,
         {2, hrs50to210, VARIANT_TRUE}},
        {"Display patient info 2 is false",
         [](const RegKey& k) {
             k.SetDWord("Time Scale", 1);
             k.SetDWord("Display patient info", 2);
         },
         S_OK,
         {1, hrs30to240, VARIANT_FALSE}},
        {"HR Scale Type 7 is ignored",
         [](const RegKey& k) {
             k.SetDWord("Time Scale", 3);
             k.SetDWord("HR Scale Type", 7);
         },
         S_OK,
         {3, hrs30to240, VARIANT_FALSE}},
        {"values of the wrong type are ignored",
         [](const RegKey& k) {
             // Strings and a QWORD count as absent: time scale and scale keep their values, and
             // patient info falls to VARIANT_FALSE.
             k.SetString("Time Scale", "3");
             k.SetString("HR Scale Type", "1");
             k.SetQWord("Display patient info", 1);
         },
         S_OK,
         {2, hrs30to240, VARIANT_FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegKey root;
        // Software is opened or created only so that its child can be deleted; the settings key is
        // then re-created empty.
        ASSERT_EQ(RegKey::Create(HKEY_CURRENT_USER, "Software", &root), ERROR_SUCCESS);
        root.DeleteSubKey("Tavrolin Vidavov");
        RegKey key;
        ASSERT_EQ(RegKey::Create(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
        c.fill(key);
        auto config = ViewConfiguration::CreateObject();
        config->put_TimeScale(before.timeScale);
        config->put_HRScaleType(before.hrScale);
        config->put_DisplayPatientInfo(before.patientInfo);
        // VARIANT_TRUE selects the user's hive, where the case's values were written.
        EXPECT_EQ(config->LoadFromRegistry(Bstr(kKey), VARIANT_TRUE), c.result);
        EXPECT_EQ(Read(*config), c.after);
    }
}

TEST_F(ViewConfigurationTest, MissingKeyGivesSFalseAndTheMachineHiveForAnyOtherFlag) {
    EXPECT_EQ(config_->LoadFromRegistry(Bstr(kKey), VARIANT_TRUE), S_FALSE);
    RegKey key;
    ASSERT_EQ(RegKey::Create(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
    key.SetDWord("Time Scale", 3);
    // Only VARIANT_TRUE means the user's hive: 1 reads the machine's.
    EXPECT_EQ(config_->LoadFromRegistry(Bstr(kKey), 1), S_OK);
    EXPECT_EQ(Read(*config_).timeScale, 3);
    // A default-constructed Bstr path is E_INVALIDARG, not the S_FALSE of a missing key.
    EXPECT_EQ(config_->LoadFromRegistry(Bstr(), VARIANT_TRUE), E_INVALIDARG);
}

TEST_F(ViewConfigurationTest, SaveThenLoadReproducesTheSettingsButNotTheResolution) {
    config_->put_TimeScale(3);
    config_->put_HRScaleType(hrs30to240);
    config_->put_DisplayPatientInfo(VARIANT_TRUE);
    // Resolution is not among the saved values, so the fresh object shows the default 600.
    config_->put_HDPI(300);
    ASSERT_EQ(config_->SaveToRegistry(Bstr(kKey), VARIANT_TRUE), S_OK);
    auto fresh = ViewConfiguration::CreateObject();
    ASSERT_EQ(fresh->LoadFromRegistry(Bstr(kKey), VARIANT_TRUE), S_OK);
    EXPECT_EQ(Read(*fresh), (Settings{3, hrs30to240, VARIANT_TRUE}));
    LONG dpi = 0;
    fresh->get_HDPI(&dpi);
    EXPECT_EQ(dpi, 600);
    RegKey key;
    ASSERT_EQ(RegKey::Open(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
    std::vector<std::string> names;
    // Exactly the three values are written, in this order, and no resolution value appears.
    key.EnumValues(&names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Time Scale", "HR Scale Type", "Display patient info"}));
}

TEST_F(ViewConfigurationTest, SettingsThatCannotBeWrittenAreAFailureNamingTheFileAndTheReason) {
    config_->put_TimeScale(3);
    ASSERT_EQ(config_->SaveToRegistry(Bstr(kKey), VARIANT_TRUE), S_OK);
    config_->put_TimeScale(1);
    HRESULT saved = S_OK;
    {
        // The limit lives only for this save, so the load further down runs without it.
        const FileSizeLimit limit(16);
        saved = config_->SaveToRegistry(Bstr(kKey), VARIANT_TRUE);
    }
    EXPECT_EQ(saved, MakeHResult(0x800700DF));  // ERROR_FILE_TOO_LARGE
    EXPECT_EQ(vora::testing::TakeErrorText(),
              "The view settings cannot be saved in \"" + RegHiveFilePath(HKEY_CURRENT_USER) +
                  "\".\nFile too large");
    // The settings saved before are kept.
    auto fresh = ViewConfiguration::CreateObject();
    ASSERT_EQ(fresh->LoadFromRegistry(Bstr(kKey), VARIANT_TRUE), S_OK);
    // The value is 3, not 1: the failed save left the earlier value intact.
    EXPECT_EQ(Read(*fresh).timeScale, 3);
}

// The three values are one choice: a failure on a later one keeps the file as it was, never
// the new paper speed beside the old scale.
TEST_F(ViewConfigurationTest, SettingsAreSavedWholeOrNotAtAll) {
    {
        RegKey key;
        ASSERT_EQ(RegKey::Create(HKEY_CURRENT_USER, kKey, &key), ERROR_SUCCESS);
        // Only Time Scale is stored, so the hive has no HR Scale Type yet.
        ASSERT_EQ(key.SetDWord("Time Scale", 3), ERROR_SUCCESS);
    }
    config_->put_TimeScale(2);
    config_->put_HRScaleType(hrs30to240);
    const std::string hive = RegHiveFilePath(HKEY_CURRENT_USER);
    HRESULT saved = S_OK;
    {
        // The new paper speed fits where the old one was; the scale makes the file longer.
        const FileSizeLimit limit(std::filesystem::file_size(hive));
        saved = config_->SaveToRegistry(Bstr(kKey), VARIANT_TRUE);
    }
    EXPECT_EQ(saved, MakeHResult(0x800700DF));  // ERROR_FILE_TOO_LARGE
    EXPECT_EQ(vora::testing::TakeErrorText(),
              "The view settings cannot be saved in \"" + hive + "\".\nFile too large");
    auto fresh = ViewConfiguration::CreateObject();
    // A load keeps the scale when the value is absent, so hrs50to210 here means the scale was not
    // written; hrs30to240 would mean it was.
    fresh->put_HRScaleType(hrs50to210);
    ASSERT_EQ(fresh->LoadFromRegistry(Bstr(kKey), VARIANT_TRUE), S_OK);
    // Time scale 3 shows that the new 2 was dropped as well, so neither value landed.
    EXPECT_EQ(Read(*fresh), (Settings{3, hrs50to210, VARIANT_FALSE}));
}

// A settings file that cannot be read or written names the file and the system's reason,
// whichever errno of the code's several happened.
TEST_F(ViewConfigurationTest, SettingsThatCannotBeReachedNameTheFileAndTheSystemsReason) {
    const std::string hive = RegHiveFilePath(HKEY_CURRENT_USER);
    // A directory at the hive file's path makes both load and save fail, with the system's "Is a
    // directory" text.
    std::filesystem::create_directory(hive);
    EXPECT_EQ(config_->LoadFromRegistry(Bstr(kKey), VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(vora::testing::TakeErrorText(),
              "The view settings cannot be read from \"" + hive + "\".\nIs a directory");
    EXPECT_EQ(config_->SaveToRegistry(Bstr(kKey), VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(vora::testing::TakeErrorText(),
              "The view settings cannot be saved in \"" + hive + "\".\nIs a directory");
    std::filesystem::remove(hive);
    // Permission bits do not stop root; a read-only file system stops everybody.
    const std::string folder = std::filesystem::path(hive).parent_path();
    // The mount is tried only as root, because a non-zero geteuid() short-circuits first.
    if (geteuid() != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0)
        GTEST_SKIP() << "no read-only file system can be mounted here";
    const HRESULT saved = config_->SaveToRegistry(Bstr(kKey), VARIANT_TRUE);
    const std::string text = vora::testing::TakeErrorText();
    // The result and the text are taken while the mount is in place. It is then undone before any
    // check, so the registry folder is back either way.
    umount(folder.c_str());
    EXPECT_EQ(saved, E_FAIL);
    EXPECT_EQ(text, "The view settings cannot be saved in \"" + hive +
                        "\".\nRead-only file system");
}

TEST_F(ViewConfigurationTest, DefaultsAndFlags) {
    // Defaults of a new object: time scale 1, hrs50to210, patient info hidden.
    EXPECT_EQ(Read(*config_), (Settings{1, hrs50to210, VARIANT_FALSE}));
    LONG dpi = 0;
    config_->get_VDPI(&dpi);
    EXPECT_EQ(dpi, 600);
    config_->put_DisplayPatientInfo(1);  // only VARIANT_TRUE is true
    EXPECT_EQ(Read(*config_).patientInfo, VARIANT_FALSE);
    // A null out-pointer gives E_POINTER; Init with null gives E_FAIL.
    EXPECT_EQ(config_->get_TimeScale(nullptr), E_POINTER);
    EXPECT_EQ(config_->Init(nullptr), E_FAIL);
}

}  // namespace
}  // namespace vora::visual
