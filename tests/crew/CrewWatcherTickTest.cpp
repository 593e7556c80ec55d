// How the tick drives the crew: the four watchers in their order, each only into a free crew
// channel, and the deviation check waiting for the channel too.
#include "CrewFixture.h"

namespace crewcall {
namespace {

// All four watchers have something to say in the same sample: the landing lights come on, full
// power is set for takeoff, the gear starts up and the flaps lever moves. Each tick only the first
// watcher in order that still has something to say speaks, since its file keeps the rest out.
TEST(CrewWatcherTickTest, WatchersSpeakInTheirOrderOnePerTick) {
    CrewHarness h;
    h.Set("LandingLights", 1);
    h.Set("Throttle", 16384);
    h.Set("FlapsLever", 4096);
    h.Set("PitotHeat", 1);
    h.Set("GearPosition", 8000);
    const std::vector<Calls> afterEachTick = {
        {"lights_on.wav"},
        {"lights_on.wav", "capt_takeoff.wav", "V120.wav"},
        {"lights_on.wav", "capt_takeoff.wav", "V120.wav", "Gear_going_up.wav"},
        {"lights_on.wav", "capt_takeoff.wav", "V120.wav", "Gear_going_up.wav", "flaps_trans_down.wav"},
    };
    for (std::size_t i = 0; i < afterEachTick.size(); ++i) {
        h.Tick();
        EXPECT_EQ(h.Crew(), afterEachTick[i]) << "tick " << i;
    }
}

// The check falls due while a callout is still playing: the count goes on, and the check comes
// at the first counted tick that finds the crew channel free.
TEST(CrewWatcherTickTest, DeviationCheckWaitsForAFreeCrewChannel) {
    FormHarness h(CrewSounds(kShortSoundMs));
    h.sounds.Add("lights_on.wav", 250);
    h.StartConnected();
    for (TCheckBox* box : {&h.form->controls.cbGA, &h.form->controls.cbFA, &h.form->controls.cbSpeed})
        box->SetChecked(false);
    // In the air 200 m above the ground, descending, left of the localizer.
    h.Set("OnGround", 0);
    h.Set("VerticalSpeed", -512);
    h.Set("GroundAltitude", 100 * 256);
    h.Set("Altitude", 100 + 200);
    h.Set("Localizer", 60);
    h.Ticks(200);
    ASSERT_TRUE(h.recorder.Of("crew").empty());

    h.Set("LandingLights", 1);
    h.Tick();
    ASSERT_EQ(h.recorder.Of("crew"), (Calls{"lights_on.wav"}));
    const std::int64_t lightsStarted = h.recorder.events.back().ms;
    EXPECT_EQ(h.form->tick().DeviationTicks(), 201);
    h.Ticks(2);  // 100 and 200 ms into the 250 ms report
    EXPECT_EQ(h.recorder.Of("crew"), (Calls{"lights_on.wav"}));
    EXPECT_EQ(h.form->tick().DeviationTicks(), 203);

    h.Tick();
    EXPECT_EQ(h.recorder.Of("crew"), (Calls{"lights_on.wav", "idem.wav", "left.wav"}));
    EXPECT_EQ(h.clock.NowMs(), lightsStarted + 300 + 2 * kShortSoundMs);  // the phrase was waited for
    EXPECT_EQ(h.form->tick().DeviationTicks(), 0);
}

}  // namespace
}  // namespace crewcall
