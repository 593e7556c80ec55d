/*
 * Lets one piece of the form's code run at a time, with busy_ as the gate and kept_ as the queue.
 * Ticks and the close enter through Run, which drains the queue afterwards; a request is called
 * directly, and enters Run only if it does so itself.
 */
#include "ui/FormSession.h"

#include "common/ScopeCount.h"
#include "ui/Form1.h"

#include <utility>

namespace crewcall {

bool FormSession::Run(const std::function<void()>& code) {
    if (busy_ > 0 || closed_) return false;
    {
        // The inner block ends this count before DoKeptRequests, whose loop does nothing while
        // busy_ is above zero.
        const ScopeCount scope(busy_);
        code();
    }
    DoKeptRequests();
    return true;
}

void FormSession::Request(std::function<void()> request) {
    if (closed_) return;
    kept_.push_back(std::move(request));
    DoKeptRequests();
}

void FormSession::DoKeptRequests() {
    while (busy_ == 0 && !closed_ && !kept_.empty()) {
        const std::function<void()> next = std::move(kept_.front());
        // Removed before the call: a request that calls Run drains kept_ from inside, and would
        // otherwise meet itself again.
        kept_.pop_front();
        next();
    }
    if (closed_) kept_.clear();
}

void FormSession::Tick() { RunTimer(form_.controls.Timer1); }

void FormSession::ListenTick() { RunTimer(form_.controls.ListenTimer); }

void FormSession::RunTimer(const TTimer& timer) {
    if (!timer.Enabled) return;
    Run([&timer] { timer.OnTimer(); });
}

bool FormSession::Close(bool unattended) {
    // Stays false when Run refuses, so a close asked for while busy is denied.
    bool closes = false;
    // Closed before the requests kept meanwhile would be done: none of them runs any more.
    Run([&] { closed_ = closes = form_.FormClose(unattended); });
    return closes;
}

int FormSession::WantedTimerInterval() const { return IntervalOf(form_.controls.Timer1); }

int FormSession::WantedListenInterval() const { return IntervalOf(form_.controls.ListenTimer); }

int FormSession::IntervalOf(const TTimer& timer) const { return timer.Enabled && !closed_ ? timer.Interval : 0; }

}  // namespace crewcall
