#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace crewcall {

// A command line a user got wrong: an unknown option, a missing or bad value, options that do not
// go together. The text names the option and what is wrong, in plain words.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of one program, read the way every crewcall program reads them: "--name VALUE" or
// "--name=VALUE", "--help" (usage on standard output, status 0) and "--version" built in, and any
// mistake named with the usage on standard error and status 2. Every value is checked as it is
// read, and the program's own cross-checks run before Parse returns, so a program starts its work
// only with a command line known to be good.
class CommandLine {
public:
    // synopsis: the lines after "usage: " (the program's name first); each option adds its own line.
    CommandLine(std::string program, std::string synopsis, std::string notes = {});

    // An option without a value.
    void Flag(std::string name, std::string help, std::function<void()> take);
    // An option with a value, placeholder naming it in the usage ("FILE", "N").
    void Value(std::string name, std::string placeholder, std::string help,
               std::function<void(const std::string&)> take);
    // An option whose value may be left out: the next word is its value unless it is an option.
    void OptionalValue(std::string name, std::string placeholder, std::string help,
                       std::function<void(const std::optional<std::string>&)> take);
    // Runs after every option was read; throws UsageError for options that do not go together.
    void Finally(std::function<void()> check);

    std::string Usage() const;
    std::string Version() const;

    // Reads the arguments after argv[0]. Empty when the program goes on; otherwise the exit status,
    // the answer (help, version or the mistake) already written to out or err.
    std::optional<int> Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    std::optional<int> Parse(int argc, char** argv, std::ostream& out, std::ostream& err);

private:
    enum class Takes { Nothing, Value, OptionalValue };
    struct Option {
        std::string name;
        std::string placeholder;
        std::string help;
        Takes takes;
        std::function<void(const std::optional<std::string>&)> take;
    };
    const Option* Find(const std::string& name) const;
    void Read(const std::vector<std::string>& arguments);

    std::string program_;
    std::string synopsis_;
    std::string notes_;
    std::vector<Option> options_;
    std::function<void()> check_;
};

// Value checks shared by the programs; each throws UsageError naming the option.

// A whole number from 0 to max, in decimal.
std::uint64_t WholeNumber(const std::string& option, const std::string& text,
                          std::uint64_t max = std::numeric_limits<std::int64_t>::max());
// A number of seconds, 0 or more, decimals allowed.
double Seconds(const std::string& option, const std::string& text);
// A file the program will write: its folder must exist.
std::string FileToWrite(const std::string& option, const std::string& path);
// A file the program will read: it must exist and be a file.
std::string FileToRead(const std::string& option, const std::string& path);
// A sound set named by the user: a folder that holds sounds.
std::string SoundFolder(const std::string& option, const std::string& path);
// One of the words of choices, a comma-separated list ("default, missed-approach").
std::string OneOf(const std::string& option, const std::string& text, const std::string& choices);

}  // namespace crewcall
