/*
 * Implements the parser. ParseString tokenizes text and Parse hands each token to TakeToken, which
 * picks a named or positional argument or opens an argument file. ReadArgumentFile parses the
 * file's text through ParseString while the file sits on the openFiles_ and openFileIds_ stacks;
 * BaseDirectory reads the top of that stack to complete relative names. Once all tokens are taken,
 * Parse checks that every argument is satisfied and then calls Validate. GetUsageText builds the
 * synopsis and help lines from the same list of registered arguments.
 */
#include "commandline/CommandLineParser.h"

#include <algorithm>
#include <sstream>

#include "commandline/ArgumentFile.h"
#include "commandline/CommandLineText.h"
#include "commandline/FileNameValueT.h"
#include "platform/text/PrintableText.h"

using vora::text::PrintableText;

CommandLineParser::CommandLineParser(bool allowArgumentFiles)
    : flags_(allowArgumentFiles ? kAllowArgumentFiles : 0), programName_(GetProgramName()) {}

bool CommandLineParser::ParseString(std::string_view text, bool topLevel, bool skipFirst) {
    return Parse(Tokenize(text, skipFirst), topLevel);
}

// Quotes toggle a mode and are dropped, so a"b c"d gives the single token "ab cd"; "" alone gives
// no token, since empty tokens are never kept. skipFirst drops the first non-empty token, the
// program name.
std::vector<std::string> CommandLineParser::Tokenize(std::string_view text, bool skipFirst) {
    std::vector<std::string> tokens;
    std::string token;
    bool inQuotes = false;
    bool skip = skipFirst;
    auto finish = [&] {
        if (token.empty()) {
            return;
        }
        if (skip) {
            skip = false;
        } else {
            tokens.push_back(std::move(token));
        }
        token.clear();
    };
    for (char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            finish();
        } else {
            token += c;
        }
    }
    finish();
    return tokens;
}

// Stops at the first token that fails, so later tokens are never taken.
bool CommandLineParser::Parse(const std::vector<std::string>& tokens, bool topLevel) {
    errorText_.clear();
    bool optionsEnded = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!TakeToken(tokens, i, optionsEnded)) {
            return false;
        }
    }
    // A parse of an argument file's text also runs this check and Validate(false) when that file's
    // tokens end.
    for (const Entry& entry : arguments_) {
        if (!entry.argument->IsSatisfied()) {
            errorText_ = "Expected argument '" + entry.argument->GetName() + "'.";
            return false;
        }
    }
    return Validate(topLevel);
}

// Takes tokens[index] (and its value, moving index past it); false with the error text set.
bool CommandLineParser::TakeToken(const std::vector<std::string>& tokens, size_t& index,
                                  bool& optionsEnded) {
    const std::string& token = tokens[index];
    Argument* argument = nullptr;
    bool named = false;
    std::string name;
    // Only the first "--" ends the options; a later one reaches the positional branch as a value.
    if (!optionsEnded && token == "--") {
        optionsEnded = true;
        return true;
    }
    if (!optionsEnded && token.size() > 1 && token[0] == '-') {
        // "-help" and "--help" both give "help"; "-" alone is one character and is taken as a
        // value.
        name = token.substr(token[1] == '-' ? 2 : 1);
        argument = FindNamed(name);
        named = true;
    } else if (!optionsEnded && token.size() > 1 && token[0] == '/' &&
               FindNamed(token.substr(1)) != nullptr) {
        name = token.substr(1);
        argument = FindNamed(name);
        named = true;
    } else if (!optionsEnded && token.size() > 1 && token[0] == '@' && AllowsArgumentFiles()) {
        return ReadArgumentFile(std::string_view(token).substr(1));
    } else {
        argument = FindPositional();
    }
    if (argument == nullptr) {
        errorText_ = "Unrecognized argument '" + PrintableText(token) + "'.";
        return false;
    }
    const std::string& argName = argument->GetName();
    std::string value = token;
    // A named value argument takes the following token; a positional one takes the token itself,
    // and FindPositional already made sure it can accept it.
    if (argument->TakesValue()) {
        if (named) {
            if (index + 1 >= tokens.size()) {
                errorText_ = "Argument '" + argName + "' expects a parameter.";
                return false;
            }
            value = tokens[++index];
            if (!argument->CanAcceptValue()) {
                errorText_ = "Argument '" + argName + "' cannot accept another parameter: '" +
                             PrintableText(value) + "'.";
                return false;
            }
        }
    } else {
        if (!argument->CanAcceptValue()) {
            errorText_ = "Argument '" + argName + "' already present.";
            return false;
        }
        // A flag gets the name as typed, without its dashes or slash.
        value = name;
    }
    if (!argument->SetValue(value, BaseDirectory())) {
        errorText_ =
            "Argument '" + argName + "' cannot accept parameter: '" + PrintableText(token) + "'.";
        return false;
    }
    argument->SetPresent(true);
    return true;
}

