// The whole companion on the built-in flight, gate to gate, in virtual time: what the cabin and
// the crew say, and in which phase of the flight they say it.
#include "replay/ReplayRun.h"
#include "sound/ComposedNames.h"
#include "support/FormHarness.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {
namespace {

constexpr int kSpeechMs = 400;
constexpr int kMusicMs = 20000;
// Matches QtyFiles=9 in kDemo, so that the pieces the settings promise exist in the folder.
constexpr int kMusicPieces = 9;

// Every sound of the voice pack, short, in one folder shared by all runs, and nine pieces of
// music whatever the pack holds, for the runs that change pieces.
const TempSoundFolder& EndToEndSounds() {
    // Built on the first call and kept until the process ends. The runs also write their settings
    // files into this folder.
    static const auto folder = [] {
        auto sounds = std::make_unique<TempSoundFolder>();
        for (const std::string& name : VoicePackNames()) sounds->Add(name, kSpeechMs);
        for (int i = 0; i < kMusicPieces; ++i) sounds->Add(MusicFile(i), kMusicMs);
        return sounds;
    }();
    return *folder;
}

// The settings of one run: the common section, and the keys given to every aircraft's profile.
struct Settings {
    // Pasted as it stands under [Common], so each key needs its own line end, the last one too: an
    // aircraft section may follow.
    std::string common;
    // Empty means that no aircraft sections are written at all.
    std::string aircraft;
};

// Everything on: the passenger flight with the attendant, the pushback procedure, checklists, music.
const Settings kDemo{"Passenger=1\nAttendant=1\nPushback=1\nChecklists=1\nMusicS=0\nQtyFiles=9\nMode=1\nRep=2\n", ""};
// A cargo flight: no cabin programme, no pushback dialogue, no checklists, no music.
const Settings kOptionsOff{"Passenger=0\nAttendant=0\nPushback=0\nChecklists=0\nMusicS=2\n", ""};
// Everything on, heights in metres and speeds in km/h.
const Settings kMetric{kDemo.common + "AltitudeE=1\nAltitude=10000\n",
                       "AltimeterE=1\nSpeedsE=1\nSpeeds1=230\nSpeedsR=260\nSpeeds2=305\nSpeedsREF=250\nDH=100\n"};

std::string SettingsFile(const Settings& settings) {
    std::string text = "[Common]\n" + settings.common;
    // The aircraft names come from the voice pack: the 9 characters of the prefix and the 4 of
    // ".wav" are cut off, so "Aircraft\\Tu-154M.wav" (20 characters) gives the 7 of [Tu-154M]. All
    // aircraft get the same keys, so a test need not know which one is flown.
    if (!settings.aircraft.empty())
        for (const std::string& name : VoicePackNames())
            if (name.rfind("Aircraft\\", 0) == 0)
                text += "[" + name.substr(9, name.size() - 9 - 4) + "]\n" + settings.aircraft;
    return text;
}

// One transcript line: the time, a one-word kind such as "phase", "crew" or "cabin", and the rest
// of the line as detail, which is a phase number or a sound name.
struct Event {
    std::int64_t ms;
    std::string kind;
    std::string detail;
    int phase;  // the phase in force when it happened
};

// One run of the built-in flight and its transcript.
struct Flight {
    // Writes the settings, flies the whole run into a string, then splits that string into events.
    // The tests query the events afterwards and do not touch the replay itself.
    Flight(const Settings& settings, const std::string& variant, std::uint32_t seed) {
        // The settings themselves are not part of the name: the demo, options-off and metric runs
        // all use settings-default1.INI. That works because each run rewrites the file just before
        // it flies, so runs must not overlap.
        const std::string settingsPath = (EndToEndSounds().Path() / ("settings-" + variant + std::to_string(seed) + ".INI")).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before RunReplay is given its path.
        std::ofstream(settingsPath) << SettingsFile(settings);
        ReplayOptions options{"", EndToEndSounds().Path().string(), seed, std::nullopt, settingsPath};
        options.variant = variant;
        std::ostringstream out;
        RunReplay(options, out);
        text = out.str();
        std::istringstream lines(text);
        // Events ahead of the first phase line count as phase 0.
        int phase = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            Event event;
            fields >> event.ms >> event.kind;
            // Takes the rest of the line rather than one word, because sound names may contain
            // spaces, as in "Airline\\Aurora Air.wav". std::ws first drops the separator, which
            // would otherwise become part of the name and defeat the exact comparisons.
            std::getline(fields >> std::ws, event.detail);
            // Updated before the event is stamped, so a phase line carries the phase it announces
            // and not the one it ends. Phases() relies on this.
            if (event.kind == "phase") phase = std::stoi(event.detail);
            event.phase = phase;
            events.push_back(event);
        }
    }

