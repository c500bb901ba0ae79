#pragma once
// The value type "file name": a token becomes a full path, completed against the base
// directory when relative. No wildcard expansion and no length limit. Paths are kept as
// written otherwise: folding ".." by text would change which file a path through a
// symbolic link names.
#include <filesystem>
#include <string>
#include <string_view>

struct FileNameValueT {
    static std::string Read(std::string_view token, const std::filesystem::path& baseDirectory);
    // Quoted when it holds a blank or is empty, as a command line would need it.
    static std::string Write(const std::string& value);
};
