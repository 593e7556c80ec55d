#pragma once
#include <string>

namespace crewcall {

// Real-number conversion of a control's text, read at each use like the whole-number options.
// Accepts blanks around an optional sign, decimal digits with an optional '.' fraction, and an
// optional exponent ("1.5", "-2", "4e1"). Anything else throws EConvertError
// "'<text>' is not a valid floating point value".
long double StrToFloat(const std::string& text);

}  // namespace crewcall
