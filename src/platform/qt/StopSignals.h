#pragma once
#include "platform/posix/StopSignalMask.h"
#include "platform/posix/UniqueFd.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace crewcall {

// SIGINT and SIGTERM as events of the window's event loop, so that Ctrl+C or a session's logout
// ends the program the way closing its window does, whatever library holds the sound device.
//
// BlockStopSignals must have run at the start of main, before any thread existed, so that the
// two signals stay pending for the loop instead of being taken (or swallowed) by a library's
// thread. StopSignals reads them from a signalfd.
class StopSignals final : public QObject {
public:
    // onStop runs in the event loop, once per signal received.
    explicit StopSignals(std::function<void()> onStop);

private:
    void Read();

    UniqueFd signals_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onStop_;
};

}  // namespace crewcall
