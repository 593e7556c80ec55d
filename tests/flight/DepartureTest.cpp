// The cabin programme from the gate to the takeoff: phases 0 to 18.
#include "CabinHarness.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

using Files = std::vector<std::string>;

// Well above 32700, the reading that the parking brake must exceed to count as set.
constexpr int kBrakeSet = 32767;

// Shift+C starts the flight and clears what the last one left behind. One tick goes to phase 1 and
// the next to phase 2, where boarding gets a length between 900 and 1800 ticks.
TEST(Gate, ShiftCStartsTheFlight) {
    CabinHarness h;
    h.Begin();
    h.Set("Altitude", 500);
    // Ground altitude is in 1/256 m. The aircraft's 500 m less these 480 leave 20 m, stored below
    // in feet as 20 * 3.28 = 65.6.
    h.Set("GroundAltitude", 480 * 256);
    h.State().DelayTicks = 77;
    h.State().LastHeightCall = 300;
    h.Ticks(3);
    EXPECT_EQ(h.Phase(), 0);
    EXPECT_EQ(h.State().DelayTicks, 0);  // cleared at the gate

    h.Press(0);
    h.Tick();
    h.Tick();
    EXPECT_EQ(h.Phases(), (Files{"1", "2"}));
    EXPECT_EQ(h.Cabin(), Files{"CapWarn.wav"});
    EXPECT_TRUE(h.State().MusicOn);
    EXPECT_GE(h.State().PhaseWait, 900);
    EXPECT_LE(h.State().PhaseWait, 1800);
    EXPECT_DOUBLE_EQ(h.State().GroundOffsetFt, 20 * 3.28);
    EXPECT_EQ(h.State().LastHeightCall, 0u);
}

// With no passengers to wait for, boarding takes a fixed 50 ticks instead of a drawn length. The
// start warning is still heard, as it does not depend on the passenger option.
TEST(Boarding, WithoutPassengersLastsFiftyTicksAndStaysSilent) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbPA.SetChecked(false);
    h.Press(0);
    h.TickUntilPhase(2, 5);
    EXPECT_EQ(h.State().PhaseWait, 50);
    EXPECT_EQ(h.TickUntilPhase(3, 100), 50);
    // Boarding complete 200 ticks after entry, then 100 more; no music to stop, no welcome.
    EXPECT_EQ(h.TickUntilPhase(4, 400), 300);
    EXPECT_EQ(h.State().DelayTicks, 0);
    EXPECT_EQ(h.Cabin(), Files{"CapWarn.wav"});
}

// The boarding call comes on the one step at which the wait has 300 ticks to go.
TEST(Boarding, CallComesThreeHundredTicksBeforeTheEnd) {
    for (const bool attendant : {true, false}) {
        SCOPED_TRACE(attendant ? "attendant" : "no attendant");
        CabinHarness h;
        h.Begin();
        h.Controls().cbAttendant.SetChecked(attendant);
        h.Press(0);
        h.TickUntilPhase(2, 5);
        // The length of boarding varies, so the moment of the call is checked relative to the wait
        // actually set.
        const int wait = h.State().PhaseWait;
        // -1 stands for not heard yet, and keeps the condition below from overwriting the first
        // hit.
        int callTicks = -1;
        h.TickUntil(
            [&] {
                // Run after each tick, so PhaseTicks still belongs to the step in which the call
                // started. The limit of 2000 leaves room for the longest wait of 1800.
                if (callTicks < 0 && h.CabinCount("PA\\PA_Boarding.wav") == 1) callTicks = h.State().PhaseTicks;
                return h.Phase() == 3;
            },
            2000);
        EXPECT_EQ(h.CabinCount("PA\\PA_Boarding.wav"), attendant ? 1 : 0);
        if (attendant) {
            EXPECT_EQ(callTicks, wait - 300);
        }
    }
}

TEST(Boarding, CallIsSkippedWhenTheCabinIsBusyOnItsTick) {
    // A start warning of 3000 ms outlasts the moment at which the call falls due.
    CabinHarness h(WithLength(VoicePackSounds(kShortSoundMs), "CapWarn.wav", 3000));
    h.Begin();
    h.Controls().cbAttendant.SetChecked(true);
    h.Press(0);
    h.TickUntilPhase(2, 5);
    // The call is due with 300 ticks to go, which is 305 - 300 = 5 ticks into the phase. It is not
    // made up for once the channel is free, so the count stays at 0 to the end of boarding.
    h.State().PhaseWait = 305;  // the call falls due while "CapWarn.wav" still plays
    h.TickUntilPhase(3, 400);
    EXPECT_EQ(h.CabinCount("PA\\PA_Boarding.wav"), 0);
}

