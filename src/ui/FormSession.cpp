#include "ui/FormSession.h"

#include "common/ScopeCount.h"
#include "ui/Form1.h"

namespace crewcall {

bool FormSession::Run(const std::function<void()>& code) {
    if (busy_ > 0 || closed_) return false;
    const ScopeCount scope(busy_);
    code();
    return true;
}

void FormSession::Tick() {
    if (!form_.controls.Timer1.Enabled) return;
    Run([this] { form_.controls.Timer1.OnTimer(); });
}

bool FormSession::Close() {
    bool closes = false;
    if (!Run([&] { closes = form_.FormClose(); }) || !closes) return false;
    closed_ = true;
    return true;
}

int FormSession::WantedTimerInterval() const {
    const TTimer& timer1 = form_.controls.Timer1;
    return timer1.Enabled && !closed_ ? timer1.Interval : 0;
}

}  // namespace crewcall
