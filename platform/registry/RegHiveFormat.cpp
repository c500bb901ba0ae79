/*
 * Converts a registry tree to and from its line-based text form. Serializing walks the tree
 * depth-first and writes a bracketed section for each key, followed by that key's values. Parsing
 * reads one line at a time; each section line selects a key, and the value lines after it fill
 * that key. The quoting and hex forms the writer produces are exactly the ones the reader accepts.
 * A value of any type other than the four named ones is written as hex and reads back as
 * REG_BINARY.
 */
#include "platform/registry/RegHiveFormat.h"

#include <cstdio>

#include "platform/registry/RegError.h"

namespace vora::registry {
namespace {

constexpr std::string_view kHeader = "vora-registry 1";
constexpr std::string_view kTrailer = "end";
constexpr char kHex[] = "0123456789abcdef";

// Escapes the backslash, the quote and three control characters by name. Other control bytes and
// DEL become \xHH with lowercase digits: byte 0x01 becomes \x01. Bytes 0x80 and above pass through
// unchanged.
void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    out += "\\x";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Writes exactly digits hex digits, most significant first and zero-padded; bits above them are
// dropped. For example, v=10 with digits=8 gives 0000000a.
void AppendHex(std::string& out, uint64_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i)
        out += kHex[(v >> (4 * i)) & 15];
}

void AppendValue(std::string& out, std::string_view name, const RegValue& v) {
    // An empty name is the key's default value and is written as @ instead of in quotes.
    if (name.empty())
        out += '@';
    else
        AppendQuoted(out, name);
    out += '=';
    switch (v.type) {
        case REG_SZ:
            out += "sz:";
            AppendQuoted(out, v.text);
            break;
        case REG_EXPAND_SZ:
            out += "expand:";
            AppendQuoted(out, v.text);
            break;
        case REG_DWORD:
            out += "dword:";
            // Masks to 32 bits so that exactly eight digits fit; SetValue refuses larger DWORDs
            // before they reach this point.
            AppendHex(out, v.number & 0xFFFFFFFFu, 8);
            break;
        case REG_QWORD:
            out += "qword:";
            AppendHex(out, v.number, 16);
            break;
        // Every other type, REG_BINARY included, is written as comma-separated byte pairs. An
        // empty byte vector gives "hex:" with nothing after it, which ReadBytes accepts.
        default:
            out += "hex:";
            for (size_t i = 0; i < v.bytes.size(); ++i) {
                if (i)
                    out += ',';
                AppendHex(out, v.bytes[i], 2);
            }
    }
    out += '\n';
}

// Each section holds the full path from the root, built as the parent's path, a backslash and this
// key's name. A key's values are written before any of its subkeys, which keeps parents ahead of
// children.
void AppendNode(std::string& out, const RegNode& node, const std::string& path) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& [name, value] : node.values)
        AppendValue(out, name, value);
    for (const auto& [name, child] : node.subkeys)
        AppendNode(out, *child, path.empty() ? child->name : path + '\\' + child->name);
}

// Accepts both upper and lower case, although AppendHex writes only lowercase; returns -1 for
// anything else.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted string at the start of s; advances s past it.
bool ReadQuoted(std::string_view& s, std::string* out) {
    // On failure s is left as it was, because only a closing quote removes the prefix; out may
    // then hold a partial string.
    if (s.empty() || s.front() != '"')
        return false;
    out->clear();
    size_t i = 1;
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') {
            s.remove_prefix(i);
            return true;
        }
        if (c != '\\') {
            *out += c;
            continue;
        }
        // A backslash as the last character is an escape with nothing after it.
        if (i >= s.size())
            return false;
        char e = s[i++];
        switch (e) {
            case '\\':
                *out += '\\';
                break;
            case '"':
                *out += '"';
                break;
            case 'n':
                *out += '\n';
                break;
            case 'r':
                *out += '\r';
                break;
            case 't':
                *out += '\t';
                break;
            case 'x': {
                // Needs two more characters after the x, so "\x4" at the end of the text fails
                // instead of reading past it.
                if (i + 2 > s.size())
                    return false;
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0)
                    return false;
                *out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    // The text ended before any closing quote.
    return false;
}

