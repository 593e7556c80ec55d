#pragma once
#include "platform/posix/PosixModuleServer.h"
#include "sim/builtin/FlightModel.h"
#include "sim/builtin/FlightVariants.h"
#include "sim/FsuipcModule.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace crewcall {

// The built-in flight flown in real time inside this process and served over the POSIX host, so
// that the companion can be used without a simulator. The flight moves on in a thread of its own,
// under the server's lock, whatever the window is doing: it waits for nobody, as a simulator does.
//
// Construction starts serving (std::runtime_error when another module already answers);
// destruction stops the flight and the server.
class LiveFlight {
public:
    LiveFlight(const FlightVariant& variant, std::uint32_t seed);
    ~LiveFlight();
    LiveFlight(const LiveFlight&) = delete;
    LiveFlight& operator=(const LiveFlight&) = delete;

    PosixModuleServer& Server() { return server_; }

private:
    void Fly();

    FsuipcModule module_;
    FlightModel model_;
    PosixModuleServer server_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace crewcall
