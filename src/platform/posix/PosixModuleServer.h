#pragma once
#include "platform/posix/UniqueFd.h"
#include "sim/FsuipcModule.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace crewcall {

struct WireRequest;

// Serves a simulator stand-in over POSIX on a thread of its own: a Unix-domain socket named after
// the module's window class in the user's private runtime folder, one connection per client.
// Only processes of the same user are served (checked on every connection). Each message names
// the client's shared-memory mapping; the server opens it, lets the module serve it and replies.
//
// The module is served under the server's mutex. Whatever else touches the module while the
// server runs (a trace player, a flight model on another thread, a test changing the mode) does so
// through WithModule, so every exchange sees one consistent instant of the flight.
//
// Construction creates the socket (std::runtime_error when it cannot, or when another server
// already answers there) and starts serving; destruction stops, joins and removes the socket.
class PosixModuleServer {
public:
    explicit PosixModuleServer(FsuipcModule& module);
    ~PosixModuleServer();
    PosixModuleServer(const PosixModuleServer&) = delete;
    PosixModuleServer& operator=(const PosixModuleServer&) = delete;

    const std::string& SocketPath() const { return socketPath_; }

    template <class F>
    decltype(auto) WithModule(F&& f) {
        std::lock_guard lock(mutex_);
        return f(module_);
    }

private:
    struct Client;
    void Run();
    void Accept();
    // False when the client is gone, or has stopped reading its replies.
    bool Answer(Client& client);
    std::uint64_t ServeMessage(Client& client, const WireRequest& request, bool& reply);
    // Waits ms, or less when the server is stopping. False when stopping.
    bool Pause(std::int64_t ms);

    FsuipcModule& module_;
    std::mutex mutex_;
    std::string socketPath_;
    UniqueFd listener_;
    UniqueFd wake_;  // eventfd: stop
    std::vector<std::unique_ptr<Client>> clients_;
    std::thread thread_;
};

}  // namespace crewcall
