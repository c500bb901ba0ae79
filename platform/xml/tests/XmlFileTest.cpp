/*
 * Checks saving and loading through real files in a fresh temporary directory. Save must replace
 * the target without leaving a temporary file, and must give new files the normal mode. A failed
 * save must leave nothing behind, a failed load must keep the previous content, and loading must
 * not pull external entity text into the document. Leftover files are detected by counting the
 * directory's entries.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/xml/tests/XmlTestUtil.h"
#include "testing/TempDir.h"

namespace vora::xml::test {
namespace {

namespace fs = std::filesystem;

class XmlFile : public ::testing::Test {
  protected:
    size_t Entries() const { return temp.Entries().size(); }

    vora::testing::TempDir temp{"vora_xml_test"};
    const fs::path dir = temp.Path();
};

TEST_F(XmlFile, SaveWritesTheDocumentAndReplacesAnOldFile) {
    auto doc = Parse("<track name='Events'><user t='1'>a &amp; b</user></track>");
    const fs::path file =
        temp.Write("events.xml", "old content that is longer than the new one ...........");
    // The umask is fixed at 022 so that the expected mode is 0644 whatever the environment sets;
    // it is restored right after the call.
    const mode_t oldMask = ::umask(022);
    HRESULT hr = doc->save(Bstr(file.string()));
    ::umask(oldMask);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(vora::testing::ReadFileText(file), Xml(doc.Get()));
    EXPECT_EQ(Entries(), 1u);  // no temporary file left
    // The mode any new file gets, not an owner-only temporary's.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));

    auto reread = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(reread->load(Bstr(file.string()), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(Text(Root(reread).Get()), "a & b");
}

TEST_F(XmlFile, SaveFailureLeavesNothingBehind) {
    auto doc = Parse("<track/>");
    HRESULT hr = doc->save(Bstr((dir / "missing" / "x.xml").string()));
    EXPECT_TRUE(FAILED(hr));
    // A missing parent directory reports ENOENT converted to an HRESULT.
    EXPECT_EQ(hr, HResultFromErrno(ENOENT));
    EXPECT_EQ(Entries(), 0u);
    std::string withNul = (dir / "a").string() + std::string(1, '\0') + "b";
    // A path with an embedded NUL is refused before any file is created.
    EXPECT_EQ(doc->save(Bstr(withNul)), E_INVALIDARG);
    EXPECT_EQ(Entries(), 0u);

    // A path naming a directory: the rename fails and the temporary file is removed.
    fs::create_directory(dir / "sub");
    EXPECT_TRUE(FAILED(doc->save(Bstr((dir / "sub").string()))));
    // The single remaining entry is the "sub" directory itself.
    EXPECT_EQ(Entries(), 1u);
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
}

TEST_F(XmlFile, FailedLoadKeepsTheDocument) {
    auto doc = Parse("<keep/>");
    VARIANT_BOOL ok = VARIANT_TRUE;
    // A missing file is reported as S_FALSE with ok false, not as a failure code.
    EXPECT_EQ(doc->load(Bstr((dir / "none.xml").string()), &ok), S_FALSE);
    EXPECT_EQ(ok, VARIANT_FALSE);
    // The inputs are an unclosed tag, mismatched tags, empty input, input without markup and a
    // control character.
    for (const char* bad : {"<a>", "<a></b>", "", "text", "<a>\x01</a>"}) {
        ok = VARIANT_TRUE;
        EXPECT_EQ(doc->loadXML(Bstr(bad), &ok), S_FALSE) << bad;
        EXPECT_EQ(ok, VARIANT_FALSE);
    }
    EXPECT_EQ(Name(Root(doc).Get()), "keep");
}

TEST_F(XmlFile, LoadingNeverReadsExternalEntities) {
    const fs::path secret = temp.Write("secret.txt", "SECRET");
    std::string xml =
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]><r>&x;</r>";
    auto doc = NewDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(Bstr(xml), &ok);
    // The loader may reject such a document outright; if it accepts it, the file text must not
    // appear anywhere in it.
    if (ok == VARIANT_TRUE) {
        EXPECT_EQ(Text(Root(doc).Get()).find("SECRET"), std::string::npos);
        EXPECT_EQ(Xml(doc.Get()).find("SECRET"), std::string::npos);
    }
}

}  // namespace
}  // namespace vora::xml::test
