/*
 * Holds both packs' phrase tables against the names the program asks for, in both directions, and
 * checks that numbers come out as the right words. For the numbers, Spoken runs the program's own
 * number code on a simulated audio device, reads the file names logged under "crew" and turns them
 * back into text through the table. A wrong table text and a wrong choice of files therefore both
 * show up as wrong words. The cases hold the call to make as a function, so that one list serves
 * as plain data and is run later.
 */
#include "Catalogue.h"
#include "PhraseTable.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "sound/ComposedNames.h"
#include "sound/EventLog.h"
#include "sound/SayNumber.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace crewcall {
namespace {

// The Russian crew's table and the English crew's: the same names but for the number words,
// which are the language's own.
struct PackTable {
    const char* file;
    PackLanguage language;
};

// Lets the test framework print a parameter as its table's file name.
std::ostream& operator<<(std::ostream& os, const PackTable& t) { return os << t.file; }

class PhraseTableTest : public testing::TestWithParam<PackTable> {};

// Collects the names of the table once, then looks up each catalogue name in the set. The families
// are counted apart, because their members are the pack's choice and cannot be listed: one airline
// and one aircraft type are enough.
TEST_P(PhraseTableTest, EveryCatalogueNameHasALine) {
    std::set<std::string> names;
    for (const PhraseLine& line : ReadPhraseTable(GetParam().file)) names.insert(line.name);
    for (const std::string& name : CatalogueNames(GetParam().language))
        EXPECT_TRUE(names.count(name)) << "no line for " << name;
    const auto count = [&](const std::string& prefix) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    EXPECT_GT(count("Airline\\"), 0) << "no airline to choose";
    EXPECT_GT(count("Aircraft\\"), 0) << "no aircraft type to choose";
}

// The reverse of the check above: a misspelt name in the table fails here with its file and line
// number, unless it falls into a family, whose names are free.
TEST_P(PhraseTableTest, NoLineNamesAFileOutsideTheCatalogue) {
    const std::vector<std::string> catalogue = CatalogueNames(GetParam().language);
    const std::set<std::string> known(catalogue.begin(), catalogue.end());
    for (const PhraseLine& line : ReadPhraseTable(GetParam().file))
        EXPECT_TRUE(known.count(line.name) || IsCatalogueFamily(line.name))
            << GetParam().file << ':' << line.lineNo << ": " << line.name << " is no sound the program asks for";
}

INSTANTIATE_TEST_SUITE_P(Packs, PhraseTableTest,
                         testing::Values(PackTable{"phrases.tsv", PackLanguage::Russian},
                                         PackTable{"phrases-en.tsv", PackLanguage::English}));

// What the crew says: the table's words for the files the number code plays, in order.
std::string Spoken(const std::map<std::string, std::string>& texts, PackLanguage language,
                   const std::function<void(Channels&)>& say) {
    // Folder, clock, device, log and channels are new for each call, so the log holds only what
    // this one say played.
    TempSoundFolder sounds;
    // The folder gets the number files this table names and no others; the other phrases are not
    // needed for reading a value.
    for (const auto& [name, text] : texts)
        if (name.rfind("Numbers\\", 0) == 0) sounds.Add(name, 10);
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    EventLog log;
    Channels channels(device, log);
    // Set before say runs, as the number words differ between the languages.
    channels.SetLanguage(language);
    say(channels);
    std::string said;
    // Joins the words in the order the files were logged. A logged file that the table lacks makes
    // at() throw, which fails the test instead of leaving a gap in the sentence.
    for (const std::string& file : log.Details("crew")) said += (said.empty() ? "" : " ") + texts.at(file);
    return said;
}

// Captures by value: the function is kept in a static list and called long after these parameters
// are gone.
std::function<void(Channels&)> Number(std::int32_t value, std::int32_t decimals, NumberUnit unit) {
    return [=](Channels& channels) { SayNumber(channels, value, decimals, unit); };
}

// The decimals are hundredths, so 113 with 5 is 113.05 and 113 with 50 is 113.50.
std::function<void(Channels&)> Frequency(std::int32_t whole, std::int32_t decimals, Radio radio) {
    return [=](Channels& channels) { SayFrequency(channels, whole, decimals, radio); };
}

// The degrees go in as a plain number; any leading zeros come from the reading, as 45 is "zero
// four five" in English but "сорок пять" in Russian.
std::function<void(Channels&)> Course(std::int32_t degrees) {
    return [=](Channels& channels) { SayCourse(channels, degrees); };
}

// One value to read: a label for the failure message, the call that plays it and the exact words
// expected, joined by single spaces.
struct SpokenCase {
    const char* what;
    std::function<void(Channels&)> say;
    const char* words;
};

// The values the checklists and announcements produce, in each pack: fuel and weights in tonnes,
// radio frequencies, courses, the altimeter in millimetres, heights in feet and metres, speeds.
const std::vector<SpokenCase>& RussianCases() {
    // The unit and the word for thousand agree with the number before them: 61 takes "тонна", 72
    // "тонны", 18 and 0 "тонн", and 21000 has "одна тысяча" while 1000 is "тысяча" alone.
    // Hundredths below ten are read "ноль пять", without "точка".
    static const std::vector<SpokenCase> cases = {
        {"fuel 18 t", Number(18, 0, Tonnes), "восемнадцать тонн"},
        {"weight 72 t", Number(72, 0, Tonnes), "семьдесят две тонны"},
        {"weight 61 t", Number(61, 0, Tonnes), "шестьдесят одна тонна"},
        {"fuel 0 t", Number(0, 0, Tonnes), "ноль тонн"},
        {"NAV1 113.05", Frequency(113, 5, Radio::Nav), "сто тринадцать ноль пять"},
        {"NAV1 113.50", Frequency(113, 50, Radio::Nav), "сто тринадцать точка пять"},
        {"NAV1 109.95", Frequency(109, 95, Radio::Nav), "сто девять точка девяносто пять"},
        {"ADF 1234.5", Frequency(1234, 50, Radio::Adf), "тысяча двести тридцать четыре точка пять"},
        {"ADF 338", Frequency(338, 0, Radio::Adf), "триста тридцать восемь"},
        {"course 45", Course(45), "сорок пять"},
        {"altimeter 760", Number(760, 0, Millimetres), "семьсот шестьдесят миллиметров"},
        {"altimeter 742", Number(742, 0, Millimetres), "семьсот сорок два миллиметра"},
        {"21000 ft", Number(21000, 0, Feet), "двадцать одна тысяча футов"},
        {"1000 ft", Number(1000, 0, Feet), "тысяча футов"},
        {"101000", Number(101000, 0, NoUnit), "сто одна тысяча"},
        {"2000 ft", Number(2000, 0, Feet), "две тысячи футов"},
        {"32000 ft", Number(32000, 0, Feet), "тридцать две тысячи футов"},
        {"11000", Number(11000, 0, NoUnit), "одиннадцать тысяч"},
        {"DH 330 ft", Number(330, 0, Feet), "триста тридцать футов"},
        {"DH 201 ft", Number(201, 0, Feet), "двести один фут"},
        {"DH 60 m", Number(60, 0, Metres), "шестьдесят метров"},
        {"Vref 135", Number(135, 0, NoUnit), "сто тридцать пять"},
    };
    return cases;
}

const std::vector<SpokenCase>& EnglishCases() {
    // Only 1 takes the singular unit; 0 and 2 take the plural. Frequencies and courses are read
    // digit by digit, other values as whole numbers. A last zero in the hundredths is dropped, so
    // 50 is "five"; with no decimals at all a Nav frequency still ends in "decimal zero", while an
    // ADF one stops after its whole part.
    static const std::vector<SpokenCase> cases = {
        {"fuel 18 t", Number(18, 0, Tonnes), "eighteen tonnes"},
        {"weight 72 t", Number(72, 0, Tonnes), "seventy two tonnes"},
        {"fuel 1 t", Number(1, 0, Tonnes), "one tonne"},
        {"fuel 2 t", Number(2, 0, Tonnes), "two tonnes"},
        {"fuel 0 t", Number(0, 0, Tonnes), "zero tonnes"},
        {"NAV1 113.05", Frequency(113, 5, Radio::Nav), "one one three decimal zero five"},
        {"NAV1 110.15", Frequency(110, 15, Radio::Nav), "one one zero decimal one five"},
        {"NAV1 109.50", Frequency(109, 50, Radio::Nav), "one zero nine decimal five"},
        {"NAV1 108.00", Frequency(108, 0, Radio::Nav), "one zero eight decimal zero"},
        {"ADF 1234.5", Frequency(1234, 50, Radio::Adf), "one two three four decimal five"},
        {"ADF 338", Frequency(338, 0, Radio::Adf), "three three eight"},
        {"course 45", Course(45), "zero four five"},
        {"altimeter 760", Number(760, 0, Millimetres), "seven hundred sixty millimeters"},
        {"altimeter 742", Number(742, 0, Millimetres), "seven hundred forty two millimeters"},
        {"1200", Number(1200, 0, NoUnit), "one thousand two hundred"},
        {"1000 ft", Number(1000, 0, Feet), "one thousand feet"},
        {"21000 ft", Number(21000, 0, Feet), "twenty one thousand feet"},
        {"32000 ft", Number(32000, 0, Feet), "thirty two thousand feet"},
        {"101000", Number(101000, 0, NoUnit), "one hundred one thousand"},
        {"DH 330 ft", Number(330, 0, Feet), "three hundred thirty feet"},
        {"DH 1 ft", Number(1, 0, Feet), "one foot"},
        {"DH 60 m", Number(60, 0, Metres), "sixty meters"},
        {"DH -300 ft", Number(-300, 0, Feet), "minus three hundred feet"},
        {"Vref 135", Number(135, 0, NoUnit), "one hundred thirty five"},
        {"flaps 15", Number(15, 0, NoUnit), "fifteen"},
    };
    return cases;
}

TEST(SpokenNumbers, ComposedValuesReadAsNumbersInEachPack) {
    // The pointers stay valid because each list is a static of its function, built on the first
    // call.
    const std::pair<PackTable, const std::vector<SpokenCase>*> packs[] = {
        {{"phrases.tsv", PackLanguage::Russian}, &RussianCases()},
        {{"phrases-en.tsv", PackLanguage::English}, &EnglishCases()},
    };
    for (const auto& [table, cases] : packs) {
        // Each table is read once and shared by all of its cases; the failure message names the
        // table and the case.
        const auto texts = PhraseTexts(ReadPhraseTable(table.file));
        for (const SpokenCase& c : *cases) EXPECT_EQ(Spoken(texts, table.language, c.say), c.words) << table.file << ": " << c.what;
    }
}

// The English captain's cruise and arrival figures are single recordings; each holds the words the
// English number reading says for its value: the altitude in metres, the speed in km/h and the
// temperature, "plus" before one above zero.
TEST(SpokenNumbers, EnglishCruiseAndArrivalFiguresReadAsTheNumbers) {
    const auto texts = PhraseTexts(ReadPhraseTable("phrases-en.tsv"));
    // The expected words come from the number reading itself, so a recording's text is held to the
    // same wording as composed numbers.
    const auto words = [&](std::int32_t value) { return Spoken(texts, PackLanguage::English, Number(value, 0, NoUnit)); };
    // Zero gets no sign word. A value below zero needs none added here, since the number reading
    // says "minus" itself.
    const auto temperature = [&](std::int32_t celsius) { return (celsius > 0 ? "plus " : "") + words(celsius); };
    // Drops the full stops and spaces that end a recording's text, as the composed words have
    // none. Marks inside the text stay and would fail the comparison.
    const auto figure = [&](const std::string& file) {
        const std::string text = texts.at(file);
        return text.substr(0, text.find_last_not_of(". ") + 1);
    };
    // Heights are counted in hundreds of metres and speeds in tens of km/h: 45 stands for 4500 and
    // 140 for 14000, 30 for 300 and 95 for 950. Temperatures are whole degrees, unscaled. The file
    // functions take the short value, the reading the full one.
    for (std::int32_t h = 45; h <= 140; h += 5) EXPECT_EQ(figure(CruiseHeightFile(h)), words(100 * h));
    for (std::int32_t v = 30; v <= 95; v += 5) EXPECT_EQ(figure(CruiseSpeedFile(v)), words(10 * v));
    for (std::int32_t t = -65; t <= 15; t += 5) EXPECT_EQ(figure(CruiseTempFile(t)), temperature(t));
    for (std::int32_t t = -35; t <= 50; t += 5) EXPECT_EQ(figure(ArrivalTempFile(t)), temperature(t));
}

}  // namespace
}  // namespace crewcall
