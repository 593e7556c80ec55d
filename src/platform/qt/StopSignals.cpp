/*
 * Turns pending stop signals into calls of onStop_ on the event loop's thread: the signalfd
 * becomes readable, the notifier fires and Read drains it.
 */
#include "platform/qt/StopSignals.h"

#include <sys/signalfd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace crewcall {

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    const sigset_t set = StopSignalSet();
    signals_.Reset(::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    if (!signals_) throw std::runtime_error(std::string("cannot watch for SIGINT and SIGTERM: ") + std::strerror(errno));
    notifier_ = std::make_unique<QSocketNotifier>(signals_.Get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Read(); });
}

void StopSignals::Read() {
    // One record is read per pending signal; once none is left, the non-blocking descriptor makes
    // read fail, which ends the loop instead of stalling the window.
    signalfd_siginfo info;
    while (::read(signals_.Get(), &info, sizeof info) == ssize_t(sizeof info)) onStop_();
}

}  // namespace crewcall
