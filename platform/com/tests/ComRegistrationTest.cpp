/*
 * Checks COM registration against the fixture's temporary registry. ModuleRegisterServer must
 * write the ProgID, versioned ProgID, CLSID, InprocServer32, TypeLib and AppID keys for each
 * creatable class, and nothing for an internal one. Registering again must replace class keys
 * whole. Unregistering must remove only what the module wrote, leave foreign keys and a ProgID
 * taken over by another module alone, and succeed when repeated. RegisterSharedValue and
 * UnregisterSharedValue add and remove single named values under a key other modules share, and
 * the key goes away with its last value.
 */
#include <gtest/gtest.h>

#include "platform/com/ComRegistration.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"

namespace {

struct IThing : IUnknown {
    VORA_INTERFACE(IThing, IUnknown, "{7A000000-0000-0000-0000-000000000001}")
};
// Has no methods of its own; registration only needs a class to name in the table.
class Thing : public ComObject<Thing, IThing> {};

constexpr GUID kAppId = MakeGuid("{988B3485-5E62-452C-9BDF-45A3EE19803F}");
constexpr CLSID kRecording = MakeGuid("{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}");
constexpr CLSID kTrackCollection = MakeGuid("{9E033209-7F95-46D9-BC1F-666B209E2660}");
constexpr CLSID kChannel = MakeGuid("{5CBF54F8-5500-458E-ACF5-F35001B1B4C2}");

// Mixes two creatable classes with one internal class. The internal class must get no keys and no
// class object.
constexpr vora::com::ModuleClass kClasses[] = {
    vora::com::CreatableClass<Thing>(kTrackCollection, "Storage.TrackCollection",
                                     "TrackCollection Object"),
    vora::com::InternalClass(kChannel),
    vora::com::CreatableClass<Thing>(kRecording, "VORAStorage.Recording", "Recording Object"),
};
// The same GUID fills both GUID fields, so the expected TypeLib and AppID values below are one and
// the same string.
constexpr vora::com::ModuleInfo kModule{"Storage", kAppId, kAppId, kClasses};

// Only the address matters. It is given to registration and to ModulePathOf, and the path found
// from it must be what InprocServer32 holds.
const char kAnchor = 0;

using vora::testing::RegistryText;

// Opens rather than creates, so the check never makes the key it is looking for.
bool Exists(const std::string& path) {
    RegKey key;
    return RegKey::Open(HKEY_CLASSES_ROOT, path, &key) == ERROR_SUCCESS;
}

class ComRegistrationTest : public vora::testing::TempRegistryTest {};

TEST_F(ComRegistrationTest, WritesTheStandardKeysOfEveryCreatableClass) {
    ASSERT_EQ(vora::com::ModuleRegisterServer(kModule, &kAnchor), S_OK);
    const std::string path = vora::com::ModulePathOf(&kAnchor);
    ASSERT_FALSE(path.empty());
    // The versioned ProgID is the listed name with ".1" appended. CurVer on the
    // version-independent key points to that versioned name.
    const std::string c = "CLSID\\{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}";
    const std::string app = "{988B3485-5E62-452C-9BDF-45A3EE19803F}";
    const std::pair<std::string, std::string> expected[] = {
        {"VORAStorage.Recording", "Recording Object"},
        {"VORAStorage.Recording\\CLSID", "{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}"},
        {"VORAStorage.Recording\\CurVer", "VORAStorage.Recording.1"},
        {"VORAStorage.Recording.1", "Recording Object"},
        {"VORAStorage.Recording.1\\CLSID", "{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}"},
        {c, "Recording Object"},
        {c + "\\ProgID", "VORAStorage.Recording.1"},
        {c + "\\VersionIndependentProgID", "VORAStorage.Recording"},
        {c + "\\InprocServer32", path},
        {c + "\\TypeLib", app},
        {"Storage.TrackCollection\\CurVer", "Storage.TrackCollection.1"},
        {"AppID\\" + app, "Storage"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, key), value) << key;
    // ThreadingModel is a named value on InprocServer32, separate from the path in its default
    // value.
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, c + "\\InprocServer32", "ThreadingModel"),
              "apartment");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, c, "AppID"), app);
    // A key named after the module with ".DLL" appended carries an AppID value that points back to
    // the same GUID.
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\Storage.DLL", "AppID"), app);
    EXPECT_TRUE(Exists(c + "\\Programmable"));
    // ProgIDs are written exactly as listed, with no prefix added, so a prefixed TrackCollection
    // name must not appear.
    EXPECT_FALSE(Exists("VORAStorage.TrackCollection"));
    // The internal class gets no CLSID key.
    EXPECT_FALSE(Exists("CLSID\\{5CBF54F8-5500-458E-ACF5-F35001B1B4C2}"));

    void* p = nullptr;
    // Internal classes are refused with CLASS_E_CLASSNOTAVAILABLE, and the out pointer is left
    // null.
    EXPECT_EQ(vora::com::ModuleGetClassObject(kModule, kChannel, IID_IUnknown, &p),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(p, nullptr);
}

