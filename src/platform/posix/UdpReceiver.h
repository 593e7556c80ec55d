#pragma once
#include "platform/posix/UniqueFd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace crewcall {

// A UDP socket bound to a port of this machine's loopback address, receiving one datagram at a
// time: FlightGear's generic-protocol stream sent to 127.0.0.1:port. Only the loopback address is
// bound, so nothing from the network reaches the bridge.
class UdpReceiver {
public:
    // Binds the port (std::runtime_error naming it when that fails, e.g. when it is taken).
    explicit UdpReceiver(std::uint16_t port);

    // The next datagram, waiting at most timeoutMs for it; nothing when none came.
    std::optional<std::string> Receive(int timeoutMs);

    // The port bound (useful when 0 asked for any free one).
    std::uint16_t Port() const { return port_; }

private:
    UniqueFd socket_;
    std::uint16_t port_ = 0;
};

}  // namespace crewcall
