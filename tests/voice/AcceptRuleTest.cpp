// When a recognised command is carried out: every bound of the rule cleared, or nothing understood.
#include "voice/CommandGrammar.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// Tests the decision that turns a Recognition into words to act on. Each RuleCase feeds
// AcceptedWords one recognition under a fixed rule and expects either its own words back or
// nothing. The rejected cases each spoil one thing in an otherwise good recognition, so a failure
// points to the bound concerned. A separate test follows ThresholdAt over the SNR and checks that
// AcceptedWords applies the same threshold.
struct RuleCase {
    const char* what;
    Recognition recognition;
    bool accepted;
};

class AcceptRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(AcceptRuleTest, AcceptsOnlyWhenEveryBoundIsCleared) {
    const RuleCase& c = GetParam();
    // At least 5.0 confidence, no change with the SNR, at least 1.0 margin and at most 0.15 s of
    // speech beside the words. The bounds are inclusive: exactly 5.0, 1.0 and 0.15 is accepted,
    // 4.9 or 0.9 is not.
    const AcceptRule rule{5.0, 0.0, 1.0, 0.15};
    const std::optional<std::string> words = AcceptedWords(c.recognition, rule);
    if (c.accepted)
        EXPECT_EQ(words, c.recognition.words) << c.what;
    else
        EXPECT_EQ(words, std::nullopt) << c.what;
}

const std::optional<std::string> kGearDown = std::string("gear down");

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptRuleTest,
    testing::Values(RuleCase{"sure", {kGearDown, 8.0, 2.0, 0.0}, true},
                    RuleCase{"on every bound", {kGearDown, 5.0, 1.0, 0.15}, true},
                    RuleCase{"no other command near", {kGearDown, 8.0, Recognition::kNoRival, 0.0}, true},
                    RuleCase{"too little confidence", {kGearDown, 4.9, 2.0, 0.0}, false},
                    RuleCase{"another command close", {kGearDown, 8.0, 0.9, 0.0}, false},
                    RuleCase{"another command ahead", {kGearDown, 8.0, -3.0, 0.0}, false},
                    RuleCase{"speech around the words", {kGearDown, 8.0, 2.0, 0.4}, false},
                    RuleCase{"no words", {std::nullopt, 8.0, 2.0, 0.0}, false},
                    RuleCase{"the noisy sound names another", {kGearDown, 8.0, 2.0, 0.0, 30.0, false}, false}),
    [](const testing::TestParamInfo<RuleCase>& info) {
        std::string name = info.param.what;
        // GoogleTest allows only letters, digits and underscores in a test's name, so "on every
        // bound" becomes "on_every_bound".
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// In noise every command scores lower: the least confidence is lowered with the SNR below clear
// speech, never raised above it, and lowered no further in noise beyond the noisiest.
TEST(AcceptRuleTest, TheThresholdFallsWithTheSnr) {
    // Half a point is taken off per dB below clear speech: 10 dB below gives 10.0 - 0.5 * 10 =
    // 5.0.
    const AcceptRule rule{10.0, 0.5, 1.0, 0.15};
    const struct {
        double snrDb, threshold;
    } cases[] = {{AcceptRule::kClearSnrDb + 10, 10.0},
                 {AcceptRule::kClearSnrDb, 10.0},
                 {AcceptRule::kClearSnrDb - 10, 5.0},
                 {AcceptRule::kNoisiestSnrDb, 10.0 - 0.5 * (AcceptRule::kClearSnrDb - AcceptRule::kNoisiestSnrDb)},
                 {AcceptRule::kNoisiestSnrDb - 10, 10.0 - 0.5 * (AcceptRule::kClearSnrDb - AcceptRule::kNoisiestSnrDb)}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ThresholdAt(rule, c.snrDb), c.threshold) << c.snrDb;
        Recognition heard{kGearDown, c.threshold, 2.0, 0.0, c.snrDb};
        EXPECT_EQ(AcceptedWords(heard, rule), kGearDown) << c.snrDb;
        // The same recognition passed exactly on the threshold; a tenth less must fail, which pins
        // the bound from both sides.
        heard.confidence -= 0.1;
        EXPECT_EQ(AcceptedWords(heard, rule), std::nullopt) << c.snrDb;
    }
}

}  // namespace
}  // namespace crewcall
