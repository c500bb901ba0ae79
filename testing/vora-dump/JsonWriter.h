#pragma once
// A small JSON writer for test output: values written to the stream as they come, commas
// placed for the caller, strings escaped (control characters as \u00XX, other text as UTF-8
// unchanged), numbers in the C locale. The members of containers up to prettyDepth levels
// deep go on lines of their own, indented by two blanks a level; deeper ones stay on one line.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vora::testing {

class JsonWriter {
  public:
    explicit JsonWriter(std::ostream& out, size_t prettyDepth = 0)
        : out_(out), prettyDepth_(prettyDepth) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Integer(long long v);
    JsonWriter& Number(double v);
    JsonWriter& Null();

  private:
    void Separate();
    void NewLine();
    void Indent(size_t depth);
    void Open(char c);
    void Close(char c);

    std::ostream& out_;
    std::vector<bool> first_{true};  // per open container: nothing written in it yet
    bool afterKey_ = false;
    size_t prettyDepth_;
};

}  // namespace vora::testing