TEST_F(ComRegistrationTest, UnregisteringRemovesOnlyWhatTheModuleWrote) {
    RegKey key;
    // These foreign keys under CLSID and AppID must survive unregistration.
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "CLSID\\{OTHER}\\InprocServer32", &key),
              ERROR_SUCCESS);
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "AppID\\{OTHER}", &key), ERROR_SUCCESS);
    ASSERT_EQ(vora::com::ModuleRegisterServer(kModule, &kAnchor), S_OK);
    // Registering again replaces the class key whole: nothing of the old one lingers.
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT,
                             "CLSID\\{9E033209-7F95-46D9-BC1F-666B209E2660}\\Stale", &key),
              ERROR_SUCCESS);
    // The Stale subkey exists only under the old class key. Its absence afterwards shows the key
    // was deleted before being rewritten.
    ASSERT_EQ(vora::com::ModuleRegisterServer(kModule, &kAnchor), S_OK);
    EXPECT_FALSE(Exists("CLSID\\{9E033209-7F95-46D9-BC1F-666B209E2660}\\Stale"));
    // Another module has since taken this ProgID over.
    ASSERT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "Storage.TrackCollection\\CLSID", &key),
              ERROR_SUCCESS);
    // Points the ProgID's CLSID at another class. Unregistering must then keep
    // Storage.TrackCollection but still remove its ".1" key.
    ASSERT_EQ(key.SetString("", "{OTHER}"), ERROR_SUCCESS);

    ASSERT_EQ(vora::com::ModuleUnregisterServer(kModule, &kAnchor), S_OK);
    for (const char* gone :
         {"VORAStorage.Recording", "VORAStorage.Recording.1", "Storage.TrackCollection.1",
          "CLSID\\{92E50B9E-AD9B-4AB4-B79E-000306C4D8BF}",
          "CLSID\\{9E033209-7F95-46D9-BC1F-666B209E2660}",
          "AppID\\{988B3485-5E62-452C-9BDF-45A3EE19803F}", "AppID\\Storage.DLL"})
        EXPECT_FALSE(Exists(gone)) << gone;
    // The shared parent keys stay, as do the foreign keys and the taken-over ProgID.
    for (const char* kept : {"CLSID", "AppID", "CLSID\\{OTHER}\\InprocServer32", "AppID\\{OTHER}",
                             "Storage.TrackCollection"})
        EXPECT_TRUE(Exists(kept)) << kept;
    // Unregistering twice is not a failure.
    EXPECT_EQ(vora::com::ModuleUnregisterServer(kModule, &kAnchor), S_OK);
}

TEST_F(ComRegistrationTest, SharedKeysKeepTheOtherModulesValues) {
    const char* base = "Software\\Tavrolin Vidavov\\Supported Formats";
    const std::string mime = std::string(base) + "\\application/x-vora";
    using vora::com::RegisterSharedValue;
    using vora::com::UnregisterSharedValue;
    // Two modules place different named values under one shared key.
    ASSERT_EQ(RegisterSharedValue(HKEY_LOCAL_MACHINE, mime, "Adapter", "VORAAdapter.VorAdapter"),
              S_OK);
    ASSERT_EQ(RegisterSharedValue(HKEY_LOCAL_MACHINE, mime, "Parser", "VORAParser.VorParser"),
              S_OK);
    // Key paths and value names match without regard to case: the differently cased path and name
    // reach the same value.
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE,
                           "SOFTWARE\\tavrolin vidavov\\supported formats\\"
                           "APPLICATION/X-VORA",
                           "parser"),
              "VORAParser.VorParser");

    ASSERT_EQ(UnregisterSharedValue(HKEY_LOCAL_MACHINE, mime, "Parser"), S_OK);
    // RegistryText reports "<no value>" for a missing value and "<no key>" for a missing key.
    // Removing Parser leaves Adapter in place.
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, mime, "Parser"), "<no value>");
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, mime, "Adapter"), "VORAAdapter.VorAdapter");
    ASSERT_EQ(UnregisterSharedValue(HKEY_LOCAL_MACHINE, mime, "Adapter"), S_OK);
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, mime),
              "<no key>");  // the last value took the key along
    RegKey parent;
    // Only the emptied key itself goes; its parent remains.
    EXPECT_EQ(RegKey::Open(HKEY_LOCAL_MACHINE, base, &parent), ERROR_SUCCESS);
    // Removing a value whose key is already gone still gives S_OK.
    EXPECT_EQ(UnregisterSharedValue(HKEY_LOCAL_MACHINE, mime, "Adapter"), S_OK);
}

}  // namespace
