/*
 * Tests how the window loads, converts and saves one aircraft's profile. Each test starts a window
 * over two aircraft, acts as the user through the controls, then checks the controls, the flap
 * detents or the settings file. Settings meant for the start have to be written before Start,
 * which loads the selected aircraft's section. From then on the controls hold the working values,
 * and a change of aircraft or FormClose writes them back. Which aircraft is selected first depends
 * on the folder listing, so tests give both sections the same values or ask for the name.
 */
#include "support/FormHarness.h"
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace crewcall {
namespace {

// A window whose aircraft list holds A and B (in the order the folder lists them).
class AircraftProfilesTest : public ::testing::Test {
protected:
    AircraftProfilesTest() : h({{"Aircraft\\A.wav", 100}, {"Aircraft\\B.wav", 100}}, 1, SoundSet::OnlyListed) {}

    void Start(const std::string& settings = "") {
        if (!settings.empty()) h.WriteSettings(settings);
        h.Start();
    }
    // The name has to be in the list: for an absent one std::find gives end(), and the index
    // passed on would be Items().size(), one past the last item.
    void Choose(const std::string& aircraft) {
        const auto& items = c().cbAircraft.Items();
        c().cbAircraft.UserSelect(static_cast<int>(std::find(items.begin(), items.end(), aircraft) - items.begin()));
    }
    WindowControls& c() { return h.form->controls; }
    std::vector<std::int32_t> Detents() const {
        return {std::begin(h.form->state.FlapDetents), std::end(h.form->state.FlapDetents)};
    }
    // One entry per degree from 0 to 40, 0 meaning no detent: {{5, 1}, {40, 2}} puts 1 at index 5
    // and 2 at index 40. Degrees above 40 would write outside the vector.
    static std::vector<std::int32_t> DetentsAt(std::initializer_list<std::pair<int, int>> entries) {
        std::vector<std::int32_t> detents(41, 0);
        for (const auto& [degrees, rank] : entries) detents[static_cast<std::size_t>(degrees)] = rank;
        return detents;
    }

    FormHarness h;
};

TEST_F(AircraftProfilesTest, FlapDetentsFollowTheCheckedBoxes) {
    Start();
    EXPECT_FALSE(c().CheckBox5.Enabled());
    c().RadioGroup1.UserSelect(1);
    EXPECT_TRUE(c().CheckBox5.Enabled());
    EXPECT_FALSE(c().eMaxFlaps.Enabled());
    EXPECT_FALSE(c().Label2.Enabled());

    c().CheckBox5.UserClick();   // Flaps 5
    c().CheckBox7.UserClick();   // Flaps 15
    c().CheckBox12.UserClick();  // Flaps 40
    EXPECT_EQ(Detents(), DetentsAt({{5, 1}, {15, 2}, {40, 3}}));
    // Ranks count the checked boxes by rising degrees, so clearing 15 moves 40 from rank 3 to rank
    // 2 and leaves no gap.
    c().CheckBox7.UserClick();
    EXPECT_EQ(Detents(), DetentsAt({{5, 1}, {40, 2}}));

    c().RadioGroup1.UserSelect(0);  // the boxes keep their states, greyed
    EXPECT_FALSE(c().CheckBox5.Enabled());
    EXPECT_TRUE(c().CheckBox5.Checked());
    EXPECT_TRUE(c().eMaxFlaps.Enabled());
    EXPECT_TRUE(c().Label2.Enabled());
}

TEST_F(AircraftProfilesTest, StoredOldStyleFlapsEnableTheBoxesAndNumberTheDetents) {
    // The F keys carry box numbers, not degrees: F6 is the box for 10 degrees.
    Start("[A]\r\nFlapsT=1\r\nF2=1\r\nF6=1\r\n[B]\r\nFlapsT=1\r\nF2=1\r\nF6=1\r\n");
    EXPECT_TRUE(c().CheckBox1.Enabled());
    EXPECT_FALSE(c().eMaxFlaps.Enabled());
    EXPECT_EQ(Detents(), DetentsAt({{2, 1}, {10, 2}}));
}

TEST_F(AircraftProfilesTest, UnitSwitchesConvertTheirEdits) {
    Start();
    // Results are cut, not rounded: 125 kt is 231.5 km/h and shows 231, which is 124.7 kt on the
    // way back and shows 124.
    c().rgSpeed.UserSelect(1);
    EXPECT_EQ((std::vector<std::string>{c().Edit3.Text(), c().Edit4.Text(), c().Edit5.Text(), c().Edit10.Text()}),
              (std::vector<std::string>{"231", "259", "305", "250"}));
    c().rgSpeed.UserSelect(0);
    EXPECT_EQ((std::vector<std::string>{c().Edit3.Text(), c().Edit4.Text(), c().Edit5.Text(), c().Edit10.Text()}),
              (std::vector<std::string>{"124", "139", "164", "134"}));
    // The factor between feet and metres is not exactly 0.3048, which would give 328 ft for 100 m
    // and 10058 m for 33000 ft.
    c().rgAltimeter.UserSelect(1);
    EXPECT_EQ(c().Edit11.Text(), "100");
    c().rgAltimeter.UserSelect(0);
    EXPECT_EQ(c().Edit11.Text(), "327");
    c().rgCruise.UserSelect(1);
    EXPECT_EQ(c().Edit1.Text(), "10060");
    c().rgCruise.UserSelect(0);
    EXPECT_EQ(c().Edit1.Text(), "32996");
}

TEST_F(AircraftProfilesTest, StoredKilometresPerHourKeepTheStoredSpeeds) {
    const std::string profile = "SpeedsE=1\r\nSpeeds1=240\r\nSpeedsR=260\r\nSpeeds2=300\r\nSpeedsREF=255\r\n";
    // The stored numbers are already in km/h. Converting them once more when the unit is selected
    // would show 444 for 240.
    Start("[A]\r\n" + profile + "[B]\r\n" + profile);
    EXPECT_EQ(c().rgSpeed.ItemIndex(), 1);
    EXPECT_EQ((std::vector<std::string>{c().Edit3.Text(), c().Edit4.Text(), c().Edit5.Text(), c().Edit10.Text()}),
              (std::vector<std::string>{"240", "260", "300", "255"}));
}

TEST_F(AircraftProfilesTest, AircraftNeverSavedGetsEveryDefault) {
    // Each value here differs from its default, so anything left over from the old profile shows
    // up after the switch.
    const std::string full = "GearA=0\r\nFlapsA=0\r\nFlapsT=1\r\nFlapsM=30\r\nF1=1\r\nF12=1\r\nAltimeter=0\r\n"
                             "AltimeterE=1\r\nSpeeds=0\r\nSpeedsE=1\r\nSpeeds1=200\r\nDH=60\r\n";
    Start("[A]\r\n" + full + "[B]\r\n" + full);
    EXPECT_EQ(c().Edit11.Text(), "60");
    // Without detents to begin with, the empty table expected after the switch would prove
    // nothing.
    ASSERT_EQ(Detents(), DetentsAt({{1, 1}, {40, 2}}));

    h.WriteSettings("[Common]\r\n");  // neither aircraft has a section any more
    Choose(c().cbAircraft.SelectedItem() == "A" ? "B" : "A");

    EXPECT_TRUE(c().cbGA.Checked());
    EXPECT_TRUE(c().cbFA.Checked());
    EXPECT_EQ(c().RadioGroup1.ItemIndex(), 0);
    EXPECT_EQ(c().eMaxFlaps.Text(), "40");
    EXPECT_FALSE(c().CheckBox1.Checked());
    EXPECT_FALSE(c().CheckBox12.Checked());
    EXPECT_FALSE(c().CheckBox12.Enabled());
    EXPECT_EQ(Detents(), DetentsAt({}));
    EXPECT_TRUE(c().cbAA.Checked());
    EXPECT_EQ(c().rgAltimeter.ItemIndex(), 0);
    EXPECT_EQ(c().rgSpeed.ItemIndex(), 0);
    // The default itself, not a converted leftover: 200 km/h cut to knots would be 107.
    EXPECT_EQ(c().Edit3.Text(), "125");
    EXPECT_EQ(c().Edit11.Text(), "330");
}

// The values on screen belong to the aircraft left: they are written to its section before the
// next aircraft's are read.
TEST_F(AircraftProfilesTest, SwitchingAircraftKeepsTheEditsOfThePreviousOne) {
    Start();
    Choose("A");
    c().Edit3.UserSetText("150");
    Choose("B");
    EXPECT_EQ(c().Edit3.Text(), "125");
    // Read before the close, so the switch itself must have saved it; -1 would mean the key is
    // missing.
    EXPECT_EQ(IniFile(h.settingsFile, h.files).ReadInteger("A", "Speeds1", -1), 150);
    c().Edit4.UserSetText("141");
    ASSERT_TRUE(h.form->FormClose());

    const IniFile saved(h.settingsFile, h.files);
    EXPECT_EQ(saved.ReadInteger("A", "Speeds1", -1), 150);
    EXPECT_EQ(saved.ReadInteger("B", "Speeds1", -1), 125);
    EXPECT_EQ(saved.ReadInteger("B", "SpeedsR", -1), 141);
}

TEST_F(AircraftProfilesTest, TypedAircraftNameUsesTheSectionWithTheEmptyName) {
    Start("[]\r\nDH=250\r\n");
    // The name matches no item. Both listed aircraft start from the default 330, so 250 can only
    // come from the empty section.
    c().cbAircraft.UserSetText("Unknown");
    EXPECT_EQ(c().Edit11.Text(), "250");
}

// As at the close: the keys before the bad edit are written, a box names it, and the selection
// stays with the aircraft whose values are on screen, nothing of them lost.
TEST_F(AircraftProfilesTest, SpeedThatIsNoNumberStopsTheSwitch) {
    Start("[A]\r\nSpeedsE=1\r\nSpeeds1=240\r\nDH=90\r\n[B]\r\nSpeedsE=1\r\nSpeeds1=240\r\nDH=95\r\n");
    const std::string first = c().cbAircraft.SelectedItem();
    // Also makes the partial save visible: SpeedsE and Speeds1 now differ from what the file
    // holds.
    c().rgSpeed.UserSelect(0);  // 240 km/h becomes 129 kt
    c().Edit4.UserSetText("fast");
    h.recorder.Clear();
    Choose(first == "A" ? "B" : "A");

    EXPECT_EQ(h.recorder.Of("box"), std::vector<std::string>{"'fast' is not a valid integer value"});
    EXPECT_EQ(c().cbAircraft.SelectedItem(), first);
    EXPECT_EQ(c().rgSpeed.ItemIndex(), 0);
    EXPECT_EQ(c().Edit3.Text(), "129");
    EXPECT_EQ(c().Edit4.Text(), "fast");
    EXPECT_EQ(c().Edit11.Text(), first == "A" ? "90" : "95");
    const IniFile saved(h.settingsFile, h.files);
    EXPECT_EQ(saved.ReadInteger(first, "SpeedsE", -1), 0);
    EXPECT_EQ(saved.ReadInteger(first, "Speeds1", -1), 129);
    EXPECT_EQ(saved.ReadInteger(first, "DH", -1), first == "A" ? 90 : 95);  // after the bad key: as it was
}

}  // namespace
}  // namespace crewcall
