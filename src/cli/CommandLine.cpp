/*
 * Turns a program's argument words into calls on the functions it registered for its options.
 * Flag, Value and OptionalValue wrap those functions into one common signature and append them to
 * a list, which serves both as the lookup table and as the source of the usage text, so all
 * registration has to come before Parse. Parse answers help and version first, then lets Read walk
 * the words and run each option's function in turn. Mistakes travel as UsageError, thrown by Read,
 * by the value checks at the end or by the final check, and Parse turns them into a message and
 * status 2.
 */
#include "cli/CommandLine.h"

#include "cli/BuildVersion.h"
#include "platform/common/SoundFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

namespace crewcall {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";

// A lone "-" is an ordinary word here, while "-5" counts as an option.
bool LooksLikeOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// "--name" and "--name=VALUE" split into the name and the value written with it.
std::pair<std::string, std::optional<std::string>> SplitAtEquals(const std::string& word) {
    const std::size_t equals = word.find('=');
    // Words without the leading dashes stay whole, so "a=b" is not split. "--out=" yields an empty
    // value, which is different from no value at all.
    if (word.rfind("--", 0) != 0 || equals == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string synopsis, std::string notes)
    : program_(std::move(program)), synopsis_(std::move(synopsis)), notes_(std::move(notes)) {}

void CommandLine::Flag(std::string name, std::string help, std::function<void()> take) {
    options_.push_back({std::move(name), {}, std::move(help), Takes::Nothing,
                        [take = std::move(take)](const std::optional<std::string>&) { take(); }});
}

void CommandLine::Value(std::string name, std::string placeholder, std::string help,
                        std::function<void(const std::string&)> take) {
    // The dereference relies on Read, which throws for a missing value before it calls the
    // function.
    options_.push_back({std::move(name), std::move(placeholder), std::move(help), Takes::Value,
                        [take = std::move(take)](const std::optional<std::string>& value) { take(*value); }});
}

void CommandLine::OptionalValue(std::string name, std::string placeholder, std::string help,
                                std::function<void(const std::optional<std::string>&)> take) {
    options_.push_back({std::move(name), std::move(placeholder), std::move(help), Takes::OptionalValue, std::move(take)});
}

void CommandLine::Finally(std::function<void()> check) { check_ = std::move(check); }

std::string CommandLine::Usage() const {
    std::string usage = "usage: " + synopsis_ + "\n";
    if (!notes_.empty()) usage += notes_ + "\n";
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option& option : options_) {
        std::string left = option.name;
        if (option.takes == Takes::Value) left += " " + option.placeholder;
        if (option.takes == Takes::OptionalValue) left += " [" + option.placeholder + "]";
        rows.emplace_back(std::move(left), option.help);
    }
    rows.emplace_back(std::string(kHelp), "print this help and end");
    rows.emplace_back(std::string(kVersion), "print the version and end");
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    // A help text's further lines start under its first.
    const std::string indent = "\n" + std::string(width + 4, ' ');
    for (const auto& [left, help] : rows) {
        std::string text = help;
        // The search resumes behind the inserted indent because the indent itself begins with a
        // line feed; starting at the same place would find it again without end.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + indent.size()))
            text.replace(at, 1, indent);
        // The width is the longest left column, so the subtraction cannot go below zero. Two
        // leading blanks, the column and two more blanks make the width + 4 that the indent uses.
        usage += "  " + left + std::string(width - left.size() + 2, ' ') + text + "\n";
    }
    return usage;
}

std::string CommandLine::Version() const {
    std::string version = program_ + " " + ProjectVersion();
    const std::string commit = BuildCommit();
    if (!commit.empty()) version += " (commit " + commit + ")";
    return version + "\n";
}

// The pointer leads into options_, so it holds only until another option is added. Of two options
// with the same name, the one registered first is found.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    const auto found = std::find_if(options_.begin(), options_.end(), [&](const Option& o) { return o.name == name; });
    return found == options_.end() ? nullptr : &*found;
}

