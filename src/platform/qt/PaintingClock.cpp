/*
 * Waits in steps of at most 5 ms, letting the windows answer their user before each step.
 */
#include "platform/qt/PaintingClock.h"

#include "platform/qt/MainWindow.h"

#include <algorithm>

namespace crewcall {

namespace {

constexpr std::int64_t kPaintStepMs = 5;

}  // namespace

void PaintingClock::SleepMs(std::int64_t ms) {
    const std::int64_t end = clock_.NowMs() + ms;
    for (std::int64_t now = clock_.NowMs(); now < end; now = clock_.NowMs()) {
        MainWindow::KeepAnswering();
        // The last step is cut to what is left: with 2 ms to go it sleeps 2, not 5.
        clock_.SleepMs(std::min(kPaintStepMs, end - now));
    }
}

}  // namespace crewcall