// Arguments are searched in the order they were added, so the first one with a matching name wins.
Argument* CommandLineParser::FindNamed(std::string_view name) const {
    for (const Entry& entry : arguments_) {
        if (entry.kind == Kind::kNamed && entry.argument->MatchesName(name)) {
            return entry.argument;
        }
    }
    return nullptr;
}

// Positional arguments fill in the order they were added: once one is full, the next positional
// takes the tokens.
Argument* CommandLineParser::FindPositional() const {
    for (const Entry& entry : arguments_) {
        if (entry.kind == Kind::kPositional && entry.argument->TakesValue() &&
            entry.argument->CanAcceptValue()) {
            return entry.argument;
        }
    }
    return nullptr;
}

std::filesystem::path CommandLineParser::BaseDirectory() const {
    if (!openFiles_.empty()) {
        return openFiles_.back().parent_path();
    }
    if (!baseDirectory_.empty()) {
        return baseDirectory_;
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // With no current directory the result is empty, and FileNameValueT::Read then keeps relative
    // names as written.
    return error ? std::filesystem::path() : current;
}

bool CommandLineParser::ReadArgumentFile(std::string_view name) {
    const std::filesystem::path path = FileNameValueT::Read(name, BaseDirectory());
    // Everything below is decided on the one open descriptor: a name swapped for a FIFO
    // after some earlier look neither blocks nor gets read.
    OutsideFile file = name.empty() ? OutsideFile{} : OpenArgumentFile(path);
    // An empty name, a missing file and a non-regular file all get the same not-found text.
    if (name.empty() || file.status == OutsideFile::Status::kNotFound ||
        file.status == OutsideFile::Status::kNotAFile) {
        errorText_ = "File not found: " + PrintableText(name);
        return false;
    }
    const std::pair<dev_t, ino_t> id{file.info.st_dev, file.info.st_ino};
    // Identity by device and inode finds a file already on the stack under another name, such as
    // "sub/../ring1.txt" for "ring1.txt".
    if (file.IsOpen() &&
        std::find(openFileIds_.begin(), openFileIds_.end(), id) != openFileIds_.end()) {
        errorText_ = "Argument file includes itself: " + PrintableText(name);
        return false;
    }
    std::string text;
    if (!MapArgumentFile(file, path, text)) {
        return false;
    }
    // Pushed before parsing so names inside the file complete against its folder and the file
    // cannot include itself again; popped whatever the result.
    openFiles_.push_back(path);
    openFileIds_.push_back(id);
    const bool parsed = ParseString(text, false, false);
    openFiles_.pop_back();
    openFileIds_.pop_back();
    return parsed;
}

bool CommandLineParser::MapArgumentFile(OutsideFile& file, const std::filesystem::path& path,
                                        std::string& text) {
    errorText_.clear();
    text.clear();
    return ReadArgumentFileText(file, path, text, errorText_);
}

std::string CommandLineParser::GetUsageText(std::string_view error) const {
    std::ostringstream out;
    const std::string version = GetVersionText();
    if (!version.empty()) {
        out << version << '\n';
    }
    // A given error replaces the stored one for this text; the stored error is not changed.
    const std::string_view shownError = error.empty() ? std::string_view(errorText_) : error;
    if (!shownError.empty()) {
        out << shownError << "\n\n";
    }
    out << "Usage: " << programName_;
    if (AllowsArgumentFiles()) {
        out << " [@argfile]";
    }
    for (const Entry& entry : arguments_) {
        // Named arguments show with "/" and positional ones with none, for example "[/v|version]"
        // next to "[files]...".
        out << ' ' << entry.argument->GetUsage(entry.kind == Kind::kNamed ? "/" : "");
    }
    out << "\n\n";
    if (AllowsArgumentFiles()) {
        out << "@argfile\tRead arguments from a file.\n";
    }
    for (const Entry& entry : arguments_) {
        const std::string help = entry.argument->GetHelp(entry.kind == Kind::kNamed ? "/" : "");
        if (!help.empty()) {
            out << help << '\n';
        }
    }
    return out.str();
}
