#include "Catalogue.h"
#include "PhraseTable.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "sound/EventLog.h"
#include "sound/SayNumber.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace crewcall {
namespace {

// The Russian crew's table and the English crew's: the same names, other words.
class PhraseTableTest : public testing::TestWithParam<const char*> {};

TEST_P(PhraseTableTest, EveryCatalogueNameHasALine) {
    std::set<std::string> names;
    for (const PhraseLine& line : ReadPhraseTable(GetParam())) names.insert(line.name);
    for (const std::string& name : CatalogueNames()) EXPECT_TRUE(names.count(name)) << "no line for " << name;
    const auto count = [&](const std::string& prefix) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    EXPECT_GT(count("Airline\\"), 0) << "no airline to choose";
    EXPECT_GT(count("Aircraft\\"), 0) << "no aircraft type to choose";
}

TEST_P(PhraseTableTest, NoLineNamesAFileOutsideTheCatalogue) {
    const std::vector<std::string> catalogue = CatalogueNames();
    const std::set<std::string> known(catalogue.begin(), catalogue.end());
    for (const PhraseLine& line : ReadPhraseTable(GetParam()))
        EXPECT_TRUE(known.count(line.name) || IsCatalogueFamily(line.name))
            << GetParam() << ':' << line.lineNo << ": " << line.name << " is no sound the program asks for";
}

INSTANTIATE_TEST_SUITE_P(Packs, PhraseTableTest, testing::Values("phrases.tsv", "phrases-en.tsv"));

// What the crew says for a value: the table's words for the files SayNumber plays, in order.
std::string Spoken(const std::map<std::string, std::string>& texts, std::int32_t value, std::int32_t decimals,
                   NumberUnit unit) {
    TempSoundFolder sounds;
    for (const auto& [name, text] : texts)
        if (name.rfind("Numbers\\", 0) == 0) sounds.Add(name, 10);
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    EventLog log;
    Channels channels(device, log);
    SayNumber(channels, value, decimals, unit);
    std::string said;
    for (const std::string& file : log.Details("crew")) said += (said.empty() ? "" : " ") + texts.at(file);
    return said;
}

struct SpokenCase {
    std::int32_t value;
    std::int32_t decimals;
    NumberUnit unit;
    // Null where the English words cannot read right: a thousands group of exactly one is the
    // thousand word alone, which English says "one thousand" but the same file also follows
    // "twenty one" in 21000.
    const char* english;
    const char* russian;
};

// The values the checklists and announcements produce: fuel and weights in tonnes, radio
// frequencies with their decimals, the altimeter in millimetres, heights in feet and metres.
const SpokenCase kSpokenCases[] = {
    {18, 0, Tonnes, "eighteen tonnes", "восемнадцать тонн"},
    {72, 0, Tonnes, "seventy two tonnes", "семьдесят две тонны"},
    {61, 0, Tonnes, "sixty one tonnes", "шестьдесят одна тонна"},
    {0, 0, Tonnes, "zero tonnes", "ноль тонн"},
    {113, 5, NoUnit, "one hundred thirteen zero five", "сто тринадцать ноль пять"},
    {113, 50, NoUnit, "one hundred thirteen point five", "сто тринадцать точка пять"},
    {109, 95, NoUnit, "one hundred nine point ninety five", "сто девять точка девяносто пять"},
    {1234, 50, NoUnit, nullptr, "тысяча двести тридцать четыре точка пять"},
    {338, 0, NoUnit, "three hundred thirty eight", "триста тридцать восемь"},
    {760, 0, Millimetres, "seven hundred sixty millimetres", "семьсот шестьдесят миллиметров"},
    {742, 0, Millimetres, "seven hundred forty two millimetres", "семьсот сорок два миллиметра"},
    {21000, 0, Feet, "twenty one thousand feet", "двадцать одна тысяча футов"},
    {1000, 0, Feet, nullptr, "тысяча футов"},
    {101000, 0, NoUnit, "one hundred one thousand", "сто одна тысяча"},
    {2000, 0, Feet, "two thousand feet", "две тысячи футов"},
    {32000, 0, Feet, "thirty two thousand feet", "тридцать две тысячи футов"},
    {11000, 0, NoUnit, "eleven thousand", "одиннадцать тысяч"},
    {330, 0, Feet, "three hundred thirty feet", "триста тридцать футов"},
    {201, 0, Feet, "two hundred one feet", "двести один фут"},
    {60, 0, Metres, "sixty metres", "шестьдесят метров"},
    {135, 0, NoUnit, "one hundred thirty five", "сто тридцать пять"},
};

TEST(SpokenNumbers, ComposedValuesReadAsNumbersInEachPack) {
    const auto russian = PhraseTexts(ReadPhraseTable("phrases.tsv"));
    const auto english = PhraseTexts(ReadPhraseTable("phrases-en.tsv"));
    for (const SpokenCase& c : kSpokenCases) {
        SCOPED_TRACE(std::to_string(c.value) + " with decimals " + std::to_string(c.decimals));
        EXPECT_EQ(Spoken(russian, c.value, c.decimals, c.unit), c.russian);
        if (c.english) {
            EXPECT_EQ(Spoken(english, c.value, c.decimals, c.unit), c.english);
        }
    }
}

}  // namespace
}  // namespace crewcall
