// Where the running viewer is found: names per user and display, a socket path the
// platform can take, and a folder no one else can write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>

#include "testing/ScopedEnvironment.h"
#include "testing/TempDir.h"
#include "viewer/ViewerEnvironment.h"
#include "viewer/instance/InstanceAddress.h"

namespace {

TEST(InstanceAddress, NamedFromUserAndDisplay) {
    // Each display becomes part of the file name: ':' and '/' turn into '_', dots stay, and an
    // empty display is "none". So "../../x/y" stays inside the runtime folder as ".._.._x_y".
    const struct {
        const char* display;
        const char* socket;
    } cases[] = {
        {":0", "/run/user/1000/voraviewer-1000-_0.socket"},
        {"localhost:10.0", "/run/user/1000/voraviewer-1000-localhost_10.0.socket"},
        {"wayland-1", "/run/user/1000/voraviewer-1000-wayland-1.socket"},
        {"", "/run/user/1000/voraviewer-1000-none.socket"},
        {"../../x/y", "/run/user/1000/voraviewer-1000-.._.._x_y.socket"},
    };
    for (const auto& c : cases) {
        const auto address = MakeInstanceAddress("/run/user/1000", 1000, c.display);
        ASSERT_TRUE(address) << c.display;
        EXPECT_EQ(address->socketPath, c.socket);
        // Only the lock file's ending is fixed here; its stem is not checked.
        EXPECT_EQ(address->lockPath.substr(address->lockPath.size() - 5), ".lock");
    }
    // The user id is in the name, so two users on one display never share a socket.
    EXPECT_NE(MakeInstanceAddress("/r", 1, ":0")->socketPath,
              MakeInstanceAddress("/r", 2, ":0")->socketPath);
}

TEST(InstanceAddress, LongNamesStayWithinTheSocketLimit) {
    // A display over 200 characters would push the plain name past sun_path. The name must be
    // shortened so the path fits, yet still differ from the name for the same display with one
    // more 'x'.
    const std::string longDisplay = "/run/user/1000/" + std::string(200, 'w');
    const auto hashed = MakeInstanceAddress("/run/user/1000", 1000, longDisplay);
    ASSERT_TRUE(hashed);
    EXPECT_LT(hashed->socketPath.size(), sizeof(sockaddr_un::sun_path));
    EXPECT_NE(hashed->socketPath,
              MakeInstanceAddress("/run/user/1000", 1000, longDisplay + "x")->socketPath);
    // With a runtime folder of 101 characters, even the name for ":0" would not fit in sun_path,
    // and no address is made.
    EXPECT_FALSE(MakeInstanceAddress("/" + std::string(100, 'f'), 1000, ":0"));
}

TEST(InstanceAddress, TheRuntimeFolderMustBeTheUsersAlone) {
    vora::testing::TempDir dir("vora-runtime");
    const std::string folder = dir.Path().string();
    vora::testing::ScopedEnvironment env;
    env.Set("XDG_RUNTIME_DIR", folder);
    env.Set("DISPLAY", ":5");
    env.Unset("WAYLAND_DISPLAY");
    std::string why;

    chmod(folder.c_str(), 0700);
    const auto address = SessionInstanceAddress(ReadViewerEnvironment().session, why);
    ASSERT_TRUE(address) << why;
    EXPECT_EQ(address->socketPath,
              folder + "/voraviewer-" + std::to_string(getuid()) + "-_5.socket");

    // At 0755 group and others may read and enter the folder; that is refused, and the reason
    // names the mode required.
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(SessionInstanceAddress(ReadViewerEnvironment().session, why));
    EXPECT_NE(why.find("mode 0700"), std::string::npos) << why;

    // A link to a good folder is not the folder itself.
    chmod(folder.c_str(), 0700);
    const std::string link = folder + "-link";
    // The link's target has mode 0700, yet the address is refused because the path itself is a
    // link.
    ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
    env.Set("XDG_RUNTIME_DIR", link);
    EXPECT_FALSE(SessionInstanceAddress(ReadViewerEnvironment().session, why));
    unlink(link.c_str());

    // Without a runtime folder, one of the user's own under the temporary folder.
    env.Unset("XDG_RUNTIME_DIR");
    env.Set("TMPDIR", folder);
    const auto own = SessionInstanceAddress(ReadViewerEnvironment().session, why);
    ASSERT_TRUE(own) << why;
    // The fallback folder is made with exactly 0700; the 07777 mask keeps the setuid, setgid and
    // sticky bits in the comparison too.
    struct stat info {};
    ASSERT_EQ(stat(own->folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

}  // namespace
