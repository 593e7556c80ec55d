// The second witness: which command free words hold, and when the grammar's command is accepted.
#include "voice/CommandAgreement.h"
#include "voice/CommandGrammar.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// Checks how freely decoded words are used to confirm a command from the grammar. CommandHeardIn
// reduces the free words to one command or none, WitnessOf compares them with a given command, and
// AcceptedWords joins that comparison with a confidence threshold. The tables give each function
// its clear matches, its near misses and its empty input.
struct HeardCase {
    const char* heard;
    const char* command;  // null: no command
};

class CommandHeardInTest : public testing::TestWithParam<HeardCase> {};

TEST_P(CommandHeardInTest, FindsTheOneCommandOrNone) {
    const HeardCase& c = GetParam();
    const std::optional<std::string_view> found = CommandHeardIn(c.heard);
    // A null command must be told apart here, since building a string_view from a null pointer is
    // undefined.
    if (c.command)
        EXPECT_EQ(found, std::optional<std::string_view>(c.command)) << c.heard;
    else
        EXPECT_EQ(found, std::nullopt) << c.heard;
}

// Extra words around a command are tolerated, and so are variants such as "flap", "take off" or
// "standby". Two commands in one utterance give none, and so does a number that runs on: "flaps
// twenty nine" must not be cut down to "flaps twenty".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandHeardInTest,
    testing::Values(HeardCase{"gear down", "gear down"}, HeardCase{"the gear down please", "gear down"},
                    HeardCase{"flap fifteen", "flaps fifteen"}, HeardCase{"flaps twenty five", "flaps twenty five"},
                    HeardCase{"landing light on", "landing lights on"},
                    HeardCase{"before take off check list", "before takeoff checklist"},
                    HeardCase{"final approach checklist", "final approach checklist"},
                    HeardCase{"standby", "stand by"}, HeardCase{"say again(2)", "say again"},
                    HeardCase{"Gear Up", "gear up"},
                    // Nothing, or nothing certain.
                    HeardCase{"", nullptr}, HeardCase{"the gear is down", nullptr},
                    HeardCase{"flaps one five", nullptr}, HeardCase{"flaps twenty nine", nullptr},
                    HeardCase{"gear up gear down", nullptr}, HeardCase{"landing lights", nullptr},
                    HeardCase{"ladies and gentlemen please fasten your seat belts", nullptr},
                    HeardCase{"cleared for takeoff runway two seven left", nullptr}));

// A command is carried out only when the open decode heard it too and the confidence reaches the
// threshold.
TEST(AcceptedWordsTest, TheOpenDecodeMustHearTheCommandAndTheConfidenceReachTheThreshold) {
    struct Case {
        Recognition recognition;
        std::optional<std::string> accepted;
    };
    // The number is the confidence, judged against 5.0 below. The cases with 9.0 clear it easily,
    // so their rejection can come only from the words: another command, a longer one, two at once,
    // or none.
    const Case cases[] = {
        {{std::string("gear down"), 6.0, "gear down"}, std::string("gear down")},
        {{std::string("gear down"), 6.0, "the gear down please"}, std::string("gear down")},
        {{std::string("gear down"), 4.0, "gear down"}, std::nullopt},  // under the threshold
        {{std::string("gear down"), 9.0, "gear up"}, std::nullopt},
        {{std::string("flaps twenty"), 9.0, "flaps twenty five"}, std::nullopt},
        {{std::string("flaps twenty"), 9.0, "flaps twenty nine"}, std::nullopt},
        {{std::string("gear down"), 9.0, "gear down gear up"}, std::nullopt},
        {{std::string("gear down"), 9.0, "here"}, std::nullopt},  // heard no command
        {{std::string("gear down"), 9.0, ""}, std::nullopt},
        {{std::nullopt, 9.0, "gear down"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptedWords(c.recognition, 5.0), c.accepted)
            << c.recognition.words.value_or("-") << " / " << c.recognition.heard;
}

TEST(WitnessTest, VouchesContradictsOrIsSilent) {
    EXPECT_EQ(WitnessOf("gear down", "the gear down"), Witness::Vouches);
    EXPECT_EQ(WitnessOf("gear down", "gear up"), Witness::Contradicts);
    // No command is found in "flaps twenty nine" by itself, yet it speaks against "flaps twenty".
    // Silent is kept for words such as "living life on", which tell nothing about the command
    // either way.
    EXPECT_EQ(WitnessOf("flaps twenty", "flaps twenty nine"), Witness::Contradicts);
    EXPECT_EQ(WitnessOf("gear down", "living life on"), Witness::Silent);
}

}  // namespace
}  // namespace crewcall
