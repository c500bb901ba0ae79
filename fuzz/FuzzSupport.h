#pragma once
// What the fuzz targets share: a private scratch folder for files a target must put on
// disk, and a deterministic way to cut an input into pushes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vora::fuzz {

// A folder of this process, created on first use (in /dev/shm when it can, to keep the
// file system out of the hot loop) and removed with everything in it at exit.
const std::string& ScratchDirectory();

// Writes bytes to ScratchDirectory()/name and returns the path; aborts when it cannot,
// since a target that silently tests nothing would be worse.
std::string WriteScratchFile(const std::string& name, std::span<const uint8_t> bytes);

// Removes every file of the scratch folder (not the folder).
void ClearScratchDirectory();

// Push sizes between 1 and maxSlice that add up to size, drawn from a generator seeded
// by the bytes themselves: the same input is always cut the same way, and every
// mutation cuts it differently.
std::vector<size_t> SliceSizes(std::span<const uint8_t> bytes, size_t maxSlice);

}  // namespace vora::fuzz
