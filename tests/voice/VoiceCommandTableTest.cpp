/*
 * Checks the table behind spoken commands by calling its lookups directly. The parameterised cases
 * find a row by its words and again by its phrase; the tests after them walk the whole table for
 * its flap settings, its checklists and the uniqueness of its strings. The last two cover the
 * edges: words that match no row, and words that may still grow into a longer command.
 */
#include "voice/VoiceCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace crewcall {
namespace {

// The words are spelt out as spoken, the phrase may use digits: "flaps twenty five" has the phrase
// "flaps 25". What the argument means depends on the kind: 0 or 1 for gear and lights, the setting
// for flaps, the number for a checklist.
struct CommandCase {
    const char* words;
    const char* phrase;
    CommandKind kind;
    std::int32_t argument;
};

class CommandTableTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTableTest, WordsFindTheirRow) {
    const CommandCase& c = GetParam();
    const VoiceCommand* command = FindVoiceCommandByWords(c.words);
    // Stops the case here, since the lines below dereference the row.
    ASSERT_NE(command, nullptr) << c.words;
    EXPECT_EQ(command->phrase, c.phrase);
    EXPECT_EQ(command->kind, c.kind);
    EXPECT_EQ(command->argument, c.argument);
    // Compares addresses, so both lookups must point into the same table rather than return equal
    // copies.
    EXPECT_EQ(FindVoiceCommandByPhrase(c.phrase), command);
}

INSTANTIATE_TEST_SUITE_P(
    Families, CommandTableTest,
    testing::Values(CommandCase{"gear up", "gear up", CommandKind::Gear, 0},
                    CommandCase{"gear down", "gear down", CommandKind::Gear, 1},
                    CommandCase{"flaps up", "flaps up", CommandKind::Flaps, 0},
                    CommandCase{"flaps twenty five", "flaps 25", CommandKind::Flaps, 25},
                    CommandCase{"flaps forty", "flaps 40", CommandKind::Flaps, 40},
                    CommandCase{"landing lights on", "landing lights on", CommandKind::LandingLights, 1},
                    CommandCase{"landing lights off", "landing lights off", CommandKind::LandingLights, 0},
                    CommandCase{"before start checklist", "before start checklist", CommandKind::Checklist, 1},
                    CommandCase{"final approach checklist", "final approach checklist", CommandKind::Checklist, 8},
                    CommandCase{"say again", "say again", CommandKind::SayAgain, 0},
                    CommandCase{"stand by", "stand by", CommandKind::StandBy, 0}));

TEST(CommandTable, EveryFlapSettingTheCrewAnnouncesCanBeAskedFor) {
    std::set<std::int32_t> settings;
    for (const VoiceCommand& c : VoiceCommandTable())
        if (c.kind == CommandKind::Flaps) settings.insert(c.argument);
    // The sets must be equal, so a setting too many fails as well as one missing; 0 is "flaps up".
    EXPECT_EQ(settings, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40}));
}

TEST(CommandTable, AllEightChecklistsByName) {
    std::set<std::int32_t> numbers;
    for (const VoiceCommand& c : VoiceCommandTable())
        if (c.kind == CommandKind::Checklist) numbers.insert(c.argument);
    EXPECT_EQ(numbers, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CommandTable, WordsAndReadBacksAreEachOnesOwn) {
    std::set<std::string_view> words, readBacks;
    for (const VoiceCommand& c : VoiceCommandTable()) {
        // The second of insert's result is false for a string already in the set, which catches
        // two rows sharing it.
        EXPECT_TRUE(words.insert(c.words).second) << c.words;
        EXPECT_TRUE(readBacks.insert(c.readBack).second) << c.readBack;
        // Digits and capitals are refused: numbers have to be written as words.
        EXPECT_EQ(c.words.find_first_not_of("abcdefghijklmnopqrstuvwxyz "), std::string_view::npos) << c.words;
    }
    EXPECT_EQ(VoiceSoundNames().size(), VoiceCommandTable().size() + 1);  // and "unable"
}

TEST(CommandTable, AnythingElseIsNoCommand) {
    // Only a whole, exact match counts, capitals included.
    for (const char* words : {"", "gear", "flaps", "flaps seven", "Gear up", "gear up please"})
        EXPECT_EQ(FindVoiceCommandByWords(words), nullptr) << words;
}

// A command is said in full once its words are a row's and no longer row goes on from them.
TEST(CommandTable, WordsThatCompleteACommand) {
    // "flaps twenty" is a row, yet "flaps twenty five" goes on from it, so it is not complete.
    // "approach checklist" is complete although "final approach checklist" ends with it: only
    // longer rows with the same beginning matter.
    const std::pair<const char*, bool> cases[] = {
        {"gear down", true},           {"flaps twenty five", true}, {"flaps up", true},
        {"approach checklist", true},  {"flaps twenty", false},     {"flaps thirty", false},
        {"flaps", false},              {"landing lights", false},   {"gear down and", false},
        {"", false},
    };
    for (const auto& [words, complete] : cases) EXPECT_EQ(CompletesACommand(words), complete) << words;
}

}  // namespace
}  // namespace crewcall