bool ReadHexNumber(std::string_view s, size_t digits, uint64_t* out) {
    // The length must match exactly, so "dword:a" or a nine-digit dword is refused. With at most
    // 16 digits, the shifts cannot lose bits.
    if (s.size() != digits)
        return false;
    uint64_t v = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0)
            return false;
        v = (v << 4) | static_cast<uint64_t>(d);
    }
    *out = v;
    return true;
}

// Empty data is an empty value. Otherwise each byte takes exactly two hex digits, with single
// commas between bytes and none at the end: "01,ff" gives {1, 255}, while "01," and "1,ff" both
// fail.
bool ReadBytes(std::string_view s, std::vector<BYTE>* out) {
    out->clear();
    if (s.empty())
        return true;
    while (true) {
        uint64_t b = 0;
        if (s.size() < 2 || !ReadHexNumber(s.substr(0, 2), 2, &b))
            return false;
        out->push_back(static_cast<BYTE>(b));
        s.remove_prefix(2);
        if (s.empty())
            return true;
        if (s.front() != ',')
            return false;
        s.remove_prefix(1);
    }
}

bool ParseValueLine(std::string_view line, std::string* name, RegValue* value) {
    // line is never empty here, because ParseHive skips empty lines before calling this.
    if (line.front() == '@') {
        name->clear();
        line.remove_prefix(1);
    } else if (!ReadQuoted(line, name) || name->empty() || !IsValidValueName(*name)) {
        return false;
    }
    if (line.empty() || line.front() != '=')
        return false;
    line.remove_prefix(1);
    // The first colon separates the type from the data; quoted data may contain further colons.
    size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view type = line.substr(0, colon);
    std::string_view data = line.substr(colon + 1);
    *value = RegValue{};
    if (type == "sz" || type == "expand") {
        value->type = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
        // The quoted string must end the line; any text after the closing quote fails.
        return ReadQuoted(data, &value->text) && data.empty();
    }
    if (type == "dword") {
        value->type = REG_DWORD;
        return ReadHexNumber(data, 8, &value->number);
    }
    if (type == "qword") {
        value->type = REG_QWORD;
        return ReadHexNumber(data, 16, &value->number);
    }
    if (type == "hex") {
        // hex always reads back as REG_BINARY, whatever type was written.
        value->type = REG_BINARY;
        return ReadBytes(data, &value->bytes);
    }
    return false;
}

}  // namespace

std::string SerializeHive(const RegTree& tree) {
    std::string out(kHeader);
    out += '\n';
    const RegNode& root = tree.Root();
    // The root gets a "[]" section only when it holds values. A tree with nothing in it gives just
    // the header and trailer lines.
    if (!root.values.empty()) {
        out += "[]\n";
        for (const auto& [name, value] : root.values)
            AppendValue(out, name, value);
    }
    for (const auto& [name, child] : root.subkeys)
        AppendNode(out, *child, child->name);
    out += kTrailer;
    out += '\n';
    return out;
}

DWORD ParseHive(std::string_view text, RegTree* out) {
    // Builds into a local tree and assigns *out only after the trailer has been seen, so a failed
    // parse leaves *out untouched.
    RegTree tree;
    RegNode* current = nullptr;
    bool first = true;
    bool ended = false;
    std::string name;
    RegValue value;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        if (nl == std::string_view::npos)
            return ERROR_BADDB;  // every line is complete
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        // Any line after the trailer fails, even an empty one.
        if (ended)
            return ERROR_BADDB;
        if (first) {
            if (line != kHeader)
                return ERROR_BADDB;
            first = false;
            continue;
        }
        if (line.empty())
            continue;
        if (line == kTrailer) {
            ended = true;
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']')
                return ERROR_BADDB;
            // A bracket line must also end in ]; the text inside the brackets is the full key path
            // from the root.
            auto names = SplitKeyPath(line.substr(1, line.size() - 2));
            if (!names)
                return ERROR_BADDB;
            current = &tree.Create(*names, nullptr);
            continue;
        }
        // A value line that comes before any section has no key to belong to, and fails.
        if (!current || !ParseValueLine(line, &name, &value))
            return ERROR_BADDB;
        // A value name repeated within one section is refused instead of replacing the earlier
        // value.
        if (current->FindValue(name))
            return ERROR_BADDB;
        current->SetValue(name, std::move(value));
    }
    // Without this check, a file cut off exactly at a line boundary would still parse.
    if (!ended)
        return ERROR_BADDB;
    *out = std::move(tree);
    return ERROR_SUCCESS;
}

}  // namespace vora::registry
