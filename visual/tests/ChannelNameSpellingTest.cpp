// The display asks a recording for its channels only by the names the adapter writes them
// under (interfaces/RecordingContract.h). A name spelled out again in the display would go
// on compiling when the contract changes and then find nothing, so no source of visual/
// may quote one. A text for the user that spells a channel's name (a tab's or a grid's
// caption) says so on its line with the comment "not a channel name".
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interfaces/RecordingContract.h"

namespace {

namespace channel = vora::recording::channel;

constexpr char kMarker[] = "not a channel name";

const std::set<std::string>& ChannelNames() {
    static const std::set<std::string> names = {
        channel::kToco,
        channel::kIup,
        channel::kFecg,
        channel::kUs1,
        channel::kUs2,
        channel::kMhr,
        channel::kHeader,
        channel::kEvents,
        channel::kTimeSlices,
        channel::kEcgAverage,
        channel::kEvm,
        channel::kMhrDisplay,
        vora::recording::kMhrDisplayTrack,
    };
    return names;
}

struct Quote {
    int line;
    std::string text;  // as written between the quotes, escapes kept
};

// The string literals of C++ source text, outside comments and character literals, but for
// those on a line whose comment carries kMarker.
std::vector<Quote> QuotedChannelNames(const std::string& source) {
    std::vector<Quote> quotes;
    std::set<int> markedLines;
    int line = 1;
    size_t i = 0;
    auto comment = [&](size_t from, size_t to, int firstLine) {
        if (source.substr(from, to - from).find(kMarker) != std::string::npos)
            markedLines.insert(firstLine);
    };
    while (i < source.size()) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && next == '/') {
            const size_t end = source.find('\n', i);
            const size_t stop = end == std::string::npos ? source.size() : end;
            comment(i, stop, line);
            i = stop;
        } else if (c == '/' && next == '*') {
            const size_t end = source.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? source.size() : end + 2;
            comment(i, stop, line);
            for (size_t k = i; k < stop; ++k)
                line += source[k] == '\n' ? 1 : 0;
            i = stop;
        } else if (c == 'R' && next == '"') {
            // A raw string: R"delimiter( ... )delimiter".
            const size_t open = source.find('(', i + 2);
            if (open == std::string::npos)
                break;
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const size_t end = source.find(close, open + 1);
            const size_t stop = end == std::string::npos ? source.size() : end;
            quotes.push_back({line, source.substr(open + 1, stop - open - 1)});
            for (size_t k = i; k < stop; ++k)
                line += source[k] == '\n' ? 1 : 0;
            i = end == std::string::npos ? stop : stop + close.size();
        } else if (c == '"' ||
                   (c == '\'' &&
                    !(i > 0 && std::isdigit(static_cast<unsigned char>(source[i - 1]))))) {
            // A string or character literal; a quote after a digit separates digits.
            size_t k = i + 1;
            std::string text;
            while (k < source.size() && source[k] != c && source[k] != '\n') {
                if (source[k] == '\\' && k + 1 < source.size())
                    text += source[k++];
                text += source[k++];
            }
            if (c == '"')
                quotes.push_back({line, text});
            i = k + 1;
        } else {
            ++i;
        }
    }
    std::vector<Quote> found;
    for (const Quote& q : quotes) {
        if (ChannelNames().count(q.text) && !markedLines.count(q.line))
            found.push_back(q);
    }
    return found;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ChannelNameSpelling, FindsAQuotedChannelNameInCodeOnly) {
    const std::string source = R"src(
// "TOCO" in a comment names the channel for the reader
/* and "FECG" in a block
   comment that goes on: "Events" */
HRESULT hr = recording->GetTrack(Variant("Time Slices"), Variant::I4(0), &track);
const char quote = '"'; const char* other = "TOCO(T)";
const char* escaped = "\"US1\"";
constexpr char kCaption[] = "FECG";  // not a channel name
constexpr long kMillion = 1'000'000; const char* name = "MHR Display";
const char* raw = R"(Header)";
)src";
    const std::vector<Quote> found = QuotedChannelNames(source);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 5);
    EXPECT_EQ(found[0].text, "Time Slices");
    EXPECT_EQ(found[1].line, 9);
    EXPECT_EQ(found[1].text, "MHR Display");
    EXPECT_EQ(found[2].line, 10);
    EXPECT_EQ(found[2].text, "Header");
}

TEST(ChannelNameSpelling, TheDisplayTakesEveryChannelNameFromTheContract) {
    const std::filesystem::path visual = std::filesystem::path(VORA_SOURCE_DIR) / "visual";
    ASSERT_TRUE(std::filesystem::is_directory(visual)) << visual;
    int files = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(visual);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        // Tests build recordings of their own and may name their channels as they please.
        if (it->is_directory() && it->path().filename() == "tests") {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        ++files;
        for (const Quote& q : QuotedChannelNames(ReadFile(it->path())))
            ADD_FAILURE() << it->path().lexically_relative(visual.parent_path()).string() << ":"
                          << q.line << ": \"" << q.text
                          << "\": use the channel's constant of interfaces/RecordingContract.h";
    }
    EXPECT_GT(files, 0);
}

}  // namespace
