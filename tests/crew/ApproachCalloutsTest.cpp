// Approach callouts: the airborne confirmation, touchdown, the landing-lights report, markers,
// radio heights in both units with the captain's lights requests, and deviation corrections.
#include "CrewFixture.h"

namespace crewcall {
namespace {

// The tests use these for a clear descent and climb; level flight is a case of its own with 0.
constexpr std::int32_t kDescending = -512;
constexpr std::int32_t kClimbing = 512;

TEST(ApproachCalloutsTest, AirborneChangesOnTheThirdContradictingSample) {
    struct Case {
        const char* name;
        bool optionOn;
        std::vector<std::int16_t> onGround;
        std::vector<bool> airborneAfter;
    };
    // In the second case the samples 0, 1, 0, 0 bring the count of air samples to 1, 1, 2 and 3,
    // so the state changes on the fourth sample. A count that the ground sample reset would stand
    // at 2 there.
    const Case cases[] = {
        {"three samples in the air", true, {0, 0, 0}, {false, false, true}},
        {"a ground sample in between neither counts nor resets", true, {0, 1, 0, 0}, {false, false, false, true}},
        {"option off", false, {0, 0, 0, 0}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        CrewHarness h;
        h.Only(h.controls().cbAA);
        h.controls().cbAA.SetChecked(c.optionOn);
        for (std::size_t i = 0; i < c.onGround.size(); ++i) {
            h.Set("OnGround", c.onGround[i]);
            h.Tick();
            EXPECT_EQ(h.state().Airborne, c.airborneAfter[i]) << c.name << ", sample " << i;
        }
    }
}

TEST(ApproachCalloutsTest, TouchdownIsCalledOnTheThirdGroundSampleAndWaitedFor) {
    FormHarness h(CrewSounds(kShortSoundMs));
    // Given a length of its own so that the clock check at the end can tell a finished wait from a
    // started sound.
    h.sounds.Add("landing.wav", 700);
    h.Set("OnGround", 0);
    h.StartConnected();
    h.form->controls.cbGA.SetChecked(false);
    // Three air samples are needed first: touchdown is a change from airborne to ground, so
    // without them there would be nothing to call.
    h.Ticks(3);
    ASSERT_TRUE(h.form->state.Airborne);

    h.Set("OnGround", 1);
    h.Ticks(2);
    EXPECT_TRUE(h.recorder.Of("crew").empty());
    EXPECT_TRUE(h.form->state.Airborne);
    h.Tick();
    ASSERT_EQ(h.recorder.Of("crew"), (Calls{"landing.wav"}));
    // The state turns in the same tick that calls the landing, not one sample earlier or later.
    EXPECT_FALSE(h.form->state.Airborne);
    // The call returned only once the file had played.
    EXPECT_EQ(h.clock.NowMs(), h.recorder.events.back().ms + 700);
}

TEST(ApproachCalloutsTest, ReportsTheLandingLightsBothWays) {
    CrewHarness h;
    h.Only(h.controls().cbAA);
    // The lights count as off at the start, so the first 1 is already a change. Samples one, three
    // and five are reported; the repeats between them are silent.
    for (const int lights : {1, 1, 0, 0, 1}) {
        h.Set("LandingLights", lights);
        h.Tick();
    }
    EXPECT_EQ(h.Crew(), (Calls{"lights_on.wav", "lights_off.wav", "lights_on.wav"}));
}

TEST(ApproachCalloutsTest, MarkersAreCalledOncePerPassageAndOnlyWhenNotClimbing) {
    struct Case {
        const char* field;
        const char* file;
    };
    for (const Case& c : {Case{"OuterMarker", "outer_mkr.wav"}, Case{"DecisionMarker", "decision.wav"}}) {
        CrewHarness h;
        h.Only(h.controls().cbAA);
        h.Set(c.field, 1);
        // 100 is the lowest vertical speed that still counts as climbing for a marker; 99 no
        // longer does.
        h.Set("VerticalSpeed", 100);
        h.Tick();
        EXPECT_TRUE(h.Crew().empty()) << c.field << " while climbing at 100";
        h.Set("VerticalSpeed", 99);
        // The marker has been on since the refused tick, which shows that the refusal did not use
        // up the passage. Three ticks then give one call.
        h.Ticks(3);
        EXPECT_EQ(h.Crew(), (Calls{c.file})) << c.field;
        // The signal has to drop before the same marker can be called again.
        h.Set(c.field, 0);
        h.Tick();
        h.Set(c.field, 1);
        h.Tick();
        EXPECT_EQ(h.Crew(), (Calls{c.file, c.file})) << c.field << " second passage";
        // The decision marker must leave this flag alone.
        EXPECT_EQ(h.state().OuterMarkerPassed, std::string(c.field) == "OuterMarker") << c.field;
    }
}

// One sample of a height sequence: the radio height in the unit called, the vertical speed and
// the landing lights.
struct HeightSample {
    double height;
    std::int32_t verticalSpeed;
    int lights;
};

struct HeightCase {
    const char* name;
    bool metres;
    std::uint32_t lastHeightCall;
    std::vector<HeightSample> samples;
    Calls expected;
};

// Puts the aircraft at a radio height: in feet exactly (the ground offset takes up the rest of
// the whole metres above the ground), in metres as whole metres.
void SetRadioHeight(CrewHarness& h, bool metres, double height) {
    std::int32_t aboveGround = static_cast<std::int32_t>(height);
    if (!metres) {
        // For 9 ft: 9 / 3.28 is 2.74, cut to 2, plus 1 gives 3 m, or 9.84 ft. The offset becomes
        // 0.84 ft, and 9.84 - 0.84 is 9 ft again. Adding 1 keeps the offset positive.
        aboveGround = static_cast<std::int32_t>(height / 3.28) + 1;
        h.state().GroundOffsetFt = aboveGround * 3.28 - height;
    }
    // The ground lies at 100 m in these tests, so the altitude is that plus the height above it.
    h.Set("Altitude", 100 + aboveGround);
}

TEST(ApproachCalloutsTest, RadioHeightsFollowTheBandTables) {
    // A height exactly on a bound belongs to neither neighbouring band, hence the silence at 9.0
    // and 13.0 ft. Climb and descent have different bands: 300 ft is called going down but not
    // going up, and 300 m gives H250 going up but nothing going down. A band is not repeated while
    // it was the last one called, and the captain's lights request at 450 ft is not repeated at
    // 449.
    const HeightCase cases[] = {
        {"9.0 ft lies on the bound of two bands", false, 0, {{9.0, kDescending, 0}}, {}},
        {"8 ft", false, 0, {{8, kDescending, 0}}, {"H3.wav"}},
        {"8 ft just after the same band", false, 3, {{8, kDescending, 0}}, {}},
        {"13.0 ft on the bound", false, 0, {{13.0, kDescending, 0}}, {}},
        {"level at 100 ft", false, 0, {{100, 0, 0}}, {}},
        {"7.0 ft climbing", false, 0, {{7.0, kClimbing, 0}}, {}},
        {"descent", false, 0,
         {{1000, kDescending, 0}, {1000, kDescending, 0}, {500, kDescending, 0}, {450, kDescending, 1},
          {400, kDescending, 1}, {300, kDescending, 1}, {50, kDescending, 1}, {30, kDescending, 1},
          {10, kDescending, 1}, {5, kDescending, 1}},
         {"H1000.wav", "H500.wav", "lights_on.wav", "H400.wav", "H300.wav", "H50.wav", "H30.wav", "H10.wav", "H3.wav"}},
        {"captain asks for the lights on, then the crew confirms", false, 0,
         {{450, kDescending, 0}, {449, kDescending, 0}, {440, kDescending, 1}},
         {"Capt_lights_on.wav", "lights_on.wav"}},
        {"captain asks for the lights off after takeoff, then the crew confirms", false, 0,
         {{500, kClimbing, 1}, {600, kClimbing, 1}, {650, kClimbing, 0}},
         {"lights_on.wav", "Capt_lights_off.wav", "lights_off.wav"}},
        {"climbing with the lights off", false, 0, {{500, kClimbing, 0}}, {}},
        {"climb", false, 0,
         {{10, kClimbing, 0}, {100, kClimbing, 0}, {200, kClimbing, 0}, {300, kClimbing, 0}, {400, kClimbing, 0}},
         {"H10.wav", "H100.wav", "H200.wav", "H400.wav"}},
        {"metres, climbing at 300 m", true, 0, {{300, kClimbing, 0}}, {"H250.wav"}},
        {"metres, descending at 300 m", true, 0, {{300, kDescending, 0}}, {}},
        {"metres descent", true, 0,
         {{500, kDescending, 0}, {125, kDescending, 0}, {100, kDescending, 0}, {7, kDescending, 0},
          {3, kDescending, 0}, {1, kDescending, 0}},
         {"H500.wav", "Capt_lights_on.wav", "H100.wav", "H7.wav", "H3.wav", "H1.wav"}},
        {"metres, lights off requested climbing at 125 m", true, 0,
         {{125, kClimbing, 1}, {125, kClimbing, 1}}, {"lights_on.wav", "Capt_lights_off.wav"}},
    };
    for (const auto& c : cases) {
        CrewHarness h;
        h.Only(h.controls().cbAA);
        h.controls().rgAltimeter.SetItemIndex(c.metres ? 1 : 0);
        // Starting at 3 stands for H3 having just been called, which is why the same 8 ft that
        // speaks with 0 stays silent.
        h.state().LastHeightCall = c.lastHeightCall;
        for (const HeightSample& sample : c.samples) {
            SetRadioHeight(h, c.metres, sample.height);
            h.Set("VerticalSpeed", sample.verticalSpeed);
            h.Set("LandingLights", sample.lights);
            h.Tick();
            if (!c.metres) {
                // Compared exactly because the cases on a bound mean something only if the height
                // hits it; a rounding error would slip it into a band. Heights in metres go
                // through a conversion and are checked with a tolerance in the next test.
                EXPECT_EQ(h.state().RadioHeight, sample.height) << c.name;
            }
        }
        EXPECT_EQ(h.Crew(), c.expected) << c.name;
    }
}

TEST(ApproachCalloutsTest, RadioHeightInMetresIsTheFeetValueConverted) {
    CrewHarness h;
    h.Only(h.controls().cbAA);
    h.controls().rgAltimeter.SetItemIndex(1);
    h.state().GroundOffsetFt = 3.28;  // one metre of ground offset
    // 301 m above the ground is 987.28 ft; less the 3.28 ft offset that leaves 984 ft, which is
    // 300 m.
    h.Set("Altitude", 100 + 301);
    h.Tick();
    EXPECT_NEAR(h.state().RadioHeight, 300.0, 1e-9);
}

struct DeviationCase {
    std::int8_t localizer;
    std::int8_t glideSlope;
    Calls expected;
    bool saidSomething;  // the check's result, seen in where the tick restarts its count
};

// Descends in the air 200 m above the ground (no height band there) until the tick's deviation
// timer makes its first check.
TEST(ApproachCalloutsTest, DeviationCorrections) {
    // Corrections begin at 25 either way, so 24 and -24 say nothing. At the far end 123 and 115
    // are still corrected, while 124, -128 and a glide slope of -116 are silent yet restart the
    // count as a spoken correction does. A positive localizer asks for left and a negative one for
    // right; a positive glide slope asks for higher and a negative one for lower.
    const DeviationCase cases[] = {
        {-128, 0, {}, true},
        {124, 0, {}, true},
        {0, -116, {}, true},
        {123, 115, {"idem.wav", "left.wav", "higher.wav"}, true},
        {24, -24, {}, false},
        {-25, 30, {"idem.wav", "right.wav", "higher.wav"}, true},
        {25, -25, {"idem.wav", "left.wav", "lower.wav"}, true},
        {0, 25, {"idem.wav", "higher.wav"}, true},
    };
    for (const auto& c : cases) {
        CrewHarness h;
        h.Only(h.controls().cbAA);
        h.Set("OnGround", 0);
        h.Set("VerticalSpeed", kDescending);
        h.Set("Altitude", 100 + 200);
        h.Set("Localizer", c.localizer);
        h.Set("GlideSlope", c.glideSlope);
        // The count has to pass 200, so these ticks stay silent and the next one makes the check.
        h.Ticks(200);
        EXPECT_TRUE(h.Crew().empty());
        h.Tick();
        const std::string name = std::to_string(c.localizer) + "/" + std::to_string(c.glideSlope);
        EXPECT_EQ(h.Crew(), c.expected) << name;
        // After a check that found nothing to correct the count resumes from 100 instead of 0, so
        // the next check comes sooner.
        EXPECT_EQ(h.form->tick().DeviationTicks(), c.saidSomething ? 0 : 100) << name;
    }
}

TEST(ApproachCalloutsTest, CorrectionIsOnePhrase) {
    CrewHarness h;
    h.Only(h.controls().cbAA);
    h.Set("OnGround", 0);
    h.Set("VerticalSpeed", kDescending);
    h.Set("Altitude", 100 + 200);
    h.Set("Localizer", -25);
    h.Set("GlideSlope", 30);
    h.Ticks(200);
    h.Tick();
    // Each word waits for the one before: three words of 50 ms follow each other.
    ASSERT_EQ(h.recorder.events.size(), 3u);
    const std::int64_t started = h.recorder.events[0].ms;
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(h.recorder.events[i].ms, started + 50 * static_cast<std::int64_t>(i));
    // The words start at 0, 50 and 100 ms; the tick also waits out the last one, so the clock
    // stands at 150.
    EXPECT_EQ(h.clock.NowMs(), started + 150);
}

TEST(ApproachCalloutsTest, OptionOffSilencesEverything) {
    CrewHarness h;
    h.Only(h.controls().cbGA);
    // The state below would give several calls with the option on: a low height in descent,
    // lights, a marker and a localizer well off centre.
    h.Set("OnGround", 0);
    h.Set("VerticalSpeed", kDescending);
    h.Set("Altitude", 100 + 3);
    h.Set("LandingLights", 1);
    h.Set("OuterMarker", 1);
    h.Set("Localizer", 60);
    // 201 ticks reach the point where the deviation check would first run.
    h.Ticks(201);
    EXPECT_TRUE(h.Crew().empty());
    EXPECT_FALSE(h.state().Airborne);
    // A spoken correction would also leave 0 here; together with the empty call list it shows that
    // the count never started.
    EXPECT_EQ(h.form->tick().DeviationTicks(), 0);
}

}  // namespace
}  // namespace crewcall
