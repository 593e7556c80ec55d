// What is said about faults in outside input stays in proportion to time, in virtual time.
#include "common/FaultLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewcall {
namespace {

std::vector<std::string> Said(FaultLines& lines, const std::string& kind, int count, std::int64_t everyMs,
                              std::int64_t fromMs = 0) {
    std::vector<std::string> said;
    for (int i = 0; i < count; ++i)
        if (auto line = lines.Take(kind, "fault " + std::to_string(i), fromMs + i * everyMs)) said.push_back(*line);
    return said;
}

TEST(FaultLines, AFloodOfOneKindGivesOneLineASecondWithTheCountHeldBack) {
    FaultLines lines;
    // 10,000 faults in 10 s: one line at 0 ms and one each second after.
    const auto said = Said(lines, "bad number", 10000, 1);
    ASSERT_EQ(said.size(), 10u);
    EXPECT_EQ(said[0], "fault 0");
    EXPECT_EQ(said[1], "fault 1000 (999 more like it not shown)");
    EXPECT_EQ(lines.Held(), 999u);  // the last second's, not told yet
}

TEST(FaultLines, RareFaultsAreAllToldAndKindsDoNotHoldEachOtherBack) {
    FaultLines lines;
    EXPECT_EQ(Said(lines, "count", 5, 1500).size(), 5u);
    EXPECT_TRUE(lines.Take("number", "a", 0).has_value());
    EXPECT_TRUE(lines.Take("range", "b", 1).has_value());
    EXPECT_FALSE(lines.Take("range", "c", 999).has_value());
    const auto after = lines.Take("range", "d", 1001);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, "d (1 more like it not shown)");
    EXPECT_EQ(lines.Held(), 0u);
}

}  // namespace
}  // namespace crewcall