// Contents for the two lists and the files expected from them. The first item is selected; an
// empty list leaves nothing selected.
struct WelcomeCase {
    const char* name;
    std::vector<std::string> airlines;
    std::vector<std::string> aircraft;
    std::string airlineFile;
    std::string aircraftFile;
};

class Welcome : public ::testing::TestWithParam<WelcomeCase> {};

// Boarding complete 200 ticks after entry, the music stopped 100 ticks later, the welcome on the
// next step.
TEST_P(Welcome, CaptainWelcomesAboardWithTheSelectedAirlineAndAircraft) {
    const WelcomeCase& c = GetParam();
    CabinHarness h;
    h.Begin();
    // The lists as the sound folder filled them are replaced by the case's.
    h.Controls().cbAirline.ClearItems();
    h.Controls().cbAircraft.ClearItems();
    for (const auto& item : c.airlines) h.Controls().cbAirline.AddItem(item);
    for (const auto& item : c.aircraft) h.Controls().cbAircraft.AddItem(item);
    // The index is set after the items are added, since it has to refer to an existing entry; -1
    // clears the selection.
    h.Controls().cbAirline.SetItemIndex(c.airlines.empty() ? -1 : 0);
    h.Controls().cbAircraft.SetItemIndex(c.aircraft.empty() ? -1 : 0);
    h.Set("LocalHour", 14);
    h.State().MusicOn = true;
    // One tick of boarding lets the programme enter phase 3 itself, with that phase's own wait.
    // The step with 300 ticks to go is already past, so no boarding call gets into the list.
    h.EnterPhase(2, 1);
    h.TickUntilPhase(3, 2);
    EXPECT_EQ(h.TickUntil([&] { return h.CabinCount("PA\\PA_BoardingDone.wav") == 1; }, 300), 200);
    EXPECT_EQ(h.TickUntil([&] { return !h.State().MusicOn; }, 300), 100);
    // Stopping the music takes a step of its own, and the phase changes on the one after it.
    EXPECT_EQ(h.Phase(), 3);
    h.Tick();
    EXPECT_EQ(h.Phase(), 4);
    EXPECT_EQ(h.Cabin(), (Files{"PA\\PA_BoardingDone.wav", "PA\\PA_CAP_Welcome_A.wav", c.airlineFile,
                                "PA\\PA_CAP_Welcome_1.wav", c.aircraftFile, "PA\\PA_CAP_Welcome_2.wav"}));
}

