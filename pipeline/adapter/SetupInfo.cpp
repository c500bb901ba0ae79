#include "pipeline/adapter/SetupInfo.h"

#include <optional>

namespace vora::adapter {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ' ';
}

struct Match {
    SetupField field;
    size_t end;  // just after the entry (after its ";" when it has one)
};

// The value after its opening quote at `from`: runs of quotes of even length are doubled
// quotes; the first run of odd length ends the value with its last quote, which must be
// followed by ";" or the end of the text.
std::optional<Match> MatchValue(std::string_view text, size_t from, Match m) {
    size_t i = from;
    while (i < text.size()) {
        if (text[i] != '"') {
            m.field.value.push_back(text[i++]);
            continue;
        }
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == '"')
            ++run;
        m.field.value.append(run / 2, '"');
        i += run;
        if (run % 2 == 1) {
            if (i < text.size() && text[i] != ';')
                return std::nullopt;
            m.end = i < text.size() ? i + 1 : i;
            return m;
        }
    }
    return std::nullopt;  // no closing quote
}

// An entry whose name ends just before `eq` (the "=" that follows the name run).
std::optional<Match> MatchAfterName(std::string_view text, std::string_view name, size_t eq) {
    size_t i = eq + 1;
    size_t stars = 0;
    while (i < text.size() && text[i] == '*') {
        ++i;
        ++stars;
    }
    if (i >= text.size() || text[i] != '"')
        return std::nullopt;
    Match m{SetupField{std::string(name), stars == 0, {}}, 0};
    return MatchValue(text, i + 1, std::move(m));
}

}  // namespace

std::vector<SetupField> ParseSetupInfo(std::string_view text) {
    std::vector<SetupField> fields;
    size_t pos = 0;
    while (pos < text.size()) {
        // A name starts at a name character other than the blank.
        if (!IsNameChar(text[pos]) || text[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t nameEnd = pos;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd]))
            ++nameEnd;
        std::optional<Match> m;
        if (nameEnd < text.size() && text[nameEnd] == '=')
            m = MatchAfterName(text, text.substr(pos, nameEnd - pos), nameEnd);
        if (!m) {
            // No entry starts anywhere in this name run: each later start in it reaches the
            // same end.
            pos = nameEnd;
            continue;
        }
        fields.push_back(std::move(m->field));
        pos = m->end;
    }
    return fields;
}

}  // namespace vora::adapter
