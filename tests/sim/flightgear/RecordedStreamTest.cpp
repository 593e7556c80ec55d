// Recorded FlightGear streams replayed through the bridge into the headless companion: the crew's
// callouts come in flight order, as FlightGear flew it.
#include "replay/ReplayRun.h"
#include "sim/flightgear/FlightGearRecording.h"
#include "sim/FsuipcModule.h"
#include "support/CabinSounds.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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
    Calls link;   // "<ms> <event>"
    std::int64_t firstCrewMs = -1;
};

std::string Recording(const std::string& name) { return std::string(CREWCALL_SOURCE_DIR) + "/data/flightgear/recordings/" + name; }

Heard Replay(const std::string& recording, std::int64_t firstSampleMs = 0) {
    TempSoundFolder sounds(VoicePackSounds(300));
    ReplayOptions options;
    options.flightGearRecording = recording.find('/') == std::string::npos ? Recording(recording) : recording;
    options.flightGearStartMs = firstSampleMs;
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
        if (kind == "link") heard.link.push_back(ms + " " + detail);
        if (kind == "crew" && heard.firstCrewMs < 0) heard.firstCrewMs = std::stoll(ms);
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

// The same approach to a runway with an inner marker as well: the decision is called once, at the
// middle marker, and the inner marker's dots at about 100 ft say nothing more.
TEST(FlightGearRecording, InnerMarkerIsNoSecondDecision) {
    const Heard plain = Replay("approach.stream");
    const Heard inner = Replay("approach-inner.stream");
    EXPECT_EQ(inner.boxes, Calls{});
    EXPECT_EQ(std::count(inner.crew.begin(), inner.crew.end(), "decision.wav"), 1);
    EXPECT_EQ(inner.crew, plain.crew);
}

// FlightGear takes its time to start: until its first sample the companion finds no simulator
// and says nothing; then the flight is heard as if FlightGear had been there from the start.
TEST(FlightGearRecording, NoSimulatorBeforeTheFirstSample) {
    const Heard onTime = Replay("takeoff.stream");
    const Heard late = Replay("takeoff.stream", 90000);
    ASSERT_FALSE(late.link.empty());
    EXPECT_EQ(late.link.front().substr(late.link.front().find(' ')), " connected");
    EXPECT_GE(std::stoll(late.link.front()), 90000);
    EXPECT_LE(std::stoll(late.link.front()), 90500);
    EXPECT_GT(late.firstCrewMs, 90000);
    EXPECT_EQ(late.boxes, Calls{});
    EXPECT_EQ(late.crew, onTime.crew);
}

// The approach's stream stops for 30 s at 150 s (FlightGear quit and started again, or froze):
// two seconds later the companion has lost the simulator, with one box, and it connects again
// when the samples come back; the approach goes on to the landing.
TEST(FlightGearRecording, StreamStoppedAndBack) {
    std::ifstream in(Recording("approach.stream"));
    TempSoundFolder folder;
    const std::string gapped = (folder.Path() / "gapped.stream").string();
    std::ofstream out(gapped);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            const std::size_t comma = line.find(',');
            const double elapsed = std::stod(line.substr(0, comma));
            if (elapsed > 150) line = std::to_string(elapsed + 30) + line.substr(comma);
        }
        out << line << '\n';
    }
    out.close();

    const Heard heard = Replay(gapped);
    EXPECT_EQ(heard.boxes, Calls{"Errors during reading of FS Variables"});
    Calls events;
    std::vector<std::int64_t> times;
    for (const std::string& event : heard.link) {
        times.push_back(std::stoll(event));
        events.push_back(event.substr(event.find(' ') + 1));
    }
    EXPECT_EQ(events, (Calls{"connected", "keys", "lost", "connected", "keys", "disconnected"}));
    ASSERT_EQ(times.size(), 6u);
    const std::int64_t stopMs = 150'000 - 840;  // the last sample before the gap, from the first's time
    EXPECT_GE(times[2], stopMs + 2000);
    EXPECT_LE(times[2], stopMs + 4000) << "at the next tick, which a cabin announcement may hold up";
    EXPECT_GE(times[3], stopMs + 30'000);
    EXPECT_LE(times[3], stopMs + 32'000);
    ASSERT_FALSE(heard.crew.empty());
    EXPECT_EQ(heard.crew.back(), "landing.wav");
    EXPECT_EQ(std::count(heard.crew.begin(), heard.crew.end(), "decision.wav"), 1);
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
