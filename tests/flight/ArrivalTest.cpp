// The cabin programme from the climb back to the gate: phases 19 to 27.
#include "CabinHarness.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

using Files = std::vector<std::string>;

// Lever value at which phase 22 gives way to 23; one unit less still counts as travelling.
constexpr int kGearDown = 16383;

// Cruise altitude 33000 ft: the service at 4000 m, cruise level above 9960 m.
TEST(Cruise, ServiceAtFourThousandMetresAnnouncementThreeThousandTicksAfterCruiseLevel) {
    // Begin() leaves the flight attendant off, so the box is ticked here before the service can be
    // heard. Speed and temperature are set in the simulator's units, 1/128 knot and 1/256 degree,
    // because the announcement at the end quotes them.
    CabinHarness h;
    h.Begin();
    h.Controls().cbAttendant.SetChecked(true);
    h.Set("LocalHour", 14);
    h.Set("TrueAirspeed", 450 * 128);
    h.Set("OutsideTemp", -50 * 256);
    h.EnterPhase(19);
    h.Set("Altitude", 3999);
    h.Ticks(5);
    EXPECT_TRUE(h.Cabin().empty());
    h.Set("Altitude", 4000);
    h.Tick();
    // Hour 14 picks the recording with the letter A. Both sounds are started within the single
    // tick that finds 4000 m.
    EXPECT_EQ(h.Cabin(), (Files{"PA\\PA_Snack.wav", "PA\\PA_Welcome_A.wav"}));
    EXPECT_EQ(h.State().PhaseWait, 600);
    h.Set("Altitude", 9960);
    h.Ticks(5);
    // 9960 m itself is not yet cruise level, so the 600 ticks set by the service stay in force.
    EXPECT_EQ(h.State().PhaseWait, 600);
    h.Set("Altitude", 9961);
    h.Tick();
    EXPECT_EQ(h.State().PhaseWait, 3000);
    // The 3000 ticks count from the step that found cruise level. The 12 ticks already spent in
    // the phase do not shorten them, so a new wait also restarts the count.
    EXPECT_EQ(h.TickUntilPhase(20, 3100), 3000);
    // The figures are rounded recordings: 9961 m gives CH100, 450 knots is about 833 km/h and
    // gives CV85, and -50 degrees gives CT50. The two service files come first because the
    // recorder keeps everything since Begin().
    EXPECT_EQ(h.Cabin(), (Files{"PA\\PA_Snack.wav", "PA\\PA_Welcome_A.wav", "PA\\PA_CAP_Cruise_0.wav", "PA\\CH100.wav",
                                "PA\\PA_CAP_Cruise_1.wav", "PA\\CV85.wav", "PA\\PA_CAP_Cruise_2.wav", "PA\\CT50.wav",
                                "PA\\PA_CAP_Cruise_3.wav"}));
}

// Passing both thresholds in one step: the service's 600 ticks replace the 3000.
TEST(Cruise, BothThresholdsInOneStepWaitSixHundredTicks) {
    // 10000 m lies above both 4000 and 9960, so the first tick meets both conditions. With
    // passengers off the waits must still run as usual; just the sounds fall away.
    CabinHarness h;
    h.Begin();
    h.Controls().cbPA.SetChecked(false);
    h.Set("TrueAirspeed", 450 * 128);
    h.Set("Altitude", 10000);
    h.EnterPhase(19);
    h.Tick();
    EXPECT_EQ(h.State().PhaseWait, 600);
    EXPECT_EQ(h.TickUntilPhase(20, 700), 600);
    EXPECT_TRUE(h.Cabin().empty());  // no passengers, no announcements
}

