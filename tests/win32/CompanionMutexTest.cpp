// One companion per user and simulator on Windows: the named mutex of the session.
#include "platform/win32/CompanionMutex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace crewcall {
namespace {

// A name of this test run's own, so that a companion running on the machine plays no part.
std::string TestName(const char* what) {
    return std::string("Local\\crewcall-test-") + what + "-" + std::to_string(::GetCurrentProcessId());
}

TEST(CompanionMutexTest, ASecondCompanionIsRefusedUntilTheFirstEnds) {
    const std::string name = TestName("second");
    std::optional<CompanionMutex> first(std::in_place, name);
    EXPECT_FALSE(first->HeldByAnother());
    {
        const CompanionMutex second(name);
        EXPECT_TRUE(second.HeldByAnother());
    }
    first.reset();
    const CompanionMutex third(name);
    EXPECT_FALSE(third.HeldByAnother());
}

TEST(CompanionMutexTest, ACompanionUnderAnotherNameIsNotRefused) {
    const CompanionMutex one(TestName("one"));
    const CompanionMutex other(TestName("other"));
    EXPECT_FALSE(one.HeldByAnother());
    EXPECT_FALSE(other.HeldByAnother());
}

// A name already taken by an object of another kind makes no claim and stops nobody.
TEST(CompanionMutexTest, ANameTakenByAnotherKindOfObjectStopsNobody) {
    const std::string name = TestName("event");
    const HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(event, nullptr);
    const CompanionMutex claim(name);
    EXPECT_FALSE(claim.HeldByAnother());
    ::CloseHandle(event);
}

}  // namespace
}  // namespace crewcall
