// A recording missing from a composed announcement or a checklist is reported once and counted
// as heard: the rest is said and the flight goes on. An option that is not a number ends the step
// where it happens: the phase stays, the same rule runs again on the next step, and the box is
// shown once.
#include "CabinHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crewcall {
namespace {

using Files = std::vector<std::string>;

bool Mentions(const std::vector<std::string>& boxes, const std::string& text) {
    return boxes.size() == 1 && boxes[0].find(text) != std::string::npos;
}

TEST(MissingSound, WelcomeSkipsTheMissingFileAndTheFlightGoesOn) {
    CabinHarness h(Without(VoicePackSounds(kShortSoundMs), {"Aircraft\\.wav"}));
    h.Begin();
    h.Controls().cbAirline.SetItemIndex(-1);
    h.Controls().cbAircraft.SetItemIndex(-1);
    h.Set("LocalHour", 9);
    h.EnterPhase(2, 1);
    h.TickUntilPhase(3, 2);
    h.TickUntil([&] { return h.CabinCount("PA\\PA_CAP_Welcome_1.wav") == 1; }, 400);
    // The missing file counts as heard: the closing phrase follows and the phase moves on.
    EXPECT_EQ(h.Phase(), 4);
    EXPECT_EQ(h.Cabin().back(), "PA\\PA_CAP_Welcome_2.wav");
    EXPECT_TRUE(Mentions(h.Boxes(), "Aircraft\\.wav"));
    h.Ticks(4);
    EXPECT_EQ(h.CabinCount("PA\\PA_CAP_Welcome_M.wav"), 1);
    EXPECT_EQ(h.Boxes().size(), 1u);
}

TEST(MissingSound, CruiseAnnouncementSkipsTheMissingFigure) {
    CabinHarness h(Without(VoicePackSounds(kShortSoundMs), {"PA\\CH100.wav"}));
    h.Begin();
    h.Set("TrueAirspeed", 450 * 128);
    h.Set("OutsideTemp", -50 * 256);
    h.Set("Altitude", 10000);
    h.EnterPhase(19);
    h.Tick();  // service (silent without the attendant) and cruise level in one step: 600 ticks
    EXPECT_EQ(h.TickUntil([&] { return h.CabinCount("PA\\PA_CAP_Cruise_0.wav") == 1; }, 700), 600);
    EXPECT_EQ(h.Phase(), 20);
    EXPECT_EQ(h.Cabin().back(), "PA\\PA_CAP_Cruise_3.wav");
    EXPECT_EQ(h.CabinCount("PA\\PA_CAP_Cruise_1.wav"), 1);
    EXPECT_TRUE(Mentions(h.Boxes(), "PA\\CH100.wav"));
    h.Ticks(3);
    EXPECT_EQ(h.CabinCount("PA\\PA_CAP_Cruise_0.wav"), 1);
    EXPECT_EQ(h.Boxes().size(), 1u);
}

struct ChecklistGap {
    const char* name;
    std::string missing;
    Files heardFirst;
};

class MissingChecklistSound : public ::testing::TestWithParam<ChecklistGap> {};

// The missing line or word is skipped and reported once; the checklist is read to its end once,
// counts as read, and the pushback it comes before starts.
TEST_P(MissingChecklistSound, ChecklistIsReadOnceWithoutTheMissingFile) {
    const ChecklistGap& c = GetParam();
    CabinHarness h(Without(VoicePackSounds(kShortSoundMs), {c.missing}));
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.EnterPhase(11);
    h.Ticks(3);
    const Files crew = h.Crew();
    ASSERT_GE(crew.size(), c.heardFirst.size());
    EXPECT_EQ(Files(crew.begin(), crew.begin() + std::ptrdiff_t(c.heardFirst.size())), c.heardFirst);
    EXPECT_EQ(std::count(crew.begin(), crew.end(), c.heardFirst.front()), 1);
    EXPECT_EQ(std::count(crew.begin(), crew.end(), c.missing), 0);
    EXPECT_TRUE(h.module.LastPushbackCommand().has_value());
    EXPECT_TRUE(Mentions(h.Boxes(), c.missing));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, MissingChecklistSound,
    ::testing::Values(ChecklistGap{"Line", "Checklists\\cl_01_2.wav",
                                   {"Checklists\\cl_01_1.wav", "Numbers\\nm_0000.wav", "Numbers\\nm_tonn.wav"}},
                      ChecklistGap{"NumberWord", "Numbers\\nm_tonn.wav",
                                   {"Checklists\\cl_01_1.wav", "Numbers\\nm_0000.wav", "Checklists\\cl_01_2.wav"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotANumber, ReferenceSpeedEndsChecklistFiveWhereItIsReached) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Controls().Edit10.SetText("abc");
    h.Set("Altitude", 7000);
    h.EnterPhase(20);
    h.Ticks(3);
    EXPECT_EQ(h.Phase(), 20);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_2.wav"), 3);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_3.wav"), 0);
    EXPECT_EQ(h.Boxes(), Files{"'abc' is not a valid integer value"});

    h.Controls().Edit10.SetText("140");
    h.Tick();
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_4.wav"), 1);
    h.Ticks(3);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_1.wav"), 4);  // read, and not again
}

TEST(NotANumber, DecisionHeightEndsChecklistSeven) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Controls().Edit11.SetText("1.5");
    h.Set("Altitude", 1000);
    h.EnterPhase(23, 300);
    h.State().PhaseTicks = 150;
    h.Ticks(3);
    EXPECT_EQ(h.Phase(), 23);
    EXPECT_EQ(h.Crew(), (Files{"Checklists\\cl_07_1.wav", "Checklists\\cl_04_4.wav", "Checklists\\cl_07_2.wav",
                               "Checklists\\cl_07_1.wav", "Checklists\\cl_04_4.wav", "Checklists\\cl_07_2.wav",
                               "Checklists\\cl_07_1.wav", "Checklists\\cl_04_4.wav", "Checklists\\cl_07_2.wav"}));
    EXPECT_EQ(h.Boxes(), Files{"'1.5' is not a valid integer value"});
}

}  // namespace
}  // namespace crewcall
