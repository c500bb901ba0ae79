#pragma once
// One argument of a command line: its names, its help text and whether it took a token.
// Concrete kinds decide whether they take values and how they show themselves in the
// usage synopsis and the help lines.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Argument {
  public:
    enum Flag : uint32_t { kPresent = 1u << 0, kCaseSensitive = 1u << 1 };

    Argument(std::vector<std::string> names, std::string helpText);
    virtual ~Argument() = default;
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;

    // Exact comparison when the argument is case-sensitive, else ASCII case is ignored.
    virtual bool MatchesName(std::string_view name) const;
    // The parsed value(s) as command-line text. Only value arguments with a default look
    // at includeDefaults.
    virtual std::string GetValueText(std::string_view prefix, bool includeDefaults) const = 0;
    virtual bool IsSatisfied() const = 0;
    virtual bool TakesValue() const = 0;
    virtual bool CanAcceptValue() const = 0;
    // baseDirectory completes relative file names: the current directory for the program's
    // own arguments, the argument file's folder for tokens read from one.
    virtual bool SetValue(std::string_view value, const std::filesystem::path& baseDirectory) = 0;
    virtual std::string GetUsage(std::string_view prefix) const = 0;
    virtual std::string GetHelp(std::string_view prefix) const = 0;

    const std::string& GetName() const { return names_.front(); }
    bool IsPresent() const { return (flags_ & kPresent) != 0; }
    void SetPresent(bool present);
    void AddName(std::string name);
    void SetCaseSensitive(bool caseSensitive);

  protected:
    // "[" prefix name1 "|" name2 ... [" <" valueName ">"] "]"
    std::string FormatUsage(std::string_view prefix, std::string_view valueName) const;
    // prefix name1 [" <" valueName ">"], one tab when that is 8 characters or longer, else
    // two, then the help text; empty when there is no help text.
    std::string FormatHelp(std::string_view valueName, std::string_view prefix) const;

  private:
    uint32_t flags_ = 0;
    std::vector<std::string> names_;
    std::string helpText_;
};
