/*
 * Keeps one unbound IPv4 socket for the object's life and addresses each datagram to the stored
 * port on loopback.
 */
#include "platform/posix/UdpSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace crewcall {

UdpSender::UdpSender(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), port_(port) {
    if (!socket_)
        throw std::runtime_error("UDP port " + std::to_string(port) + ": cannot create a socket: " + std::strerror(errno));
}

// MSG_DONTWAIT keeps a full send buffer from holding up the caller; the datagram is then dropped,
// and no result reports it.
void UdpSender::Send(const std::string& datagram) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(socket_.Get(), datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&address),
             sizeof address);
}

}  // namespace crewcall
