#pragma once
// Splits a command line into tokens, gives named and positional tokens to the argument
// objects of a derived parser, reads further arguments from argument files ("@file") and
// builds the usage text.
//
// A token is named when it is "-name" or "--name" (an unknown name is an error), or
// "/name" where name is one of the registered named arguments; any other "/..." token
// is a value, so absolute paths work. "--" ends the options of its token list.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commandline/Argument.h"

struct OutsideFile;

class CommandLineParser {
  public:
    explicit CommandLineParser(bool allowArgumentFiles);
    virtual ~CommandLineParser() = default;
    CommandLineParser(const CommandLineParser&) = delete;
    CommandLineParser& operator=(const CommandLineParser&) = delete;

    // Empty unless the program describes itself.
    virtual std::string GetVersionText() const { return {}; }
    // A last check once every token was taken; the base accepts.
    virtual bool Validate(bool /*topLevel*/) { return true; }

    bool ParseString(std::string_view text, bool topLevel, bool skipFirst);
    static std::vector<std::string> Tokenize(std::string_view text, bool skipFirst);
    // On false the error text says why.
    bool Parse(const std::vector<std::string>& tokens, bool topLevel);
    bool ReadArgumentFile(std::string_view name);
    // The opened file's text with line breaks turned into blanks; UTF-16LE with a
    // byte-order mark is converted, other files are taken as they stand.
    bool MapArgumentFile(OutsideFile& file, const std::filesystem::path& path, std::string& text);
    std::string GetUsageText(std::string_view error) const;

    const std::string& GetErrorText() const { return errorText_; }
    bool AllowsArgumentFiles() const { return (flags_ & kAllowArgumentFiles) != 0; }
    const std::string& ProgramName() const { return programName_; }
    void SetProgramName(std::string name) { programName_ = std::move(name); }
    // The folder that relative file names and argument files of the command line are taken
    // from: the current directory unless set (a command line received from another process
    // names files from that process's folder). Names inside an argument file are taken from
    // the file's own folder.
    void SetBaseDirectory(std::filesystem::path directory) {
        baseDirectory_ = std::move(directory);
    }

  protected:
    void AddNamed(Argument& argument) { arguments_.push_back({Kind::kNamed, &argument}); }
    void AddPositional(Argument& argument) { arguments_.push_back({Kind::kPositional, &argument}); }
    void SetErrorText(std::string text) { errorText_ = std::move(text); }

  private:
    enum class Kind { kNamed, kPositional };
    struct Entry {
        Kind kind;
        Argument* argument;  // a member of the derived parser
    };
    static constexpr uint32_t kAllowArgumentFiles = 1;

    Argument* FindNamed(std::string_view name) const;
    Argument* FindPositional() const;
    bool TakeToken(const std::vector<std::string>& tokens, size_t& index, bool& optionsEnded);
    std::filesystem::path BaseDirectory() const;

    std::vector<Entry> arguments_;
    std::string errorText_;
    uint32_t flags_;
    std::string programName_;
    std::filesystem::path baseDirectory_;
    // Argument files being read, innermost last: their full paths (relative names inside
    // one are completed with its folder) and their identities (a file must not include
    // itself).
    std::vector<std::filesystem::path> openFiles_;
    std::vector<std::pair<dev_t, ino_t>> openFileIds_;
};
