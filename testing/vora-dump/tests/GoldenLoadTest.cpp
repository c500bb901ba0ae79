// Two rich recordings loaded by vora-dump through the registry the build wrote, compared
// with their expected dumps. VORA_UPDATE_GOLDEN=1 writes the dumps instead (review them).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "testing/vora-dump/tests/PipelineModules.h"
#include "testing/vora-dump/tests/RichRecordings.h"

extern char** environ;

namespace vora::testing {
namespace {

// The child's environment: the build's own registry, and local time pinned one hour east of
// UTC so that the start times do not depend on the machine.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v = *e;
        if (v.starts_with("VORA_REGISTRY_DIR=") || v.starts_with("VORA_UTC_OFFSET_MINUTES="))
            continue;
        env.emplace_back(v);
    }
    env.emplace_back("VORA_UTC_OFFSET_MINUTES=60");
    return env;
}

// Runs vora-dump on the file and gives what it printed.
std::string Dump(const std::string& file) {
    int out[2];
    if (::pipe(out) != 0)
        return "<no pipe>";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VORA_DUMP_PROGRAM;
    std::string arg = file;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    ::close(out[0]);
    if (rc != 0)
        return "<cannot start vora-dump: " + std::string(std::strerror(rc)) + ">";
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "<vora-dump failed>";
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void CheckGolden(const RecordingFileBuilder& b, const std::string& name, const std::string& dir) {
    std::string file = dir + "/" + name + ".vor";
    b.WriteFile(file);
    std::string actual = Dump(file);
    std::string golden = std::string(VORA_GOLDEN_DIR) + "/" + name + ".json";
    if (const char* update = std::getenv("VORA_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, ReadFile(golden)) << "expected output: " << golden;
}

class GoldenLoad : public ::testing::Test {
  protected:
    TempRegistry files_;  // only for its directory: the child uses the build's registry
};

TEST_F(GoldenLoad, ContentVersion8) {
    CheckGolden(RichRecordingVersion8(), "rich-content-version-8", files_.Dir());
}

TEST_F(GoldenLoad, ContentVersion10) {
    CheckGolden(RichRecordingVersion10(), "rich-content-version-10", files_.Dir());
}

}  // namespace
}  // namespace vora::testing
