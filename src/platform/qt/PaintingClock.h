#pragma once
#include "platform/posix/SystemClock.h"
#include "ports/Clock.h"

namespace crewcall {

// Real time whose waits keep the windows painted (user input excepted), for a device that times
// its sounds against a clock instead of playing them.
class PaintingClock final : public Clock {
public:
    std::int64_t NowMs() const override { return clock_.NowMs(); }
    void SleepMs(std::int64_t ms) override;

private:
    SystemClock clock_;
};

}  // namespace crewcall