// The text of the selected item becomes the file name inside its folder. Without a selection that
// part of the name is empty, and the welcome still runs through all its parts.
INSTANTIATE_TEST_SUITE_P(
    Selection, Welcome,
    ::testing::Values(WelcomeCase{"Selected", {"Aurora Air"}, {"Tu-154M"}, "Airline\\Aurora Air.wav", "Aircraft\\Tu-154M.wav"},
                      // The combo boxes still show their design texts; nothing is selected.
                      WelcomeCase{"NothingSelected", {}, {}, "Airline\\.wav", "Aircraft\\.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HourCase {
    int localHour;
    const char* welcome;
};

class TimeOfDay : public ::testing::TestWithParam<HourCase> {};

// The flight attendant's taxi welcome picks its recording by the simulator's local hour.
TEST_P(TimeOfDay, LetterFollowsTheLocalHour) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbAttendant.SetChecked(true);
    h.Set("LocalHour", GetParam().localHour);
    // Just above the 65536 at which taxiing begins. The music is off after Begin(), so the welcome
    // comes on the first tick.
    h.Set("GroundSpeed", 70000);
    h.EnterPhase(15);
    h.Tick();
    EXPECT_EQ(h.Cabin(), (Files{"PA\\PA_Welcome_0.wav", GetParam().welcome}));
    EXPECT_EQ(h.Phase(), 16);
}

// The cases sit on the edges of each span: M from 3 to 11, A from 12 to 17, and E from 18 through
// midnight to 2. An hour below zero falls to E as well.
INSTANTIATE_TEST_SUITE_P(Hours, TimeOfDay,
                         ::testing::Values(HourCase{2, "PA\\PA_Welcome_E.wav"}, HourCase{3, "PA\\PA_Welcome_M.wav"},
                                           HourCase{11, "PA\\PA_Welcome_M.wav"}, HourCase{12, "PA\\PA_Welcome_A.wav"},
                                           HourCase{17, "PA\\PA_Welcome_A.wav"}, HourCase{18, "PA\\PA_Welcome_E.wav"},
                                           HourCase{-5, "PA\\PA_Welcome_E.wav"}));

// Either signal is enough by itself. While waiting, phase 4 turns the music on of its own accord,
// as the test never sets it.
TEST(Doors, WaitForTheBeaconOrShiftC) {
    for (const bool byBeacon : {true, false}) {
        SCOPED_TRACE(byBeacon ? "beacon" : "Shift+C");
        CabinHarness h;
        h.Begin();
        h.EnterPhase(4);
        h.Ticks(5);
        EXPECT_EQ(h.Phase(), 4);
        EXPECT_TRUE(h.State().MusicOn);
        if (byBeacon)
            h.Set("BeaconLights", 1);
        else
            h.Press(0);
        h.Tick();
        EXPECT_EQ(h.Phase(), 5);
        EXPECT_EQ(h.State().PhaseWait, 60);
        EXPECT_EQ(h.Cabin(), Files{"PA\\PA_CAP_DoorsToAutomatic.wav"});
    }
}

// The beacon still moves the programme on; without passengers the step is silent and starts no
// music.
TEST(Doors, WithoutPassengersNoAnnouncementAndNoMusic) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbPA.SetChecked(false);
    h.Set("BeaconLights", 1);
    h.EnterPhase(4);
    h.Tick();
    EXPECT_EQ(h.Phase(), 5);
    EXPECT_FALSE(h.State().MusicOn);
    EXPECT_TRUE(h.Cabin().empty());
}

// The ground-crew dialogue, heard with or without passengers.
TEST(Pushback, DialogueFollowsTheBrakeAndTheWaits) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbPA.SetChecked(false);
    h.Set("ParkingBrake", 32700);  // not yet set: it must be above 32700
    h.EnterPhase(5, 60);
    // Ten ticks more than the wait, to show that the wait alone does not end the phase. Once the
    // brake reads above 32700 the next tick does.
    h.Ticks(70);
    EXPECT_EQ(h.Phase(), 5);
    h.Set("ParkingBrake", 32701);
    h.Tick();
    EXPECT_EQ(h.Phase(), 6);
    // The ground crew's part runs on waits of 20, 10 and 20 ticks, with no action from the crew
    // between them.
    EXPECT_EQ(h.TickUntilPhase(7, 100), 20);
    EXPECT_EQ(h.TickUntilPhase(8, 100), 10);
    EXPECT_EQ(h.TickUntilPhase(9, 100), 20);
    // Phase 9 waits for the brake to be released and has no time limit that these 30 ticks would
    // reach.
    h.Ticks(30);
    EXPECT_EQ(h.Phase(), 9);  // the brake is still set
    h.Set("ParkingBrake", 0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 10);
    EXPECT_EQ(h.TickUntilPhase(11, 100), 20);
    EXPECT_EQ(h.Cabin(), (Files{"PB_CallGround_0.wav", "PB_GroundAnswer.wav", "PB_Ready_0.wav", "PB_ReleaseBrake.wav",
                                "PB_BrakeReleased_0.wav", "PB_PushingBackPlusEngine.wav"}));
}

// Without the pushback procedure the flight goes straight to the taxi; checklist 1 is read on the
// way only with the parking brake set.
TEST(Pushback, WithoutTheProcedureGoesStraightToTaxi) {
    // The wait of 1000 ticks must not hold the flight back: one tick goes from 5 to 15, skipping
    // the phases between. The parking brake decides about the checklist alone, not about the
    // change.
    for (const int brake : {kBrakeSet, 0}) {
        SCOPED_TRACE(brake);
        CabinHarness h;
        h.Begin();
        h.Controls().cbPB.SetChecked(false);
        h.Controls().cbCL.SetChecked(true);
        h.Set("ParkingBrake", brake);
        h.EnterPhase(5, 1000);
        h.Tick();
        EXPECT_EQ(h.Phases(), Files{"15"});
        EXPECT_EQ(h.CrewCount("Checklists\\cl_01_1.wav"), brake == kBrakeSet ? 1 : 0);
        EXPECT_TRUE(h.Cabin().empty());
    }
}

