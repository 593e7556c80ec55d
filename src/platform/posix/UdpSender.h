#pragma once
#include "platform/posix/UniqueFd.h"

#include <cstdint>
#include <string>

namespace crewcall {

// Sends datagrams to a port of this machine's loopback address: the bridge's lines to
// FlightGear's generic-protocol input. Nobody listening is no error: the datagram is lost, as
// UDP loses it.
class UdpSender {
public:
    // std::runtime_error when no socket can be had.
    explicit UdpSender(std::uint16_t port);

    void Send(const std::string& datagram);

private:
    UniqueFd socket_;
    std::uint16_t port_;
};

}  // namespace crewcall
