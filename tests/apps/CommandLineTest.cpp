// The command line of the three programs, run as a user's shell runs them and with no display:
// help and version on standard output with status 0, every mistake named on standard error with
// the usage and status 2, and every option checked before any work starts.
#include "apps/ChildProcess.h"
#include "cli/BuildVersion.h"
#include "cli/CommandLine.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

fs::path Program(const std::string& name) { return fs::path(CREWCALL_BINARY_DIR) / "apps" / name; }

enum class Stream { Out, Err };

struct Case {
    std::string program;
    std::vector<std::string> arguments;
    int status;
    Stream stream;       // where the answer goes; the other stream stays empty
    std::string answer;  // a part of the answer
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.program;
    for (const std::string& a : c.arguments) *out << ' ' << a;
}

class ProgramCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramCommandLineTest, AnswersOnTheRightStreamWithTheRightStatus) {
    const Case& c = GetParam();
    // Without a display a window toolkit started too early would abort the program.
    const ProgramRun run = RunProgram(Program(c.program), {c.arguments, {"QT_QPA_PLATFORM=xcb"}});
    ASSERT_TRUE(run.status.has_value()) << "ended abnormally or ran too long\n" << run.err;
    EXPECT_EQ(*run.status, c.status) << run.out << run.err;
    const std::string& answer = c.stream == Stream::Out ? run.out : run.err;
    const std::string& other = c.stream == Stream::Out ? run.err : run.out;
    EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
    EXPECT_EQ(other, "");
    if (c.status == 2) {
        EXPECT_NE(run.err.find("usage: " + c.program), std::string::npos) << run.err;
    }
}

std::vector<Case> Cases() {
    // Built from a git checkout, the version names the commit.
    const bool fromGit = fs::exists(fs::path(CREWCALL_SOURCE_DIR) / ".git");
    const std::string version = std::string(" ") + ProjectVersion() + (fromGit ? " (commit " : "\n");
    std::vector<Case> cases;
    for (const std::string program : {"crewcall", "crewcall-sim", "crewcall-replay"}) {
        cases.push_back({program, {"--help"}, 0, Stream::Out, "usage: " + program + " "});
        cases.push_back({program, {"--version"}, 0, Stream::Out, program + version});
        cases.push_back({program, {"--bogus"}, 2, Stream::Err, program + ": unknown option --bogus\n"});
        cases.push_back({program, {"--seed", "abc"}, 2, Stream::Err, program + ": --seed: 'abc' is not a whole number\n"});
        cases.push_back({program, {"--seed"}, 2, Stream::Err, program + ": --seed: missing value\n"});
        cases.push_back({program, {"--seed", "4294967296"}, 2, Stream::Err, "--seed: '4294967296' is too large"});
        cases.push_back({program, {"--variant=belly-landing"}, 2, Stream::Err, "'belly-landing' is not one of default,"});
    }
    // Those options of one program that another lacks.
    for (Case& c : cases)
        if (c.program == "crewcall" && c.arguments[0] == "--variant=belly-landing") c.arguments[0] = "--builtin-flight=belly-landing";
    cases.push_back({"crewcall-sim", {"--for", "soon"}, 2, Stream::Err, "--for: 'soon' is not a number of seconds"});
    cases.push_back({"crewcall-sim", {"--class", "X"}, 2, Stream::Err, "--class: 'X' is not one of UIPCMAIN, FS98MAIN"});
    cases.push_back({"crewcall-replay", {"stray"}, 2, Stream::Err, "unexpected argument 'stray'"});
    cases.push_back({"crewcall-replay", {"--check-sounds=yes"}, 2, Stream::Err, "--check-sounds takes no value"});
    cases.push_back({"crewcall", {"--screenshot", "/nonexistent/dir/x.png"}, 2, Stream::Err,
                     "--screenshot: the folder '/nonexistent/dir' does not exist"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLineTest, ::testing::ValuesIn(Cases()));

// Files and folders named on the command line are checked at once, before the run starts.
TEST(ProgramCommandLine, FilesAndFoldersAreRefusedBeforeAnyWork) {
    const TempSoundFolder empty;
    const TempSoundFolder sounds({{"Connected.wav", 100}});
    const std::string trace = std::string(CREWCALL_SOURCE_DIR) + "/data/traces/sample.csv";
    struct Refusal {
        std::vector<std::string> arguments;
        std::string answer;
    };
    const Refusal refusals[] = {
        {{"--sounds", "/nonexistent"}, "--sounds: the folder '/nonexistent' does not exist"},
        {{"--sounds", empty.Path().string()}, "holds no sounds"},
        {{"--sounds", sounds.Path().string(), "--render", "/nonexistent/dir/x.wav"},
         "--render: the folder '/nonexistent/dir' does not exist"},
        {{"--trace", "/nonexistent.csv"}, "--trace: '/nonexistent.csv' does not exist"},
        {{"--settings", sounds.Path().string()}, "is not a file"},
        {{"--trace", trace, "--variant", "no-reversers"}, "--variant is for the built-in flight, not a trace"},
    };
    for (const Refusal& r : refusals) {
        const ProgramRun run = RunProgram(Program("crewcall-replay"), {r.arguments});
        EXPECT_EQ(run.status, 2) << r.answer << "\n" << run.err;
        EXPECT_EQ(run.out, "") << r.answer;  // not one tick flown
        EXPECT_NE(run.err.find(r.answer), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunProgram(Program("crewcall"), {{"--sounds", empty.Path().string()}}).status, 2);
}

// The layer itself: values written with "=", a value that may be left out, cross-checks.
TEST(CommandLine, ReadsValuesEitherWayAndRunsTheCrossCheckLast) {
    std::string trace;
    std::optional<std::string> flight;
    bool checked = false;
    CommandLine command("prog", "prog [options]");
    command.Value("--trace", "FILE", "a trace", [&](const std::string& v) { trace = v; });
    command.OptionalValue("--fly", "VARIANT", "fly", [&](const std::optional<std::string>& v) { flight = v.value_or("default"); });
    command.Finally([&] {
        checked = true;
        if (!trace.empty() && flight) throw UsageError("--fly is for the built-in flight, not a trace");
    });
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(command.Parse({"--trace=a.csv"}, out, err), std::nullopt);
    EXPECT_EQ(trace, "a.csv");
    EXPECT_TRUE(checked);
    trace.clear();
    EXPECT_EQ(command.Parse({"--fly"}, out, err), std::nullopt);
    EXPECT_EQ(flight, "default");
    EXPECT_EQ(command.Parse({"--fly", "missed-approach", "--trace", "b.csv"}, out, err), 2);
    EXPECT_EQ(flight, "missed-approach");
    EXPECT_NE(err.str().find("prog: --fly is for the built-in flight, not a trace\nusage: prog [options]\n"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace crewcall
