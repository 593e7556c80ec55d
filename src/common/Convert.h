#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace crewcall {

// Whole-number conversion of a control's text, as the window's options are read at each use.
// Accepts optional leading blanks, a sign, and decimal digits, or hexadecimal after "$" or "0x".
// Anything else, or a value outside 32 bits, throws EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// The same conversion without the exception: false when the text is not a whole number.
bool TryStrToInt(const std::string& text, std::int32_t& value);

// Real-number conversion of a control's text, read at each use like the whole-number options.
// Accepts blanks around an optional sign, decimal digits with an optional '.' fraction, and an
// optional exponent ("1.5", "-2", "4e1"). Anything else, or a number out of range, throws
// EConvertError "'<text>' is not a valid floating point value".
long double StrToFloat(const std::string& text);

// Decimal text of a whole number.
std::string IntToStr(std::int64_t value);

// The text with ASCII capitals made small, for comparing names without regard to letter case.
std::string Lowercase(std::string_view text);

}  // namespace crewcall
