// A whole recorded flight through the headless run: the crew's callouts come in the order a
// pilot hears them from the takeoff command to the reversers.
#include "CrewFixture.h"
#include "replay/ReplayRun.h"

#include <sstream>

namespace crewcall {
namespace {

struct TranscriptLine {
    std::int64_t ms;
    std::string kind;
    std::string detail;
};

std::vector<TranscriptLine> ParseTranscript(const std::string& text) {
    std::vector<TranscriptLine> lines;
    std::istringstream in(text);
    TranscriptLine line;
    while (in >> line.ms >> line.kind && std::getline(in >> std::ws, line.detail)) lines.push_back(line);
    return lines;
}

TEST(ReplayCrewTest, TakeoffAndLandingCalloutsInFlightOrder) {
    TempSoundFolder sounds(CrewSounds(300));
    sounds.Add("Connected.wav", 300);
    sounds.Add("Disconnected.wav", 300);
    sounds.Add(MusicFile(0), 300);  // the music channel is opened at start-up
    ReplayOptions options;
    options.traceFile = std::string(CREWCALL_SOURCE_DIR) + "/data/traces/takeoff-landing.csv";
    options.soundFolder = sounds.Path().string();
    options.seed = 1;
    std::ostringstream out;
    RunReplay(options, out);

    Calls heard;
    Calls boxes;
    for (const auto& line : ParseTranscript(out.str())) {
        if (line.kind == "crew" || (line.kind == "cabin" && line.detail == "flaps_up.wav")) heard.push_back(line.detail);
        if (line.kind == "box") boxes.push_back(line.detail);
    }
    EXPECT_EQ(boxes, Calls{});
    const Calls expected = {
        // At the gate.
        "flaps_trans_down.wav", "flaps_10.wav", "lights_on.wav",
        // Takeoff roll.
        "capt_takeoff.wav", "V120.wav", "Takeoff.wav", "V_rastet.wav", "V80.wav", "V100.wav", "rubezh.wav",
        "rotate.wav",
        // Climb.
        "H10.wav", "bezopasnaya.wav", "Gear_going_up.wav", "gear_up.wav", "H100.wav", "H200.wav", "H400.wav",
        "Capt_lights_off.wav", "lights_off.wav", "flaps_trans_up.wav", "flaps_up.wav",
        // Approach.
        "H1000.wav", "flaps_trans_down.wav", "flaps_10.wav", "Gear_going_down.wav", "gear_down.wav", "outer_mkr.wav",
        "flaps_20.wav", "H500.wav", "Capt_lights_on.wav", "lights_on.wav", "H400.wav", "H300.wav", "H200.wav",
        "H100.wav", "H50.wav", "H30.wav", "H10.wav", "H3.wav",
        // Touchdown and the roll out.
        "landing.wav", "capt_reverse_on.wav", "V140.wav", "reverse_on.wav", "V100.wav", "V80.wav",
        "capt_reverse_off.wav", "reverse_off.wav",
    };
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace crewcall
