#include "crew/FloatText.h"

#include "common/Errors.h"

#include <cmath>
#include <cstdlib>

namespace crewcall {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; returns how many there were.
std::size_t SkipDigits(const std::string& text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
}

// True when text[begin, end) is [sign] digits [. digits] [e [sign] digits], with a digit somewhere
// in the mantissa.
bool IsRealNumber(const std::string& text, std::size_t begin, std::size_t end) {
    const std::string part = text.substr(begin, end - begin);
    std::size_t i = 0;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) ++i;
    std::size_t digits = SkipDigits(part, i);
    if (i < part.size() && part[i] == '.') {
        ++i;
        digits += SkipDigits(part, i);
    }
    if (digits == 0) return false;
    if (i < part.size() && (part[i] == 'e' || part[i] == 'E')) {
        ++i;
        if (i < part.size() && (part[i] == '+' || part[i] == '-')) ++i;
        if (SkipDigits(part, i) == 0) return false;
    }
    return i == part.size();
}

}  // namespace

long double StrToFloat(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const EConvertError invalid("'" + text + "' is not a valid floating point value");
    if (!IsRealNumber(text, begin, end)) throw invalid;
    // The syntax is checked above, so the whole trimmed text is the number.
    const long double value = std::strtold(text.substr(begin, end - begin).c_str(), nullptr);
    if (std::isinf(value)) throw invalid;  // beyond the range of a real number
    return value;
}

}  // namespace crewcall