    std::vector<int> Phases() const {
        std::vector<int> phases;
        for (const Event& event : events)
            if (event.kind == "phase") phases.push_back(event.phase);
        return phases;
    }
    // The events that played this file, on any channel.
    std::vector<const Event*> Plays(std::string_view file) const {
        // The pointers lead into events, so they hold only as long as this Flight does and its
        // events are left unchanged.
        std::vector<const Event*> plays;
        for (const Event& event : events)
            if (event.detail == file && event.kind != "phase") plays.push_back(&event);
        return plays;
    }
    bool Has(std::string_view file) const { return !Plays(file).empty(); }
    // Leaves out "link" lines as well as phase lines, whereas Plays() leaves out phase lines
    // alone.
    bool HasAnyStartingWith(std::string_view prefix) const {
        return std::any_of(events.begin(), events.end(), [&](const Event& event) {
            return event.kind != "phase" && event.kind != "link" && event.detail.rfind(prefix, 0) == 0;
        });
    }
    // Whether the files were played in this order (others in between), starting after event `from`.
    // Names the first one missing from the order otherwise.
    ::testing::AssertionResult InOrder(const std::vector<std::string>& files, std::size_t from = 0) const {
        // Takes the earliest match for each name and goes on from there. The event at `from` is
        // itself a candidate. If `from` is events.size(), as IndexOf() returns for no match, the
        // first name is reported as missing.
        std::size_t at = from;
        for (const std::string& file : files) {
            while (at < events.size() && (events[at].detail != file || events[at].kind == "phase")) ++at;
            if (at == events.size()) return ::testing::AssertionFailure() << file << " not found in its place";
            // Steps past the match, so a name listed twice needs two events.
            ++at;
        }
        return ::testing::AssertionSuccess();
    }
    // Index of the n-th event of that kind and detail.
    std::size_t IndexOf(std::string_view kind, std::string_view detail, int nth = 1) const {
        // nth is counted down only when both kind and detail match, since && stops at the first
        // false part. With nth = 2 the first match lowers it to 1 and the second to 0. Without
        // enough matches the result is events.size(), which is not a valid index.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].kind == kind && events[i].detail == detail && --nth == 0) return i;
        return events.size();
    }

    // The raw transcript, kept for the byte-for-byte comparison and for failure messages.
    std::string text;
    std::vector<Event> events;
};

// Each setup is flown once for all the tests that look at it.
const Flight& Flown(const std::string& name, const Settings& settings, const std::string& variant) {
    static std::map<std::string, std::unique_ptr<Flight>> flights;
    // The name alone is the key: settings and variant count only on the first call with it, so two
    // setups must not share a name. If the run throws, the slot stays null and the next call flies
    // it again.
    auto& flight = flights[name];
    if (!flight) flight = std::make_unique<Flight>(settings, variant, 1);
    return *flight;
}
const Flight& Demo() { return Flown("demo", kDemo, "default"); }
const Flight& OptionsOff() { return Flown("off", kOptionsOff, "default"); }
const Flight& Metric() { return Flown("metric", kMetric, "default"); }
const Flight& MissedApproach() { return Flown("missed", kDemo, "missed-approach"); }
const Flight& NoReversers() { return Flown("noreversers", kDemo, "no-reversers"); }

// Both ends are included: Range(15, 27) has 13 phases.
std::vector<int> Range(int first, int last) {
    std::vector<int> phases;
    for (int phase = first; phase <= last; ++phase) phases.push_back(phase);
    return phases;
}

std::vector<int> Join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(FlightEndToEndTest, PassesThroughEveryPhaseInOrderAndBackToTheGate) {
    // The closing {0} is the return to the phase at the gate, so 28 phase lines are expected.
    EXPECT_EQ(Demo().Phases(), Join({Range(1, 27), {0}})) << Demo().text;
}

