/*
 * Checks which word files the crew channel plays when it reads out a number, a frequency or a
 * course, in Russian and in English. The tables feed one case at a time through the reading
 * functions into a Channels object, whose crew events are cut down to short words and compared
 * with the expected list. Most of this runs on a device where each play ends at once, so only the
 * order of words counts. The last test uses a virtual clock to check the timing as well.
 */
#include "EventLog.h"
#include "common/Errors.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "sound/SayNumber.h"
#include "support/InstantAudioDevice.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace crewcall {
namespace {

// Every file opens and each play is over at once; names in missing fail to open.
using InstantDevice = InstantAudioDevice;

// Words by the part of the file name after "nm_", without ".wav".
std::vector<std::string> ShortNames(const std::vector<std::string>& files) {
    // The prefix has 11 characters and ".wav" has 4, hence the 15: "Numbers\nm_0020.wav" has 19
    // characters and leaves the 4 of "0020". The English prefix "Numbers\en_" is just as long, so
    // the same cut serves both sets. A name shorter than the prefix makes substr throw.
    std::vector<std::string> names;
    for (const std::string& f : files) names.push_back(f.substr(std::string("Numbers\\nm_").size(), f.size() - 15));
    return names;
}

// The decimals are hundredths: 113 with 5 is 113.05, and 113 with 50 is 113.5.
struct NumberCase {
    std::int32_t value;
    std::int32_t decimals;
    NumberUnit unit;
    std::vector<std::string> words;
};

// GoogleTest finds this operator through the type's namespace and uses it to name a failing case;
// without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const NumberCase& c) {
    return os << c.value << " with " << c.decimals << ", unit " << static_cast<int>(c.unit);
}

class SayNumberTable : public ::testing::TestWithParam<NumberCase> {};

// The log has no clock, so its events are all stamped 0, and only their order is compared.
TEST_P(SayNumberTable, PlaysTheWordsInOrder) {
    const NumberCase& c = GetParam();
    InstantDevice device;
    EventLog log;
    Channels channels(device, log);
    SayNumber(channels, c.value, c.decimals, c.unit);
    EXPECT_EQ(ShortNames(log.Details("crew")), c.words);
}

// The last part of the number picks the unit's form: 21 takes "fut" like 1, 22 takes "metra", and
// 11 and 14 take "futov". Thousands follow the same pattern with 1000, 1000i and 1000ch. Tonnes
// and thousands also need their own words for one and two, 0001a and 0002e, so 32000 feet is 0030,
// 0002e, 1000i, futov. A plain 1000 has no "one" before it, unlike 21000. From a million up or
// down nothing is said, not even the unit, and a unit drops the decimals.
INSTANTIATE_TEST_SUITE_P(
    Words, SayNumberTable,
    ::testing::Values(
        NumberCase{0, 0, NoUnit, {"0000"}},
        NumberCase{0, 0, Tonnes, {"0000", "tonn"}},
        NumberCase{1, 0, Feet, {"0001", "fut"}},
        NumberCase{1, 0, Tonnes, {"0001a", "tonna"}},
        NumberCase{2, 0, Tonnes, {"0002e", "tonny"}},
        NumberCase{5, 0, Tonnes, {"0005", "tonn"}},
        NumberCase{11, 0, Feet, {"0011", "futov"}},
        NumberCase{14, 0, Feet, {"0014", "futov"}},
        NumberCase{21, 0, Feet, {"0020", "0001", "fut"}},
        NumberCase{22, 0, Metres, {"0020", "0002", "metra"}},
        NumberCase{101, 0, Metres, {"0100", "0001", "metr"}},
        NumberCase{760, 0, Millimetres, {"0700", "0060", "millimetrov"}},
        NumberCase{1000, 0, Feet, {"1000", "futov"}},
        NumberCase{1999, 0, NoUnit, {"1000", "0900", "0090", "0009"}},
        NumberCase{2000, 0, Feet, {"0002e", "1000i", "futov"}},
        NumberCase{5000, 0, Feet, {"0005", "1000ch", "futov"}},
        NumberCase{11000, 0, NoUnit, {"0011", "1000ch"}},
        NumberCase{21000, 0, NoUnit, {"0020", "0001a", "1000"}},
        NumberCase{32000, 0, Feet, {"0030", "0002e", "1000i", "futov"}},
        NumberCase{101000, 0, NoUnit, {"0100", "0001a", "1000"}},
        NumberCase{123456, 0, NoUnit, {"0100", "0020", "0003", "1000i", "0400", "0050", "0006"}},
        NumberCase{999999, 0, NoUnit, {"0900", "0090", "0009", "1000ch", "0900", "0090", "0009"}},
        NumberCase{1000000, 0, NoUnit, {}},
        NumberCase{1000000, 25, Feet, {}},
        NumberCase{-1000000, 0, NoUnit, {}},
        NumberCase{-5, 0, Feet, {"futov"}},
        NumberCase{113, 5, NoUnit, {"0100", "0013", "0000", "0005"}},
        NumberCase{113, 10, NoUnit, {"0100", "0013", "dot", "0001"}},
        NumberCase{113, 15, NoUnit, {"0100", "0013", "dot", "0015"}},
        NumberCase{113, 25, NoUnit, {"0100", "0013", "dot", "0020", "0005"}},
        NumberCase{113, 50, NoUnit, {"0100", "0013", "dot", "0005"}},
        NumberCase{113, 50, Feet, {"0100", "0013", "futov"}},
        NumberCase{0, 5, NoUnit, {"0000", "0000", "0005"}},
        NumberCase{0, 25, NoUnit, {"0000", "0020", "0005"}},
        NumberCase{0, 50, NoUnit, {"0000", "0005"}},
        NumberCase{0, 15, NoUnit, {"0000", "0015"}},
        NumberCase{1234, 50, NoUnit, {"1000", "0200", "0030", "0004", "dot", "0005"}}));

