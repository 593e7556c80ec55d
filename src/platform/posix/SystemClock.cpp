/*
 * Counts elapsed milliseconds on a steady clock, so setting the system time does not shift them.
 */
#include "platform/posix/SystemClock.h"

#include <thread>

namespace crewcall {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

std::int64_t SystemClock::NowMs() const {
    // The cast drops the fraction: 1.9 ms reads as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void SystemClock::SleepMs(std::int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace crewcall
