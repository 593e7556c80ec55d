/*
 * Builds spoken numbers as lists of pointers to word strings, in speaking order. Plain values are
 * split into thousands and the rest below a thousand, while frequencies and courses are spelled
 * digit by digit and fall back to the plain reading outside their range.
 */
#include "sound/EnglishNumbers.h"

#include "sound/SoundTable.h"

#include <array>
#include <cstdlib>
#include <string>

namespace crewcall {

namespace {

constexpr std::int64_t kNoWordsFrom = 1000000;

// A number from 1 to 999: "three hundred", "forty", "two" as the files have them.
void AddBelowThousand(NumberWords& words, int n) {
    if (n >= 100) words.push_back(&HundredsWord(n / 100));
    n %= 100;
    // Below 20 a number is one word: 342 gives 300, 40 and 2, but 115 gives 100 and 15.
    if (n >= 20) {
        words.push_back(&TensWord(n / 10));
        n %= 10;
    }
    if (n > 0) words.push_back(&UnitsWord(n));
}

void AddWhole(NumberWords& words, std::int64_t n) {
    // Zero is spoken only when it is the whole number; AddBelowThousand adds nothing for 0, so
    // 21000 ends on "thousand".
    if (n == 0) {
        words.push_back(&UnitsWord(0));
        return;
    }
    // The caller keeps n below a million, so this is at most 999, as AddBelowThousand needs.
    const int thousands = static_cast<int>(n / 1000);
    if (thousands > 0) {
        AddBelowThousand(words, thousands);
        words.push_back(&Sounds().en_thousand);
    }
    AddBelowThousand(words, static_cast<int>(n % 1000));
}

const std::string& UnitWord(NumberUnit unit, bool singular) {
    const SoundTable& s = Sounds();
    struct Forms {
        const std::string* singular;
        const std::string* plural;
    };
    const std::array<Forms, 4> table = {{
        {&s.en_foot, &s.en_feet},
        {&s.en_metre, &s.en_metres},
        {&s.en_millimetre, &s.en_millimetres},
        {&s.en_tonne, &s.en_tonnes},
    }};
    // The unit's value picks the row, so the table must keep the order of the units, counted from
    // 1; at() throws for a value outside it.
    const Forms& forms = table.at(unit - 1);
    return *(singular ? forms.singular : forms.plural);
}

// "decimal" and the two-digit part digit by digit, its trailing zero left unsaid (.05 "zero five",
// .50 "five", .15 "one five"). Parts outside 1 to 99 say nothing.
void AddDecimalPart(NumberWords& words, std::int32_t decimals) {
    if (decimals <= 0 || decimals > 99) return;
    words.push_back(&Sounds().en_decimal);
    words.push_back(&UnitsWord(decimals / 10));
    if (decimals % 10 != 0) words.push_back(&UnitsWord(decimals % 10));
}

// Pads with zeros on the left: 45 with atLeast 3 becomes "045". The number must not be negative,
// since a minus sign is no digit; both callers check that.
void AddDigits(NumberWords& words, std::int32_t n, std::size_t atLeast) {
    std::string digits = std::to_string(n);
    if (digits.size() < atLeast) digits.insert(0, atLeast - digits.size(), '0');
    for (char digit : digits) words.push_back(&UnitsWord(digit - '0'));
}

}  // namespace

NumberWords EnglishNumberWords(std::int32_t value, std::int32_t decimals, NumberUnit unit) {
    NumberWords words;
    // Widened before the sign is dropped, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t magnitude = std::llabs(value);
    if (magnitude >= kNoWordsFrom) return words;
    if (value < 0) words.push_back(&Sounds().en_minus);
    AddWhole(words, magnitude);
    // The magnitude decides, so minus one takes the singular too.
    if (unit >= Feet && unit <= Tonnes) words.push_back(&UnitWord(unit, magnitude == 1));
    if (unit == NoUnit) AddDecimalPart(words, decimals);
    return words;
}

NumberWords EnglishFrequencyWords(std::int32_t whole, std::int32_t decimals, Radio radio) {
    // The plain reading puts "minus" before a negative value and returns no words from a million
    // on.
    if (whole < 0 || whole >= kNoWordsFrom) return EnglishNumberWords(whole, decimals, NoUnit);
    NumberWords words;
    AddDigits(words, whole, 1);
    // AddDecimalPart is silent for 0, so the "decimal zero" of a NAV frequency is added here.
    if (decimals == 0 && radio == Radio::Nav) {
        words.push_back(&Sounds().en_decimal);
        words.push_back(&UnitsWord(0));
    }
    AddDecimalPart(words, decimals);
    return words;
}

NumberWords EnglishCourseWords(std::int32_t degrees) {
    if (degrees < 0 || degrees > 999) return EnglishNumberWords(degrees, 0, NoUnit);
    NumberWords words;
    AddDigits(words, degrees, 3);
    return words;
}

}  // namespace crewcall
