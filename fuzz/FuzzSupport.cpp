/*
 * Provides a scratch folder per process, created on the first call to ScratchDirectory and removed
 * at exit, which the file helpers all work in, and a slicer seeded by the input's own bytes.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace vora::fuzz {
namespace {

std::string MakeScratchDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = "/dev/shm";
    // If /dev/shm is not writable, the system temp folder is used, and /tmp if even that lookup
    // fails.
    if (access(base.c_str(), W_OK) != 0) {
        base = fs::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
    }
    std::string pattern = (base / "vora-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so afterwards the pattern holds the created folder's
    // name.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

void RemoveScratchDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(ScratchDirectory(), ec);
}

}  // namespace

const std::string& ScratchDirectory() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* const dir = [] {
        auto* d = new std::string(MakeScratchDirectory());
        // Runs once, inside the static initializer, so only one exit handler is registered.
        std::atexit(RemoveScratchDirectory);
        return d;
    }();
    return *dir;
}

std::string WriteScratchFile(const std::string& name, std::span<const uint8_t> bytes) {
    const std::string path = ScratchDirectory() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A short write or a failed close aborts just like a failed open.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f)) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

void ClearScratchDirectory() {
    std::error_code ec;
    // Errors are ignored and each entry is removed recursively.
    for (const auto& e : std::filesystem::directory_iterator(ScratchDirectory(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

std::vector<size_t> SliceSizes(std::span<const uint8_t> bytes, size_t maxSlice) {
    uint64_t seed = 1469598103934665603ull;  // FNV-1a
    for (uint8_t b : bytes)
        seed = (seed ^ b) * 1099511628211ull;
    std::mt19937_64 random(seed);
    // Mostly small pushes, some large, so both record splits and whole slices occur.
    std::uniform_int_distribution<size_t> small(1, 16);
    std::uniform_int_distribution<size_t> large(1, maxSlice);
    std::vector<size_t> sizes;
    for (size_t left = bytes.size(); left > 0;) {
        // When the low two bits are zero (one draw in four), the large range is used. The min caps
        // at what is left: with 5 left and a draw of 12, the push is 5, so the sizes add up to
        // exactly the input size. An empty input gives no sizes.
        const size_t n = std::min(left, (random() & 3) == 0 ? large(random) : small(random));
        sizes.push_back(n);
        left -= n;
    }
    return sizes;
}

}  // namespace vora::fuzz
