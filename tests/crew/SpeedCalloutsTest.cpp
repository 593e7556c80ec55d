// Takeoff and speed callouts: the takeoff command and reply, the takeoff-roll calls, V1, rotate,
// V2, the speed ladders in knots and km/h, and the reverser dialogue.
#include "CrewFixture.h"

#include <algorithm>

namespace crewcall {
namespace {

constexpr std::int32_t kFullPower = 16384;
constexpr std::int32_t Knots(double kt) { return static_cast<std::int32_t>(kt * 128); }

// On the runway, flaps set for takeoff and pitot heat on, only the speed watcher talking.
class SpeedHarness : public CrewHarness {
public:
    SpeedHarness() {
        Only(controls().cbSpeed);
        Set("FlapsLever", 250);
        Set("PitotHeat", 1);
    }
    // Full power, the takeoff command given and answered, so only the roll is heard.
    void Rolling() {
        Set("Throttle", kFullPower);
        Tick();
        Set("IndicatedAirspeed", 1000);
        Tick();
        const Calls crew = Crew();
        EXPECT_TRUE(!crew.empty() && crew.front() == "capt_takeoff.wav" && crew.back() == "Takeoff.wav");
        recorder.Clear();
    }
    // One tick at each speed.
    void Accelerate(std::initializer_list<double> knots) {
        for (const double kt : knots) {
            Set("IndicatedAirspeed", Knots(kt));
            Tick();
        }
    }
};

TEST(SpeedCalloutsTest, TakeoffCommandNamesV1WhenThereIsARecordingForIt) {
    struct Case {
        const char* v1;
        std::int32_t throttle;
        std::int32_t flapsLever;
        std::int32_t pitotHeat;
        Calls expected;
    };
    const Case cases[] = {
        {"125", 12001, 250, 1, {"capt_takeoff.wav", "V120.wav"}},
        {"89", 12001, 250, 1, {"capt_takeoff.wav", "V80.wav"}},
        {"80", 12001, 250, 1, {"capt_takeoff.wav", "V80.wav"}},
        {"300", 12001, 250, 1, {"capt_takeoff.wav", "V300.wav"}},
        {"79", 12001, 250, 1, {"capt_takeoff.wav"}},
        {"301", 12001, 250, 1, {"capt_takeoff.wav"}},
        {"125", 12000, 250, 1, {}},
        {"125", 12001, 249, 1, {}},
        {"125", 12001, 250, 2, {}},
    };
    for (const auto& c : cases) {
        SpeedHarness h;
        h.controls().Edit3.SetText(c.v1);
        h.Set("Throttle", c.throttle);
        h.Set("FlapsLever", c.flapsLever);
        h.Set("PitotHeat", c.pitotHeat);
        h.Tick();
        // Full power later gives the reply only after a command.
        h.Set("Throttle", kFullPower);
        h.Set("IndicatedAirspeed", 1000);
        h.Set("PitotHeat", 0);
        h.Tick();
        Calls expected = c.expected;
        if (!expected.empty()) expected.push_back("Takeoff.wav");
        EXPECT_EQ(h.Crew(), expected) << "V1 " << c.v1 << ", throttle " << c.throttle << ", flaps " << c.flapsLever
                                      << ", pitot " << c.pitotHeat;
    }
}

TEST(SpeedCalloutsTest, TheV1NameFollowsTheCommandAtOnce) {
    SpeedHarness h;
    h.Set("Throttle", kFullPower);
    h.Tick();
    ASSERT_EQ(h.Crew(), (Calls{"capt_takeoff.wav", "V120.wav"}));
    EXPECT_EQ(h.recorder.events[1].ms, h.recorder.events[0].ms + kShortSoundMs);
}

TEST(SpeedCalloutsTest, TakeoffCommandIsReArmedAtIdleOnTheGround) {
    SpeedHarness h;
    for (const std::int32_t throttle : {kFullPower, kFullPower, 499, kFullPower}) {
        h.Set("Throttle", throttle);
        h.Tick();
    }
    EXPECT_EQ(h.Crew(), (Calls{"capt_takeoff.wav", "V120.wav", "capt_takeoff.wav", "V120.wav"}));
}

TEST(SpeedCalloutsTest, TakeoffRoll) {
    SpeedHarness h;
    h.Rolling();
    h.Accelerate({30, 40, 79, 80, 100, 115, 124, 125, 139, 140, 164});
    h.Set("OnGround", 0);
    h.Accelerate({165, 170});
    EXPECT_EQ(h.Crew(), (Calls{"V_rastet.wav", "V80.wav", "V100.wav", "rubezh.wav", "rotate.wav", "bezopasnaya.wav"}));
}

TEST(SpeedCalloutsTest, V1AndRotateInTheSameSample) {
    SpeedHarness h;
    h.Rolling();
    h.Accelerate({50, 140});
    ASSERT_EQ(h.Crew(), (Calls{"V_rastet.wav", "rubezh.wav", "rotate.wav", "V80.wav", "V100.wav"}));
    // Started in the same tick: rotate cuts V1 off at once.
    EXPECT_EQ(h.recorder.events[1].ms, h.recorder.events[2].ms);
}

TEST(SpeedCalloutsTest, SpeedIncreasingOnlyForAV1Above60Knots) {
    for (const auto& [v1, expected] : {std::pair{"61", true}, std::pair{"60", false}}) {
        SpeedHarness h;
        h.controls().Edit3.SetText(v1);
        h.Rolling();
        h.Accelerate({40});
        const Calls crew = h.Crew();
        EXPECT_EQ(std::count(crew.begin(), crew.end(), "V_rastet.wav"), expected ? 1 : 0) << "V1 " << v1;
    }
}

TEST(SpeedCalloutsTest, TakeoffLadderStopsTenUnitsShortOfV1) {
    struct Case {
        bool kmh;
        const char* v1;
        Calls expected;
    };
    const Case cases[] = {
        {false, "125", {"V80.wav", "V100.wav"}},
        {false, "130", {"V80.wav", "V100.wav"}},
        {false, "131", {"V80.wav", "V100.wav", "V120.wav"}},
        {false, "90", {}},
        {false, "91", {"V80.wav"}},
        {false, "300", {"V80.wav", "V100.wav", "V120.wav", "V140.wav", "V160.wav"}},
        // 250 km/h less 10 is 16578 raw: 16579 for "V240.wav" is just out of reach.
        {true, "250", {"V160.wav", "V180.wav", "V200.wav", "V220.wav"}},
        {true, "251", {"V160.wav", "V180.wav", "V200.wav", "V220.wav", "V240.wav"}},
    };
    const Calls ladder = {"V80.wav", "V100.wav", "V120.wav", "V140.wav", "V160.wav",
                          "V180.wav", "V200.wav", "V220.wav", "V240.wav", "V260.wav"};
    for (const auto& c : cases) {
        SpeedHarness h;
        h.controls().rgSpeed.SetItemIndex(c.kmh ? 1 : 0);
        h.controls().Edit3.SetText(c.v1);
        h.Set("PitotHeat", 0);  // no takeoff command, whose V1 name would read like a ladder call
        h.Set("Throttle", kFullPower);
        for (std::int32_t raw = 0; raw <= Knots(200); raw += 64) {
            h.Set("IndicatedAirspeed", raw);
            h.Tick();
        }
        Calls heard;
        for (const auto& call : h.Crew())
            if (std::find(ladder.begin(), ladder.end(), call) != ladder.end()) heard.push_back(call);
        EXPECT_EQ(heard, c.expected) << (c.kmh ? "km/h V1 " : "kt V1 ") << c.v1;
    }
}

TEST(SpeedCalloutsTest, KnotsLandingRollCallsEachRangeAsTheSpeedFalls) {
    SpeedHarness h;
    h.Accelerate({150, 150, 130, 110, 90, 80, 75, 70});
    EXPECT_EQ(h.Crew(), (Calls{"V160.wav", "capt_reverse_on.wav", "V140.wav", "V120.wav", "V100.wav", "V80.wav"}));
    // Stopped and away again: the group is cleared below 20 kt and heard once more.
    h.recorder.Clear();
    h.Accelerate({20, 75});
    EXPECT_EQ(h.Crew(), (Calls{"V80.wav"}));
}

TEST(SpeedCalloutsTest, KmhLandingRollAtExactly11050CallsBothRanges) {
    SpeedHarness h;
    h.controls().rgSpeed.SetItemIndex(1);
    h.Set("IndicatedAirspeed", 11050);
    h.Tick();
    EXPECT_EQ(h.Crew(), (Calls{"V160.wav", "V180.wav", "capt_reverse_on.wav"}));
}

TEST(SpeedCalloutsTest, LandingRollIsSilentUntilTouchdownIsConfirmed) {
    SpeedHarness h;
    h.state().Airborne = true;  // the approach watcher is off, so it stays
    h.Accelerate({130, 120});
    EXPECT_TRUE(h.Crew().empty());
    h.state().Airborne = false;
    h.Accelerate({110});
    EXPECT_EQ(h.Crew(), (Calls{"V120.wav", "capt_reverse_on.wav"}));
}

// One sample of a landing roll: throttle, speed in knots, whether the approach watcher still
// counts the aircraft as airborne.
struct RollSample {
    std::int32_t throttle;
    double knots;
    bool airborne;
};

std::vector<RollSample> Twice(const std::vector<RollSample>& samples) {
    std::vector<RollSample> twice = samples;
    twice.insert(twice.end(), samples.begin(), samples.end());
    return twice;
}

TEST(SpeedCalloutsTest, ReverserDialogue) {
    struct Case {
        const char* name;
        std::int16_t reverseAvail;
        std::vector<RollSample> samples;
        Calls expected;
    };
    const std::vector<RollSample> landing = {
        {0, 130, true}, {0, 130, true}, {0, 130, true}, {-4096, 120, false}, {-4096, 75, false},
        {-4096, 54, false}, {-4, 40, false}, {0, 10, false},
    };
    const Case cases[] = {
        {"with reversers", -4096, landing,
         {"capt_reverse_on.wav", "reverse_on.wav", "V120.wav", "V80.wav", "capt_reverse_off.wav", "reverse_off.wav"}},
        // Without reversers only the landing roll asks, and nothing answers.
        {"without reversers", -10, landing, {"V120.wav", "capt_reverse_on.wav", "V80.wav"}},
        // Power above 250 over 80 kt restarts the count of idle samples.
        {"count restarted by power", -4096,
         {{0, 130, true}, {0, 130, true}, {300, 130, true}, {0, 130, true}, {0, 130, true}, {0, 130, true}},
         {"capt_reverse_on.wav"}},
        // Reverse selected before the captain asks: the crew reports it, and he still asks at the
        // third idle sample, the reverse range counting as idle.
        {"reverse before the call", -4096,
         {{-4096, 130, true}, {-4096, 130, true}, {-4096, 130, true}},
         {"reverse_on.wav", "capt_reverse_on.wav"}},
        // Reverse selected below 55 kt: reported on and asked off in the same sample.
        {"on and asked off in one sample", -4096, {{-4096, 50, false}, {0, 50, false}},
         {"reverse_on.wav", "capt_reverse_off.wav", "reverse_off.wav"}},
        // Asking for reverse off ends the landing's dialogue: the next landing has all of it again.
        {"next landing", -4096, Twice(landing),
         {"capt_reverse_on.wav", "reverse_on.wav", "V120.wav", "V80.wav", "capt_reverse_off.wav", "reverse_off.wav",
          "capt_reverse_on.wav", "reverse_on.wav", "V120.wav", "V80.wav", "capt_reverse_off.wav", "reverse_off.wav"}},
    };
    for (const auto& c : cases) {
        SpeedHarness h;
        h.Set("PitotHeat", 0);
        h.Set("ReverseAvail", c.reverseAvail);
        for (const RollSample& sample : c.samples) {
            h.state().Airborne = sample.airborne;
            h.Set("Throttle", sample.throttle);
            h.Set("IndicatedAirspeed", Knots(sample.knots));
            h.Tick();
        }
        EXPECT_EQ(h.Crew(), c.expected) << c.name;
    }
}

TEST(SpeedCalloutsTest, CaptainsReverseRequestAtTheThirdIdleSampleWaitsForItsEnd) {
    SpeedHarness h;
    h.Set("PitotHeat", 0);
    h.Set("ReverseAvail", -4096);
    h.state().Airborne = true;
    h.Accelerate({130, 130});
    EXPECT_TRUE(h.Crew().empty());
    h.Accelerate({130});
    ASSERT_EQ(h.Crew(), (Calls{"capt_reverse_on.wav"}));
    EXPECT_EQ(h.clock.NowMs(), h.recorder.events[0].ms + kShortSoundMs);
}

TEST(SpeedCalloutsTest, OptionOffSaysNothing) {
    SpeedHarness h;
    h.controls().cbSpeed.SetChecked(false);
    h.Set("Throttle", kFullPower);
    h.Accelerate({10, 50, 130, 150, 170});
    EXPECT_TRUE(h.Crew().empty());
    // Nothing was marked as said meanwhile: switched on at the same sample, everything comes.
    h.controls().cbSpeed.SetChecked(true);
    h.Tick();
    EXPECT_EQ(h.Crew(), (Calls{"capt_takeoff.wav", "V120.wav", "Takeoff.wav", "V_rastet.wav", "rubezh.wav",
                               "rotate.wav", "bezopasnaya.wav", "V80.wav", "V100.wav"}));
}

TEST(SpeedCalloutsTest, KmhReferencesAreConvertedAtEachUse) {
    SpeedHarness h;
    h.Rolling();
    // 231 km/h is 124.66 kt: V1 comes at 125 kt, not at 231.
    h.controls().rgSpeed.SetItemIndex(1);
    h.controls().Edit3.SetText("231");
    h.controls().Edit4.SetText("500");
    h.controls().Edit5.SetText("500");
    h.Accelerate({124.5});
    h.Accelerate({124.7});
    EXPECT_EQ(h.Crew(), (Calls{"V_rastet.wav", "V160.wav", "V180.wav", "V200.wav", "V220.wav", "rubezh.wav"}));
}

}  // namespace
}  // namespace crewcall
