// Real numbers read from an option's text.
#include "common/Errors.h"
#include "crew/FloatText.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// Blanks around the number, a sign, an exponent and a missing digit group on one side of the point
// are accepted. The comparison is exact, so "1.5E-1" must give the very long double nearest to
// 0.15.
TEST(FloatTextTest, ReadsRealNumbers) {
    const std::pair<const char*, long double> cases[] = {
        {"40", 40.0L}, {" 40 ", 40.0L}, {"-2.5", -2.5L}, {"+3", 3.0L}, {".5", 0.5L}, {"5.", 5.0L}, {"4e1", 40.0L},
        {"1.5E-1", 0.15L},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloat(text), value) << text;
}

TEST(FloatTextTest, RefusesWhatIsNotANumber) {
    for (const char* text : {"", " ", "abc", "4 0", "1e", ".", "-", "40x", "1,5", "1e99999"}) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            // The message quotes the text as given, blanks included.
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

}  // namespace
}  // namespace crewcall
