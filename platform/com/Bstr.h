#pragma once
// An owning UTF-8 string that keeps null distinct from empty, in place of the platform's BSTR.
// Strings cross interfaces as Bstr: an out-parameter `Bstr*` is owned by the receiver, an
// in-parameter is passed as `const Bstr&`.
#include <string>
#include <string_view>
#include <utility>

class Bstr {
  public:
    Bstr() = default;  // null
    Bstr(std::string s) : null_(false), s_(std::move(s)) {}
    Bstr(std::string_view s) : null_(false), s_(s) {}
    // A null pointer gives the null string.
    Bstr(const char* s) : null_(s == nullptr), s_(s ? s : "") {}

    static Bstr Null() { return Bstr(); }
    static Bstr Empty() { return Bstr(std::string()); }

    bool IsNull() const { return null_; }
    // Null or empty: how the platform's callers usually test a BSTR.
    bool IsEmpty() const { return s_.empty(); }
    size_t Length() const { return s_.size(); }
    const std::string& Str() const { return s_; }
    const char* CStr() const { return s_.c_str(); }
    std::string_view View() const { return s_; }

    void Reset() {
        null_ = true;
        s_.clear();
    }
    // The text, taken out without a copy; the string is null afterwards.
    std::string Take() {
        null_ = true;
        return std::exchange(s_, std::string());
    }
    void Assign(std::string_view s) {
        null_ = false;
        s_.assign(s);
    }
    void Append(std::string_view s) {
        null_ = false;
        s_.append(s);
    }

    // Equality as text; null equals empty here, as it does for the platform's comparisons.
    friend bool operator==(const Bstr& a, const Bstr& b) { return a.s_ == b.s_; }
    friend bool operator==(const Bstr& a, std::string_view b) { return a.s_ == b; }
    friend bool operator==(const Bstr& a, const char* b) {
        return a.s_ == std::string_view(b ? b : "");
    }

  private:
    bool null_ = true;
    std::string s_;
};
