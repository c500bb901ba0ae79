#pragma once
// What one box says about the files of one command line (a start's, a hand-over's) that
// could not be opened: a thousand missing files are one box, not a thousand in a row.
#include <cstddef>
#include <string>
#include <vector>

struct OpenFailure {
    std::string file;    // as the frame identified it (bytes, not necessarily text)
    std::string reason;  // the failure's own text, as the error box would show it
};

// How many failures the box lists before it only counts the rest.
inline constexpr size_t kListedOpenFailures = 10;

// One failure: its reason alone, the same text its own box showed. More: how many, then
// the first ones, each naming its file, then how many more there are. A reason that does
// not name its file is preceded by the file's name.
std::string OpenFailuresText(const std::vector<OpenFailure>& failures);
