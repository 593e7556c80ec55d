/*
 * Checks which recordings the captain's cruise and arrival announcements choose, and how long each
 * call keeps its caller. The tests write raw simulator values into the link's record, call the
 * announcement directly without the phase programme, and compare the files started on the cabin
 * channel. Time is the rig's own clock, so the length of a call can be checked exactly.
 */
#include "flight/CaptainAnnouncements.h"
#include "support/PartRig.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

using Files = std::vector<std::string>;

// True airspeed is held in 1/128 knot, so 450 knots is 57600.
constexpr std::int32_t Knots(int knots) { return knots * 128; }
// Temperature is held in 1/256 degree in 16 bits, so the argument must stay within -128 to 127 or
// the cast loses its value.
constexpr std::int16_t Celsius(int degrees) { return static_cast<std::int16_t>(degrees * 256); }

// Raw record values with the files they should lead to. An empty height stands for no announcement
// at all, whatever the other two strings hold.
struct CruiseCase {
    std::int32_t altitude;
    std::int32_t trueAirspeed;
    std::int16_t outsideTemp;
    // The three figures' recordings; all empty when nothing is announced.
    std::string height;
    std::string speed;
    std::string temperature;
};

// Lets gtest show a failing case in readable form; the numbers are printed raw, with their units.
std::ostream& operator<<(std::ostream& os, const CruiseCase& c) {
    return os << c.altitude << " m, " << c.trueAirspeed << " kt/128, " << c.outsideTemp << " C/256";
}

class CruiseAnnouncement : public ::testing::TestWithParam<CruiseCase> {};

// One figure out of range drops the whole announcement, not just its own phrase, so the
// expectation is either nothing or all seven files in order.
TEST_P(CruiseAnnouncement, QuotesTheRoundedAndClampedFigures) {
    const CruiseCase& c = GetParam();
    PartRig rig;
    rig.link.Record.Altitude = c.altitude;
    rig.link.Record.TrueAirspeed = c.trueAirspeed;
    rig.link.Record.OutsideTemp = c.outsideTemp;
    CaptainAnnouncements announcements(rig.context);
    announcements.AnnounceCruise();
    const Files expected = c.height.empty()
                               ? Files{}
                               : Files{"PA\\PA_CAP_Cruise_0.wav", c.height, "PA\\PA_CAP_Cruise_1.wav", c.speed,
                                       "PA\\PA_CAP_Cruise_2.wav", c.temperature, "PA\\PA_CAP_Cruise_3.wav"};
    EXPECT_EQ(rig.recorder.Of("cabin"), expected);
}

// Values that are in range on their own, so that each table below varies one figure and a missing
// announcement can be put down to it.
const std::int32_t kAlt = 10000;
const std::int32_t kTas = Knots(450);
const std::int16_t kTemp = Celsius(-50);

// Hundreds of metres are cut off first and then rounded to the nearest five: 10299 gives 102 and
// CH100, 10300 gives 103 and CH105. The cut shows at 4750, which gives 47 and CH45 although it
// lies halfway to 5000. Below 4500 nothing is said, and 15000 is held at CH140.
INSTANTIATE_TEST_SUITE_P(
    Altitude, CruiseAnnouncement,
    ::testing::Values(CruiseCase{4499, kTas, kTemp, "", "", ""},
                      CruiseCase{4500, kTas, kTemp, "PA\\CH45.wav", "PA\\CV85.wav", "PA\\CT50.wav"},
                      CruiseCase{4750, kTas, kTemp, "PA\\CH45.wav", "PA\\CV85.wav", "PA\\CT50.wav"},
                      CruiseCase{10299, kTas, kTemp, "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT50.wav"},
                      CruiseCase{10300, kTas, kTemp, "PA\\CH105.wav", "PA\\CV85.wav", "PA\\CT50.wav"},
                      CruiseCase{15000, kTas, kTemp, "PA\\CH140.wav", "PA\\CV85.wav", "PA\\CT50.wav"}));

// The recordings are in tens of km/h. 160 knots is about 296 km/h and too slow, while 20736 is 162
// knots, just over 300, and gives CV30. 480 knots is about 889 and gives CV90; 530 is about 982,
// would round to 100, and is held at CV95.
INSTANTIATE_TEST_SUITE_P(
    Speed, CruiseAnnouncement,
    ::testing::Values(CruiseCase{kAlt, Knots(160), kTemp, "", "", ""},
                      CruiseCase{kAlt, 20736, kTemp, "PA\\CH100.wav", "PA\\CV30.wav", "PA\\CT50.wav"},
                      CruiseCase{kAlt, Knots(170), kTemp, "PA\\CH100.wav", "PA\\CV30.wav", "PA\\CT50.wav"},
                      CruiseCase{kAlt, Knots(480), kTemp, "PA\\CH100.wav", "PA\\CV90.wav", "PA\\CT50.wav"},
                      CruiseCase{kAlt, Knots(530), kTemp, "PA\\CH100.wav", "PA\\CV95.wav", "PA\\CT50.wav"}));

