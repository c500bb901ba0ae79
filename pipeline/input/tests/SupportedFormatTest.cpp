/*
 * Tests the registry lookups against a temporary registry. SetFormat writes a supported-formats
 * key in which either ProgId can be left out, and SetContentType writes an extension's Content
 * Type. The tests cover MIME matching that ignores case, the need for both values, the
 * 259-character limit, how an extension is cut from a path, and where a file name's MIME type
 * comes from.
 */
#include <gtest/gtest.h>

#include "interfaces/SupportedFormats.h"
#include "pipeline/input/SupportedFormat.h"
#include "platform/registry/RegKey.h"
#include "testing/TempRegistry.h"

namespace vora::input {
namespace {

class SupportedFormatTest : public vora::testing::TempRegistryTest {
  protected:
    static void SetFormat(const std::string& mime, const char* parser, const char* adapter) {
        RegKey key;
        ASSERT_EQ(
            RegKey::Create(HKEY_LOCAL_MACHINE,
                           std::string(vora::formats::kSupportedFormatsKey) + "\\" + mime, &key),
            ERROR_SUCCESS);
        if (parser) {
            ASSERT_EQ(key.SetString("Parser", parser), ERROR_SUCCESS);
        }
        if (adapter) {
            ASSERT_EQ(key.SetString("Adapter", adapter), ERROR_SUCCESS);
        }
    }
    static void SetContentType(const std::string& ext, const char* type) {
        RegKey key;
        ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, ext, &key), ERROR_SUCCESS);
        ASSERT_EQ(key.SetString("Content Type", type), ERROR_SUCCESS);
    }
};

TEST_F(SupportedFormatTest, FindsBothProgIdsIgnoringTheCaseOfTheMimeType) {
    SetFormat("application/x-vora", "P.Vor", "A.Vor");
    for (const char* asked : {"application/x-vora", "APPLICATION/X-VORA", "Application/X-Vora"}) {
        std::optional<SupportedFormat> f = FindSupportedFormat(asked);
        ASSERT_TRUE(f) << asked;
        EXPECT_EQ(f->parserProgId, "P.Vor");
        EXPECT_EQ(f->adapterProgId, "A.Vor");
    }
    // A longer type and an empty one match no subkey.
    EXPECT_FALSE(FindSupportedFormat("application/x-vorax"));
    EXPECT_FALSE(FindSupportedFormat(""));
}

TEST_F(SupportedFormatTest, NeedsBothValues) {
    // A missing key gives nothing, and so does a key that holds only one of the two values.
    EXPECT_FALSE(FindSupportedFormat("application/x-vora")) << "no key at all";
    SetFormat("application/x-vora", "P.Vor", nullptr);
    EXPECT_FALSE(FindSupportedFormat("application/x-vora"));
    SetFormat("application/x-other", nullptr, "A.Vor");
    EXPECT_FALSE(FindSupportedFormat("application/x-other"));
}

TEST_F(SupportedFormatTest, RefusesValuesLongerThanTheLookupReads) {
    // The same key is written again, so the second lookup sees the 259-character parser value, the
    // longest the lookup accepts.
    SetFormat("application/x-vora", std::string(260, 'p').c_str(), "A.Vor");
    EXPECT_FALSE(FindSupportedFormat("application/x-vora"));
    SetFormat("application/x-vora", std::string(259, 'p').c_str(), "A.Vor");
    EXPECT_TRUE(FindSupportedFormat("application/x-vora"));
}

// A plain test with no fixture, since FileExtension reads no registry.
TEST(FileExtension, IsWhatFollowsTheLastDotOfTheFileName) {
    struct Case {
        const char* path;
        std::optional<std::string> ext;
    } cases[] = {
        {"/data/case.VOR", "VOR"},
        {"case.tar.vof2", "vof2"},
        {"/data.d/case", std::nullopt},
        {"/data/case.", std::nullopt},
        {"", std::nullopt},
        {"/data/.vor", "vor"},
        {"/data/case.v\\or", std::nullopt},  // would name a registry path
        {"/data/case.v\001r", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExtension(c.path), c.ext) << c.path;
}

TEST_F(SupportedFormatTest, MimeTypeComesFromTheExtensionsContentType) {
    SetContentType(".vor", "application/x-vora");
    EXPECT_EQ(MimeTypeFromFileName("/x/a.vor"), "application/x-vora");
    // The extension keeps its case, so A.VOR looks up the key .VOR, and the test expects that
    // lookup to find the .vor key.
    EXPECT_EQ(MimeTypeFromFileName("/x/A.VOR"), "application/x-vora");
    EXPECT_EQ(MimeTypeFromFileName("/x/a.vof"), std::nullopt);
    EXPECT_EQ(MimeTypeFromFileName("/x/a"), std::nullopt);
    // An empty Content Type is treated as no type.
    SetContentType(".empty", "");
    EXPECT_EQ(MimeTypeFromFileName("/x/a.empty"), std::nullopt);
}

}  // namespace
}  // namespace vora::input
