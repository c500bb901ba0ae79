/*
 * Loads the visual module through the module loader and calls its exported entry points against a
 * temporary registry. One test checks that registering and then unregistering, even twice, leaves
 * the registry as it was, including another module's entries. Another checks that a class key
 * naming this module for a class it does not serve fails cleanly, both through CoCreateInstance
 * and through DllGetClassObject. A third checks that every chart class is created by its bare and
 * its ".1" ProgID and carries its friendly name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/VorVisual.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/com/ModuleLoader.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"

namespace {

// The module path comes from the build; it is used both to find the entry points and as the
// InprocServer32 text each class must carry.
const std::string kModule = VORA_VISUAL_MODULE;

// A class id no module serves.
constexpr CLSID kUnknownClass = MakeGuid("{5F0E57A3-2C9B-4D61-9B0C-7E4A1D2F8C36}");

// Fn is the entry's function pointer type; when the lookup fails, the loader's message is printed
// with the failure.
template <class Fn>
Fn Entry(const char* name) {
    void* entry = nullptr;
    std::string message;
    EXPECT_EQ(vora::com::ModuleLoader::Instance().FindEntry(kModule, name, &entry, &message), S_OK)
        << message;
    return reinterpret_cast<Fn>(entry);
}

// Every key and value below path as lines "key|value=text", in the hive's order.
void List(RegHive hive, const std::string& path, std::vector<std::string>* out) {
    RegKey key;
    // A missing key adds no lines at all.
    if (RegKey::Open(hive, path, &key) != ERROR_SUCCESS)
        return;
    // The key's own path comes first, then its values, then each subkey in turn, depth first.
    out->push_back(path);
    std::vector<std::string> names;
    key.EnumValues(&names);
    for (const std::string& name : names) {
        // Preset so that a value which does not read as a string is still listed.
        std::string text = "<not text>";
        key.QueryString(name, &text);
        out->push_back(path + "|" + name + "=" + text);
    }
    names.clear();
    key.EnumSubKeys(&names);
    // At the root the path is empty, so names are joined without a leading backslash.
    for (const std::string& name : names)
        List(hive, path.empty() ? name : path + "\\" + name, out);
}

std::vector<std::string> Listing() {
    std::vector<std::string> lines;
    List(HKEY_CLASSES_ROOT, "", &lines);
    // The separator keeps a key that moved from one hive to the other from matching.
    lines.push_back("--");
    List(HKEY_LOCAL_MACHINE, "", &lines);
    return lines;
}

// Each test runs against a temporary registry, so registration does not touch the real one.
class VisualModuleTest : public vora::testing::TempRegistryTest {};

}  // namespace

TEST_F(VisualModuleTest, UnregisteringLeavesTheRegistryAsRegisteringFoundIt) {
    // Another module's entries, which must survive.
    RegKey other;
    // Another module's class key, written before registering; it must be in the listing after
    // unregistering.
    ASSERT_EQ(
        RegKey::Create(HKEY_CLASSES_ROOT,
                       "CLSID\\" + GuidToString(CLSID_Recording) + "\\InprocServer32", &other),
        ERROR_SUCCESS);
    ASSERT_EQ(other.SetString("", "/elsewhere/VorStorage.so"), ERROR_SUCCESS);
    // This snapshot is what both unregister calls must restore exactly.
    const std::vector<std::string> before = Listing();

    ASSERT_EQ(Entry<DllRegisterServerFn>("DllRegisterServer")(), S_OK);
    // Whatever classes the module registers are served by this file under the display's
    // type library.
    RegKey classes;
    ASSERT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "CLSID", &classes), ERROR_SUCCESS);
    std::vector<std::string> ids;
    classes.EnumSubKeys(&ids);
    // Every class key other than the other module's must name this module and the visual type
    // library.
    for (const std::string& id : ids) {
        if (id == GuidToString(CLSID_Recording))
            continue;
        const std::string path = "CLSID\\" + id;
        EXPECT_EQ(vora::testing::RegistryText(HKEY_CLASSES_ROOT, path + "\\InprocServer32"),
                  kModule)
            << id;
        EXPECT_EQ(vora::testing::RegistryText(HKEY_CLASSES_ROOT, path + "\\TypeLib"),
                  GuidToString(LIBID_VorVisual))
            << id;
    }

    ASSERT_EQ(Entry<DllUnregisterServerFn>("DllUnregisterServer")(), S_OK);
    EXPECT_EQ(Listing(), before);
    // Unregistering what is already gone is no failure.
    EXPECT_EQ(Entry<DllUnregisterServerFn>("DllUnregisterServer")(), S_OK);
    EXPECT_EQ(Listing(), before);
}

TEST_F(VisualModuleTest, IsLoadedThroughTheRegistryAndRefusesAClassItDoesNotServe) {
    ASSERT_EQ(Entry<DllRegisterServerFn>("DllRegisterServer")(), S_OK);
    // A class key that names this module for a class it does not serve.
    RegKey key;
    // CoCreateInstance will find this key, load the module and ask it for a class it does not
    // serve.
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT,
                             "CLSID\\" + GuidToString(kUnknownClass) + "\\InprocServer32", &key),
              ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("", kModule), ERROR_SUCCESS);

    ComPtr<IUnknown> object;
    EXPECT_EQ(
        CoCreateInstance(kUnknownClass, nullptr, CLSCTX_ALL, IID_IUnknown, object.AsVoidOut()),
        CLASS_E_CLASSNOTAVAILABLE);
    // On failure the out pointer is left null.
    EXPECT_EQ(object.Get(), nullptr);

    auto getClassObject = Entry<DllGetClassObjectFn>("DllGetClassObject");
    ComPtr<IClassFactory> factory;
    // GUID_NULL is passed straight to the module's own entry point, without the registry.
    EXPECT_EQ(getClassObject(GUID_NULL, IID_IClassFactory, factory.AsVoidOut()),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory.Get(), nullptr);
    // Nothing was handed out, so the module reports that it can be unloaded.
    EXPECT_EQ(Entry<DllCanUnloadNowFn>("DllCanUnloadNow")(), S_OK);
}

TEST_F(VisualModuleTest, ChartClassesAreCreatedByEachOfTheirProgIds) {
    ASSERT_EQ(Entry<DllRegisterServerFn>("DllRegisterServer")(), S_OK);
    struct Class {
        const char* progId;
        CLSID clsid;
        IID iid;
        const char* friendlyName;
    };
    const Class classes[] = {
        {"VorVisual.PlotManager", CLSID_PlotManager, IPlotManager::iid, "PlotManager Object"},
        {"VorVisual.SimpleGrid", CLSID_SimpleGrid, ISimpleGrid::iid, "SimpleGrid Object"},
        {"VorVisual.SimplePlot", CLSID_SimplePlot, ISimplePlot::iid, "SimplePlot Object"},
        {"VorVisual.TimeLine", CLSID_TimeLine, ITimeLine::iid, "TimeLine Object"},
        {"VorVisual.LineTrace", CLSID_LineTrace, ILineTrace::iid, "LineTrace Object"},
        {"VorVisual.ViewConfiguration", CLSID_ViewConfiguration, IViewConfiguration::iid,
         "ViewConfiguration Object"},
        {"VorVisual.EventTrace", CLSID_EventTrace, IEventTrace::iid, "EventTrace Object"},
        {"VorVisual.STEventTrace", CLSID_STEventTrace, ISTEventTrace::iid, "STEventTrace Object"},
        {"VorVisual.TQRSTrace", CLSID_TQRSTrace, ITQRSTrace::iid, "TQRSTrace Object"},
        {"VorVisual.ECGAverageView", CLSID_ECGAverageView, IVisual::iid, "ECGAverageView Object"},
        {"VorVisual.PlotPrintout", CLSID_PlotPrintout, IPlotPrintout::iid, "PlotPrintout Object"},
        {"VorVisual.EventLogPrint", CLSID_EventLogPrint, IEventLogPrint::iid,
         "EventLogPrint Object"},
    };
    for (const Class& c : classes) {
        // Both the version-independent and the ".1" ProgID must resolve to the same class id, and
        // the object must be created with the class's own interface.
        for (const std::string& progId : {std::string(c.progId), std::string(c.progId) + ".1"}) {
            SCOPED_TRACE(progId);
            CLSID clsid{};
            ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
            EXPECT_EQ(clsid, c.clsid);
            ComPtr<IUnknown> object;
            ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, c.iid, object.AsVoidOut()),
                      S_OK);
            EXPECT_TRUE(object);
        }
        // The class key's default value holds the friendly name.
        EXPECT_EQ(vora::testing::RegistryText(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(c.clsid)),
                  c.friendlyName);
    }
    // The chart layout spells the ECG page's ProgID in its own case.
    CLSID ecg{};
    // This spelling differs in case from the registered one and must still resolve.
    EXPECT_EQ(CLSIDFromProgID("VORVisual.ECGAverageView", &ecg), S_OK);
    EXPECT_EQ(ecg, CLSID_ECGAverageView);
    // Every chart element is drawn by a plot manager.
    for (const CLSID& clsid : {CLSID_PlotManager, CLSID_SimpleGrid, CLSID_TimeLine, CLSID_LineTrace,
                               CLSID_EventTrace, CLSID_STEventTrace, CLSID_TQRSTrace}) {
        // Each chart element must also answer IPlottable.
        ComPtr<IUnknown> plottable;
        EXPECT_EQ(
            CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IPlottable::iid, plottable.AsVoidOut()),
            S_OK);
    }
}
