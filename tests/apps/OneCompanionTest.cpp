// One companion per user and simulator: a second crewcall started beside a running one says why
// it does not start, and ends on a stop signal even while its box is open; a companion of another
// runtime folder (another user's) runs beside it as ever.
#include "apps/ChildProcess.h"
#include "platform/posix/PrivateRuntime.h"
#include "support/Liveness.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

class OneCompanionTest : public ::testing::Test {
protected:
    // A companion flying the built-in flight from the sound folder, in the runtime folder given
    // (this test's own unless another is named).
    ChildOptions Companion(const std::vector<std::string>& extraEnvironment = {}) const {
        ChildOptions options{{"--builtin-flight", "--seed", "1"},
                             {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                             sounds.Path()};
        options.environment.insert(options.environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        return options;
    }

    const TempSoundFolder sounds{{{"Connected.wav", 100}, {"Disconnected.wav", 100}, {"CD_Music_0.wav", 100}}};
    const PrivateRuntime runtime;
    const fs::path program = fs::path(CREWCALL_BINARY_DIR) / "apps" / "crewcall";
};

TEST_F(OneCompanionTest, ASecondCompanionSaysOneIsRunningAndEnds) {
    ChildProcess first(program, Companion());
    ASSERT_TRUE(first.WaitForSignalWatch(kLivenessBound));

    ChildProcess second(program, Companion());
    const std::string said =
        "crewcall is already running for this simulator (process " + std::to_string(first.Pid()) + ")";
    const auto deadline = std::chrono::steady_clock::now() + kLivenessBound;
    std::optional<int> ended;
    while (!ended && second.Err().find(said) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        ended = second.Finish(std::chrono::milliseconds(100));
    EXPECT_NE(second.Err().find(said), std::string::npos) << second.Err();
    // Its box stays open offscreen; a stop signal ends it as the user's OK would.
    if (!ended) {
        second.Signal(SIGTERM);
        ended = second.Finish(kLivenessBound);
    }
    EXPECT_TRUE(ended.has_value()) << "the second companion did not end";
    // The first goes on as before.
    EXPECT_FALSE(first.WaitForExit(std::chrono::milliseconds(0)).has_value());
}

TEST_F(OneCompanionTest, ACompanionOfAnotherRuntimeFolderRunsBesideIt) {
    ChildProcess first(program, Companion());
    ASSERT_TRUE(first.WaitForSignalWatch(kLivenessBound));
    const PrivateRuntime theirs;
    ChildProcess other(program, Companion({"XDG_RUNTIME_DIR=" + theirs.Path()}));
    EXPECT_TRUE(other.WaitForSignalWatch(kLivenessBound)) << other.Err();
}

}  // namespace
}  // namespace crewcall
