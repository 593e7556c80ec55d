// Gear callouts follow the gear's position through its one-way cycle.
#include "CrewFixture.h"

namespace crewcall {
namespace {

struct GearCase {
    const char* name;
    std::vector<std::int32_t> positions;  // one sample per tick
    Calls expected;
};

TEST(GearCalloutsTest, FollowTheCycle) {
    const GearCase cases[] = {
        {"retraction", {16383, 16299, 8000, 99, 0}, {"Gear_going_up.wav", "gear_up.wav"}},
        {"full cycle", {16299, 99, 101, 16301}, {"Gear_going_up.wav", "gear_up.wav", "Gear_going_down.wav", "gear_down.wav"}},
        {"exactly 16300 leaves down silently", {16300, 16300}, {}},
        {"exactly 100 neither reaches nor leaves up", {16299, 100, 99, 100}, {"Gear_going_up.wav", "gear_up.wav"}},
        {"exactly 16300 does not reach down", {16299, 99, 101, 16300}, {"Gear_going_up.wav", "gear_up.wav", "Gear_going_down.wav"}},
        {"retraction stopped and reversed", {8000, 16383, 8000, 50}, {"Gear_going_up.wav", "gear_up.wav"}},
        {"two steps in one sample each way", {50, 16383}, {"Gear_going_up.wav", "gear_up.wav", "Gear_going_down.wav", "gear_down.wav"}},
    };
    for (const auto& c : cases) {
        CrewHarness h;
        h.Only(h.controls().cbGA);
        for (const std::int32_t position : c.positions) {
            h.Set("GearPosition", position);
            h.Tick();
        }
        EXPECT_EQ(h.Crew(), c.expected) << c.name;
    }
}

TEST(GearCalloutsTest, TwoStepsInOneSampleStartBothFilesAtOnce) {
    CrewHarness h;
    h.Only(h.controls().cbGA);
    h.Set("GearPosition", 0);
    h.Tick();
    ASSERT_EQ(h.Crew(), (Calls{"Gear_going_up.wav", "gear_up.wav"}));
    EXPECT_EQ(h.recorder.events[0].ms, h.recorder.events[1].ms);
}

TEST(GearCalloutsTest, StateIsFrozenWhileTheOptionIsOff) {
    CrewHarness h;
    h.Only(h.controls().cbGA);
    h.controls().cbGA.SetChecked(false);
    for (const std::int32_t position : {8000, 0}) {
        h.Set("GearPosition", position);
        h.Tick();
    }
    EXPECT_TRUE(h.Crew().empty());

    // The frozen state is still "down": the raised gear is caught up in one call.
    h.controls().cbGA.SetChecked(true);
    h.Tick();
    EXPECT_EQ(h.Crew(), (Calls{"Gear_going_up.wav", "gear_up.wav"}));
    h.Tick();
    EXPECT_EQ(h.Crew().size(), 2u);
}

TEST(GearCalloutsTest, WaitsForTheCrewChannel) {
    CrewHarness h;
    h.Only(h.controls().cbGA);
    h.controls().cbAA.SetChecked(true);
    // The lights report, an earlier watcher, keeps the crew channel busy for the rest of the tick.
    h.Set("LandingLights", 1);
    h.Set("GearPosition", 8000);
    h.Tick();
    EXPECT_EQ(h.Crew(), (Calls{"lights_on.wav"}));
    h.Tick();
    EXPECT_EQ(h.Crew(), (Calls{"lights_on.wav", "Gear_going_up.wav"}));
}

}  // namespace
}  // namespace crewcall
