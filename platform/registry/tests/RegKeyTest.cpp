/*
 * Tests RegKey against hive files: typed values round-trip under names in any case, names keep
 * their first case and enumerate in stable order, missing keys answer ERROR_FILE_NOT_FOUND while
 * malformed paths, damaged hives and FIFOs get their own codes, reads notice every rewrite of the
 * file, deleted keys report ERROR_KEY_DELETED, transactions write only at the outermost Commit,
 * and hive files are placed from the environment and the program's location.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/registry/RegKey.h"
#include "platform/registry/RegTransaction.h"
#include "testing/TempRegistry.h"

namespace {

using vora::testing::TempRegistryTest;

class RegKeyTest : public TempRegistryTest {};

TEST_F(RegKeyTest, TypedValuesRoundTripThroughTheFile) {
    RegKey key;
    // Creates every missing parent on the way; the key is opened again below by a path in other
    // case.
    ASSERT_EQ(RegKey::Create(HKEY_LOCAL_MACHINE, "Software\\Tavrolin Vidavov\\Test", &key),
              ERROR_SUCCESS);
    EXPECT_EQ(key.SetString("", "default"), ERROR_SUCCESS);
    EXPECT_EQ(key.SetExpandString("Path", "%HOME%\\x"), ERROR_SUCCESS);
    // The largest DWORD checks that none of the 32 bits is lost.
    EXPECT_EQ(key.SetDWord("Count", 0xFFFFFFFFu), ERROR_SUCCESS);
    // Top and bottom bits both set, so a signed or truncated round trip would show.
    EXPECT_EQ(key.SetQWord("Big", 0x8000000000000001ull), ERROR_SUCCESS);
    EXPECT_EQ(key.SetBinary("Data", {0x00, 0xFF, 0x0A}), ERROR_SUCCESS);
    // An empty byte vector is a value of its own, distinct from a missing one, as the QueryBinary
    // of "nothing" shows.
    EXPECT_EQ(key.SetBinary("Nothing", {}), ERROR_SUCCESS);

    RegKey again;
    // Every name on the path differs in case from the one created.
    ASSERT_EQ(RegKey::Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\tavrolin vidavov\\TEST", &again),
              ERROR_SUCCESS);
    std::string s;
    EXPECT_EQ(again.QueryString("", &s), ERROR_SUCCESS);
    EXPECT_EQ(s, "default");
    EXPECT_EQ(again.QueryString("path", &s), ERROR_SUCCESS);
    EXPECT_EQ(s, "%HOME%\\x");  // never expanded
    RegValue v;
    EXPECT_EQ(again.QueryValue("PATH", &v), ERROR_SUCCESS);
    EXPECT_EQ(v.type, REG_EXPAND_SZ);
    DWORD d = 0;
    EXPECT_EQ(again.QueryDWord("count", &d), ERROR_SUCCESS);
    EXPECT_EQ(d, 0xFFFFFFFFu);
    ULONGLONG q = 0;
    EXPECT_EQ(again.QueryQWord("big", &q), ERROR_SUCCESS);
    EXPECT_EQ(q, 0x8000000000000001ull);
    std::vector<BYTE> b;
    EXPECT_EQ(again.QueryBinary("data", &b), ERROR_SUCCESS);
    EXPECT_EQ(b, (std::vector<BYTE>{0x00, 0xFF, 0x0A}));
    EXPECT_EQ(again.QueryBinary("nothing", &b), ERROR_SUCCESS);
    EXPECT_TRUE(b.empty());

    // Wrong type and missing value are distinct answers.
    EXPECT_EQ(again.QueryDWord("Path", &d), ERROR_UNSUPPORTED_TYPE);
    // A DWORD value is not read as text either.
    EXPECT_EQ(again.QueryString("Count", &s), ERROR_UNSUPPORTED_TYPE);
    // Only a missing value gives ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(again.QueryString("Missing", &s), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegKeyTest, NamesKeepTheirFirstCaseAndEnumerateInStableOrder) {
    RegKey root;
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "Root", &root), ERROR_SUCCESS);
    RegKey k;
    // "ALPHA\\Child" matches Alpha ignoring case, so it adds Child below it and no fifth top-level
    // name.
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA\\Child", "Delta"}) {
        ASSERT_EQ(root.CreateSubKey(name, &k), ERROR_SUCCESS) << name;
    }
    std::vector<std::string> names;
    ASSERT_EQ(root.EnumSubKeys(&names), ERROR_SUCCESS);
    // Sorted ignoring case, each shown with the case it was first created in.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));

    EXPECT_EQ(root.SetString("Zed", "1"), ERROR_SUCCESS);
    EXPECT_EQ(root.SetString("", "d"), ERROR_SUCCESS);
    EXPECT_EQ(root.SetString("Ant", "2"), ERROR_SUCCESS);
    EXPECT_EQ(root.SetString("ZED", "3"), ERROR_SUCCESS);  // replaces, keeps name and place
    ASSERT_EQ(root.EnumValues(&names), ERROR_SUCCESS);
    // Values keep the order of first writing, with the default value as "", and are not sorted.
    EXPECT_EQ(names, (std::vector<std::string>{"Zed", "", "Ant"}));
    std::string s;
    EXPECT_EQ(root.QueryString("zed", &s), ERROR_SUCCESS);
    EXPECT_EQ(s, "3");

    bool created = true;
    // The key exists under another case, so created comes back false.
    EXPECT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "ROOT\\alpha", &k, &created), ERROR_SUCCESS);
    EXPECT_FALSE(created);
    // k is both the parent and the out key; created is true because New did not exist.
    EXPECT_EQ(k.CreateSubKey("New", &k, &created), ERROR_SUCCESS);
    EXPECT_TRUE(created);
}

TEST_F(RegKeyTest, MissingKeysAreTellableFromOtherFailures) {
    RegKey k;
    EXPECT_EQ(RegKey::Open(HKEY_CURRENT_USER, "Software\\Nowhere", &k), ERROR_FILE_NOT_FOUND);
    // A failed Open leaves k not open.
    EXPECT_FALSE(k.IsOpen());
    std::string s;
    EXPECT_EQ(k.QueryString("", &s), ERROR_INVALID_HANDLE);
    // Nothing has written this hive, yet its root opens.
    EXPECT_EQ(RegKey::Open(HKEY_CURRENT_USER, "", &k), ERROR_SUCCESS);  // an empty hive's root
    bool empty = false;
    EXPECT_EQ(k.IsEmpty(&empty), ERROR_SUCCESS);
    EXPECT_TRUE(empty);
    // A null out pointer is a parameter error.
    EXPECT_EQ(k.IsEmpty(nullptr), ERROR_INVALID_PARAMETER);

    // An empty middle name, a leading and a trailing backslash, a control character, and a
    // 256-byte name one past the limit.
    const std::vector<std::string> malformed = {"a\\\\b", "\\a", "a\\", "a\nb",
                                                std::string(256, 'x')};
    for (const std::string& bad : malformed) {
        EXPECT_EQ(RegKey::Create(HKEY_CURRENT_USER, bad, &k), ERROR_INVALID_PARAMETER) << bad;
    }

    // A damaged hive is a damaged hive, not a missing key; and it is never overwritten.
    std::string path = RegHiveFilePath(HKEY_LOCAL_MACHINE);
    // The text stops inside a quoted string and lacks the end line, so the parse fails.
    std::ofstream(path) << "vora-registry 1\n[Software]\n\"x\"=sz:\"cut off";
    EXPECT_EQ(RegKey::Open(HKEY_LOCAL_MACHINE, "Software", &k), ERROR_BADDB);
    // Create fails too instead of writing a new hive over the damaged one.
    EXPECT_EQ(RegKey::Create(HKEY_LOCAL_MACHINE, "Software\\New", &k), ERROR_BADDB);

    // So is a FIFO in place of a hive: refused at once, where opening it would wait for a
    // writer, and left as it is.
    path = RegHiveFilePath(HKEY_CURRENT_USER);
    std::remove(path.c_str());
    // The path is removed first, since mkfifo fails on an existing file.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(RegKey::Open(HKEY_CURRENT_USER, "Software", &k), ERROR_CANTREAD);
    EXPECT_EQ(RegKey::Create(HKEY_CURRENT_USER, "Software\\New", &k), ERROR_CANTREAD);
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    // lstat shows the FIFO is still there, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Software\Cache holds "v" = "aaaa"; WithValue gives the hive file's text with another
// four-letter value in its place, as another writer would leave it.
class RegKeyCacheTest : public RegKeyTest {
  protected:
    // Saves the hive file's text and the offset of "aaaa" in it, for WithValue to patch.
    void SetUp() override {
        ASSERT_EQ(RegKey::Create(HKEY_LOCAL_MACHINE, "Software\\Cache", &key_), ERROR_SUCCESS);
        ASSERT_EQ(key_.SetString("v", "aaaa"), ERROR_SUCCESS);
        path_ = RegHiveFilePath(HKEY_LOCAL_MACHINE);
        std::ifstream in(path_);
        hive_.assign(std::istreambuf_iterator<char>(in), {});
        at_ = hive_.find("aaaa");
        ASSERT_NE(at_, std::string::npos);
    }
    // Replacing exactly four bytes keeps the file's length, so a check by size alone would miss
    // the change.
    std::string WithValue(const char* v) const { return std::string(hive_).replace(at_, 4, v); }
    std::string ReadValue() const {
        std::string text;
        EXPECT_EQ(key_.QueryString("v", &text), ERROR_SUCCESS);
        return text;
    }

    RegKey key_;
    std::string path_;
    std::string hive_;
    size_t at_ = 0;
};

TEST_F(RegKeyCacheTest, ReadsSeeEveryChangeOfTheFileEvenOfTheSameSize) {
    EXPECT_EQ(ReadValue(), "aaaa");
    // Another writer replaces the file with one of the same length.
    std::ofstream(path_) << WithValue("bbbb");
    // Read back through the same key object; a stale copy would still say aaaa.
    EXPECT_EQ(ReadValue(), "bbbb");
}

// Reads of a hive that has not changed for a while are answered from its stamp; a change in
// place with the same length, or a file put in its place, is still seen at once.
TEST_F(RegKeyCacheTest, ReadsOfASettledHiveSeeEveryLaterChange) {
    // Waits so that the hive has not changed for a while and counts as settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(ReadValue(), "aaaa");  // now answered from the stamp
    EXPECT_EQ(ReadValue(), "aaaa");

    // Another writer rewrites the file in place with the same length...
    std::ofstream(path_) << WithValue("bbbb");
    EXPECT_EQ(ReadValue(), "bbbb");
    // ...and at once renames a new file into its place.
    std::ofstream(path_ + ".new") << WithValue("cccc");
    // The rename puts a different file at the path, which a check of the earlier file alone would
    // not see.
    ASSERT_EQ(std::rename((path_ + ".new").c_str(), path_.c_str()), 0);
    EXPECT_EQ(ReadValue(), "cccc");
}

TEST_F(RegKeyTest, DeletingKeysAndValues) {
    RegKey top, k;
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", &k), ERROR_SUCCESS);
    ASSERT_EQ(k.SetString("ThreadingModel", "apartment"), ERROR_SUCCESS);
    ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "CLSID\\{B}", &k), ERROR_SUCCESS);
    // Opened in other case than it was created.
    ASSERT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "clsid", &top), ERROR_SUCCESS);

    RegKey inproc;
    // The subpath is resolved below top, again in other case.
    ASSERT_EQ(top.OpenSubKey("{a}\\inprocserver32", &inproc), ERROR_SUCCESS);
    EXPECT_EQ(inproc.DeleteValue("threadingmodel"), ERROR_SUCCESS);
    // Deleting again finds nothing.
    EXPECT_EQ(inproc.DeleteValue("threadingmodel"), ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(top.DeleteSubKey("{A}"), ERROR_SUCCESS);  // with everything below it
    EXPECT_EQ(top.DeleteSubKey("{A}"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", &k),
              ERROR_FILE_NOT_FOUND);
    std::string s;
    // inproc still names a path whose key is gone, so reads, writes and subkey creation on it all
    // report ERROR_KEY_DELETED rather than recreating it.
    EXPECT_EQ(inproc.QueryString("", &s), ERROR_KEY_DELETED);
    EXPECT_EQ(inproc.SetString("", "x"), ERROR_KEY_DELETED);
    EXPECT_EQ(inproc.CreateSubKey("Child", &k), ERROR_KEY_DELETED);

    std::vector<std::string> names;
    ASSERT_EQ(top.EnumSubKeys(&names), ERROR_SUCCESS);
    // {B} survives the deletion of its sibling.
    EXPECT_EQ(names, std::vector<std::string>{"{B}"});
    // The empty subpath would name top itself, which DeleteSubKey refuses.
    EXPECT_EQ(top.DeleteSubKey(""), ERROR_INVALID_PARAMETER);
}

TEST_F(RegKeyTest, TransactionWritesAtCommitAndDiscardsOtherwise) {
    RegKey k;
    {
        RegTransaction tx({HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE});
        ASSERT_EQ(tx.Status(), ERROR_SUCCESS);
        ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "Discarded", &k), ERROR_SUCCESS);
        // Inside the transaction the new key is visible though nothing was written to disk.
        EXPECT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "Discarded", &k), ERROR_SUCCESS);
    }
    // The transaction ended without Commit, so its key was discarded.
    EXPECT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "Discarded", &k), ERROR_FILE_NOT_FOUND);
    {
        RegTransaction tx({HKEY_CLASSES_ROOT});
        ASSERT_EQ(RegKey::Create(HKEY_CLASSES_ROOT, "Kept", &k), ERROR_SUCCESS);
        ASSERT_EQ(k.SetDWord("n", 7), ERROR_SUCCESS);
        {
            // The outer transaction already holds HKEY_CLASSES_ROOT, so the inner one owns nothing
            // and its Commit writes nothing.
            RegTransaction inner({HKEY_CLASSES_ROOT});  // joins the outer one
            ASSERT_EQ(k.SetDWord("m", 8), ERROR_SUCCESS);
            EXPECT_EQ(inner.Commit(), ERROR_SUCCESS);
        }
        // The hive file does not exist yet: neither the discarded transaction nor the inner Commit
        // wrote it.
        EXPECT_FALSE(std::ifstream(RegHiveFilePath(HKEY_CLASSES_ROOT)).good());
        EXPECT_EQ(tx.Commit(), ERROR_SUCCESS);
    }
    DWORD n = 0;
    ASSERT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, "Kept", &k), ERROR_SUCCESS);
    EXPECT_EQ(k.QueryDWord("n", &n), ERROR_SUCCESS);
    EXPECT_EQ(n, 7u);
    // m, set while the inner transaction was open, reached disk with the outer Commit.
    EXPECT_EQ(k.QueryDWord("m", &n), ERROR_SUCCESS);
    EXPECT_EQ(n, 8u);
}

TEST(RegHiveLocation, FollowsTheEnvironmentAndTheProgramsPlace) {
    vora::testing::TempRegistry registry;
    // Each hive sits in the temporary registry's directory as its name plus .hive.
    EXPECT_EQ(RegHiveFilePath(HKEY_CURRENT_USER), registry.Dir() + "/HKEY_CURRENT_USER.hive");
    EXPECT_EQ(RegHiveFilePath(HKEY_CLASSES_ROOT), registry.Dir() + "/HKEY_CLASSES_ROOT.hive");

    std::string saved = registry.Dir();
    ::unsetenv("VORA_REGISTRY_DIR");
    // With VORA_REGISTRY_DIR unset, the user hive comes from XDG_CONFIG_HOME, then from
    // HOME/.config.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string oldXdg = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(RegHiveFilePath(HKEY_CURRENT_USER), "/cfg/vora/HKEY_CURRENT_USER.hive");
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(RegHiveFilePath(HKEY_CURRENT_USER),
                  std::string(home) + "/.config/vora/HKEY_CURRENT_USER.hive");
    }
    // XDG_CONFIG_HOME is put back only if it was set before.
    if (xdg)
        ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
    // The test program lives in <build>/bin.
    std::string machine = RegHiveFilePath(HKEY_LOCAL_MACHINE);
    // The machine hive is found from the program's place: its path contains etc/vora/registry and
    // no /bin/ segment.
    EXPECT_NE(machine.find("/etc/vora/registry/HKEY_LOCAL_MACHINE.hive"), std::string::npos)
        << machine;
    EXPECT_EQ(machine.find("/bin/"), std::string::npos) << machine;
    ::setenv("VORA_REGISTRY_DIR", saved.c_str(), 1);
}

}  // namespace
