/*
 * Opens and binds an IPv4 datagram socket in the constructor, which throws on failure, so Receive
 * can rely on a bound socket. Receive waits with poll and then takes one datagram from the queue.
 */
#include "platform/posix/UdpReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace crewcall {

namespace {

// A stream sample is a few hundred bytes; a longer datagram is cut and then refused by the parser.
constexpr std::size_t kLargestDatagram = 65536;

// Reads errno, so it must be called right after the failed call, before another one overwrites it.
std::runtime_error SocketError(const std::string& what, std::uint16_t port) {
    return std::runtime_error("UDP port " + std::to_string(port) + ": " + what + ": " + std::strerror(errno));
}

}  // namespace

UdpReceiver::UdpReceiver(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), port_(port) {
    if (!socket_) throw SocketError("cannot create a socket", port);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw SocketError("cannot bind 127.0.0.1", port);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose, and this reads the choice back; if the query fails, port_
    // keeps the requested number.
    if (::getsockname(socket_.Get(), reinterpret_cast<sockaddr*>(&address), &length) == 0) port_ = ntohs(address.sin_port);
}

std::optional<std::string> UdpReceiver::Receive(int timeoutMs) {
    pollfd ready{socket_.Get(), POLLIN, 0};
    // A timeout and a failed or interrupted wait both give nothing; a negative timeoutMs waits
    // without limit.
    if (::poll(&ready, 1, timeoutMs) <= 0) return std::nullopt;
    std::string datagram(kLargestDatagram, '\0');
    const ssize_t received = ::recv(socket_.Get(), datagram.data(), datagram.size(), 0);
    if (received < 0) return std::nullopt;
    // An empty datagram therefore gives an empty string, which differs from nullopt.
    datagram.resize(std::size_t(received));
    return datagram;
}

}  // namespace crewcall
