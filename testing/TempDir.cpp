/*
 * Creates a unique folder with mkdtemp under the system temporary directory. The helpers build
 * paths inside it and read, write and list its files, and the destructor removes the whole tree.
 */
#include "testing/TempDir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace vora::testing {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in the buffer in place, so pattern holds the real
    // folder name once the call succeeds.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const {
    return (path_ / name).string();
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // flush fails when the stream never opened or a write failed, because the failure flags stay
    // set.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempDir::Write(const std::string& name, std::span<const uint8_t> bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TempDir::Read(const std::string& name) const {
    return ReadFileText(path_ / name);
}

std::vector<std::string> TempDir::Entries(const std::string& subfolder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_ / subfolder))
        names.push_back(entry.path().filename().string());
    // directory_iterator yields names in no set order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vora::testing
