/*
 * Tests the storage module through its exported entry points against a temporary registry. It
 * checks what DllRegisterServer writes and DllUnregisterServer removes. It checks creation through
 * CoCreateInstance by class id and by ProgID, and what DllCanUnloadNow answers. It also checks how
 * Recording::LoadFromFile passes on the results of a fake pipeline module. Entry finds an export
 * by name through ModuleLoader; Register, KeyExists and Value are built on it and on registry
 * reads. Each test registers its modules before creating anything.
 */
#include <gtest/gtest.h>

#include "interfaces/Input.h"
#include "interfaces/Storage.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/com/ModuleLoader.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"

namespace {

// Both module paths come from build-time definitions.
const std::string kStore = VORA_STORAGE_MODULE;
const std::string kFakePipeline = VORA_FAKE_PIPELINE_MODULE;

template <class Fn>
Fn Entry(const std::string& module, const char* name) {
    void* entry = nullptr;
    std::string message;
    EXPECT_EQ(vora::com::ModuleLoader::Instance().FindEntry(module, name, &entry, &message), S_OK)
        << message;
    // A failed lookup attaches ModuleLoader's message to the failed expectation.
    return reinterpret_cast<Fn>(entry);
}

HRESULT Register(const std::string& module) {
    return Entry<DllRegisterServerFn>(module, "DllRegisterServer")();
}

bool KeyExists(const std::string& path) {
    RegKey key;
    return RegKey::Open(HKEY_CLASSES_ROOT, path, &key) == ERROR_SUCCESS;
}

std::string Value(const std::string& path, const char* name = "") {
    RegKey key;
    // "<missing>" makes an absent key fail comparisons with a readable value, while the empty
    // default name reads the key's default value.
    std::string v = "<missing>";
    if (RegKey::Open(HKEY_CLASSES_ROOT, path, &key) == ERROR_SUCCESS)
        key.QueryString(name, &v);
    return v;
}

// These classes must have no CLSID key and must not be creatable from outside the module.
const CLSID kInternal[] = {CLSID_Channel, CLSID_RangeByte, CLSID_RangeShort, CLSID_RangeUnknown,
                           CLSID_RangeXML};

class StorageModuleTest : public vora::testing::TempRegistryTest {};

}  // namespace

TEST_F(StorageModuleTest, RegistersEveryCreatableClassAndNothingElse) {
    ASSERT_EQ(Register(kStore), S_OK);
    const std::string recording = "CLSID\\" + GuidToString(CLSID_Recording);
    EXPECT_EQ(Value("VORAStorage.Recording\\CurVer"), "VORAStorage.Recording.1");
    EXPECT_EQ(Value("VORAStorage.Recording.1"), "Recording Object");
    EXPECT_EQ(Value("VORAStorage.Recording.1\\CLSID"), GuidToString(CLSID_Recording));
    EXPECT_EQ(Value(recording + "\\InprocServer32"), kStore);
    // The class registers the apartment threading model.
    EXPECT_EQ(Value(recording + "\\InprocServer32", "ThreadingModel"), "apartment");
    EXPECT_EQ(Value(recording + "\\ProgID"), "VORAStorage.Recording.1");
    EXPECT_EQ(Value(recording + "\\VersionIndependentProgID"), "VORAStorage.Recording");
    EXPECT_EQ(Value(recording + "\\TypeLib"), "{988B3485-5E62-452C-9BDF-45A3EE19803F}");
    EXPECT_EQ(Value(recording, "AppID"), "{988B3485-5E62-452C-9BDF-45A3EE19803F}");
    EXPECT_TRUE(KeyExists(recording + "\\Programmable"));
    EXPECT_EQ(Value("AppID\\{988B3485-5E62-452C-9BDF-45A3EE19803F}"), "Storage");
    EXPECT_EQ(Value("AppID\\Storage.DLL", "AppID"), "{988B3485-5E62-452C-9BDF-45A3EE19803F}");
    // TrackCollection is registered under a Storage. ProgID, not under the VORAStorage. prefix.
    EXPECT_TRUE(KeyExists("Storage.TrackCollection"));
    EXPECT_FALSE(KeyExists("VORAStorage.TrackCollection"));
    for (const char* progId : {"VORAStorage.TrackXML", "VORAStorage.RangeLong",
                               "VORAStorage.RangeVariant", "VORAStorage.EventXML"})
        EXPECT_TRUE(KeyExists(progId)) << progId;
    for (const CLSID& clsid : kInternal) {
        EXPECT_FALSE(KeyExists("CLSID\\" + GuidToString(clsid))) << GuidToString(clsid);
        ComPtr<IClassFactory> factory;
        // The module's class factory refuses each internal class with CLASS_E_CLASSNOTAVAILABLE.
        EXPECT_EQ(Entry<DllGetClassObjectFn>(kStore, "DllGetClassObject")(clsid, IID_IClassFactory,
                                                                          factory.AsVoidOut()),
                  CLASS_E_CLASSNOTAVAILABLE);
    }

    ASSERT_EQ(Entry<DllUnregisterServerFn>(kStore, "DllUnregisterServer")(), S_OK);
    // Unregistering removes only the module's own keys; the shared CLSID and AppID roots remain.
    EXPECT_TRUE(KeyExists("CLSID"));
    EXPECT_TRUE(KeyExists("AppID"));
    EXPECT_FALSE(KeyExists(recording));
    EXPECT_FALSE(KeyExists("VORAStorage.Recording"));
    EXPECT_FALSE(KeyExists("VORAStorage.Recording.1"));
    EXPECT_FALSE(KeyExists("Storage.TrackCollection"));
    EXPECT_FALSE(KeyExists("AppID\\Storage.DLL"));
}

