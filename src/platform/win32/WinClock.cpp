#include "platform/win32/WinClock.h"

#include "platform/win32/WindowsApi.h"

namespace crewcall {

WinClock::WinClock() : start_(::GetTickCount64()) {}

std::int64_t WinClock::NowMs() const { return std::int64_t(::GetTickCount64() - start_); }

void WinClock::SleepMs(std::int64_t ms) {
    // Sleep takes at most about 49 days at once.
    while (ms > 0) {
        const DWORD step = ms > 0x7FFFFFFF ? 0x7FFFFFFF : DWORD(ms);
        ::Sleep(step);
        ms -= step;
    }
}

}  // namespace crewcall
