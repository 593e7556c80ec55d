// The simulator's aircraft chooses its profile: the title the link reads when it comes up selects
// the profile of that name as the user would, and a title without a profile is offered one.
#include "link/Fsuipc_fs.h"
#include "support/FormHarness.h"
#include "ui/BuiltInProfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewcall {
namespace {

using Items = std::vector<std::string>;

// A window whose sound set lists the aircraft A and B; A's profile holds V1 100, B's V1 110.
class TitledWindow {
public:
    TitledWindow() : h({{"Aircraft\\A.wav", 100}, {"Aircraft\\B.wav", 100}}, 1, SoundSet::OnlyListed) {
        h.WriteSettings("[A]\r\nSpeeds1=100\r\n[B]\r\nSpeeds1=110\r\n");
    }
    // The simulator flies title when the link comes up.
    void Fly(const std::string& title) {
        h.module.WriteText(kAircraftTitleOffset, kAircraftTitleBytes, title);
        h.Start();
        for (int i = 0; i < 20 && !h.form->link()->KeysRegistered(); ++i) h.Tick();
    }
    // The link lost and up again, the simulator now flying title.
    void Reconnect(const std::string& title) {
        h.module.WriteText(kAircraftTitleOffset, kAircraftTitleBytes, title);
        h.host.SetRunning(false);
        for (int i = 0; i < 3; ++i) h.Tick();
        h.host.SetRunning(true);
        for (int i = 0; i < 5; ++i) h.Tick();
    }
    WindowControls& c() { return h.form->controls; }
    // The offers of a profile made so far.
    Items Offers() const {
        Items offers;
        for (const std::string& box : h.recorder.Of("box"))
            if (box.find("has no profile") != std::string::npos) offers.push_back(box);
        return offers;
    }

    FormHarness h;
};

class AircraftTitle : public ::testing::Test, public TitledWindow {};

TEST(AircraftTitleTable, ATitleSelectsItsProfile) {
    struct Case {
        const char* title;
        const char* selected;
        const char* v1;
    };
    const Case cases[] = {
        {"", "A", "100"},       // the simulator names no aircraft: the user's choice stands
        {"A", "A", "100"},      // already chosen
        {"B", "B", "110"},
        {"b", "B", "110"},      // letter case aside, as the settings file's sections
        {"c172p", "c172p", "50"},  // a built-in profile joins the list
        {"UFO", "ufo", "125"},
    };
    for (const Case& c : cases) {
        TitledWindow t;
        t.Fly(c.title);
        EXPECT_EQ(t.c().cbAircraft.SelectedItem(), c.selected) << c.title;
        EXPECT_EQ(t.c().Edit3.Text(), c.v1) << c.title;
        EXPECT_EQ(t.Offers(), Items{}) << c.title;
    }
}

// As the user's choice does, the switch keeps what the aircraft left was shown with.
TEST_F(AircraftTitle, TheProfileLeftIsSaved) {
    h.Start();
    c().Edit3.UserSetText("105");
    Reconnect("B");
    EXPECT_EQ(c().cbAircraft.SelectedItem(), "B");
    ASSERT_TRUE(h.form->FormClose());
    EXPECT_NE(h.ReadSettings().find("[A]\r\nSpeeds1=105\r\n"), std::string::npos) << h.ReadSettings();
}

TEST_F(AircraftTitle, ABuiltInProfileCarriesItsAircraftsValues) {
    Fly("c172p");
    EXPECT_EQ(c().RadioGroup1.ItemIndex(), 0);
    EXPECT_EQ(c().eMaxFlaps.Text(), "30") << "flaps 10, 20 and 30 over the lever's travel";
    EXPECT_EQ(c().Edit4.Text(), "55") << "rotation";
    EXPECT_EQ(c().Edit11.Text(), "200");
    EXPECT_TRUE(c().cbGA.Checked());

    Reconnect("ufo");
    EXPECT_FALSE(c().cbGA.Checked()) << "no gear";
    EXPECT_FALSE(c().cbFA.Checked()) << "no flaps";
    EXPECT_FALSE(c().cbSpeed.Checked());
}

TEST_F(AircraftTitle, ANewTitleIsOfferedAProfileFromTheClosestBuiltInOne) {
    h.recorder.answerYes = true;
    Fly("c182s");
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_NE(Offers()[0].find("\"c182s\""), std::string::npos);
    EXPECT_NE(Offers()[0].find("\"c172p\""), std::string::npos);
    EXPECT_EQ(c().cbAircraft.Items(), (Items{"A", "B", "c182s"}));
    EXPECT_EQ(c().cbAircraft.SelectedItem(), "c182s");
    EXPECT_EQ(c().Edit4.Text(), "55");
    c().Edit4.UserSetText("57");
    ASSERT_TRUE(h.form->FormClose());
    EXPECT_NE(h.ReadSettings().find("[c182s]\r\nGearA=1\r\n"), std::string::npos) << h.ReadSettings();

    // The next start lists the profile, and the title selects it without asking again.
    FormHarness again({{"Aircraft\\A.wav", 100}, {"Aircraft\\B.wav", 100}}, 1, SoundSet::OnlyListed);
    again.WriteSettings(h.ReadSettings());
    again.module.WriteText(kAircraftTitleOffset, kAircraftTitleBytes, "c182s");
    again.StartConnected();
    EXPECT_EQ(again.form->controls.cbAircraft.SelectedItem(), "c182s");
    EXPECT_EQ(again.form->controls.Edit4.Text(), "57");
}

TEST_F(AircraftTitle, ADeclinedOfferChangesNothingAndIsNotRepeated) {
    Fly("pa28-161");
    EXPECT_EQ(Offers().size(), 1u);
    EXPECT_EQ(c().cbAircraft.Items(), (Items{"A", "B"}));
    EXPECT_EQ(c().cbAircraft.SelectedItem(), "A");
    h.recorder.Clear();
    Reconnect("pa28-161");
    EXPECT_TRUE(h.form->link()->KeysRegistered());
    EXPECT_EQ(Offers(), Items{});
}

TEST(BuiltInProfiles, ClosestToATitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"c182s", "c172p"},           {"737-300", "Boeing 737-800"}, {"A320-214-CFM", "Airbus A320"},
        {"Tu-154B", "Tu-154M"},       {"UFO", "ufo"},                {"", "Boeing 737-800"},
    };
    for (const auto& [title, closest] : cases) EXPECT_EQ(ClosestBuiltInProfile(title).name, closest) << title;
}

}  // namespace
}  // namespace crewcall