// 7660 m is 2300 m under the 9960 m that the cruise test uses. Each limit is tried from both
// sides: 7661 stays silent and 7660 reads checklist 5, then 3901 holds the phase and 3900 ends it.
// The last count shows that the ticks in between did not read the list again.
TEST(TopOfDescent, ChecklistFiveBelowCruiseLessTwoThousandThreeHundredThenDescent) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("Altitude", 7661);
    h.EnterPhase(20);
    h.Ticks(3);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_1.wav"), 0);
    h.Set("Altitude", 7660);
    h.Tick();
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_1.wav"), 1);
    h.Set("Altitude", 3901);
    h.Ticks(3);
    EXPECT_EQ(h.Phase(), 20);
    h.Set("Altitude", 3900);
    h.Tick();
    EXPECT_EQ(h.Phase(), 21);
    EXPECT_EQ(h.State().PhaseWait, 100);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_1.wav"), 1);
}

// 3000 m is below both limits on the first tick. The checklist must still be read, once, although
// the phase ends in that same step.
TEST(TopOfDescent, DescendingPastBothAtOnceReadsChecklistFiveOnce) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("Altitude", 3000);
    h.EnterPhase(20);
    h.Tick();
    EXPECT_EQ(h.Phase(), 21);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_05_1.wav"), 1);
}

// Checklist 6 is read on the first tick while the announcement waits for the phase's 100 ticks, so
// crew and cabin do not start together. The gear lever then ends the phase as soon as it reads
// above 100, long before it is fully down. The closing count of cl_06_1 shows that neither the
// later ticks nor the phase change repeat the list.
TEST(Descent, ChecklistSixFirstThenTheAnnouncementThenTheGear) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Controls().cbAttendant.SetChecked(true);
    h.Set("Altitude", 2199);
    h.EnterPhase(21, 100);
    h.Tick();
    EXPECT_EQ(h.CrewCount("Checklists\\cl_06_4.wav"), 1);
    EXPECT_TRUE(h.Cabin().empty());
    h.TickUntil([&] { return !h.Cabin().empty(); }, 200);
    // The first tick above is part of this count, so the announcement falls 100 ticks after entry,
    // not 100 after the checklist.
    EXPECT_EQ(h.State().PhaseTicks, 100);
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_Descent.wav"});
    h.Set("GearLever", 100);
    h.Ticks(5);
    EXPECT_EQ(h.Phase(), 21);
    h.Set("GearLever", 101);
    h.Tick();
    EXPECT_EQ(h.Phase(), 22);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_06_1.wav"), 1);
}

// Phase 21 ends when the lever starts to move; this phase ends when it arrives. One unit short
// holds for as long as it lasts, and the full value starts the 300-tick wait of phase 23.
TEST(GearComingDown, WaitsForTheLeverFullyDown) {
    CabinHarness h;
    h.Begin();
    h.Set("GearLever", kGearDown - 1);
    h.EnterPhase(22);
    h.Ticks(5);
    EXPECT_EQ(h.Phase(), 22);
    h.Set("GearLever", kGearDown);
    h.Tick();
    EXPECT_EQ(h.Phase(), 23);
    EXPECT_EQ(h.State().PhaseWait, 300);
}

// One approach as the simulator and the flight state present it. The needles are signed
// deflections, outerMarker is the live signal, and markerPassed is the state's own memory of
// having crossed it. The altitude is in metres but groundOffsetFt is in feet.
struct ApproachCase {
    const char* name;
    int localizer;
    int glideSlope;
    int outerMarker;
    bool markerPassed;
    int altitude;  // ground at 0 m
    double groundOffsetFt;
    bool leaves;
};

// Carries the table of approach conditions below; the plain tests of the same phase sit in the
// suite of the same name further down only because gtest groups them by prefix.
class FinalApproach : public ::testing::TestWithParam<ApproachCase> {};

