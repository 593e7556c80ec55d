#pragma once
#include <string>

namespace crewcall {

// The unit switches of the window convert the numbers in their edits. Products are formed in
// 80-bit extended precision and truncated toward zero, so a value switched back and forth loses a
// little each time (100 m becomes 327 ft, not 328).

// Cruise altitude or decision height: toFeet multiplies by 3.28, otherwise by its reciprocal.
// The text is a real number (EConvertError "'<text>' is not a valid floating point value"
// otherwise).
std::string ConvertHeightText(const std::string& text, bool toFeet);

// A reference speed: toKmh multiplies by 1.853, otherwise by its reciprocal. The text is an
// integer (EConvertError "'<text>' is not a valid integer value" otherwise).
std::string ConvertSpeedText(const std::string& text, bool toKmh);

}  // namespace crewcall
