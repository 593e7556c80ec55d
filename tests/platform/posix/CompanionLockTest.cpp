// One companion per user and simulator: the lock in the user's runtime folder.
#include "platform/posix/CompanionLock.h"
#include "PrivateRuntime.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

// The lock file in a runtime folder.
std::string LockFile(const PrivateRuntime& runtime) { return runtime.Path() + "/" + CompanionLock::kFileName; }

TEST(CompanionLockTest, ASecondCompanionForTheSameSimulatorIsRefusedUntilTheFirstEnds) {
    PrivateRuntime runtime;
    std::optional<CompanionLock> first(std::in_place, runtime.Path());
    EXPECT_FALSE(first->HeldByAnother());
    EXPECT_EQ(first->Problem(), "");

    const CompanionLock second(runtime.Path());
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_EQ(second.OtherProcess(), std::optional<long>(::getpid()));
    EXPECT_EQ(second.Problem(), "");

    first.reset();
    const CompanionLock third(runtime.Path());
    EXPECT_FALSE(third.HeldByAnother());
    EXPECT_EQ(third.Problem(), "");
}

// Another user has a runtime folder of their own: both companions run.
TEST(CompanionLockTest, ACompanionOfAnotherRuntimeFolderIsNotRefused) {
    PrivateRuntime mine, theirs;
    const CompanionLock one(mine.Path());
    const CompanionLock other(theirs.Path());
    EXPECT_FALSE(one.HeldByAnother());
    EXPECT_FALSE(other.HeldByAnother());
    EXPECT_EQ(other.Problem(), "");
}

// A companion killed outright leaves its file, with its number in it, but not its lock.
TEST(CompanionLockTest, TheLockOfAKilledCompanionStopsNobody) {
    PrivateRuntime runtime;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const CompanionLock held(runtime.Path());
        const char done = held.HeldByAnother() || !held.Problem().empty() ? 'n' : 'y';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &done, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(done, 'y');
    {
        const CompanionLock whileItRuns(runtime.Path());
        EXPECT_TRUE(whileItRuns.HeldByAnother());
        EXPECT_EQ(whileItRuns.OtherProcess(), std::optional<long>(child));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(LockFile(runtime)));

    const CompanionLock next(runtime.Path());
    EXPECT_FALSE(next.HeldByAnother());
    EXPECT_EQ(next.Problem(), "");
}

// A link or a pipe in the lock's place is neither followed nor waited on; the companion runs as
// it would alone and says why there is no lock.
TEST(CompanionLockTest, ALinkOrAPipeInItsPlaceIsNotFollowed) {
    PrivateRuntime runtime, elsewhere;
    const std::string target = elsewhere.Path() + "/target";
    fs::create_symlink(target, LockFile(runtime));
    const CompanionLock linked(runtime.Path());
    EXPECT_FALSE(linked.HeldByAnother());
    EXPECT_NE(linked.Problem(), "");
    EXPECT_FALSE(fs::exists(target));

    fs::remove(LockFile(runtime));
    ASSERT_EQ(::mkfifo(LockFile(runtime).c_str(), 0600), 0);
    const CompanionLock pipe(runtime.Path());
    EXPECT_FALSE(pipe.HeldByAnother());
    EXPECT_NE(pipe.Problem().find("not a regular file"), std::string::npos) << pipe.Problem();
}

}  // namespace
}  // namespace crewcall
