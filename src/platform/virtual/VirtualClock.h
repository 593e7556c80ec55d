#pragma once
#include "ports/Clock.h"

#include <cstdint>

namespace crewcall {

// A clock that only moves when told to: sleeping moves it on at once, so every wait is honoured
// exactly and costs no real time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t startMs = 0) : now_(startMs) {}

    std::int64_t NowMs() const override { return now_; }
    // Moves the clock on by ms; a negative span does nothing.
    void SleepMs(std::int64_t ms) override { Advance(ms); }
    void Advance(std::int64_t ms);
    // Moves the clock to ms; a time before now is ignored, the clock never goes back.
    void SetNow(std::int64_t ms);

private:
    std::int64_t now_;
};

}  // namespace crewcall