// What an English sound set's crew is asked to read: a number with its unit, a frequency of one of
// the radios, or a course.
enum class Reading { Number, Nav, Adf, Course };

// Nav and Adf take the whole part in value and hundredths in decimals and ignore the unit; Course
// uses value alone.
struct EnglishCase {
    Reading reading;
    std::int32_t value;
    std::int32_t decimals;
    NumberUnit unit;
    std::vector<std::string> words;  // after "Numbers\nm_" or "Numbers\en_"
};

// Shows the reading as its number in the enum, since the same value is read differently for each
// of them.
std::ostream& operator<<(std::ostream& os, const EnglishCase& c) {
    return os << "reading " << static_cast<int>(c.reading) << ": " << c.value << " with " << c.decimals << ", unit "
              << static_cast<int>(c.unit);
}

// Sends a case to the function under test. The switch has no default, so a compiler that warns
// about unhandled enumerators will point here when a reading is added.
void Read(Channels& channels, const EnglishCase& c) {
    switch (c.reading) {
    case Reading::Number: SayNumber(channels, c.value, c.decimals, c.unit); break;
    case Reading::Nav: SayFrequency(channels, c.value, c.decimals, Radio::Nav); break;
    case Reading::Adf: SayFrequency(channels, c.value, c.decimals, Radio::Adf); break;
    case Reading::Course: SayCourse(channels, c.value); break;
    }
}

class EnglishNumberTable : public ::testing::TestWithParam<EnglishCase> {};

TEST_P(EnglishNumberTable, PlaysTheEnglishWordsInOrder) {
    const EnglishCase& c = GetParam();
    InstantDevice device;
    EventLog log;
    Channels channels(device, log);
    // Has to come before the reading: a Channels object left as it is built reads in Russian, as
    // the tests below do.
    channels.SetLanguage(PackLanguage::English);
    Read(channels, c);
    EXPECT_EQ(ShortNames(log.Details("crew")), c.words);
}

// The singular is for one alone, with or without a minus: 101 takes "metres", while -1 takes
// "metre". A thousand always has its count before it, so 1000 starts with 0001. Frequencies are
// read digit by digit: 110.15 ends in 0001, 0005, where a number would use 0015. Without decimals
// Nav still says "decimal", 0000, but Adf stops after the whole part. Nav leaves out decimals of
// 100, which are no hundredths. Courses are filled up to three digits, so 45 is 0000, 0004, 0005.
INSTANTIATE_TEST_SUITE_P(
    Words, EnglishNumberTable,
    ::testing::Values(
        EnglishCase{Reading::Number, 0, 0, NoUnit, {"0000"}},
        EnglishCase{Reading::Number, 0, 0, Tonnes, {"0000", "tonnes"}},
        EnglishCase{Reading::Number, 1, 0, Tonnes, {"0001", "tonne"}},
        EnglishCase{Reading::Number, 2, 0, Tonnes, {"0002", "tonnes"}},
        EnglishCase{Reading::Number, 1, 0, Feet, {"0001", "foot"}},
        EnglishCase{Reading::Number, 21, 0, Feet, {"0020", "0001", "feet"}},
        EnglishCase{Reading::Number, 101, 0, Metres, {"0100", "0001", "metres"}},
        EnglishCase{Reading::Number, 1, 0, Millimetres, {"0001", "millimetre"}},
        EnglishCase{Reading::Number, 760, 0, Millimetres, {"0700", "0060", "millimetres"}},
        EnglishCase{Reading::Number, 1000, 0, Feet, {"0001", "thousand", "feet"}},
        EnglishCase{Reading::Number, 1200, 0, NoUnit, {"0001", "thousand", "0200"}},
        EnglishCase{Reading::Number, 21000, 0, NoUnit, {"0020", "0001", "thousand"}},
        EnglishCase{Reading::Number, 101000, 0, NoUnit, {"0100", "0001", "thousand"}},
        EnglishCase{Reading::Number, 123456, 0, NoUnit, {"0100", "0020", "0003", "thousand", "0400", "0050", "0006"}},
        EnglishCase{Reading::Number, 999999, 0, NoUnit, {"0900", "0090", "0009", "thousand", "0900", "0090", "0009"}},
        EnglishCase{Reading::Number, 1000000, 0, Feet, {}},
        EnglishCase{Reading::Number, -1000000, 0, NoUnit, {}},
        EnglishCase{Reading::Number, -300, 0, Feet, {"minus", "0300", "feet"}},
        EnglishCase{Reading::Number, -1, 0, Metres, {"minus", "0001", "metre"}},
        EnglishCase{Reading::Number, 113, 5, NoUnit, {"0100", "0013", "decimal", "0000", "0005"}},
        EnglishCase{Reading::Number, 113, 50, Feet, {"0100", "0013", "feet"}},
        EnglishCase{Reading::Nav, 113, 5, NoUnit, {"0001", "0001", "0003", "decimal", "0000", "0005"}},
        EnglishCase{Reading::Nav, 110, 15, NoUnit, {"0001", "0001", "0000", "decimal", "0001", "0005"}},
        EnglishCase{Reading::Nav, 109, 50, NoUnit, {"0001", "0000", "0009", "decimal", "0005"}},
        EnglishCase{Reading::Nav, 110, 0, NoUnit, {"0001", "0001", "0000", "decimal", "0000"}},
        EnglishCase{Reading::Nav, 113, 100, NoUnit, {"0001", "0001", "0003"}},
        EnglishCase{Reading::Adf, 1234, 50, NoUnit, {"0001", "0002", "0003", "0004", "decimal", "0005"}},
        EnglishCase{Reading::Adf, 338, 0, NoUnit, {"0003", "0003", "0008"}},
        EnglishCase{Reading::Adf, 0, 0, NoUnit, {"0000"}},
        EnglishCase{Reading::Course, 45, 0, NoUnit, {"0000", "0004", "0005"}},
        EnglishCase{Reading::Course, 270, 0, NoUnit, {"0002", "0007", "0000"}},
        EnglishCase{Reading::Course, 0, 0, NoUnit, {"0000", "0000", "0000"}},
        EnglishCase{Reading::Course, -5, 0, NoUnit, {"minus", "0005"}}));

