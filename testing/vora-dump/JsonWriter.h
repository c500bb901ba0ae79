#pragma once
// A small JSON writer for test output: values appended in order, commas placed for the
// caller, strings escaped (control characters as \u00XX, other text as UTF-8 unchanged),
// numbers in the C locale. The members of containers up to prettyDepth levels deep go on
// lines of their own, indented by two blanks a level; deeper ones stay on one line.
#include <string>
#include <string_view>
#include <vector>

namespace vora::testing {

class JsonWriter {
  public:
    explicit JsonWriter(size_t prettyDepth = 0) : prettyDepth_(prettyDepth) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view s);
    JsonWriter& Integer(long long v);
    JsonWriter& Number(double v);
    JsonWriter& Null();

    const std::string& Text() const { return out_; }

  private:
    void Separate();
    void NewLine();
    void Open(char c);
    void Close(char c);

    std::string out_;
    std::vector<bool> first_{true};  // per open container: nothing written in it yet
    bool afterKey_ = false;
    size_t prettyDepth_;
};

}  // namespace vora::testing
