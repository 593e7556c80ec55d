#include "sound/RussianNumbers.h"

#include "sound/NumberWords.h"
#include "sound/SoundTable.h"

#include <array>
#include <cstdlib>

namespace crewcall {

namespace {

// The three grammatical forms that follow a number: after one, after two to four, otherwise.
enum class Form { One, Few, Many };

Form FormAfter(int lastUnits) {
    if (lastUnits == 1) return Form::One;
    if (lastUnits >= 2 && lastUnits <= 4) return Form::Few;
    return Form::Many;
}

const std::string& UnitWord(NumberUnit unit, Form form) {
    const SoundTable& s = Sounds();
    struct Forms {
        const std::string* one;
        const std::string* few;
        const std::string* many;
    };
    const std::array<Forms, 4> table = {{
        {&s.nm_fut, &s.nm_futa, &s.nm_futov},
        {&s.nm_metr, &s.nm_metra, &s.nm_metrov},
        {&s.nm_millimetr, &s.nm_millimetra, &s.nm_millimetrov},
        {&s.nm_tonna, &s.nm_tonny, &s.nm_tonn},
    }};
    const Forms& forms = table.at(unit - 1);
    return *(form == Form::One ? forms.one : form == Form::Few ? forms.few : forms.many);
}

// A number below 1000 split into hundreds, tens (2 to 9) and what is left (0 to 19).
struct Digits {
    int hundreds = 0;
    int tens = 0;
    int units = 0;
};

Digits Split(int n) {
    Digits d;
    if (n >= 100) d.hundreds = n / 100;
    n -= 100 * d.hundreds;
    if (n >= 20) d.tens = n / 10;
    n -= 10 * d.tens;
    d.units = n >= 1 ? n : 0;  // a negative rest says nothing
    return d;
}

void AddHundredsAndTens(NumberWords& words, const Digits& d) {
    if (d.hundreds != 0) words.push_back(&HundredsWord(d.hundreds));
    if (d.tens != 0) words.push_back(&TensWord(d.tens));
}

// The thousands: one thousand alone is the thousand word alone; a group ending in one above that
// (21, 101, ...) takes the feminine one, as does two; the thousand word takes the form its last
// units ask for.
void AddThousands(NumberWords& words, int thousands) {
    const SoundTable& s = Sounds();
    const Digits d = Split(thousands);
    AddHundredsAndTens(words, d);
    if (d.units == 1 && thousands > 1) words.push_back(&s.nm_0001a);
    if (d.units == 2) words.push_back(&s.nm_0002e);
    if (d.units >= 3) words.push_back(&UnitsWord(d.units));
    const Form form = FormAfter(d.units);
    words.push_back(form == Form::One ? &s.nm_1000 : form == Form::Few ? &s.nm_1000i : &s.nm_1000ch);
}

// The last units word; before tonnes, one and two take their feminine forms.
const std::string& LastUnitsWord(int units, NumberUnit unit) {
    const SoundTable& s = Sounds();
    if (unit == Tonnes && units == 1) return s.nm_0001a;
    if (unit == Tonnes && units == 2) return s.nm_0002e;
    return UnitsWord(units);
}

// The two-digit decimal part after a number without unit. Whole tens name the tens digit alone
// ("dot five" for .50); one to nine are introduced by zero rather than the separator, which is
// also said when the whole number was zero.
void AddDecimals(NumberWords& words, int decimals, bool valueIsZero) {
    const SoundTable& s = Sounds();
    if (decimals <= 0 || decimals > 99) return;
    const bool split = decimals >= 20 || decimals == 10;
    const int dt = split ? decimals / 10 : 0;
    const int du = split ? decimals - 10 * dt : decimals;
    if (dt == 0 && du <= 9) {
        words.push_back(&s.nm_0000);
        words.push_back(&UnitsWord(du));
        return;
    }
    if (!valueIsZero) words.push_back(&s.nm_dot);
    if (dt != 0 && du == 0) words.push_back(&UnitsWord(dt));
    if (dt != 0 && du != 0) {
        words.push_back(&TensWord(dt));
        words.push_back(&UnitsWord(du));
    }
    if (dt == 0) words.push_back(&UnitsWord(du));
}

}  // namespace

NumberWords RussianNumberWords(std::int32_t value, std::int32_t decimals, NumberUnit unit) {
    NumberWords words;
    if (std::llabs(value) >= 1000000) return words;
    const int thousands = value >= 1000 ? value / 1000 : 0;
    const Digits rest = Split(value - 1000 * thousands);
    if (thousands != 0) AddThousands(words, thousands);
    AddHundredsAndTens(words, rest);
    if (value == 0) words.push_back(&Sounds().nm_0000);
    if (rest.units != 0) words.push_back(&LastUnitsWord(rest.units, unit));
    if (unit >= Feet && unit <= Tonnes) words.push_back(&UnitWord(unit, FormAfter(rest.units)));
    if (unit == NoUnit) AddDecimals(words, decimals, value == 0);
    return words;
}

}  // namespace crewcall
