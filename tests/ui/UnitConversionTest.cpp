/*
 * Checks that typed heights and speeds are converted to whole-number texts, with fractions
 * dropped, and that bad input raises EConvertError.
 */
#include "common/Errors.h"
#include "ui/UnitConversions.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// Cut toward zero, not rounded: 500 feet are 152.4 metres, so -500 gives -152. There and back,
// 33000 becomes 10060 and then 32996.
TEST(UnitConversion, HeightsLoseALittleEachWay) {
    const struct {
        const char* text;
        bool toFeet;
        const char* expected;
    } cases[] = {
        {"33000", false, "10060"}, {"10060", true, "32996"}, {"100", true, "327"},
        {"1000", true, "3279"},    {"3280", false, "1000"},  {"330", false, "100"},
        {"-500", false, "-152"},   {" 1.5e3 ", false, "457"}, {"0", true, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertHeightText(c.text, c.toFeet), c.expected) << c.text;
}

// Each value returns one lower: 125 gives 231, and 231 gives 124.
TEST(UnitConversion, SpeedsBothWays) {
    const struct {
        const char* text;
        bool toKmh;
        const char* expected;
    } cases[] = {
        {"125", true, "231"},  {"140", true, "259"},  {"165", true, "305"},  {"135", true, "250"},
        {"231", false, "124"}, {"259", false, "139"}, {"305", false, "164"}, {"250", false, "134"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertSpeedText(c.text, c.toKmh), c.expected) << c.text;
}

TEST(UnitConversion, TextsThatAreNoNumbers) {
    try {
        ConvertHeightText("12a", true);
        // Reached only if nothing was thrown; FAIL also leaves the test.
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'12a' is not a valid floating point value");
    }
    try {
        ConvertSpeedText("1.5", true);  // speeds are whole numbers
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'1.5' is not a valid integer value");
    }
    // Well formed, but beyond the range of a double, so it is refused too.
    EXPECT_THROW(ConvertHeightText("1e4000", true), EConvertError);
}

}  // namespace
}  // namespace crewcall