// Phase 11 takes its steps one per tick: first the checklist, then the command to push, and then
// it waits for movement. The final count shows the checklist was not read again in the later
// ticks.
TEST(Pushback, ChecklistOneComesBeforeThePushbackStarts) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.EnterPhase(11);
    h.Tick();
    EXPECT_EQ(h.CrewCount("Checklists\\cl_01_2.wav"), 1);
    EXPECT_FALSE(h.module.LastPushbackCommand().has_value());
    h.Tick();
    EXPECT_TRUE(h.module.LastPushbackCommand().has_value());
    EXPECT_EQ(h.Phase(), 11);
    h.Set("GroundSpeed", -13001);  // moving backwards counts by its magnitude
    h.Tick();
    EXPECT_EQ(h.Phase(), 12);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_01_1.wav"), 1);
}

// The signal is remembered while the aircraft still moves. At -9999 the phase ends without a
// second press, so small speeds already count as standing still. Phase 13 then waits for the
// parking brake and 14 for 20 ticks before the goodbye.
TEST(Pushback, EndsWhenStoppedAndSignalledThenTheGroundCrewLeaves) {
    CabinHarness h;
    h.Begin();
    h.Set("GroundSpeed", -20000);
    h.EnterPhase(12);
    h.Tick();  // the first steer starts the pushback
    h.Press(5);
    h.Tick();
    EXPECT_EQ(h.Phase(), 12);  // signalled but still moving
    h.Set("GroundSpeed", -9999);
    h.Tick();
    EXPECT_EQ(h.Phase(), 13);
    h.Ticks(5);
    EXPECT_EQ(h.Phase(), 13);
    h.Set("ParkingBrake", kBrakeSet);
    h.Tick();
    EXPECT_EQ(h.Phase(), 14);
    EXPECT_EQ(h.TickUntilPhase(15, 100), 20);
    EXPECT_EQ(h.Cabin(), (Files{"PB_SetParkingBrake.wav", "PB_ParkingBrakeSet_0.wav", "PB_ByeBye.wav"}));
}

TEST(Taxi, StartsRollingForwardThenMusicStopsThenWelcome) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbAttendant.SetChecked(true);
    h.Set("LocalHour", 9);
    h.State().MusicOn = true;
    h.EnterPhase(15);
    h.Set("GroundSpeed", -100000);  // rolling backwards is not taxiing
    h.Ticks(3);
    // 65536 is the limit itself and does not count yet; one more does. Unlike the pushback, the
    // taxi looks at the sign, so -100000 did nothing above.
    h.Set("GroundSpeed", 65536);
    h.Ticks(3);
    EXPECT_EQ(h.Phase(), 15);
    EXPECT_TRUE(h.State().MusicOn);
    h.Set("GroundSpeed", 65537);
    h.Tick();
    EXPECT_FALSE(h.State().MusicOn);
    EXPECT_EQ(h.Phase(), 15);
    // Stopping the music used up the previous tick, so that the welcome does not start over it.
    h.Tick();
    EXPECT_EQ(h.Phase(), 16);
    EXPECT_EQ(h.State().PhaseWait, 300);
    EXPECT_EQ(h.Cabin(), (Files{"PA\\PA_Welcome_0.wav", "PA\\PA_Welcome_M.wav"}));
}

TEST(Taxi, ChecklistTwoOnceTheBrakeIsOff) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("ParkingBrake", kBrakeSet);
    h.Set("GroundSpeed", 70000);
    h.EnterPhase(15);
    // The missing checklist does not hold the flight: the phase moves on without it.
    h.Tick();  // brake set: no checklist; the music is off, so on to the briefing
    EXPECT_EQ(h.Phase(), 16);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_02_1.wav"), 0);

    // Phase 15 is entered a second time in the same flight, now with the brake off. The checklist
    // takes the first tick and the change to 16 the next one.
    h.EnterPhase(15);
    h.Set("ParkingBrake", 0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 15);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_02_3.wav"), 1);
    h.Tick();
    EXPECT_EQ(h.Phase(), 16);
}

