#pragma once
#include "platform/posix/SystemClock.h"
#include "ports/Clock.h"

namespace crewcall {

// Real time whose waits keep the windows painted and answering their user (as MainWindow::
// KeepAnswering), for the link's pauses and for a device that times its sounds against a clock.
class PaintingClock final : public Clock {
public:
    std::int64_t NowMs() const override { return clock_.NowMs(); }
    void SleepMs(std::int64_t ms) override;

private:
    SystemClock clock_;
};

}  // namespace crewcall
