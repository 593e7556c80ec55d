// crewcall-sim on Windows: the simulator stand-in as a real module window in a process of its own,
// flying the built-in flight or a recorded trace in real time. It prints what the companion does
// to the module (connected, hot keys claimed, pushback commanded) as it happens.

#include "../SimOptions.h"
#include "../StandInFlight.h"

#include "platform/win32/Win32ModuleServer.h"
#include "platform/win32/WindowsApi.h"
#include "sim/ModuleWatch.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr UINT kStepMs = 10;  // how often the flight moves on

// Ctrl+C and closing the console end the message loop of the main thread.
DWORD mainThread = 0;

BOOL WINAPI StopOnConsoleEvent(DWORD) {
    ::PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
    return TRUE;
}

void Print(const std::string& line) {
    std::printf("crewcall-sim: %s\n", line.c_str());
    std::fflush(stdout);
}

int Serve(const crewcall::sim::Options& options) {
    crewcall::sim::StandInFlight flight(options);
    const crewcall::Win32ModuleServer server(flight.Module());
    Print("serving " + options.windowClass + " (simulator version " + std::to_string(options.simulatorVersion) + ")");

    mainThread = ::GetCurrentThreadId();
    ::SetConsoleCtrlHandler(&StopOnConsoleEvent, TRUE);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kStepMs, nullptr);
    crewcall::ModuleWatch watch;
    const auto start = std::chrono::steady_clock::now();
    MSG message;
    // Exchanges are served inside GetMessage, between two steps of the flight.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message != WM_TIMER) {
            ::DispatchMessageA(&message);
            continue;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (options.forSeconds && elapsed.count() >= *options.forSeconds) break;
        flight.Advance(std::int64_t(elapsed.count() * 1000));
        for (const std::string& change : watch.Changes(flight.Module())) Print("companion " + change);
    }
    ::KillTimer(nullptr, timer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return crewcall::sim::RunWithOptions(argc, argv, &Serve); }
