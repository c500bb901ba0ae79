/*
 * Loads the parser module as a shared library, calls its exported register and unregister entry
 * points, and checks the registry keys they write and remove. It then creates the parser by its
 * ProgID and feeds it bytes from the recording builder. Every test first calls the register entry
 * point, so each one depends on SetUp having resolved both exports. Registry reads go through
 * RegistryText, which yields "<no key>" or "<no value>" when the key or value is absent.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "interfaces/VorParser.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ModuleClassTable.h"
#include "platform/registry/RegKey.h"
#include "testing/RecordingFileBuilder.h"
#include "testing/TempRegistry.h"

namespace {

// Base path of the per-MIME-type keys under HKEY_LOCAL_MACHINE. The trailing backslash lets a MIME
// type be appended directly.
constexpr const char* kFormats = "SOFTWARE\\Tavrolin Vidavov\\Supported Formats\\";

using vora::testing::RegistryText;

class ParserModule : public vora::testing::TempRegistryTest {
  protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load time, so a module with an unresolved import fails
        // here with the dlerror text instead of later, during a call.
        module_ = dlopen(VORA_PARSER_MODULE, RTLD_NOW);
        ASSERT_NE(module_, nullptr) << dlerror();
        registerServer_ =
            reinterpret_cast<DllRegisterServerFn>(dlsym(module_, "DllRegisterServer"));
        unregisterServer_ =
            reinterpret_cast<DllUnregisterServerFn>(dlsym(module_, "DllUnregisterServer"));
        // Both exports must resolve, because the tests register and also unregister within one
        // run.
        ASSERT_TRUE(registerServer_ && unregisterServer_);
    }
    // The module stays loaded: the component layer never unloads one.

    void* module_ = nullptr;
    DllRegisterServerFn registerServer_ = nullptr;
    DllUnregisterServerFn unregisterServer_ = nullptr;
};

TEST_F(ParserModule, RegistersTheClassTheAppIdAndTheParserValues) {
    ASSERT_EQ(registerServer_(), S_OK);
    const std::string clsid = "{41DFD65F-06F3-4B1F-A64F-904A43ED2BEA}";
    const std::string appId = "{1CD0295E-9C9A-4926-910E-D8123E1F6AD1}";
    // The version-independent ProgID names the versioned one through CurVer, and the versioned
    // ProgID names the CLSID.
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VORAParser.VorParser"), "VorParser Object");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VORAParser.VorParser\\CurVer"),
              "VORAParser.VorParser.1");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VORAParser.VorParser.1\\CLSID"), clsid);
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "CLSID\\" + clsid), "VorParser Object");
    EXPECT_EQ(
        RegistryText(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "ThreadingModel"),
        "apartment");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\" + appId), "VorParser");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\VorParser.DLL", "AppID"), appId);
    const std::pair<const char*, const char*> formats[] = {
        {"application/x-vora", "VORAParser.VorParser"},
        {"application/x-voratrainer", "VORAParser.VtrParser"},
        {"application/x-voratrainer-q", "VORAParser.KqzParser"},
    };
    // Each MIME type gets its own key, whose Parser value names the ProgID that handles it.
    for (auto [mime, progId] : formats) {
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, std::string(kFormats) + mime, "Parser"), progId);
    }
    // Names ignore case.
    EXPECT_EQ(
        RegistryText(HKEY_LOCAL_MACHINE,
                     "software\\tavrolin vidavov\\supported formats\\APPLICATION/X-VORA", "Parser"),
        "VORAParser.VorParser");
}

TEST_F(ParserModule, CreatedByProgIdItParsesAFile) {
    ASSERT_EQ(registerServer_(), S_OK);
    ComPtr<IParser> parser;
    ASSERT_EQ(CoCreateInstance("VORAParser.VorParser", &parser), S_OK);
    vora::testing::RecordingFileBuilder b;
    b.UA(5).UA(6);
    const std::vector<uint8_t> bytes = b.Bytes();
    EXPECT_EQ(parser->Parse(bytes.data(), bytes.size()), S_OK);
    // An empty push marks the end of input. It returns S_OK here because both UA records were
    // complete.
    EXPECT_EQ(parser->Parse(nullptr, 0), S_OK);
    // The header values are read through the second interface of the same object.
    ComPtr<IVoraParser> header = parser.As<IVoraParser>();
    ASSERT_TRUE(header);
    ULONG version = 0;
    header->get_HeaderVersion(&version);
    // A version of 6 shows the header was read from the pushed bytes, since the variable starts at
    // 0.
    EXPECT_EQ(version, 6u);
}

TEST_F(ParserModule, UnregisteringLeavesTheAdaptersValues) {
    ASSERT_EQ(registerServer_(), S_OK);
    {
        RegKey key;
        ASSERT_EQ(
            RegKey::Open(HKEY_LOCAL_MACHINE, std::string(kFormats) + "application/x-vora", &key),
            ERROR_SUCCESS);
        // A value belonging to another component is written into the same key, so the test can
        // check that unregistering spares it.
        key.SetString("Adapter", "VORAAdapter.VorAdapter");
    }
    ASSERT_EQ(unregisterServer_(), S_OK);
    const std::string vora = std::string(kFormats) + "application/x-vora";
    // Only the Parser value is removed. The key survives because its Adapter value is still read
    // below.
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, vora, "Parser"), "<no value>");
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, vora, "Adapter"), "VORAAdapter.VorAdapter");
    // A format key left with nothing of its own is removed entirely.
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, std::string(kFormats) + "application/x-voratrainer"),
              "<no key>");
    // The shared parent key stays even after its child keys are removed.
    RegKey parent;
    EXPECT_EQ(
        RegKey::Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavrolin Vidavov\\Supported Formats", &parent),
        ERROR_SUCCESS);
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VORAParser.VorParser"), "<no key>");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\VorParser.DLL"), "<no key>");
    ComPtr<IParser> parser;
    // With the ProgID keys gone, creating by name fails with CO_E_CLASSSTRING.
    EXPECT_EQ(CoCreateInstance("VORAParser.VorParser", &parser), CO_E_CLASSSTRING);
}

}  // namespace
