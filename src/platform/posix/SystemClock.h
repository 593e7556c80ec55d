#pragma once
#include "ports/Clock.h"

#include <chrono>
#include <cstdint>

namespace crewcall {

// Real time from the monotonic clock, counted from the clock's construction.
class SystemClock final : public Clock {
public:
    SystemClock();

    std::int64_t NowMs() const override;
    void SleepMs(std::int64_t ms) override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace crewcall
