// The companion against crewcall-sim in another process, killed mid-flight and started again: the
// link is lost, found again, the hot keys are claimed again, and the built-in flight goes on from
// where the companion was to the pushback.
#include "platform/posix/PosixIpcHost.h"
#include "PrivateRuntime.h"
#include "support/FormHarness.h"
#include "support/Liveness.h"
#include "support/SimChild.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace crewcall {
namespace {

class SimRestartTest : public ::testing::Test {
protected:
    SimRestartTest() { IpcUseHost(host); }
    // The window lets go of the link while this host still lives.
    ~SimRestartTest() override {
        harness.form.reset();
        IpcUseHost(harness.host);
    }

    // Ticks in virtual time, paced so the simulator's real-time pilot keeps up, until done holds.
    // The pilot in the other process takes real seconds (about ten each wait on a busy machine),
    // so the hang guard is ten liveness bounds.
    bool TickUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10 * kLivenessBound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::int32_t Phase() const { return harness.form->state.Phase; }
    bool Heard(const std::string& file) const {
        const auto cabin = harness.recorder.Of("cabin");
        return std::find(cabin.begin(), cabin.end(), file) != cabin.end();
    }

    PrivateRuntime runtime;
    FormHarness harness;
    PosixIpcHost host{harness.clock};
};

TEST_F(SimRestartTest, TheFlightGoesOnToThePushbackAfterTheSimulatorIsRestarted) {
    // A cargo flight: the pushback dialogue without the boarding's waits.
    harness.WriteSettings("[Common]\r\nPassenger=0\r\nChecklists=0\r\nPushback=1\r\n");
    harness.Start();
    // Killed without warning, as a crash ends it.
    auto first = std::make_unique<SimChild>(std::vector<std::string>{"--seed", "1"}, SIGKILL);
    // The simulator's pilot presses Shift+C some seconds after the keys are claimed.
    ASSERT_TRUE(TickUntil([&] { return Phase() >= 4; })) << Phase();
    EXPECT_EQ(harness.recorder.Of("link"), (std::vector<std::string>{"connected", "keys"}));

    // The new one starts at once, on the same socket: the companion must still see the restart,
    // since the new module knows nothing of the old one's hot keys.
    first.reset();
    const SimChild second({"--seed", "1"}, SIGKILL);
    ASSERT_TRUE(TickUntil([&] { return Heard("PB_ReleaseBrake.wav"); })) << Phase();
    EXPECT_EQ(harness.recorder.Of("link"), (std::vector<std::string>{"connected", "keys", "lost", "connected", "keys"}));
    const auto cabin = harness.recorder.Of("cabin");
    EXPECT_EQ(std::count(cabin.begin(), cabin.end(), "Connected.wav"), 2);
    EXPECT_TRUE(Heard("PB_CallGround_0.wav"));
}

}  // namespace
}  // namespace crewcall
