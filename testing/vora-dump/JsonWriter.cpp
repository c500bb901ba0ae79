/*
 * Writes JSON tokens straight to the stream, tracking one "nothing written yet" flag per open
 * container in first_. The bottom entry of first_ stands for the top level. Every value goes
 * through Separate, which adds the comma and any line break, unless Key has just set afterKey_, in
 * which case the value follows the colon directly. Open pushes a flag and Close pops one, so begin
 * and end calls must balance.
 */
#include "testing/vora-dump/JsonWriter.h"

#include <cstdio>

#include "platform/text/NumberFormat.h"

namespace vora::testing {

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A true flag means the container is still empty, so its first member gets no comma.
    if (!first_.back())
        out_ << ',';
    first_.back() = false;
    NewLine();
}

void JsonWriter::NewLine() {
    size_t depth = first_.size() - 1;
    // Depth 0, the top level, never breaks lines, and a prettyDepth_ of 0 keeps everything on one
    // line. With prettyDepth_ 1, members of the outer object (depth 1) each start a new line
    // indented two blanks, while members of containers nested inside it stay inline.
    if (depth == 0 || depth > prettyDepth_)
        return;
    out_ << '\n';
    Indent(depth);
}

void JsonWriter::Indent(size_t depth) {
    for (size_t i = 0; i < depth; ++i)
        out_ << "  ";
}

void JsonWriter::Open(char c) {
    Separate();
    out_ << c;
    first_.push_back(true);
}

void JsonWriter::Close(char c) {
    bool empty = first_.back();
    first_.pop_back();
    // An empty container closes as {} or []. Otherwise the closer goes on its own line at the
    // parent's indent, but only when the closed container was within prettyDepth_.
    if (!empty && first_.size() <= prettyDepth_) {
        out_ << '\n';
        Indent(first_.size() - 1);
    }
    out_ << c;
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    out_ << ':';
    // The key itself goes through String, so it takes the separator. The flag then lets the value
    // skip it.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    out_ << '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out_ << "\\\"";
                break;
            case '\\':
                out_ << "\\\\";
                break;
            case '\n':
                out_ << "\\n";
                break;
            case '\r':
                out_ << "\\r";
                break;
            case '\t':
                out_ << "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04X", c);
                    out_ << esc;
                } else {
                    out_ << ch;
                }
        }
    }
    out_ << '"';
    return *this;
}

JsonWriter& JsonWriter::Integer(long long v) {
    Separate();
    out_ << text::FormatInteger(v);
    return *this;
}

JsonWriter& JsonWriter::Number(double v) {
    Separate();
    out_ << text::FormatDouble(v);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ << "null";
    return *this;
}

}  // namespace vora::testing
