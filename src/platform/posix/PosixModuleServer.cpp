#include "platform/posix/PosixModuleServer.h"

#include "link/IpcClient.h"
#include "platform/posix/PosixWire.h"
#include "platform/posix/RuntimeFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace crewcall {

namespace {

std::runtime_error SystemError(const std::string& what) { return std::runtime_error(what + ": " + std::strerror(errno)); }

sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A socket left behind by a server that is gone is removed; a live one is not taken over.
void RemoveStaleSocket(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    if (!S_ISSOCK(info.st_mode)) throw std::runtime_error(path + " exists and is not a socket");
    UniqueFd probe(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    const sockaddr_un address = SocketAddress(path);
    if (probe && ::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        throw std::runtime_error("a module already answers at " + path);
    ::unlink(path.c_str());
}

bool SameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// The client's mapping, kept open between messages: a client sends the same name until it opens
// the link again under a new one.
class SharedArea {
public:
    SharedArea() = default;
    SharedArea(const SharedArea&) = delete;
    SharedArea& operator=(const SharedArea&) = delete;
    ~SharedArea() { Close(); }

    std::uint8_t* View() const { return view_; }

    // Opens the named mapping unless it is the one already open. Only a mapping of this user,
    // private to it and large enough is taken.
    bool Open(const std::string& name) {
        if (view_ && name == name_) return true;
        Close();
        UniqueFd fd(::shm_open(SharedMemoryName(name).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0));
        struct stat info {};
        if (!fd || ::fstat(fd.Get(), &info) != 0) return false;
        const bool fit = S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
                         info.st_size >= off_t(kIpcMappingSize);
        if (!fit) return false;
        void* view = ::mmap(nullptr, kIpcMappingSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
        if (view == MAP_FAILED) return false;
        view_ = static_cast<std::uint8_t*>(view);
        name_ = name;
        return true;
    }

private:
    void Close() {
        if (view_) ::munmap(view_, kIpcMappingSize);
        view_ = nullptr;
        name_.clear();
    }

    std::string name_;
    std::uint8_t* view_ = nullptr;
};

}  // namespace

struct PosixModuleServer::Client {
    UniqueFd connection;
    SharedArea area;
};

PosixModuleServer::PosixModuleServer(FsuipcModule& module)
    : module_(module), socketPath_(WindowSocketPath(module.WindowClass())) {
    listener_.Reset(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (!listener_) throw SystemError("socket");
    RemoveStaleSocket(socketPath_);
    const sockaddr_un address = SocketAddress(socketPath_);
    if (::bind(listener_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw SystemError("bind " + socketPath_);
    if (::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(listener_.Get(), 16) != 0) {
        const auto error = SystemError("listen " + socketPath_);
        ::unlink(socketPath_.c_str());
        throw error;
    }
    wake_.Reset(::eventfd(0, EFD_CLOEXEC));
    if (!wake_) {
        const auto error = SystemError("eventfd");
        ::unlink(socketPath_.c_str());
        throw error;
    }
    thread_ = std::thread([this] { Run(); });
}

PosixModuleServer::~PosixModuleServer() {
    const std::uint64_t stop = 1;
    [[maybe_unused]] const auto written = ::write(wake_.Get(), &stop, sizeof stop);
    thread_.join();
    ::unlink(socketPath_.c_str());
}

void PosixModuleServer::Run() {
    std::vector<pollfd> waits;
    for (;;) {
        waits.assign({pollfd{wake_.Get(), POLLIN, 0}, pollfd{listener_.Get(), POLLIN, 0}});
        for (const auto& client : clients_) waits.push_back(pollfd{client->connection.Get(), POLLIN, 0});
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[0].revents) return;
        // Clients first, by their place in this poll; accepting adds to the end.
        for (std::size_t i = clients_.size(); i-- > 0;) {
            if (waits[2 + i].revents && !Answer(*clients_[i])) clients_.erase(clients_.begin() + std::ptrdiff_t(i));
        }
        if (waits[1].revents & POLLIN) Accept();
    }
}

void PosixModuleServer::Accept() {
    // Non-blocking, so that a client which stops reading its replies can never hold up the
    // others or the server's own end.
    UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    // Only the user who runs the module may talk to it.
    if (!connection || !SameUser(connection.Get())) return;
    auto client = std::make_unique<Client>();
    client->connection = std::move(connection);
    clients_.push_back(std::move(client));
}

bool PosixModuleServer::Answer(Client& client) {
    // One byte more than a request, so that a longer frame is seen as such and refused.
    std::uint8_t frame[sizeof(WireRequest) + 1];
    const ssize_t got = ::recv(client.connection.Get(), frame, sizeof frame, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    if (got <= 0) return false;
    const std::optional<WireRequest> request = DecodeRequest(frame, std::size_t(got));
    bool reply = true;
    const std::uint64_t value = request ? ServeMessage(client, *request, reply) : 0;
    if (!reply) return true;
    const WireReply answer{request ? request->sequence : 0, 0, value};
    // A reply that does not fit means the client has left a whole buffer of replies unread: it is
    // let go rather than waited for.
    return ::send(client.connection.Get(), &answer, sizeof answer, MSG_NOSIGNAL | MSG_DONTWAIT) ==
           ssize_t(sizeof answer);
}

// The module's answer to one message: 0 for a message it does not know or a mapping it cannot
// open, as a window answers what it does not handle.
// A silent module answers nothing, a late one answers everything late.
std::uint64_t PosixModuleServer::ServeMessage(Client& client, const WireRequest& request, bool& reply) {
    const auto [mode, lateMs] = WithModule([](FsuipcModule& m) { return std::pair(m.Mode(), m.LateMs()); });
    if (mode == ModuleMode::Silent || (mode == ModuleMode::Late && !Pause(lateMs))) {
        reply = false;
        return 0;
    }
    if (request.message != RegisteredMessageNumber(kIpcMessageName) || request.lParam != 0) return 0;
    const std::optional<std::string> name = RequestedMappingName(request);
    if (!name || !client.area.Open(*name)) return 0;
    return WithModule([&](FsuipcModule& m) { return m.Serve(client.area.View(), kIpcMappingSize); });
}

bool PosixModuleServer::Pause(std::int64_t ms) {
    pollfd wait{wake_.Get(), POLLIN, 0};
    return ::poll(&wait, 1, int(std::clamp<std::int64_t>(ms, 0, 3600000))) == 0;
}

}  // namespace crewcall
