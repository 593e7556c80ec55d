// The first officer carrying out spoken commands, through the in-process simulator: each family
// once, read back first, then done through the link or on the crew channel.
#include "link/ControlOffsets.h"
#include "support/FormHarness.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

using Calls = std::vector<std::string>;

class SpokenCommandsTest : public testing::Test {
protected:
    SpokenCommandsTest() {
        // Gear down and locked, as at the gate, so the crew's own gear callouts keep quiet.
        h.Set("GearPosition", kGearControlDown);
        h.Set("GearLever", kGearControlDown);
        h.StartConnected();
        h.module.TakeControlWrites();
    }
    // The pilot says something; the next tick's exchange carries what it set.
    void Say(std::optional<std::string> words) {
        h.form->Heard(words);
        h.Tick();
    }
    std::int64_t Control(std::uint32_t offset, std::uint32_t bytes) const { return h.module.ReadValue(offset, bytes, false); }

    FormHarness h;
};

TEST_F(SpokenCommandsTest, GearIsReadBackThenWrittenToTheSimulator) {
    Say("gear up");
    EXPECT_EQ(h.recorder.Of("heard"), Calls{"gear up"});
    EXPECT_EQ(h.recorder.Of("crew"), Calls{"Voice\\rb_gear_up.wav"});
    EXPECT_EQ(Control(kGearControlOffset, 4), kGearControlUp);
    Say("gear down");
    EXPECT_EQ(Control(kGearControlOffset, 4), kGearControlDown);
}

TEST_F(SpokenCommandsTest, FlapsGoToTheProfilesDetentOrTheCrewIsUnable) {
    h.form->controls.RadioGroup1.SetItemIndex(ItemIndex::kDetentFlaps);
    h.form->controls.CheckBox5.SetChecked(true);  // flaps 5: the first detent
    h.form->controls.CheckBox7.SetChecked(true);  // flaps 15: the second
    h.Set("FlapsIncrement", 2047);
    h.Tick();
    h.module.TakeControlWrites();
    h.recorder.Clear();

    Say("flaps fifteen");
    EXPECT_EQ(Control(kFlapsControlOffset, 4), 2 * 2047);
    Say("flaps ten");  // no such detent: nothing moves
    EXPECT_EQ(h.recorder.Of("heard"), (Calls{"flaps 15", "flaps 10"}));
    // The crew's own callout follows the lever moving: the read-backs come first.
    EXPECT_EQ(h.recorder.Of("crew"), (Calls{"Voice\\rb_flaps_15.wav", "Voice\\rb_unable.wav", "flaps_trans_down.wav"}));
    const auto writes = h.module.TakeControlWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].value, 2 * 2047);
    Say("flaps up");
    EXPECT_EQ(Control(kFlapsControlOffset, 4), 0);
}

// A profile whose flaps go by angle (FlightGear's Cessna: 30 degrees over the full travel): a
// setting is its share of the travel, and one past the largest angle is unable.
TEST_F(SpokenCommandsTest, FlapsByAngleAreTheirShareOfTheTravel) {
    h.form->controls.RadioGroup1.SetItemIndex(ItemIndex::kFs2002Flaps);
    h.form->controls.eMaxFlaps.SetText("30");
    const std::pair<const char*, std::int64_t> settings[] = {{"flaps twenty", 10922}, {"flaps ten", 5461}, {"flaps thirty", 16383}};
    for (const auto& [words, lever] : settings) {
        Say(words);
        EXPECT_EQ(Control(kFlapsControlOffset, 4), lever) << words;
    }
    h.module.TakeControlWrites();
    h.recorder.Clear();
    Say("flaps forty");
    EXPECT_TRUE(h.module.TakeControlWrites().empty());
    ASSERT_FALSE(h.recorder.Of("crew").empty());
    EXPECT_EQ(h.recorder.Of("crew").front(), "Voice\\rb_unable.wav");
}

TEST_F(SpokenCommandsTest, LandingLightsChangeTheirOwnSwitchOnly) {
    h.module.WriteValue(kLightsOffset, 2, 0x0003);  // navigation and beacon on
    Say("landing lights on");
    EXPECT_EQ(Control(kLightsOffset, 2), 0x0007);
    Say("landing lights off");
    EXPECT_EQ(Control(kLightsOffset, 2), 0x0003);
    EXPECT_EQ(h.recorder.Of("crew"), (Calls{"Voice\\rb_lights_on.wav", "Voice\\rb_lights_off.wav"}));
}

TEST_F(SpokenCommandsTest, AChecklistIsReadNowAfterItsReadBack) {
    Say("before takeoff checklist");
    EXPECT_EQ(h.recorder.Of("crew"), (Calls{"Voice\\rb_cl_03.wav", "Checklists\\cl_03_1.wav"}));
    EXPECT_TRUE(h.module.TakeControlWrites().empty());
}

TEST_F(SpokenCommandsTest, SayAgainRepeatsTheLastCalloutNotANumberOrAReadBack) {
    h.Set("LandingLights", 1);
    h.Tick();
    Say("landing lights off");  // a read-back in between
    h.Ticks(3);
    Say("say again");
    EXPECT_EQ(h.recorder.Of("crew"),
              (Calls{"lights_on.wav", "Voice\\rb_lights_off.wav", "Voice\\rb_say_again.wav", "lights_on.wav"}));
}

TEST(SpokenCommandsStandBy, CutsOffWhatTheCrewIsSaying) {
    FormHarness h({{"lights_on.wav", 5000}});
    h.StartConnected();
    h.Set("LandingLights", 1);
    h.Tick();
    ASSERT_TRUE(h.form->CrewSpeaking());
    h.form->Heard("stand by");
    EXPECT_EQ(h.form->channels.MediaPlayer1.FileName, "Voice\\rb_stand_by.wav");
    h.Ticks(2);  // the 100 ms read-back is over, long before the callout would have been
    EXPECT_FALSE(h.form->CrewSpeaking());
}

TEST_F(SpokenCommandsTest, NothingUnderstoodDoesNothing) {
    Say(std::nullopt);
    Say("gear up please");
    EXPECT_EQ(h.recorder.Of("heard"), (Calls{"nothing", "nothing"}));
    EXPECT_TRUE(h.recorder.Of("crew").empty());
    EXPECT_TRUE(h.module.TakeControlWrites().empty());
}

}  // namespace
}  // namespace crewcall
