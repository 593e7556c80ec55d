// SIGINT and SIGTERM end the programs as a user expects: crewcall as a close of its window does,
// with its settings saved, whatever holds the sound device; crewcall-replay at its next tick,
// leaving no temporary file and no half-written sound file behind.
#include "apps/ChildProcess.h"
#include "platform/posix/PrivateRuntime.h"
#include "support/Liveness.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CrewcallSignalTest : public ::testing::TestWithParam<int> {};

// The installed layout in miniature: the program and its sounds in one folder, started from
// another folder that holds no sounds, as a desktop entry starts it.
// How soon it ends is ResponseTimesBench's figure; here it must end, and end as a close does.
TEST_P(CrewcallSignalTest, EndsAsAWindowCloseDoes) {
    const TempSoundFolder home({{"Connected.wav", 100}, {"Disconnected.wav", 100}, {"CD_Music_0.wav", 100}});
    const fs::path program = home.Path() / "crewcall";
    fs::copy_file(fs::path(CREWCALL_BINARY_DIR) / "apps" / "crewcall", program);
    const TempSoundFolder elsewhere;
    // The built-in flight serves its module in the user's runtime folder; a folder of this test's
    // own keeps it apart from another run of the program (both cases run at once under CTest).
    const PrivateRuntime runtime;
    // A sanitized build's leak scan at exit is the sanitizer's time, not the program's.
    ChildProcess crewcall(program, {{"--builtin-flight", "--seed", "1"},
                                    {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
                                    elsewhere.Path()});
    ASSERT_TRUE(crewcall.WaitForSignalWatch(kLivenessBound));

    crewcall.Signal(GetParam());
    const std::optional<int> status = crewcall.WaitForExit(kLivenessBound);
    ASSERT_TRUE(status.has_value()) << "still running " << kLivenessBound.count() << " s after the signal";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    // The close saved the options beside the program, and no box stopped it (a missing goodbye
    // sound would have opened one and kept the program waiting).
    EXPECT_NE(ReadFile(home.Path() / "crewcall.INI").find("[Common]"), std::string::npos);
    EXPECT_FALSE(fs::exists(elsewhere.Path() / "crewcall.INI"));
}

INSTANTIATE_TEST_SUITE_P(Signals, CrewcallSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

// A whole built-in flight takes the replay a second or more; the signal comes as soon as the run
// has made its private settings folder.
TEST(ReplaySignalTest, EndsAtTheNextTickLeavingNothingBehind) {
    const TempSoundFolder sounds({{"Connected.wav", 200}, {"Disconnected.wav", 200}});
    const TempSoundFolder temporary;
    const fs::path render = temporary.Path() / "flight.wav";
    const fs::path tmp = temporary.Path() / "tmp";
    fs::create_directory(tmp);
    ChildProcess replay(fs::path(CREWCALL_BINARY_DIR) / "apps" / "crewcall-replay",
                        {{"--sounds", sounds.Path().string(), "--seed", "1", "--render", render.string()},
                         {"TMPDIR=" + tmp.string()}});
    const auto deadline = std::chrono::steady_clock::now() + kLivenessBound;
    while (fs::is_empty(tmp) && std::chrono::steady_clock::now() < deadline)
        ::usleep(1000);  // a poll for the run's start, not a timing
    ASSERT_FALSE(fs::is_empty(tmp));

    replay.Signal(SIGTERM);
    const std::optional<int> status = replay.Finish(kLivenessBound);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_FALSE(fs::exists(render));
    // The window was closed as at the end of a run.
    EXPECT_NE(replay.Out().find(" link disconnected\n"), std::string::npos) << replay.Out();
}

}  // namespace
}  // namespace crewcall