TEST_F(StorageModuleTest, CreatesAcrossTheModuleBoundaryAndUnloadsWhenIdle) {
    ASSERT_EQ(Register(kStore), S_OK);
    auto canUnload = Entry<DllCanUnloadNowFn>(kStore, "DllCanUnloadNow");
    {
        ComPtr<IRecording> recording;
        ASSERT_EQ(CoCreateInstance(CLSID_Recording, &recording), S_OK);
        // While a created object is alive, the module reports S_FALSE.
        EXPECT_EQ(canUnload(), S_FALSE);
        ComPtr<ITrackByte> track;
        ASSERT_EQ(CoCreateInstance(CLSID_TrackByte, &track), S_OK);
        ComPtr<ITrack> xml;
        ASSERT_EQ(CoCreateInstance(CLSID_TrackXML, &xml), S_OK);
        ComPtr<IRecording> viaProgId;
        // Creation by the version-independent ProgID resolves through its CurVer entry.
        EXPECT_EQ(CoCreateInstance("VORAStorage.Recording", &viaProgId), S_OK);
        ComPtr<IUnknown> aggregated;
        // Passing an outer object asks for aggregation, which Recording refuses with
        // CLASS_E_NOAGGREGATION.
        EXPECT_EQ(CoCreateInstance(CLSID_Recording, recording.Get(), CLSCTX_ALL, IID_IUnknown,
                                   aggregated.AsVoidOut()),
                  CLASS_E_NOAGGREGATION);
    }
    // Once the block has released every object, DllCanUnloadNow reports S_OK.
    EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(StorageModuleTest, LoadFromFileReturnsTheChainsResultUnchanged) {
    ASSERT_EQ(Register(kStore), S_OK);
    ASSERT_EQ(Register(kFakePipeline), S_OK);
    struct Case {
        const char* path;
        HRESULT expected;
        bool setsPath;
        const char* error;  // the pipeline's error text left for the caller
    };
    // Each path picks a result from the fake pipeline. S_OK and S_FALSE set the recording's path.
    // The failures leave it null, and only "missing" leaves error text.
    const Case cases[] = {
        {"clean.vor", S_OK, true, nullptr},
        {"warn", S_FALSE, true, nullptr},
        {"missing", HResultFromFileError(ERROR_FILE_NOT_FOUND), false, "File missing not found."},
        {"refuse", E_ACCESSDENIED, false, nullptr},
    };
    for (const Case& c : cases) {
        ComPtr<IErrorInfo> stale;
        // GetErrorInfo takes the thread's pending error object, so the check below sees only this
        // load's.
        GetErrorInfo(0, &stale);
        ComPtr<IRecording> recording;
        ASSERT_EQ(CoCreateInstance(CLSID_Recording, &recording), S_OK);
        recording->put_Title(Bstr("before"));
        EXPECT_EQ(recording->LoadFromFile(Bstr(c.path)), c.expected) << c.path;
        Bstr path;
        recording->get_Path(&path);
        EXPECT_EQ(!path.IsNull(), c.setsPath) << c.path;
        if (c.setsPath) {
            EXPECT_EQ(path.Str(), c.path);
        }
        ComPtr<IErrorInfo> info;
        // GetErrorInfo answers S_FALSE when the load left no error object.
        EXPECT_EQ(GetErrorInfo(0, &info), c.error ? S_OK : S_FALSE) << c.path;
        if (c.error && info) {
            Bstr text;
            info->GetDescription(&text);
            EXPECT_EQ(text.Str(), c.error);
        }
        // What the pipeline added before a failure stays.
        ComPtr<IChannelCollection> channels;
        recording->get_Channels(&channels);
        LONG n = 0;
        channels->get_Count(&n);
        // Every case except "refuse" leaves the one channel the pipeline added, even the failing
        // "missing".
        EXPECT_EQ(n, c.expected == E_ACCESSDENIED ? 0 : 1) << c.path;
    }

    {
        // A failed load keeps the path of an earlier one.
        ComPtr<IRecording> recording;
        ASSERT_EQ(CoCreateInstance(CLSID_Recording, &recording), S_OK);
        EXPECT_EQ(recording->LoadFromFile(Bstr("warn")), S_FALSE);
        // Code 2 is ERROR_FILE_NOT_FOUND, the same failure as the "missing" case above.
        EXPECT_EQ(recording->LoadFromFile(Bstr("missing")), HResultFromFileError(2));
        Bstr path;
        recording->get_Path(&path);
        EXPECT_EQ(path.Str(), "warn");
    }
    // Nothing of either module is left alive once the caller lets go.
    ComPtr<IErrorInfo> info;
    // Taking and then releasing the last error object lets go of it before the unload checks.
    GetErrorInfo(0, &info);
    info = nullptr;
    EXPECT_EQ(Entry<DllCanUnloadNowFn>(kStore, "DllCanUnloadNow")(), S_OK);
    EXPECT_EQ(Entry<DllCanUnloadNowFn>(kFakePipeline, "DllCanUnloadNow")(), S_OK);
}

TEST_F(StorageModuleTest, LoadFromFileWithoutAPipelineGivesTheCreationFailure) {
    ASSERT_EQ(Register(kStore), S_OK);
    ComPtr<IRecording> recording;
    ASSERT_EQ(CoCreateInstance(CLSID_Recording, &recording), S_OK);
    // With only the store registered, the pipeline cannot be created. LoadFromFile returns that
    // creation failure and leaves the path null.
    EXPECT_EQ(recording->LoadFromFile(Bstr("clean.vor")), REGDB_E_CLASSNOTREG);
    Bstr path;
    recording->get_Path(&path);
    EXPECT_TRUE(path.IsNull());
}
