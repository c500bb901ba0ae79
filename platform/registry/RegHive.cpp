/*
 * Maps each hive to the path of its file. A non-empty VORA_REGISTRY_DIR puts all three hive files
 * in that one directory. Otherwise the current-user hive goes under the user's config directory,
 * and the other two go in a directory found from the running program's own location, which is
 * computed once per process.
 */
#include "platform/registry/RegHive.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

const char* HiveFileName(RegHive hive) {
    switch (hive) {
        case RegHive::ClassesRoot:
            return "HKEY_CLASSES_ROOT.hive";
        case RegHive::LocalMachine:
            return "HKEY_LOCAL_MACHINE.hive";
        case RegHive::CurrentUser:
            return "HKEY_CURRENT_USER.hive";
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return "invalid.hive";
}

std::string NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and one set to the empty string both give an empty result, so callers
    // treat them alike.
    return v && *v ? std::string(v) : std::string();
}

// <program dir>/../etc/vora/registry: the same layout in the build tree and an install.
// The program does not move while it runs, so its place is looked up once, not on every query.
const std::filesystem::path& MachineDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            return std::filesystem::path("etc/vora/registry");
        return (exe.parent_path().parent_path() / "etc" / "vora" / "registry").lexically_normal();
    }();
    return dir;
}

std::filesystem::path UserDir() {
    std::string config = NonEmptyEnv("XDG_CONFIG_HOME");
    if (config.empty()) {
        std::string home = NonEmptyEnv("HOME");
        // With neither variable set, this falls back to the root directory: the hive path becomes
        // /.config/vora.
        config = (std::filesystem::path(home.empty() ? "/" : home) / ".config").string();
    }
    return std::filesystem::path(config) / "vora";
}

}  // namespace

std::string RegHiveFilePath(RegHive hive) {
    std::string dir = NonEmptyEnv("VORA_REGISTRY_DIR");
    std::filesystem::path base;
    if (!dir.empty())
        base = dir;
    else
        base = hive == RegHive::CurrentUser ? UserDir() : MachineDir();
    return (base / HiveFileName(hive)).string();
}
