/*
 * Converts text to numbers by strict rules of its own, so that a text counts as a number only when
 * all of it fits the syntax. The whole-number path accumulates digits in 64 bits and tests the
 * range as it goes; the real-number path checks the syntax first and then leaves the arithmetic to
 * from_chars. The throwing StrToInt is a thin layer over TryStrToInt.
 */
#include "common/Convert.h"

#include "common/Errors.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace crewcall {

namespace {

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // A digit too large for the base is refused like any other character: "a" is 10, which base 10
    // turns into -1.
    return v < base ? v : -1;
}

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
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "e5" do not.
    if (digits == 0) return false;
    if (i < part.size() && (part[i] == 'e' || part[i] == 'E')) {
        ++i;
        if (i < part.size() && (part[i] == '+' || part[i] == '-')) ++i;
        if (SkipDigits(part, i) == 0) return false;
    }
    return i == part.size();
}

}  // namespace

// The value is left untouched when the result is false.
bool TryStrToInt(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or hexadecimal prefix with nothing after it ends here, as does an empty or blank
    // text.
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0) return false;
        magnitude = magnitude * base + d;
        // Testing after every digit keeps the next multiplication far inside 64 bits, however long
        // the text is.
        if (magnitude > std::int64_t{std::numeric_limits<std::uint32_t>::max()}) return false;
    }
    // Hexadecimal texts may name the full 32-bit pattern; decimal ones must fit the signed range.
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    // "$FFFFFFFF" becomes -1, whereas decimal "4294967295" falls through to the signed range and
    // is refused. A negative hexadecimal text is held to that range too, so "-$80000000" is the
    // lowest it can name.
    if (base == 16 && !negative && magnitude <= std::numeric_limits<std::uint32_t>::max()) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

std::int32_t StrToInt(const std::string& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

long double StrToFloat(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const EConvertError invalid("'" + text + "' is not a valid floating point value");
    if (!IsRealNumber(text, begin, end)) throw invalid;
    // The syntax is checked above, so the whole trimmed text is the number. from_chars reads it
    // the same way whatever the process's locale, and takes no '+'.
    if (text[begin] == '+') ++begin;
    long double value = 0;
    const auto [rest, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // A number that is well formed but beyond the type's range gets the same error as a malformed
    // one.
    if (error != std::errc{} || rest != text.data() + end || std::isinf(value)) throw invalid;
    return value;
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace crewcall
