// Recorded FlightGear streams replayed through the bridge into the headless companion: the crew's
// callouts come in flight order, as FlightGear flew it.
#include "replay/ReplayRun.h"
#include "sim/flightgear/FlightGearRecording.h"
#include "sim/FsuipcModule.h"
#include "support/CabinSounds.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

using Calls = std::vector<std::string>;

struct Heard {
    Calls crew;   // the crew's callouts and the flaps-up call, which the cabin channel plays
    Calls phases;
    Calls boxes;
};

Heard Replay(const std::string& recording) {
    TempSoundFolder sounds(VoicePackSounds(300));
    ReplayOptions options;
    options.flightGearRecording = std::string(CREWCALL_SOURCE_DIR) + "/data/flightgear/recordings/" + recording;
    options.soundFolder = sounds.Path().string();
    options.seed = 1;
    std::ostringstream out;
    RunReplay(options, out);

    Heard heard;
    std::istringstream transcript(out.str());
    std::string ms, kind, detail;
    while (transcript >> ms >> kind && std::getline(transcript >> std::ws, detail)) {
        if (kind == "crew" || (kind == "cabin" && detail == "flaps_up.wav")) heard.crew.push_back(detail);
        if (kind == "phase") heard.phases.push_back(detail);
        if (kind == "box") heard.boxes.push_back(detail);
    }
    return heard;
}

// The pilot starts the engine, presses Shift+C, switches the lights on, sets flaps 10, releases the
// brake and takes off at full power; flaps up at 400 ft, on to 1200 ft.
TEST(FlightGearRecording, ScriptedTakeoffFromHonolulu) {
    const Heard heard = Replay("takeoff.stream");
    EXPECT_EQ(heard.boxes, Calls{});
    ASSERT_FALSE(heard.phases.empty());
    EXPECT_EQ(heard.phases.front(), "1") << "Shift+C in FlightGear starts the flight";
    const Calls expected = {
        // Before Shift+C no ground offset is set: the c172p's altitude in whole metres stands a few
        // feet above the runway's elevation.
        "H3.wav",
        // Lined up.
        "lights_on.wav", "flaps_trans_down.wav",
        // Takeoff roll and climb.
        "V_rastet.wav", "H10.wav", "H100.wav", "H200.wav", "H400.wav",
        "flaps_trans_up.wav", "Capt_lights_off.wav", "flaps_up.wav",
    };
    EXPECT_EQ(heard.crew, expected);
}

// From 8 nm out at 2000 ft the KAP140 in approach mode holds the localizer while descending below
// the glide slope until it meets it; hand-flown from 150 ft to the runway.
TEST(FlightGearRecording, IlsApproachToHonolulu08L) {
    const Heard heard = Replay("approach.stream");
    EXPECT_EQ(heard.boxes, Calls{});
    const Calls higher = {"idem.wav", "higher.wav"};
    Calls expected = {"lights_on.wav", "flaps_trans_down.wav", "outer_mkr.wav"};
    // Below the glide slope while descending: the crew asks for higher every twenty seconds.
    for (int call = 0; call < 5; ++call) expected.insert(expected.end(), higher.begin(), higher.end());
    for (const char* call : {"H1000.wav", "idem.wav", "higher.wav", "H500.wav", "H400.wav", "H300.wav",
                             // The middle marker.
                             "decision.wav", "H200.wav",
                             // A little above the path below 200 ft.
                             "idem.wav", "lower.wav", "H100.wav", "H50.wav", "H30.wav", "H10.wav", "H3.wav",
                             "landing.wav"})
        expected.push_back(call);
    EXPECT_EQ(heard.crew, expected);
}

TEST(FlightGearRecording, MalformedRecordingRefusedWithItsLine) {
    std::string line = "1.5";
    for (std::size_t i = 1; i < kFlightGearFieldCount; ++i) line += ",0";
    FsuipcModule module;
    std::istringstream shortLine("# a comment\n" + line + "\n1.6,0,0\n");
    EXPECT_THROW(
        {
            try {
                FlightGearRecording recording(shortLine, "flight.stream", module);
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("flight.stream:3:"), std::string::npos) << error.what();
                throw;
            }
        },
        std::runtime_error);
    std::istringstream backwards(line + "\n0" + line.substr(3) + "\n");
    EXPECT_THROW(FlightGearRecording(backwards, "flight.stream", module), std::runtime_error);
    std::istringstream empty("# nothing\n");
    EXPECT_THROW(FlightGearRecording(empty, "flight.stream", module), std::runtime_error);
}

}  // namespace
}  // namespace crewcall
