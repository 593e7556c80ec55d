#include "ui/UnitConversions.h"

#include "common/Convert.h"
#include "common/Errors.h"

#include <cmath>
#include <limits>

namespace crewcall {

namespace {

// The factors are the doubles nearest to the decimal numbers (each slightly below it), and their
// reciprocals taken in extended precision.
static_assert(std::numeric_limits<long double>::digits == 64, "the unit conversions need 80-bit long double");
constexpr long double kFeetPerMetre = 3.28;
constexpr long double kMetresPerFoot = 1.0L / kFeetPerMetre;
constexpr long double kKmhPerKnot = 1.853;
constexpr long double kKnotsPerKmh = 1.0L / kKmhPerKnot;

// Truncated toward zero, as the edit shows it; a product too large for a whole number is refused.
std::string TruncatedText(long double value) {
    const long double truncated = std::trunc(value);
    if (!(std::fabs(truncated) < 9.2e18L)) throw EConvertError("Invalid floating point operation");
    return IntToStr(static_cast<std::int64_t>(truncated));
}

}  // namespace

std::string ConvertHeightText(const std::string& text, bool toFeet) {
    return TruncatedText(StrToFloat(text) * (toFeet ? kFeetPerMetre : kMetresPerFoot));
}

std::string ConvertSpeedText(const std::string& text, bool toKmh) {
    return TruncatedText(static_cast<long double>(StrToInt(text)) * (toKmh ? kKmhPerKnot : kKnotsPerKmh));
}

}  // namespace crewcall
