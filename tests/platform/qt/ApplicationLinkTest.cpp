// The application's core as the desktop application puts it together (the POSIX host, the system
// clock), in real time against a module in another process, the built crewcall-sim, and against
// the built-in flight served from a thread of this process: the link comes up and the cabin says
// "Connected.wav".
#include "link/IpcClient.h"
#include "platform/posix/LiveFlight.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/PrivateRuntime.h"
#include "platform/posix/SystemClock.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "sim/builtin/BuiltInFlight.h"
#include "support/FormHarness.h"
#include "support/Liveness.h"
#include "support/SimChild.h"
#include "support/Wav.h"
#include "ui/Form1.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

// Where the module comes from: another process, or this one.
enum class Module { SimProcess, BuiltInFlight };

void PrintTo(Module module, std::ostream* out) { *out << (module == Module::SimProcess ? "crewcall-sim" : "built-in flight"); }

class ApplicationLinkTest : public ::testing::TestWithParam<Module> {};

TEST_P(ApplicationLinkTest, TheLinkComesUpAndTheCabinSaysConnected) {
    const PrivateRuntime runtime;
    std::unique_ptr<SimChild> process;
    std::unique_ptr<LiveFlight> flight;
    if (GetParam() == Module::SimProcess)
        process = std::make_unique<SimChild>(std::vector<std::string>{"--seed", "1"}, SIGTERM);
    else
        flight = std::make_unique<LiveFlight>(
            [](FsuipcModule& module) { return std::make_unique<BuiltInFlight>("default", 1, module); });

    const TempSoundFolder sounds({{"Connected.wav", 50}, {"Disconnected.wav", 50}, {"CD_Music_0.wav", 50}});
    SystemClock clock;
    PosixIpcHost host(clock);
    IpcUseHost(host);
    SimulatedAudioDevice audio(clock, sounds.Path().string());
    EventRecorder recorder(clock);
    PosixFiles files(sounds.Path().string());
    {
        TForm1 form(FormServices{audio, clock, recorder, files, recorder, 1, (sounds.Path() / "crewcall.INI").string()});
        form.FormCreate();
        form.Button1Click();
        // The module may still be starting: every tick tries again, as the timer would.
        const auto deadline = std::chrono::steady_clock::now() + kLivenessBound;
        while (recorder.Of("cabin").empty() && std::chrono::steady_clock::now() < deadline) {
            form.Timer1Timer();
            clock.SleepMs(100);
        }
        EXPECT_EQ(recorder.Of("link"), std::vector<std::string>{"connected"});
        EXPECT_EQ(recorder.Of("cabin"), std::vector<std::string>{"Connected.wav"});
        EXPECT_TRUE(form.link()->Connected());
        EXPECT_TRUE(form.FormClose());
    }
    IpcClose();
    EXPECT_TRUE(recorder.Of("box").empty());
}

INSTANTIATE_TEST_SUITE_P(Modules, ApplicationLinkTest, ::testing::Values(Module::SimProcess, Module::BuiltInFlight),
                         [](const auto& info) {
                             return info.param == Module::SimProcess ? std::string("SimProcess")
                                                                     : std::string("BuiltInFlight");
                         });

}  // namespace
}  // namespace crewcall
