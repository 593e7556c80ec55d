#pragma once
#include <cstdint>

namespace crewcall {

// Time source for everything that waits: ticks, sends with a time-out, plays that run to their end.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, never decreasing.
    virtual std::int64_t NowMs() const = 0;
    // Blocks the caller for ms milliseconds (a virtual clock just moves on).
    virtual void SleepMs(std::int64_t ms) = 0;
};

}  // namespace crewcall
