// An option that does not hold a number when a watcher needs it: the watcher leaves the rest of
// its call, the error is shown once while the text stays, and the tick and the other watchers
// carry on.
#include "CrewFixture.h"

namespace crewcall {
namespace {

// In the air 200 m above the ground, descending at full power: the deviation timer counts every
// tick that runs to its end.
class InTheAir : public CrewHarness {
public:
    InTheAir() {
        Set("OnGround", 0);
        Set("VerticalSpeed", -512);
        Set("Altitude", 100 + 200);
        Set("Throttle", 16384);
        Set("IndicatedAirspeed", 150 * 128);
    }
};

struct EditStep {
    const char* text;
    int ticks;
};

TEST(OptionErrorsTest, BadSpeedEditIsReportedOnceWhileItsTextStays) {
    InTheAir h;
    const EditStep steps[] = {{"slow", 5}, {"slower", 2}, {"200", 2}, {"slow", 2}, {"140", 1}};
    h.Set("GearPosition", 50);
    int ticks = 0;
    for (const EditStep& step : steps) {
        h.controls().Edit5.SetText(step.text);
        h.Ticks(step.ticks);
        ticks += step.ticks;
    }
    EXPECT_EQ(h.recorder.Of("box"), (Calls{"'slow' is not a valid integer value", "'slower' is not a valid integer value",
                                           "'slow' is not a valid integer value"}));
    // The gear watcher after it kept talking, and V2 came once the text was a speed again.
    EXPECT_EQ(h.Crew(), (Calls{"Gear_going_up.wav", "gear_up.wav", "bezopasnaya.wav"}));
    // Every tick ran on past the watchers to the deviation timer.
    EXPECT_EQ(h.form->tick().DeviationTicks(), ticks);
}

TEST(OptionErrorsTest, BadMaxFlapsIsReportedOnceAndTheFlapsWaitForAGoodOne) {
    InTheAir h;
    h.controls().eMaxFlaps.SetText("wide");
    h.Set("FlapsLever", 4096);
    h.Set("FlapsPosition", 4096);
    h.Ticks(5);
    EXPECT_EQ(h.recorder.Of("box"), (Calls{"'wide' is not a valid floating point value"}));
    EXPECT_EQ(h.Crew(), (Calls{"flaps_trans_down.wav"}));
    EXPECT_EQ(h.form->tick().DeviationTicks(), 5);

    h.controls().eMaxFlaps.SetText("40");
    h.Ticks(4);
    EXPECT_EQ(h.Crew(), (Calls{"flaps_trans_down.wav", "flaps_10.wav"}));
    EXPECT_EQ(h.state().FlapsSetting, 10);
    EXPECT_EQ(h.recorder.Of("box").size(), 1u);
}

TEST(OptionErrorsTest, BadV1HoldsBackTheTakeoffCommandUntilFixed) {
    CrewHarness h;
    h.Only(h.controls().cbSpeed);
    h.controls().Edit3.SetText("");
    h.Set("FlapsLever", 250);
    h.Set("PitotHeat", 1);
    h.Set("Throttle", 16384);
    h.Ticks(3);
    EXPECT_TRUE(h.Crew().empty());
    EXPECT_EQ(h.recorder.Of("box"), (Calls{"'' is not a valid integer value"}));
    h.controls().Edit3.SetText("125");
    h.Tick();
    EXPECT_EQ(h.Crew(), (Calls{"capt_takeoff.wav", "V120.wav"}));
}

}  // namespace
}  // namespace crewcall
