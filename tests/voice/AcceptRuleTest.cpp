// When a recognised command is carried out: every bound of the rule cleared, or nothing understood.
#include "voice/CommandGrammar.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

struct RuleCase {
    const char* what;
    Recognition recognition;
    bool accepted;
};

class AcceptRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(AcceptRuleTest, AcceptsOnlyWhenEveryBoundIsCleared) {
    const RuleCase& c = GetParam();
    const AcceptRule rule{5.0, 1.0, 0.15};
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
                    RuleCase{"no words", {std::nullopt, 8.0, 2.0, 0.0}, false}),
    [](const testing::TestParamInfo<RuleCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace crewcall
