// The 100 ms tick: thresholds, the link coming up, the counters, the deviation timer and the
// departure-delay announcement, in virtual time.
#include "flight/CruiseThresholds.h"
#include "support/FormHarness.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

struct ThresholdCase {
    std::int32_t altitude;
    bool feet;
    std::int32_t cruise;
    std::int32_t service;
};

TEST(CruiseThresholdsTest, FollowTheCruiseAltitudeOption) {
    // The expected pairs fit feet turned to metres at 3.28 to the metre, less 100 for cruise and
    // 200 for service, with the fraction dropped last. 500 ft is 152.4 m, giving 52.4 and -47.6,
    // so 52 and -47; taking 100 off the finished cruise figure would give -48. Service stops at
    // 4000: 4200 m just reaches it and 4300 m is held there. The wrapped row is not held, so that
    // limit is decided before the subtraction wraps.
    const ThresholdCase cases[] = {
        {33000, true, 9960, 4000}, {10000, true, 2948, 2848}, {500, true, 52, -47},
        {3000, false, 2900, 2800}, {4200, false, 4100, 4000}, {4300, false, 4200, 4000},
        {-2147483647 - 1, false, 2147483548, 2147483448},  // wraps, as 32-bit arithmetic does
    };
    for (const auto& c : cases) {
        const CruiseThresholds t = ComputeCruiseThresholds(c.altitude, c.feet);
        EXPECT_EQ(t.Cruise, c.cruise) << c.altitude << (c.feet ? " ft" : " m");
        EXPECT_EQ(t.Service, c.service) << c.altitude << (c.feet ? " ft" : " m");
    }
}

constexpr const char* kDepDelay = "PA\\PA_CAP_DepDelay.wav";

class MainTickTest : public ::testing::Test {
protected:
    // Each number is the playing time in milliseconds. Virtual time moves on by it when a play is
    // waited for, so the 1500 here returns in the clock check of the first test.
    MainTickTest() : harness({{"Connected.wav", 1500}, {kDepDelay, 3000}, {"PA\\PA_Boarding.wav", 1000}}) {}

    // A reference to the form's own state, so a test can put the flight in any phase or set a
    // counter just before a tick.
    FlightState& state() { return harness.form->state; }
    WindowControls& controls() { return harness.form->controls; }

    // Puts the aircraft in the air, descending, at the given height above the ground.
    void Descending(std::int32_t heightMetres) {
        harness.Set("OnGround", 0);
        harness.Set("VerticalSpeed", -512);
        // The ground is given in 1/256 m and the aircraft in whole metres: with a height of 300
        // the tick sees 400 - 100 = 300 m.
        harness.Set("GroundAltitude", 100 * 256);
        harness.Set("Altitude", 100 + heightMetres);
    }

    FormHarness harness;
};

TEST_F(MainTickTest, ConnectsThenPlaysConnectedToItsEndThenClaimsKeys) {
    harness.Start();
    harness.Tick();
    ASSERT_TRUE(harness.form->link()->Connected());
    EXPECT_EQ(harness.recorder.Of("cabin"), std::vector<std::string>{"Connected.wav"});
    // Opening takes two 100 ms version polls (2002 refused, then 2004); the play waits 1500 ms.
    EXPECT_EQ(harness.clock.NowMs(), 200 + 1500);
    // Connecting and claiming the keys each use up a whole tick, so the counters stay at 0 through
    // both and the third tick is the first to count.
    EXPECT_FALSE(harness.form->link()->KeysRegistered());
    EXPECT_EQ(state().PhaseTicks, 0);

    harness.Tick();
    EXPECT_TRUE(harness.form->link()->KeysRegistered());
    EXPECT_EQ(state().PhaseTicks, 0);
    harness.Tick();
    EXPECT_EQ(state().PhaseTicks, 1);
    EXPECT_EQ(harness.recorder.Of("link"), (std::vector<std::string>{"connected", "keys"}));
}