// A Russian set reads frequencies and courses as the numbers they are, the words unchanged.
TEST(SayNumber, RussianFrequenciesAndCoursesAreNumbers) {
    InstantDevice device;
    EventLog log;
    Channels channels(device, log);
    // Gives the same four words as the number 113 with 5 in the first table; Radio makes no
    // difference to a Russian set.
    SayFrequency(channels, 113, 5, Radio::Nav);
    SayFrequency(channels, 338, 0, Radio::Adf);
    // Not filled up to three digits as in English: 45 is just 0040 and 0005.
    SayCourse(channels, 45);
    EXPECT_EQ(ShortNames(log.Details("crew")),
              (std::vector<std::string>{"0100", "0013", "0000", "0005", "0300", "0030", "0008", "0040", "0005"}));
}

// 21 feet is 0020, 0001, fut. The second word fails to open, the exception leaves SayNumber, and
// the unit is never reached. The failed word is not logged either.
TEST(SayNumber, MissingWordEndsTheNumberThere) {
    InstantDevice device;
    // The name has to match the one SayNumber asks for, folder and backslash included.
    device.missing.insert("Numbers\\nm_0001.wav");
    EventLog log;
    Channels channels(device, log);
    EXPECT_THROW(SayNumber(channels, 21, 0, Feet), EMCIDeviceError);
    EXPECT_EQ(ShortNames(log.Details("crew")), std::vector<std::string>{"0020"});
}

TEST(SayNumber, WithAChainReportAMissingWordIsReportedAndTheRestIsSaid) {
    InstantDevice device;
    device.missing.insert("Numbers\\nm_0001.wav");
    EventLog log;
    Channels channels(device, log);
    std::vector<std::string> reports;
    // Setting this callback turns a failed word from an exception into a report, after which the
    // number goes on. It holds reports by reference, so channels must not speak once reports is
    // gone.
    channels.ChainReport = [&](const std::string& text) { reports.push_back(text); };
    SayNumber(channels, 21, 0, Feet);
    EXPECT_EQ(ShortNames(log.Details("crew")), (std::vector<std::string>{"0020", "fut"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("nm_0001.wav"), std::string::npos);
}

// The words last 400, 300 and 250 ms, so they start at 0, 400 and 700, and the call returns at
// 950. The last word is waited for like the others, which leaves the channel free.
TEST(SayNumber, EachWordIsHeardToItsEndAndTheChannelIsFreeAfterwards) {
    TempSoundFolder sounds{{{"Numbers\\nm_0100.wav", 400}, {"Numbers\\nm_0020.wav", 300}, {"Numbers\\nm_0003.wav", 250}}};
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    EventLog log(&clock);
    Channels channels(device, log);

    SayNumber(channels, 123, 0, NoUnit);

    EXPECT_EQ(clock.NowMs(), 950);
    EXPECT_FALSE(channels.CrewBusy());
    const std::vector<LoggedEvent> expected = {{0, "crew", "Numbers\\nm_0100.wav"},
                                               {400, "crew", "Numbers\\nm_0020.wav"},
                                               {700, "crew", "Numbers\\nm_0003.wav"}};
    EXPECT_EQ(log.events, expected);
}

}  // namespace
}  // namespace crewcall
