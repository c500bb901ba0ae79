// What the input and adapter modules write into the registry, and that each removes only
// its own entries again.
#include <gtest/gtest.h>

#include "platform/registry/RegKey.h"
#include "testing/vora-dump/tests/PipelineModules.h"

namespace vora::testing {
namespace {

// Prefix of the per-MIME-type keys under HKLM. The parser and adapter modules each write their own
// value, Parser or Adapter, into the same key.
constexpr char kFormats[] = "SOFTWARE\\Tavrolin Vidavov\\Supported Formats\\";

class ModuleRegistration : public PipelineTest {};

// The fixture has already registered all four modules. RegistryText gives "<no key>" or "<no
// value>" when the key or value is absent.
TEST_F(ModuleRegistration, InputModuleNamesTheRecordingFilesType) {
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "Inmora.InputManager\\CurVer"),
              "Inmora.InputManager.1");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "Inmora.FileInput.1"), "FileInput Object");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "CLSID\\{2369A675-3F14-4122-809C-DF9F8E6A5A08}"),
              "<no key>")
        << "the chain is made only by the manager";
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\{730045E0-C954-4DF5-B9D8-F89D69E6066B}"),
              "Inmora");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\Inmora.DLL", "AppID"),
              "{730045E0-C954-4DF5-B9D8-F89D69E6066B}");
    for (const char* ext : {".vor", ".VOF", ".vof2"})
        EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, ext, "Content Type"), "application/x-vora")
            << ext;

    // Someone else's value keeps its key; the content type alone goes.
    RegKey vof;
    ASSERT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, ".vof", &vof), ERROR_SUCCESS);
    // A default value is set on .vof before the input module unregisters, so the unregister must
    // delete only Content Type and keep the key.
    vof.SetString("", "VoraViewer.Document");
    ASSERT_EQ(RegisterModule(kInputModule, true), S_OK);
    // .vor held nothing but the module's own value, so its whole key was removed.
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, ".vor"), "<no key>");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, ".vof", "Content Type"), "<no value>");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, ".vof"), "VoraViewer.Document");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "Inmora.FileInput"), "<no key>");
}

// Unregistering the adapter module clears only the Adapter values. Unregistering the parser module
// as well leaves the format keys empty, so they are deleted while their parent key stays.
// Registering both again, adapter first, restores both values.
TEST_F(ModuleRegistration, AdapterModuleAddsItsValuesBesideTheParsers) {
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VORAAdapter.VorAdapter.1\\CLSID"),
              "{FB7732E8-99D6-4983-A4AD-685858B2D614}");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VorAdapter.EcgComplex"), "EcgComplex Object");
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "AppID\\VorAdapter.DLL", "AppID"),
              "{2D17051A-9D3E-4D84-B35D-3A22AC83C591}");
    const std::pair<std::string, std::string> rows[] = {
        {"application/x-vora", "VORAAdapter.VorAdapter"},
        {"application/x-voratrainer", "VORAAdapter.VtrAdapter"},
        {"application/x-voratrainer-q", "VORAAdapter.KqzAdapter"},
    };
    for (const auto& [mime, adapter] : rows)
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFormats + mime, "Adapter"), adapter);

    ASSERT_EQ(RegisterModule(kAdapterModule, true), S_OK);
    for (const auto& [mime, adapter] : rows) {
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFormats + mime, "Adapter"), "<no value>");
        EXPECT_NE(RegistryText(HKEY_LOCAL_MACHINE, kFormats + mime, "Parser"), "<no value>")
            << "the parser's registration survives";
    }
    EXPECT_EQ(RegistryText(HKEY_CLASSES_ROOT, "VORAAdapter.VorAdapter"), "<no key>");

    ASSERT_EQ(RegisterModule(kParserModule, true), S_OK);
    for (const auto& [mime, adapter] : rows)
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kFormats + mime), "<no key>") << "empty keys go";
    // With no value name, the key's default value is read. "<no value>" here means the parent key
    // still exists.
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavrolin Vidavov\\Supported Formats"),
              "<no value>")
        << "the parent key stays";

    // Registered again in the other order, each format has both values.
    ASSERT_EQ(RegisterModule(kAdapterModule), S_OK);
    ASSERT_EQ(RegisterModule(kParserModule), S_OK);
    EXPECT_EQ(
        RegistryText(HKEY_LOCAL_MACHINE, std::string(kFormats) + "application/x-vora", "Parser"),
        "VORAParser.VorParser");
    EXPECT_EQ(
        RegistryText(HKEY_LOCAL_MACHINE, std::string(kFormats) + "application/x-vora", "Adapter"),
        "VORAAdapter.VorAdapter");
}

}  // namespace
}  // namespace vora::testing