TEST_F(MainTickTest, WithoutASimulatorEveryTickOnlyTriesToConnect) {
    harness.host.SetRunning(false);
    harness.Start();
    harness.Ticks(5);
    EXPECT_FALSE(harness.form->link()->Connected());
    EXPECT_EQ(state().PhaseTicks, 0);
    // A failed attempt ends the tick before the counters and shows no box, however often it is
    // repeated.
    EXPECT_TRUE(harness.recorder.events.empty());
}

TEST_F(MainTickTest, DisabledTimerRunsNoTick) {
    harness.Start();
    controls().Button2.UserClick();
    EXPECT_FALSE(controls().Timer1.Enabled);
    EXPECT_TRUE(controls().Button1.Enabled());
    EXPECT_FALSE(controls().Button2.Enabled());
    // One tick would be enough to connect, so a link that is still down proves that none ran.
    harness.Ticks(3);
    EXPECT_FALSE(harness.form->link()->Connected());
}

TEST_F(MainTickTest, EnableTimerGreysItselfAndEnablesDisable) {
    EXPECT_TRUE(controls().Button1.Enabled());
    EXPECT_FALSE(controls().Button2.Enabled());
    harness.Start();
    EXPECT_TRUE(controls().Timer1.Enabled);
    EXPECT_FALSE(controls().Button1.Enabled());
    EXPECT_TRUE(controls().Button2.Enabled());
}

TEST_F(MainTickTest, FailedSampleShowsOneBoxAndStillCountsTicks) {
    harness.StartConnected();
    // The departure delay is counted in this phase, which lets the test see both counters run on
    // without a sample.
    state().Phase = 17;
    // A module that answers, but refuses the batch: the link stays (one that stops answering is
    // dropped; see the reconnection tests).
    harness.module.SetMode(ModuleMode::AnswerZero);
    harness.Ticks(3);
    EXPECT_EQ(harness.recorder.Of("box"), std::vector<std::string>{"Errors during reading of FS Variables"});
    EXPECT_EQ(state().PhaseTicks, 3);
    EXPECT_EQ(state().DelayTicks, 3);
    EXPECT_TRUE(harness.form->link()->Connected());

    // Once samples succeed again the box is re-armed for the next failure.
    harness.module.SetMode(ModuleMode::Normal);
    harness.Tick();
    harness.module.SetMode(ModuleMode::AnswerZero);
    harness.Tick();
    // The recorder keeps the earlier box: one for the three failures in a row, one for the failure
    // after the good sample.
    EXPECT_EQ(harness.recorder.Of("box").size(), 2u);
}

TEST_F(MainTickTest, CruiseAltitudeThatIsNoNumberEndsEveryTickAndIsReportedOnce) {
    harness.StartConnected();
    // These are letters O, not zeros. The option is converted on each tick ahead of the counters,
    // so a failure there leaves PhaseTicks alone.
    controls().Edit1.SetText("33OOO");
    const std::int32_t ticksBefore = state().PhaseTicks;
    harness.Ticks(4);
    EXPECT_EQ(harness.recorder.Of("box"), std::vector<std::string>{"'33OOO' is not a valid integer value"});
    EXPECT_EQ(state().PhaseTicks, ticksBefore);
    controls().Edit1.SetText("33000");
    harness.Tick();
    EXPECT_EQ(state().PhaseTicks, ticksBefore + 1);
}

struct DelayCase {
    std::int32_t delayTicksBefore;  // the tick adds one before the check
    bool announced;
};

TEST(MainTickTableTest, DepartureDelayIsAnnouncedAfter12000Ticks) {
    // The limit must be passed, not just reached: 11999 becomes 12000 and stays silent, 12000
    // becomes 12001 and speaks. At 100 ms a tick that is about 20 minutes.
    for (const DelayCase c : {DelayCase{11999, false}, DelayCase{12000, true}}) {
        FormHarness h({{kDepDelay, 3000}});
        h.StartConnected();
        h.form->state.Phase = 17;
        h.form->state.DelayTicks = c.delayTicksBefore;
        h.Tick();
        const auto cabin = h.recorder.Of("cabin");
        EXPECT_EQ(!cabin.empty() && cabin[0] == kDepDelay, c.announced) << "DelayTicks " << c.delayTicksBefore + 1;
        // Announcing starts the count again from 0; otherwise only the tick's own step is added.
        EXPECT_EQ(h.form->state.DelayTicks, c.announced ? 0 : c.delayTicksBefore + 1);
    }
}

