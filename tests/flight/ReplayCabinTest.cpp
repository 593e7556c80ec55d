// The recorded gate-to-gate flight, replayed headless with the window's default options: the
// cabin programme walks through every phase and back to the gate.
#include "replay/ReplayRun.h"
#include "support/CabinSounds.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace crewcall {
namespace {

struct TranscriptLine {
    std::string kind;
    std::string detail;
};

// Splits each line into time, kind and detail and drops the time, so the checks depend on order
// alone. "1700 cabin Connected.wav" gives kind "cabin" and detail "Connected.wav".
std::vector<TranscriptLine> Parse(const std::string& transcript) {
    std::vector<TranscriptLine> lines;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string ms;
        TranscriptLine parsed;
        fields >> ms >> parsed.kind;
        // Takes the rest of the line after the blanks, so a detail with spaces stays whole; a line
        // without one leaves it empty.
        std::getline(fields >> std::ws, parsed.detail);
        lines.push_back(parsed);
    }
    return lines;
}

std::vector<std::string> Of(const std::vector<TranscriptLine>& lines, const std::string& kind) {
    std::vector<std::string> details;
    for (const auto& line : lines)
        if (line.kind == kind) details.push_back(line.detail);
    return details;
}

TEST(CabinReplay, GateToGateWalksEveryPhaseInOrder) {
    // The folder object has to outlive RunReplay, which is given only its path.
    TempSoundFolder sounds(VoicePackSounds(500));
    std::ostringstream out;
    ReplayOptions options;
    options.traceFile = std::string(CREWCALL_SOURCE_DIR) + "/data/traces/cabin-programme.csv";
    options.soundFolder = sounds.Path().string();
    options.seed = 1;
    RunReplay(options, out);
    const auto lines = Parse(out.str());

    // The exact list is 1 to 27 and then 0, so a phase skipped, repeated or out of order fails the
    // comparison.
    std::vector<std::string> expected;
    for (int phase = 1; phase <= 27; ++phase) expected.push_back(std::to_string(phase));
    expected.push_back("0");
    EXPECT_EQ(Of(lines, "phase"), expected);
    EXPECT_EQ(Of(lines, "box"), std::vector<std::string>{});

    // Level at 10060 m, 450 kt, -50 C: the captain's cruise announcement quotes them.
    const auto cabin = Of(lines, "cabin");
    const auto cruise = std::find(cabin.begin(), cabin.end(), "PA\\PA_CAP_Cruise_0.wav");
    // Stops the test here if the announcement never came, since the next check reads on from this
    // position.
    ASSERT_NE(cruise, cabin.end());
    // Four fixed phrases with the three figures between them must follow one another directly;
    // another cabin recording in between would fail.
    EXPECT_EQ(std::vector<std::string>(cruise, std::min(cruise + 7, cabin.end())),
              (std::vector<std::string>{"PA\\PA_CAP_Cruise_0.wav", "PA\\CH100.wav", "PA\\PA_CAP_Cruise_1.wav",
                                        "PA\\CV85.wav", "PA\\PA_CAP_Cruise_2.wav", "PA\\CT50.wav",
                                        "PA\\PA_CAP_Cruise_3.wav"}));
}

}  // namespace
}  // namespace crewcall