TEST(FlightEndToEndTest, ReadsTheEightChecklistsWhereTheyBelong) {
    // Entry 0 is a filler that lets the checklist number serve as the index. Checklists 7 and 8
    // share phase 23.
    const int phaseOf[] = {0, 11, 15, 17, 18, 20, 21, 23, 23};
    for (int n = 1; n <= 8; ++n) {
        const auto plays = Demo().Plays("Checklists\\cl_0" + std::to_string(n) + "_1.wav");
        // ASSERT rather than EXPECT, because plays[0] is read next and an empty list has no such
        // element.
        ASSERT_EQ(plays.size(), 1u) << "checklist " << n;
        EXPECT_EQ(plays[0]->phase, phaseOf[n]) << "checklist " << n;
        EXPECT_EQ(plays[0]->kind, "crew");
    }
}

// Cabin sounds and the phase in which each is made.
struct CabinCase {
    const char* file;
    int phase;
};

// Each row is looked up by itself, so the order of rows within one phase is not tested.
constexpr CabinCase kCabinProgramme[] = {
    {"CapWarn.wav", 1},
    {"PA\\PA_Boarding.wav", 2},
    {"PA\\PA_BoardingDone.wav", 3},
    {"PA\\PA_CAP_Welcome_1.wav", 3},
    {"PA\\PA_CAP_Welcome_2.wav", 3},
    {"PA\\PA_CAP_DoorsToAutomatic.wav", 4},
    {"PB_CallGround_0.wav", 5},
    {"PB_GroundAnswer.wav", 6},
    {"PB_Ready_0.wav", 7},
    {"PB_ReleaseBrake.wav", 8},
    {"PB_BrakeReleased_0.wav", 9},
    {"PB_PushingBackPlusEngine.wav", 10},
    {"PB_SetParkingBrake.wav", 12},
    {"PB_ParkingBrakeSet_0.wav", 13},
    {"PB_ByeBye.wav", 14},
    {"PA\\PA_Welcome_0.wav", 15},
    {"PA\\PA_SafetyMessage.wav", 16},
    {"PA\\PA_CAP_PrepforTO.wav", 17},
    {"PA\\PA_Snack.wav", 19},
    {"PA\\PA_CAP_Cruise_0.wav", 19},
    {"PA\\CH100.wav", 19},
    {"PA\\PA_CAP_Cruise_3.wav", 19},
    {"PA\\PA_Descent.wav", 21},
    {"PA\\PA_CAP_PrepForLND.wav", 24},
    {"PA\\PA_AfterLand_0.wav", 25},
    {"PA\\PA_AfterLand_1.wav", 25},
    {"PA\\PA_CAP_DoorsToMan.wav", 27},
};

TEST(FlightEndToEndTest, TheCabinProgrammeIsHeardOnceEachInItsPhase) {
    for (const CabinCase& expected : kCabinProgramme) {
        SCOPED_TRACE(expected.file);
        // Plays() covers all channels, so a second play by the crew would also break the count of
        // one.
        const auto plays = Demo().Plays(expected.file);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0]->kind, "cabin");
        EXPECT_EQ(plays[0]->phase, expected.phase);
    }
}

TEST(FlightEndToEndTest, TheCaptainWelcomesThePassengersByTimeOfDayAirlineAndAircraft) {
    const Flight& flight = Demo();
    const std::size_t welcome = flight.IndexOf("cabin", "PA\\PA_CAP_Welcome_1.wav");
    // The index is unsigned: with fewer than two events ahead of it, welcome - 2 would wrap round
    // to a huge number.
    ASSERT_GE(welcome, 2u);
    // The four parts must be neighbouring transcript lines: greeting, airline, Welcome_1,
    // aircraft. rfind(prefix, 0) == 0 means "starts with", which leaves open the greeting, airline
    // and aircraft chosen.
    EXPECT_EQ(flight.events[welcome - 2].detail.rfind("PA\\PA_CAP_Welcome_", 0), 0u);
    EXPECT_EQ(flight.events[welcome - 1].detail.rfind("Airline\\", 0), 0u);
    EXPECT_EQ(flight.events[welcome + 1].detail.rfind("Aircraft\\", 0), 0u);
}