TEST_F(MainTickTest, DepartureDelayWhileTheCabinSpeaksIsSkippedButStillRestartsTheCount) {
    harness.StartConnected();
    state().Phase = 17;
    // The recording lasts 1000 ms, so the cabin channel is still busy when the next 100 ms tick
    // finds the delay due.
    harness.form->channels.PlayCabin("PA\\PA_Boarding.wav", false);
    state().DelayTicks = 12000;
    harness.Tick();
    EXPECT_EQ(harness.recorder.Of("cabin"), std::vector<std::string>{"PA\\PA_Boarding.wav"});
    // The skipped announcement is not made up for when the channel falls free: the full count has
    // to run again first.
    EXPECT_EQ(state().DelayTicks, 0);
}

TEST_F(MainTickTest, DepartureDelayWaitsForPassengerFlight) {
    harness.StartConnected();
    state().Phase = 17;
    controls().cbPA.SetChecked(false);
    state().DelayTicks = 12500;
    harness.Tick();
    // Unlike a busy cabin, a cleared cbPA leaves the count running past the limit, so the
    // announcement comes on the first tick after the box is checked.
    EXPECT_EQ(state().DelayTicks, 12501);
    controls().cbPA.SetChecked(true);
    harness.Tick();
    EXPECT_EQ(harness.recorder.Of("cabin"), std::vector<std::string>{kDepDelay});
}

TEST_F(MainTickTest, DelayIsNotCountedOutsideTheDeparturePhases) {
    harness.StartConnected();
    for (const std::int32_t phase : {18, 27}) {
        state().Phase = phase;
        // Starting from 5 tells a count left alone from one that was raised to 6 or cleared to 0.
        state().DelayTicks = 5;
        harness.module.SetMode(ModuleMode::Silent);  // keeps the sequencer out of it
        harness.Tick();
        harness.module.SetMode(ModuleMode::Normal);
        EXPECT_EQ(state().DelayTicks, 5) << "phase " << phase;
    }
}

struct DeviationCase {
    const char* name;
    std::int32_t height;
    std::int32_t verticalSpeed;
    std::int16_t onGround;
    bool counted;
};

TEST(MainTickTableTest, DeviationTimerCountsOnlyDescendingLowInTheAir) {
    // The first row meets every condition and each other row breaks just one. The height limit is
    // exclusive: 700 - 100 = 600 m no longer counts, 599 m does.
    const DeviationCase cases[] = {
        {"descending at 599 m", 599, -512, 0, true},
        {"exactly 600 m", 600, -512, 0, false},
        {"level flight", 300, 0, 0, false},
        {"on the ground", 300, -512, 1, false},
    };
    for (const auto& c : cases) {
        FormHarness h;
        h.StartConnected();
        h.form->state.Phase = 27;
        h.form->controls.cbAA.SetChecked(false);  // keeps the approach callouts quiet
        h.Set("OnGround", c.onGround);
        h.Set("VerticalSpeed", c.verticalSpeed);
        h.Set("GroundAltitude", 100 * 256);
        h.Set("Altitude", 100 + c.height);
        h.Ticks(3);
        EXPECT_EQ(h.form->tick().DeviationTicks(), c.counted ? 3 : 0) << c.name;
    }
}

TEST_F(MainTickTest, DeviationCheckComesOnThe201stCountedTick) {
    harness.StartConnected();
    state().Phase = 27;
    controls().cbAA.SetChecked(false);  // the check then finds nothing to say and returns true
    Descending(300);
    harness.Ticks(200);
    EXPECT_EQ(harness.form->tick().DeviationTicks(), 200);
    // This tick takes the count from 200 to 201, about 20 seconds of descent, and the check runs.
    // Reading 0 instead of 201 shows that it did and that the timer started afresh.
    harness.Tick();
    EXPECT_EQ(harness.form->tick().DeviationTicks(), 0);
}

}  // namespace
}  // namespace crewcall
