// crewcall-replay end to end on the sample trace shipped in the repository.
#include "replay/ReplayRun.h"
#include "support/SampleTrace.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace crewcall {
namespace {

// Runs a command and returns what it printed and its exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string output;
    // The redirection merges stderr into the pipe, so a message is found whichever stream the
    // program uses. popen runs the command through the shell, which also splits the arguments at
    // spaces.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"", -1};
    // fgets stops at a newline or after 4095 characters, so a longer line arrives in pieces that
    // the append joins again.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // pclose waits for the child and returns a wait status, not the exit code; on Linux an exit
    // code of 2 arrives as 512 and WEXITSTATUS turns it back into 2.
    const int status = pclose(pipe);
    return {output, WEXITSTATUS(status)};
}

TEST(ReplayTest, SampleFlightConnectsClaimsKeysAndGreetsTheCabin) {
    TempSoundFolder sounds({{"Connected.wav", 1500}, {"Disconnected.wav", 800}});
    std::ostringstream transcript;
    RunReplay(ReplayOptions{kSampleTrace, sounds.Path().string(), 1, std::nullopt}, transcript);
    const std::string text = transcript.str();
    // The three lines are searched as one string, so they must follow each other directly. The
    // keys come when the greeting ends: it starts at 200 and Connected.wav lasts 1500 ms, hence
    // 1700.
    EXPECT_NE(text.find("200 link connected\n200 cabin Connected.wav\n1700 link keys\n"), std::string::npos) << text;
    EXPECT_NE(text.find("link disconnected\n"), std::string::npos) << text;
    EXPECT_NE(text.find("cabin Disconnected.wav\n"), std::string::npos) << text;
}

TEST(ReplayTest, SameSeedGivesTheSameTranscript) {
    TempSoundFolder sounds({{"Connected.wav", 1500}, {"Disconnected.wav", 800}});
    std::ostringstream first;
    std::ostringstream second;
    RunReplay(ReplayOptions{kSampleTrace, sounds.Path().string(), 7, std::nullopt}, first);
    RunReplay(ReplayOptions{kSampleTrace, sounds.Path().string(), 7, std::nullopt}, second);
    EXPECT_EQ(first.str(), second.str());
}

TEST(ReplayTest, MissingSoundIsReportedOnceAndTheRunGoesOn) {
    TempSoundFolder sounds({{"Disconnected.wav", 800}});
    std::ostringstream transcript;
    RunReplay(ReplayOptions{kSampleTrace, sounds.Path().string(), 1, 3000}, transcript);
    std::istringstream lines(transcript.str());
    int connectedBoxes = 0;
    bool keys = false;
    for (std::string line; std::getline(lines, line);) {
        // The search is case-sensitive, so a box about Disconnected.wav, with its small c, is not
        // counted.
        if (line.find(" box ") != std::string::npos && line.find("Connected.wav") != std::string::npos) ++connectedBoxes;
        keys = keys || line.find("link keys") != std::string::npos;
    }
    EXPECT_EQ(connectedBoxes, 1) << transcript.str();
    EXPECT_TRUE(keys) << transcript.str();
}

TEST(ReplayTest, ProgramRefusesBadInputWithAClearMessage) {
    const std::string program = std::string(CREWCALL_BINARY_DIR) + "/apps/crewcall-replay";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // "no-reversers" is a real variant, so the second case is refused for the combination and not
    // for the name. Messages are matched as substrings, which is why the first may stop before the
    // end of the list of variants.
    const Case cases[] = {
        {"--variant belly-landing", 2, "--variant: 'belly-landing' is not one of default, missed-approach"},
        {"--trace " + kSampleTrace + " --variant no-reversers", 2, "--variant is for the built-in flight, not a trace"},
        {"--trace", 2, "--trace: missing value"},
        {"--trace " + kSampleTrace + " --speed 3", 2, "unknown option --speed"},
        {"--trace " + kSampleTrace + " --seed -1", 2, "--seed: '-1' is not a whole number"},
        {"--trace /nonexistent.csv", 2, "--trace: '/nonexistent.csv' does not exist"},
    };
    for (const auto& c : cases) {
        const auto [output, status] = RunCommand(program + " " + c.arguments);
        EXPECT_EQ(status, c.status) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.arguments << "\n" << output;
    }
}

}  // namespace
}  // namespace crewcall
