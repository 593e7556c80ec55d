#include "platform/virtual/ReplayRun.h"

#include "link/IpcClient.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/posix/PosixFiles.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/Transcript.h"
#include "platform/virtual/VirtualClock.h"
#include "sim/FsuipcModule.h"
#include "sim/Trace.h"
#include "ui/Form1.h"

namespace crewcall {

namespace {

constexpr std::int64_t kTickMs = 100;
// After the last trace row the run goes on a little, so that what the last row set off is heard.
constexpr std::int64_t kTailMs = 5000;

// The timer fires every 100 ms; ticks that fall due while a tick is still busy are not made up:
// one tick runs as soon as the thread is free, then the 100 ms rhythm goes on from there.
std::int64_t NextTickTime(std::int64_t tickStart, std::int64_t now) {
    const std::int64_t due = tickStart + kTickMs;
    return now > due ? now : due;
}

}  // namespace

void RunReplay(const ReplayOptions& options, std::ostream& out) {
    const Trace trace = Trace::Load(options.traceFile);
    const std::int64_t endMs = options.untilMs ? *options.untilMs : trace.EndMs() + kTailMs;

    VirtualClock clock;
    Transcript transcript(clock, out);
    FsuipcModule module;
    TracePlayer player(trace, module);
    InprocIpcHost host(module, clock);
    IpcUseHost(host);
    SimulatedAudioDevice audio(clock, options.soundFolder);
    PosixFiles files;

    {
        TForm1 form(FormServices{audio, clock, transcript, files, transcript, options.seed});
        form.FormCreate();
        form.controls.Button1.UserClick();
        for (std::int64_t tickStart = 0; tickStart <= endMs; tickStart = NextTickTime(tickStart, clock.NowMs())) {
            clock.SetNow(tickStart);
            player.AdvanceTo(tickStart);
            if (form.controls.Timer1.Enabled) form.controls.Timer1.OnTimer();
        }
        player.AdvanceTo(clock.NowMs());
        form.FormClose();
    }
    IpcClose();
}

}  // namespace crewcall
