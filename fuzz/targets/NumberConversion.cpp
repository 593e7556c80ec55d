// Number conversion of the options' texts: the throwing and the quiet forms agree, and a whole
// number written out reads back as itself.
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "common/Convert.h"
#include "common/Errors.h"

namespace crewcall::fuzz {

void NumberConversion(std::span<const std::uint8_t> input) {
    const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
    std::int32_t quiet = 0;
    const bool valid = TryStrToInt(text, quiet);
    try {
        const std::int32_t value = StrToInt(text);
        Require(valid && value == quiet, "StrToInt and TryStrToInt agree");
        std::int32_t again = 0;
        Require(TryStrToInt(IntToStr(value), again) && again == value, "a whole number reads back as itself");
    } catch (const EConvertError&) {
        Require(!valid, "StrToInt and TryStrToInt agree");
    }
    try {
        const long double real = StrToFloat(text);
        Require(real == real, "a real number is a number");
    } catch (const EConvertError&) {
    }
    FuzzInput in(input);
    const auto word = static_cast<std::int32_t>(in.Word());
    std::int32_t back = 0;
    Require(TryStrToInt(IntToStr(word), back) && back == word, "every 32-bit number reads back as itself");
}

}  // namespace crewcall::fuzz
