#pragma once
// Where a program's own files lie: its folder, and its modules in <program dir>/../lib/,
// found through the program's real path, never through a search path. Header-only, so a
// program that opens one module itself needs no library of the component layer for it.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace vora::posix {

// The folder of the running program; nullopt, with the reason in *message, when it cannot
// be found.
inline std::optional<std::filesystem::path> ProgramFolder(std::string* message) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        *message = "The program's own folder cannot be found: " + ec.message() + ".";
        return std::nullopt;
    }
    return program.parent_path();
}

// The module's full path; nullopt, with the reason in *message, when the program's own
// folder cannot be found.
inline std::optional<std::string> ProgramModulePath(const std::string& moduleFileName,
                                                    std::string* message) {
    const std::optional<std::filesystem::path> folder = ProgramFolder(message);
    if (!folder) {
        return std::nullopt;
    }
    return (folder->parent_path() / "lib" / moduleFileName).lexically_normal().string();
}

}  // namespace vora::posix
