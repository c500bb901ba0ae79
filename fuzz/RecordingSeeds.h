#pragma once
// Recording files for the fuzzers' seed corpus and for the tests that run over generated
// inputs: a fixed set of small files covering every header version and record kind, and
// random recordings from a seed.
#include <cstdint>
#include <string>
#include <vector>

namespace vora::fuzz {

struct NamedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The fixed seeds: every header form and version, every record kind, both event-log forms,
// patient records, tails (at the end and in the middle), and some damage.
std::vector<NamedFile> SeedRecordings();

// Seeds of the command-line target: a command line and argument files, separated by
// kFileSeparator (see the target's source).
inline constexpr char kFileSeparator[] = "\n--8<--\n";
std::vector<NamedFile> SeedCommandLines();

// Patient texts of the random recordings. Their bytes lie in 0xC1..0xC9, which nothing
// else in a random recording holds three times in a row, so any 3-byte run of them in an
// output can only come from a patient record or a tail.
inline constexpr char kSecretName[] = "\xC1\xC2\xC3\xC4\xC5\xC6\xC7";
inline constexpr char kSecretId[] = "\xC9\xC8\xC7\xC6\xC5";

// A random recording: a random header version and form, then a mix of records of every
// kind with patient name and id records (kSecretName, kSecretId) here and there, and a
// file tail holding them in the middle and/or at the end.
std::vector<uint8_t> RandomRecording(uint64_t seed);

}  // namespace vora::fuzz
