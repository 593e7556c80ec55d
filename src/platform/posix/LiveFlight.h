#pragma once
#include "platform/posix/PosixModuleServer.h"
#include "sim/FlightSource.h"
#include "sim/FsuipcModule.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace crewcall {

// A flight flown in real time inside this process and served over the POSIX host, so that the
// companion can be used without a simulator. The flight moves on in a thread of its own, under
// the server's lock, whatever the window is doing: it waits for nobody, as a simulator does.
//
// Construction starts serving (std::runtime_error when another module already answers);
// destruction stops the flight and the server.
class LiveFlight {
public:
    // Makes the flight, moving the values of the module it is given.
    using MakeFlight = std::function<std::unique_ptr<FlightSource>(FsuipcModule& module)>;

    explicit LiveFlight(const MakeFlight& makeFlight);
    ~LiveFlight();
    LiveFlight(const LiveFlight&) = delete;
    LiveFlight& operator=(const LiveFlight&) = delete;

    PosixModuleServer& Server() { return server_; }

private:
    void Fly();

    FsuipcModule module_;
    std::unique_ptr<FlightSource> flight_;
    PosixModuleServer server_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace crewcall
