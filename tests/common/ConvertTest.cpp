// Whole and real numbers read from an option's text.
#include "common/Errors.h"
#include "common/Convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace crewcall {
namespace {

TEST(StrToFloatTest, ReadsRealNumbers) {
    const std::pair<const char*, long double> cases[] = {
        {"40", 40.0L}, {" 40 ", 40.0L}, {"-2.5", -2.5L}, {"+3", 3.0L}, {".5", 0.5L}, {"5.", 5.0L}, {"4e1", 40.0L},
        {"1.5E-1", 0.15L},
    };
    // Equality is exact in long double, not within a tolerance: 1.5E-1 has to give the very value
    // of the literal 0.15L, so a parser that went through double would fail wherever long double
    // is wider.
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloat(text), value) << text;
}

TEST(StrToFloatTest, RefusesWhatIsNotANumber) {
    // Besides plain garbage these are near misses: an exponent without digits, a point or sign
    // alone, a decimal comma, and a value too large to hold.
    for (const char* text : {"", " ", "abc", "4 0", "1e", ".", "-", "40x", "1,5", "1e99999"}) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(StrToIntTest, ReadsWholeNumbers) {
    // Hexadecimal covers the full 32 bits and wraps into the sign, so 0xFFFFFFFF reads as -1,
    // while decimal stops at 2147483647.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"33000", 33000}, {"  -1", -1}, {"+7", 7}, {"0x1F", 31}, {"$1f", 31}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"0xFFFFFFFF", -1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToIntTest, RefusesWhatIsNotAWholeNumber) {
    // Leading spaces are accepted but the trailing one in "12 " is refused, unlike in StrToFloat.
    for (const char* text : {"", " ", "33OOO", "12 ", "1.5", "0x", "-", "2147483648", "0x100000000"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace crewcall