// Functions run as their options are met, so those of earlier options have already taken effect
// when a later word turns out to be wrong.
void CommandLine::Read(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto [name, attached] = SplitAtEquals(arguments[i]);
        const Option* option = Find(name);
        if (!option) {
            if (!LooksLikeOption(name)) throw UsageError("unexpected argument " + Quoted(name));
            throw UsageError("unknown option " + name);
        }
        std::optional<std::string> value = attached;
        const bool nextIsValue = i + 1 < arguments.size() && !LooksLikeOption(arguments[i + 1]);
        switch (option->takes) {
        case Takes::Nothing:
            if (value) throw UsageError(name + " takes no value");
            break;
        case Takes::Value:
            // A required value may start with a dash as long as it is not a registered option:
            // "--offset -5" takes "-5", but "--offset --log=x" is a missing value if "--log" is
            // registered. The split makes the lookup work for the "=" form too.
            if (!value && i + 1 < arguments.size() && !Find(SplitAtEquals(arguments[i + 1]).first)) value = arguments[++i];
            if (!value) throw UsageError(name + ": missing value");
            break;
        case Takes::OptionalValue:
            // This is stricter than for a required value: any word that looks like an option is
            // left for the next round, so "-5" has to be attached with "=".
            if (!value && nextIsValue) value = arguments[++i];
            break;
        }
        option->take(value);
    }
    // Calling an empty std::function would throw, and the check stays empty unless Finally was
    // called.
    if (check_) check_();
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // --help and --version answer whatever else the line holds.
    for (const std::string& word : arguments) {
        // The whole word must match, wherever it stands, so "--help" given as another option's
        // value still prints the usage.
        if (word == kHelp || word == "-h") {
            out << Usage();
            return 0;
        }
        if (word == kVersion) {
            out << Version();
            return 0;
        }
    }
    try {
        // Exceptions other than UsageError pass through to the caller.
        Read(arguments);
    } catch (const UsageError& error) {
        err << program_ << ": " << error.what() << "\n" << Usage();
        return 2;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Parse(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // With argc 0 there is no program name to skip, and the minimum keeps the range empty instead
    // of reversed.
    return Parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), out, err);
}

std::uint64_t WholeNumber(const std::string& option, const std::string& text, std::uint64_t max) {
    // Digits are checked first because strtoull also accepts blanks and signs, and would turn "-1"
    // into a huge number.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw UsageError(option + ": " + Quoted(text) + " is not a whole number");
    // strtoull leaves errno alone on success, so an ERANGE from an earlier call would otherwise
    // look like an overflow here.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > max)
        throw UsageError(option + ": " + Quoted(text) + " is too large (at most " + std::to_string(max) + ")");
    return value;
}

double Seconds(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double value = text.empty() ? -1 : std::strtod(text.c_str(), &end);
    // The empty text is tested first because end is still null then. Writing the range as !(value
    // >= 0) also refuses "nan", for which every comparison is false, and the upper limit refuses
    // "inf".
    if (text.empty() || *end != '\0' || errno == ERANGE || !(value >= 0) || value > 1e9)
        throw UsageError(option + ": " + Quoted(text) + " is not a number of seconds");
    return value;
}

std::string FileToWrite(const std::string& option, const std::string& path) {
    if (path.empty()) throw UsageError(option + ": the file name is empty");
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent, meaning the current folder, and needs no check. With
    // the error code a failed lookup counts as false instead of throwing.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        throw UsageError(option + ": the folder " + Quoted(folder.string()) + " does not exist");
    if (fs::is_directory(path, ec)) throw UsageError(option + ": " + Quoted(path) + " is a folder");
    return path;
}

std::string FileToRead(const std::string& option, const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) throw UsageError(option + ": " + Quoted(path) + " does not exist");
    if (!fs::is_regular_file(path, ec)) throw UsageError(option + ": " + Quoted(path) + " is not a file");
    return path;
}

std::string SoundFolder(const std::string& option, const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) throw UsageError(option + ": the folder " + Quoted(path) + " does not exist");
    if (!HoldsSounds(path)) throw UsageError(option + ": the folder " + Quoted(path) + " holds no sounds (no .wav files)");
    return path;
}

std::string OneOf(const std::string& option, const std::string& text, const std::string& choices) {
    for (std::size_t start = 0; start <= choices.size();) {
        // The last word has no comma after it, so the end of the list stands in. For "default,
        // missed-approach" the first word spans 0 to 7 and the second 9 to 24; start then becomes
        // 25 and ends the loop.
        const std::size_t comma = std::min(choices.find(',', start), choices.size());
        std::size_t first = start;
        while (first < comma && choices[first] == ' ') ++first;
        if (choices.compare(first, comma - first, text) == 0 && comma - first == text.size()) return text;
        start = comma + 1;
    }
    throw UsageError(option + ": " + Quoted(text) + " is not one of " + choices);
}

}  // namespace crewcall
