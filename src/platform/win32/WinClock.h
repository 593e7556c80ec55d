#pragma once
#include "ports/Clock.h"

#include <cstdint>

namespace crewcall {

// Real time from the system's tick count, counted from the clock's construction.
class WinClock final : public Clock {
public:
    WinClock();

    std::int64_t NowMs() const override;
    void SleepMs(std::int64_t ms) override;

private:
    std::uint64_t start_;
};

}  // namespace crewcall
