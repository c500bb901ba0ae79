// The private folders of Send's copies: made for the user alone, and cleared a day later
// without touching anything that is not one of this user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "testing/TempDir.h"
#include "viewer/send/SendFolder.h"

namespace {

namespace fs = std::filesystem;
using vora::testing::TempDir;
using namespace std::chrono_literals;

void Age(const fs::path& path, std::chrono::hours age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST(SendFolderTest, IsFreshAndPrivateEvenUnderAnOpenUmask) {
    TempDir root("vora-send-root");
    const mode_t previous = ::umask(0);
    std::string why;
    const auto first = vora::send::CreateSendFolder(root.Path(), &why);
    const auto second = vora::send::CreateSendFolder(root.Path(), &why);
    ::umask(previous);
    ASSERT_TRUE(first && second) << why;
    EXPECT_NE(*first, *second);
    struct stat info {};
    ASSERT_EQ(::stat(first->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    std::ofstream(*first / "copy.VOF") << "x";
    vora::send::RemoveSendFolder(*first);
    EXPECT_FALSE(fs::exists(*first));
    vora::send::RemoveSendFolder(*first);  // gone already: fine

    EXPECT_FALSE(vora::send::CreateSendFolder(root.Path() / "missing", &why));
    EXPECT_NE(why.find("missing"), std::string::npos) << why;
}

TEST(SendFolderTest, StaleFoldersGoButNothingElse) {
    TempDir root("vora-send-root");
    TempDir elsewhere("vora-send-elsewhere");
    std::string why;
    const fs::path old = *vora::send::CreateSendFolder(root.Path(), &why);
    const fs::path fresh = *vora::send::CreateSendFolder(root.Path(), &why);
    const fs::path holdsSource = *vora::send::CreateSendFolder(root.Path(), &why);
    const fs::path throughLink = *vora::send::CreateSendFolder(root.Path(), &why);
    std::ofstream(old / "a.VOF") << "x";
    std::ofstream(holdsSource / "opened.VOF") << "x";
    std::ofstream(throughLink / "linked.VOF") << "x";
    fs::create_symlink(throughLink / "linked.VOF", elsewhere.Path() / "link.vor");
    // Not ours: another name, and a link named like a send folder to a folder elsewhere.
    fs::create_directory(root.Path() / "vora-other");
    fs::create_directory_symlink(elsewhere.Path(), root.Path() / "vora-send-link00");
    for (const fs::path& p :
         {old, holdsSource, throughLink, root.Path() / "vora-other", elsewhere.Path()}) {
        Age(p, 25h);
    }
    Age(fresh, 23h);

    const auto now = std::chrono::system_clock::now();
    vora::send::RemoveStaleSendFolders(root.Path(), holdsSource / "opened.VOF", now);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(holdsSource / "opened.VOF"));
    EXPECT_FALSE(fs::exists(throughLink));  // kept only while it holds the source
    EXPECT_TRUE(fs::exists(root.Path() / "vora-other"));
    EXPECT_TRUE(fs::is_symlink(root.Path() / "vora-send-link00"));
    EXPECT_TRUE(fs::exists(elsewhere.Path()));

    // A source reached through a link keeps the folder the link leads into.
    const fs::path linked = *vora::send::CreateSendFolder(root.Path(), &why);
    std::ofstream(linked / "linked.VOF") << "x";
    fs::remove(elsewhere.Path() / "link.vor");
    fs::create_symlink(linked / "linked.VOF", elsewhere.Path() / "link.vor");
    Age(linked, 25h);
    vora::send::RemoveStaleSendFolders(root.Path(), elsewhere.Path() / "link.vor", now);
    EXPECT_TRUE(fs::exists(linked / "linked.VOF"));
}

}  // namespace