// The briefing is heard in the step that ends the 300 ticks, and phase 17 starts with a wait of
// 200.
TEST(SafetyBriefing, ComesAfterThreeHundredTicks) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbAttendant.SetChecked(true);
    h.EnterPhase(16, 300);
    EXPECT_EQ(h.TickUntilPhase(17, 400), 300);
    EXPECT_EQ(h.State().PhaseWait, 200);
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_SafetyMessage.wav"});
}

// With the checklists off, the first Shift+C still reads checklist 3 and the second takes off.
TEST(ReadyForTakeoff, FirstShiftCReadsChecklistThreeSecondTakesOff) {
    // The same key means two things in phase 17, told apart by whether checklist 3 has been read.
    // Both presses come long before the 200 ticks are over, so the key does not wait for them.
    // Taking off stops the music and brings the captain's announcement, without reading the list
    // again.
    CabinHarness h;
    h.Begin();
    h.EnterPhase(17, 200);
    h.Tick();
    EXPECT_TRUE(h.State().MusicOn);
    h.Press(0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 17);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_03_1.wav"), 1);
    h.Press(0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 18);
    EXPECT_FALSE(h.State().MusicOn);
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_CAP_PrepforTO.wav"});
    EXPECT_EQ(h.CrewCount("Checklists\\cl_03_1.wav"), 1);
}

// The way through phase 17 without the key. Pitot heat brings checklist 3 on tick 200, not on 199,
// but does not end the phase; setting the flaps does.
TEST(ReadyForTakeoff, PitotHeatAfterTheWaitReadsChecklistThreeThenFlapsTakeOff) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("PitotHeat", 1);
    h.EnterPhase(17, 200);
    h.Ticks(199);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_03_1.wav"), 0);
    h.Tick();
    EXPECT_EQ(h.CrewCount("Checklists\\cl_03_1.wav"), 1);
    h.Ticks(3);
    EXPECT_EQ(h.Phase(), 17);
    h.State().FlapsSetting = 5;
    h.Tick();
    EXPECT_EQ(h.Phase(), 18);
}

// With heat and flaps both set on entry, the phase ends on the first tick, 199 before checklist 3
// would fall due. The captain's announcement is still made.
TEST(ReadyForTakeoff, FlapsAndPitotHeatBeforeTheWaitSkipChecklistThree) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("PitotHeat", 1);
    h.State().FlapsSetting = 15;
    h.EnterPhase(17, 200);
    h.Tick();
    EXPECT_EQ(h.Phase(), 18);
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_CAP_PrepforTO.wav"});
    EXPECT_TRUE(h.Crew().empty());
}

// With the checklists off neither the 200-tick wait, the ground contact nor the set brake holds
// phase 18, so it passes in a single tick.
TEST(Takeoff, WithoutChecklistsPassesInOneStepOnTheGround) {
    CabinHarness h;
    h.Begin();
    h.Set("OnGround", 1);
    h.Set("ParkingBrake", kBrakeSet);
    h.EnterPhase(18, 200);
    h.Tick();
    EXPECT_EQ(h.Phase(), 19);
    EXPECT_TRUE(h.Crew().empty());
}

// With the checklists on, phase 18 lasts until the aircraft is airborne. Checklist 4 comes at 200
// ticks, here with the brake set; releasing it afterwards changes nothing, and leaving the ground
// ends the phase on the next tick. The count at the end shows one reading over all 211 ticks.
TEST(Takeoff, WithChecklistsReadsChecklistFourThenWaitsToLeaveTheGround) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("OnGround", 1);
    h.Set("ParkingBrake", kBrakeSet);
    h.EnterPhase(18, 200);
    EXPECT_EQ(h.TickUntil([&] { return h.CrewCount("Checklists\\cl_04_6.wav") == 1; }, 300), 200);
    h.Set("ParkingBrake", 0);
    h.Ticks(10);
    EXPECT_EQ(h.Phase(), 18);
    h.Set("OnGround", 0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 19);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_04_1.wav"), 1);
}

}  // namespace
}  // namespace crewcall