TEST(FlightEndToEndTest, TheTakeoffIsCalledFromThePowerToTheCleanClimb) {
    const Flight& flight = Demo();
    EXPECT_TRUE(flight.InOrder({"flaps_trans_down.wav", "flaps_5.wav", "PA\\PA_CAP_PrepforTO.wav", "lights_on.wav",
                                "Checklists\\cl_04_1.wav", "capt_takeoff.wav", "V120.wav", "Takeoff.wav",
                                "V_rastet.wav", "V80.wav", "V100.wav", "rubezh.wav", "rotate.wav", "bezopasnaya.wav"}));
    EXPECT_TRUE(flight.InOrder({"rotate.wav", "H10.wav", "H100.wav", "H200.wav", "H400.wav", "Capt_lights_off.wav",
                                "lights_off.wav", "flaps_trans_up.wav", "flaps_1.wav", "flaps_up.wav", "PA\\PA_Snack.wav"}));
    // The gear has a list of its own, so its place among the height calls is left open.
    EXPECT_TRUE(flight.InOrder({"rotate.wav", "Gear_going_up.wav", "gear_up.wav", "flaps_up.wav"}));
    // at(0) throws when the call was not made, which fails the test instead of reading past an
    // empty list.
    for (const char* call : {"rubezh.wav", "rotate.wav"}) EXPECT_EQ(flight.Plays(call).at(0)->phase, 18) << call;
}

TEST(FlightEndToEndTest, TheApproachIsCalledDownToTheTouchdown) {
    const Flight& flight = Demo();
    // Searching from phase 21 keeps takeoff and climb calls out: H100.wav, H400.wav and
    // lights_on.wav are heard there too and would match too early.
    const std::size_t descent = flight.IndexOf("phase", "21");
    EXPECT_TRUE(flight.InOrder({"Gear_going_down.wav", "gear_down.wav", "Checklists\\cl_07_1.wav",
                                "Checklists\\cl_08_1.wav", "PA\\PA_CAP_PrepForLND.wav"},
                               descent));
    EXPECT_TRUE(flight.InOrder({"flaps_15.wav", "flaps_30.wav", "flaps_40.wav", "landing.wav"}, descent));
    // Drifted off the localizer below 600 m, the crew asks for a correction.
    EXPECT_TRUE(flight.InOrder({"idem.wav", "left.wav", "outer_mkr.wav"}, descent));
    EXPECT_TRUE(flight.InOrder({"outer_mkr.wav", "H1000.wav", "H500.wav", "Capt_lights_on.wav", "H400.wav",
                                "lights_on.wav", "H300.wav", "decision.wav", "H200.wav", "H100.wav", "H50.wav",
                                "H30.wav", "H10.wav", "H3.wav", "landing.wav"},
                               descent));
    EXPECT_EQ(flight.Plays("landing.wav").at(0)->phase, 25);
}

TEST(FlightEndToEndTest, TheLandingRollHasTheReverserDialogueAndTheAircraftIsCleanedUp) {
    const Flight& flight = Demo();
    // V80.wav, flaps_trans_up.wav and flaps_up.wav also belong to the takeoff, so the search has
    // to start at the touchdown.
    const std::size_t touchdown = flight.IndexOf("crew", "landing.wav");
    EXPECT_TRUE(flight.InOrder({"capt_reverse_on.wav", "reverse_on.wav", "V80.wav", "capt_reverse_off.wav",
                                "reverse_off.wav", "flaps_trans_up.wav", "flaps_up.wav", "PA\\PA_CAP_DoorsToMan.wav"},
                               touchdown));
    EXPECT_TRUE(flight.InOrder({"reverse_off.wav", "PA\\PA_AfterLand_0.wav", "PA\\PA_CAP_DoorsToMan.wav"}, touchdown));
    EXPECT_TRUE(flight.InOrder({"lights_off.wav", "PA\\PA_CAP_DoorsToMan.wav"}, touchdown));
}

TEST(FlightEndToEndTest, TheSameSeedGivesTheSameTranscriptByteForByte) {
    // Built directly, not through Flown(), which would hand back the stored demo run and compare
    // it with itself.
    const Flight again(kDemo, "default", 1);
    EXPECT_EQ(again.text, Demo().text);
}

