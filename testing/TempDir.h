#pragma once
// A private temporary folder for a test or a benchmark, removed with everything in it when
// the object goes. Its name is unique, so tests that ctest runs side by side never share a
// file.
//
//     vora::testing::TempDir dir("vora-fault");
//     std::string in = dir.Write("in.vor", bytes);
//     EXPECT_EQ(dir.Entries("out"), std::vector<std::string>{"anon.vor"});
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vora::testing {

class TempDir {
  public:
    // Creates <temp>/<prefix>-XXXXXX; throws std::runtime_error when it cannot.
    explicit TempDir(std::string_view prefix = "vora-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of a file in the folder (which need not exist).
    std::string File(const std::string& name) const;
    // Writes the file (replacing one of the same name) and gives its path; throws
    // std::runtime_error when it cannot.
    std::string Write(const std::string& name, std::string_view bytes) const;
    std::string Write(const std::string& name, std::span<const uint8_t> bytes) const;
    std::string Read(const std::string& name) const;
    // Names in the folder, or in one of its subfolders, sorted.
    std::vector<std::string> Entries(const std::string& subfolder = {}) const;

  private:
    std::filesystem::path path_;
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace vora::testing