// 4070 is just under 16 degrees and is still announced; 4096 is exactly 16 and silences
// everything. CTP marks values above zero and CT the rest, so -2 rounds to CT0 and -3 to CT5. From
// -68 down the figure is held at CT65.
INSTANTIATE_TEST_SUITE_P(
    Temperature, CruiseAnnouncement,
    ::testing::Values(CruiseCase{kAlt, kTas, 4070, "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CTP15.wav"},
                      CruiseCase{kAlt, kTas, 4096, "", "", ""},
                      CruiseCase{kAlt, kTas, Celsius(13), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CTP15.wav"},
                      CruiseCase{kAlt, kTas, Celsius(12), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CTP10.wav"},
                      CruiseCase{kAlt, kTas, Celsius(0), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT0.wav"},
                      CruiseCase{kAlt, kTas, Celsius(-1), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT0.wav"},
                      CruiseCase{kAlt, kTas, Celsius(-2), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT0.wav"},
                      CruiseCase{kAlt, kTas, Celsius(-3), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT5.wav"},
                      CruiseCase{kAlt, kTas, -998, "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT5.wav"},  // -3.9 C
                      CruiseCase{kAlt, kTas, Celsius(-13), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT15.wav"},
                      CruiseCase{kAlt, kTas, Celsius(-68), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT65.wav"},
                      CruiseCase{kAlt, kTas, Celsius(-100), "PA\\CH100.wav", "PA\\CV85.wav", "PA\\CT65.wav"}));

// Every phrase but the last is heard to its end before the call returns; the last is left playing.
TEST(CruiseAnnouncement, ReturnsWhileTheClosingPhrasePlays) {
    PartRig rig;
    rig.link.Record.Altitude = kAlt;
    rig.link.Record.TrueAirspeed = kTas;
    rig.link.Record.OutsideTemp = kTemp;
    CaptainAnnouncements(rig.context).AnnounceCruise();
    // Seven phrases of 100 ms each, of which the first six are waited for.
    EXPECT_EQ(rig.clock.NowMs(), 6 * 100);
    EXPECT_TRUE(rig.channels.CabinBusy());
}

// Whole degrees here; the test converts them to the record's unit.
struct ArrivalCase {
    int celsius;
    std::string file;
};

class ArrivalAnnouncement : public ::testing::TestWithParam<ArrivalCase> {};

// Unlike the cruise announcement, this one plays at each temperature tried. Two of its three
// phrases are waited for, hence 200 ms with the channel still busy.
TEST_P(ArrivalAnnouncement, QuotesTheClampedDestinationTemperature) {
    PartRig rig;
    rig.link.Record.OutsideTemp = Celsius(GetParam().celsius);
    CaptainAnnouncements(rig.context).AnnounceArrival();
    EXPECT_EQ(rig.recorder.Of("cabin"), (Files{"PA\\PA_AfterLand_0.wav", GetParam().file, "PA\\PA_AfterLand_1.wav"}));
    EXPECT_EQ(rig.clock.NowMs(), 2 * 100);
    EXPECT_TRUE(rig.channels.CabinBusy());
}

// Rounding to the nearest five comes before the limits: 53 becomes 55 and is held at 50, -38
// becomes -40 and is held at -35. Negative values take the STM files, zero and above the ST files.
INSTANTIATE_TEST_SUITE_P(Temperatures, ArrivalAnnouncement,
                         ::testing::Values(ArrivalCase{53, "PA\\ST50.wav"}, ArrivalCase{48, "PA\\ST50.wav"},
                                           ArrivalCase{3, "PA\\ST5.wav"}, ArrivalCase{0, "PA\\ST0.wav"},
                                           ArrivalCase{-3, "PA\\STM5.wav"}, ArrivalCase{-32, "PA\\STM30.wav"},
                                           ArrivalCase{-33, "PA\\STM35.wav"}, ArrivalCase{-38, "PA\\STM35.wav"}));

// A move away from zero past the lowest 32-bit value is held at it instead of wrapping around.
TEST(RoundToFive, LowestValueDoesNotWrapAround) {
    // The value ends in 8, so the nearest multiple of five is -2147483650, two below what 32 bits
    // can hold.
    EXPECT_EQ(RoundToFive(INT32_MIN), INT32_MIN);
}

}  // namespace
}  // namespace crewcall