TEST(FlightEndToEndTest, WithTheOptionsOffOnlyTheChimeAndTheCrewAreHeard) {
    const Flight& flight = OptionsOff();
    // Without the pushback procedure phase 5 leads straight to the taxi.
    EXPECT_EQ(flight.Phases(), Join({Range(1, 5), Range(15, 27), {0}})) << flight.text;
    EXPECT_TRUE(flight.Has("CapWarn.wav"));
    // The prefixes cover whole families of sounds, so a new announcement is caught without being
    // listed here.
    EXPECT_FALSE(flight.HasAnyStartingWith("PA\\"));
    EXPECT_FALSE(flight.HasAnyStartingWith("PB_"));
    EXPECT_FALSE(flight.HasAnyStartingWith("Checklists\\"));
    EXPECT_FALSE(flight.HasAnyStartingWith("CD_Music_"));
    EXPECT_TRUE(flight.InOrder({"capt_takeoff.wav", "rubezh.wav", "rotate.wav", "gear_up.wav", "gear_down.wav",
                                "outer_mkr.wav", "decision.wav", "landing.wav", "reverse_off.wav", "flaps_up.wav"}));
}

TEST(FlightEndToEndTest, InMetresAndKilometresPerHourTheCallsFollowTheUnits) {
    const Flight& flight = Metric();
    EXPECT_EQ(flight.Phases(), Join({Range(1, 27), {0}})) << flight.text;
    // The km/h takeoff ladder up to 10 below V1 of 230 km/h, then V1, rotate and V2.
    EXPECT_TRUE(flight.InOrder({"capt_takeoff.wav", "V230.wav", "V160.wav", "V180.wav", "V200.wav", "rubezh.wav",
                                "rotate.wav", "bezopasnaya.wav"}));
    // Marks the start of the climb for the height calls below.
    const std::size_t rotate = flight.IndexOf("crew", "rotate.wav");
    // events.size() is how IndexOf() says "not found": the 80 call of the demo's ladder must be
    // absent here.
    EXPECT_EQ(flight.IndexOf("crew", "V80.wav"), flight.events.size());
    // The climb and the approach in metres.
    EXPECT_TRUE(flight.InOrder({"H10.wav", "H40.wav", "H60.wav", "H100.wav", "Capt_lights_off.wav"}, rotate));
    const std::size_t descent = flight.IndexOf("phase", "21");
    EXPECT_TRUE(flight.InOrder({"H500.wav", "H250.wav", "H200.wav", "H150.wav", "Capt_lights_on.wav", "lights_on.wav",
                                "H100.wav", "H50.wav", "H30.wav", "H20.wav", "H15.wav", "H3.wav", "H2.wav",
                                "landing.wav"},
                               descent));
    // In metres the approach ladder starts at 500, while the demo's starts at 1000.
    EXPECT_FALSE(flight.Has("H1000.wav"));
}

TEST(FlightEndToEndTest, AMissedApproachDelaysTheLandingAndComesBackToTheGearPhase) {
    const Flight& flight = MissedApproach();
    // Phase 24 falls back to 22, so 22 to 24 are passed twice: 24 + 6 + 1 = 31 phase lines.
    EXPECT_EQ(flight.Phases(), Join({Range(1, 24), Range(22, 27), {0}})) << flight.text;
    const auto delay = flight.Plays("PA\\PA_LndDelay.wav");
    ASSERT_EQ(delay.size(), 1u);
    EXPECT_EQ(delay[0]->phase, 24);
    // The first of the two phase 24 lines. Starting here keeps the gear calls of the takeoff and
    // of the first descent out of the search.
    const std::size_t firstApproach = flight.IndexOf("phase", "24");
    EXPECT_TRUE(flight.InOrder({"Gear_going_up.wav", "gear_up.wav", "Gear_going_down.wav", "gear_down.wav",
                                "landing.wav", "PA\\PA_AfterLand_0.wav"},
                               firstApproach));
    // The first approach must not have been called as a landing.
    EXPECT_EQ(flight.Plays("landing.wav").size(), 1u);
}

TEST(FlightEndToEndTest, WithoutReversersTheCaptainAsksButNoReverseIsSelected) {
    const Flight& flight = NoReversers();
    EXPECT_EQ(flight.Phases(), Join({Range(1, 27), {0}}));
    EXPECT_TRUE(flight.InOrder({"landing.wav", "capt_reverse_on.wav"}));
    // The captain's request goes unanswered, and with no reverse selected there is no call to take
    // it off either.
    EXPECT_FALSE(flight.Has("reverse_on.wav"));
    EXPECT_FALSE(flight.Has("capt_reverse_off.wav"));
}

}  // namespace
}  // namespace crewcall