// After its 300 ticks the phase holds while off the needles, short of the outer marker and at or
// above 300 m over the height the flight started at.
TEST_P(FinalApproach, LeavesWhenEstablishedPastTheMarkerOrLow) {
    const ApproachCase& c = GetParam();
    CabinHarness h;
    h.Begin();
    // Phase 24 goes back to 22 when the lever is up, so the gear is set down to keep that rule out
    // of the result.
    h.Set("GearLever", kGearDown);
    h.Set("Localizer", c.localizer);
    h.Set("GlideSlope", c.glideSlope);
    h.Set("OuterMarker", c.outerMarker);
    h.Set("Altitude", c.altitude);
    h.State().OuterMarkerPassed = c.markerPassed;
    h.State().GroundOffsetFt = c.groundOffsetFt;
    h.EnterPhase(23, 300);
    // Even a case that meets its condition from the start must sit out 299 ticks first.
    h.Ticks(299);
    EXPECT_EQ(h.Phase(), 23);
    // A leaving case must go on exactly tick 300. A holding case gets 50 more ticks, so that a
    // late departure would be caught too.
    h.Ticks(c.leaves ? 1 : 50);
    EXPECT_EQ(h.Phase(), c.leaves ? 24 : 23);
}

// The cases stand on both sides of each limit. Deflections of 89 and -89 count as established,
// while -90 on one needle is enough to hold the phase. A marker that is passed but still sounding
// holds it as well: the aircraft must be clear of it. For the start height, 328 ft / 3.28 = 100 m,
// so 398 m is 298 m up and leaves, while 402 m is 302 m up and holds.
INSTANTIATE_TEST_SUITE_P(
    Conditions, FinalApproach,
    ::testing::Values(ApproachCase{"OffTheLocalizerHigh", 100, 0, 0, false, 1000, 0, false},
                      ApproachCase{"OffTheGlideSlopeHigh", 0, -90, 0, false, 1000, 0, false},
                      ApproachCase{"Established", 89, -89, 0, false, 1000, 0, true},
                      ApproachCase{"PastTheOuterMarker", 100, 0, 0, true, 1000, 0, true},
                      ApproachCase{"OverTheOuterMarker", 100, 0, 1, true, 1000, 0, false},
                      ApproachCase{"BelowThreeHundredMetres", 100, 0, 0, false, 299, 0, true},
                      ApproachCase{"AtThreeHundredMetres", 100, 0, 0, false, 300, 0, false},
                      // A flight that started 100 m above the ground (328 ft) measures from there.
                      ApproachCase{"LowOverTheStartHeight", 100, 0, 0, false, 398, 328, true},
                      ApproachCase{"HighOverTheStartHeight", 100, 0, 0, false, 402, 328, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinalApproach, StoresTheApproachHeightInTheAltimeterUnit) {
    // With no item selected the height is in metres, as the approach callouts keep it.
    for (const int unit : {0, 1, -1}) {
        // Names the unit in a failure message, since the three rounds share the same assertions.
        SCOPED_TRACE(unit);
        CabinHarness h;
        h.Begin();
        h.Controls().rgAltimeter.SetItemIndex(unit);
        // Stops the round if the radio group did not take the index, -1 above all; otherwise the
        // height would be checked against the wrong unit.
        ASSERT_EQ(h.Controls().rgAltimeter.ItemIndex(), unit);
        h.Set("Altitude", 1100);
        // Ground altitude comes in 1/256 m, so this is 100 m and the height above it is 1100 - 100
        // = 1000 m.
        h.Set("GroundAltitude", 100 * 256);
        h.Set("Localizer", 100);
        h.EnterPhase(23, 300);
        h.Tick();
        // Index 0 stores feet, 1000 * 3.28 = 3280; the other two store 1000. One tick is enough,
        // so the height is kept from the start of the wait and not just when the phase ends.
        EXPECT_DOUBLE_EQ(h.State().RadioHeight, unit == 0 ? 1000 * 3.28 : 1000);
    }
}

// The phase waits 300 ticks, so checklist 7 falls on tick 150 and the remaining 150 lead to phase
// 24. Checklist 8 is read in the step that makes that change.
TEST(FinalApproach, ChecklistSevenAtHalfTheWaitChecklistEightOnTheWayOut) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Set("GearLever", kGearDown);
    h.Set("Altitude", 1000);
    h.EnterPhase(23, 300);
    h.Ticks(149);
    EXPECT_TRUE(h.Crew().empty());
    h.Tick();
    EXPECT_EQ(h.CrewCount("Checklists\\cl_07_1.wav"), 1);
    EXPECT_EQ(h.TickUntilPhase(24, 200), 150);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_08_1.wav"), 1);
}

// A missed approach goes back to 22; the second approach does not read checklist 7 again, and
// the captain's landing announcement still follows it.
TEST(Landing, GearUpBeforeTouchdownGoesAround) {
    // Flies phases 23 and 24 twice with a go-around between them. What is remembered across the
    // loop matters here: checklist 7 is read once for the flight, checklist 8 on each way out of
    // phase 23.
    CabinHarness h;
    h.Begin();
    h.Controls().cbCL.SetChecked(true);
    h.Controls().cbAttendant.SetChecked(true);
    h.Set("GearLever", kGearDown);
    h.Set("Altitude", 1000);
    h.EnterPhase(23, 300);
    h.TickUntilPhase(24, 400);
    // Ten ticks stay well short of the 100 after which the landing announcement comes, so the
    // delay message is the first thing heard in the cabin.
    h.Ticks(10);
    h.Set("GearLever", 0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 22);
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_LndDelay.wav"});
    h.Set("GearLever", kGearDown);
    h.TickUntilPhase(23, 5);  // once "PA\\PA_LndDelay.wav" has ended
    h.TickUntilPhase(24, 400);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_07_1.wav"), 1);
    EXPECT_EQ(h.CrewCount("Checklists\\cl_08_1.wav"), 2);
    // The 100 ticks count from the second entry into phase 24; the ten spent there before the
    // go-around are not carried over.
    EXPECT_EQ(h.TickUntil([&] { return h.CabinCount("PA\\PA_CAP_PrepForLND.wav") == 1; }, 200), 100);
    h.Set("OnGround", 1);
    h.TickUntilPhase(25, 5);
    EXPECT_EQ(h.State().PhaseWait, 700);
    // EnterPhase() writes the state directly and leaves no phase event, so the list opens with 24
    // and not with 23.
    EXPECT_EQ(h.Phases(), (Files{"24", "22", "23", "24", "25"}));
}

// 150 ticks go past the 100 at which the go-around test hears the landing announcement. With the
// checklists off it must not come at all, even though passengers are on.
TEST(Landing, WithoutChecklistsNoLandingAnnouncement) {
    CabinHarness h;
    h.Begin();
    h.Set("GearLever", kGearDown);
    h.EnterPhase(24, 100);
    h.Ticks(150);
    EXPECT_EQ(h.Phase(), 24);
    EXPECT_TRUE(h.Cabin().empty());
}

// The gear rule is tried even in the step that has just touched down.
TEST(Landing, GearUpOnTouchdownStillGoesBackToTwentyTwo) {
    CabinHarness h;
    h.Begin();
    h.Controls().cbAttendant.SetChecked(true);
    h.Set("OnGround", 1);
    h.Set("GearLever", 0);
    h.EnterPhase(24, 100);
    h.Tick();
    // Both changes come from one tick: touchdown moves to 25, and the raised lever then still
    // moves to 22.
    EXPECT_EQ(h.Phases(), (Files{"25", "22"}));
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_LndDelay.wav"});
}

// The attendant box decides about the sounds alone. The 700 ticks, the music and the 150-tick wait
// for phase 26 are the same with it on or off. At -33 degrees the temperature is rounded to the
// nearest five, which gives STM35.
TEST(AfterLanding, ArrivalAnnouncementAfterSevenHundredTicks) {
    for (const bool attendant : {true, false}) {
        SCOPED_TRACE(attendant);
        CabinHarness h;
        h.Begin();
        h.Controls().cbAttendant.SetChecked(attendant);
        h.Set("OutsideTemp", -33 * 256);
        h.EnterPhase(25, 700);
        EXPECT_EQ(h.TickUntilPhase(26, 800), 700);
        EXPECT_TRUE(h.State().MusicOn);
        EXPECT_EQ(h.State().PhaseWait, 150);
        const Files arrival{"PA\\PA_AfterLand_0.wav", "PA\\STM35.wav", "PA\\PA_AfterLand_1.wav"};
        EXPECT_EQ(h.Cabin(), attendant ? arrival : Files{});
    }
}

TEST(TaxiIn, ShiftCAndTheDoorsWaitForTheGate) {
    CabinHarness h;
    h.Begin();
    h.Set("FlapsIncrement", 4095);
    h.State().MusicOn = true;
    h.EnterPhase(26, 150);
    h.Ticks(10);
    // Shift+C during the taxi must be dropped, not kept for later. A kept press would end the
    // flight on reaching the gate, and the second press below would then start a new one instead
    // of leaving phase 0.
    h.Press(0);
    // The 10 ticks already spent and these 140 make up the phase's 150, so the key did not shorten
    // the wait.
    EXPECT_EQ(h.TickUntilPhase(27, 200), 140);
    EXPECT_TRUE(h.Cabin().empty());
    h.Ticks(5);
    EXPECT_EQ(h.Cabin(), Files{"PA\\PA_CAP_DoorsToMan.wav"});
    h.Press(0);
    h.Tick();
    EXPECT_EQ(h.Phase(), 0);
    EXPECT_FALSE(h.State().MusicOn);
}

// Lever and switch positions at the gate, and whether the doors call is expected from them.
struct DoorsCase {
    int flapsLever;
    int pitotHeat;
    bool announced;
};

class AtTheGate : public ::testing::TestWithParam<DoorsCase> {};

// Doors to manual once the flap lever is short of its first detent and the pitot heat is off;
// Shift+C ends the flight either way.
TEST_P(AtTheGate, DoorsToManualThenShiftCEndsTheFlight) {
    const DoorsCase& c = GetParam();
    CabinHarness h;
    h.Begin();
    h.Set("FlapsIncrement", 4095);
    h.Set("FlapsLever", c.flapsLever);
    h.Set("PitotHeat", c.pitotHeat);
    h.EnterPhase(27);
    h.Ticks(5);
    // Five ticks give the call time to repeat; it must be heard once at most.
    EXPECT_EQ(h.CabinCount("PA\\PA_CAP_DoorsToMan.wav"), c.announced ? 1 : 0);
    h.Press(0);
    h.Tick();
    EXPECT_EQ(h.Phases(), Files{"0"});
}

// The lever is measured against the increment of 4095 set in the test. 4045 is 50 short of it and
// still counts as retracted, while 4046 is 49 short and does not. The last case has the lever
// right up, so the pitot heat alone holds the call back.
INSTANTIATE_TEST_SUITE_P(Levers, AtTheGate,
                         ::testing::Values(DoorsCase{0, 0, true}, DoorsCase{4045, 0, true}, DoorsCase{4046, 0, false},
                                           DoorsCase{0, 1, false}));

// Tries one number past the last phase and one below the first. The beacon and Shift+C, which move
// other phases on, must have no effect. DelayTicks must keep its 5, whereas phase 0 clears it, so
// an unknown phase is not treated as the gate.
TEST(Sequencer, PhaseOutsideTheProgrammeDoesNothing) {
    for (const int phase : {28, -1}) {
        SCOPED_TRACE(phase);
        CabinHarness h;
        h.Begin();
        h.Set("BeaconLights", 1);
        h.EnterPhase(phase);
        h.State().DelayTicks = 5;
        h.Press(0);
        h.Ticks(3);
        EXPECT_EQ(h.Phase(), phase);
        EXPECT_TRUE(h.Phases().empty());
        EXPECT_TRUE(h.Cabin().empty());
        EXPECT_EQ(h.State().DelayTicks, 5);
    }
}

}  // namespace
}  // namespace crewcall
