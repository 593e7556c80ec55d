// The bridge's UDP edge: datagrams to the loopback port, one at a time, and a clear refusal of a
// port that is taken.
#include "platform/posix/UdpReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace crewcall {
namespace {

// Sends real datagrams over loopback to a UdpReceiver and reads them back in the order sent.
// SendTo opens a fresh socket for each datagram, and the kernel queues what arrives until Receive
// takes it, so both sends can come before the first read.
void SendTo(std::uint16_t port, const std::string& text) {
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sender, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::sendto(sender, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              ssize_t(text.size()));
    ::close(sender);
}

TEST(UdpReceiver, ReceivesEachDatagramWhole) {
    // Port 0 lets the system pick a free port, so parallel runs do not collide; Port() then tells
    // the number really bound.
    UdpReceiver receiver(0);
    ASSERT_NE(receiver.Port(), 0);
    SendTo(receiver.Port(), "1.00,2.00\n");
    SendTo(receiver.Port(), "3.00,4.00\n");
    EXPECT_EQ(receiver.Receive(1000), "1.00,2.00\n");
    EXPECT_EQ(receiver.Receive(1000), "3.00,4.00\n");
    EXPECT_EQ(receiver.Receive(0), std::nullopt) << "nothing more came";
}

TEST(UdpReceiver, RefusesATakenPortNamingIt) {
    UdpReceiver first(0);
    try {
        // The first receiver still holds the port here, so the constructor has to throw.
        UdpReceiver second(first.Port());
        FAIL() << "the port is taken";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(std::to_string(first.Port())), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace crewcall
