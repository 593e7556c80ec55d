#pragma once
#include "platform/common/AtomTable.h"
#include "platform/posix/UniqueFd.h"
#include "ports/Clock.h"
#include "ports/IpcHost.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace crewcall {

// The IPC host over POSIX: a mapping is a shared-memory object created exclusively with mode
// 0600, and a module window is a Unix-domain socket named after its class in the user's private
// runtime folder. A send hands the module the mapping's name and waits for its answer. The pauses
// between attempts go to the clock.
//
// The shared-memory object of a mapping carries random letters behind the mapping's name, drawn
// anew for each mapping, so that another user cannot take the names the companion is going to use
// beforehand; a name found taken is drawn again. The module learns the object's full name from
// the message.
//
// One connection is kept per window; once it drops the window is gone (a module started again
// is found as a new window). Used from one thread.
// Creating a host removes the mappings a killed run of the companion left behind.
class PosixIpcHost : public IpcHost {
public:
    // 64 random bits for each object name; the system's random source unless given another.
    using RandomSource = std::function<std::uint64_t()>;
    // Object names tried for one mapping before it is reported as taken.
    static constexpr int kNameAttempts = 32;

    explicit PosixIpcHost(Clock& clock, RandomSource random = {});
    ~PosixIpcHost() override;
    PosixIpcHost(const PosixIpcHost&) = delete;
    PosixIpcHost& operator=(const PosixIpcHost&) = delete;

    // The window exists when its socket accepts a connection.
    Handle FindWindowEx(const char* className) override;
    std::uint32_t RegisterWindowMessage(const char* name) override;
    std::uint32_t GetCurrentProcessId() override;
    std::uint16_t GlobalAddAtom(const char* name) override;
    void GlobalDeleteAtom(std::uint16_t atom) override;
    // A mapping name this host already holds is reported through alreadyExists with no handle, as
    // is a run of kNameAttempts object names all taken by someone else (whose objects are left
    // alone).
    Handle CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) override;
    std::uint8_t* MapViewOfFile(Handle mapping) override;
    void UnmapViewOfFile(std::uint8_t* view) override;
    // Closes the mapping and removes its name.
    void CloseHandle(Handle mapping) override;
    // A time-out leaves last error 0; a connection or send failure leaves the errno value.
    bool SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                            std::uint32_t timeoutMs, std::uintptr_t& result) override;
    std::uint32_t GetLastError() override { return lastError_; }
    void Sleep(std::uint32_t ms) override { clock_.SleepMs(ms); }

    // Runs every few milliseconds while a send waits for its reply, so that the thread's window
    // keeps painting through a module that answers late or not at all.
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

private:
    struct Window {
        std::string path;
        UniqueFd connection;
    };
    struct Mapping {
        UniqueFd fd;
        std::string name;        // as the link named it, the atom's name
        std::string objectName;  // the shared-memory object: "/crewcall-" + wireName
        std::string wireName;    // the name with its random letters, as the module is told it
        std::uint32_t size;
    };

    Window* FindHandle(Handle window);
    static void Attach(Window& window, UniqueFd connection);
    bool Deliver(Window& window, const void* frame, std::size_t size);
    bool AwaitReply(Window& window, std::uint32_t sequence, std::uint32_t timeoutMs, std::uintptr_t& result);
    bool Fail(int error);
    // Creates a fresh object for the mapping name: its descriptor and wire name, or an empty
    // descriptor with the error.
    UniqueFd CreateObject(const std::string& name, std::string& wireName, int& error);
    // The name the module is told for an atom: the wire name of the live mapping of the atom's
    // name, else the atom's name itself.
    const std::string* WireNameOfAtom(std::uint16_t atom) const;

    Clock& clock_;
    RandomSource random_;
    std::map<Handle, Window> windows_;
    Handle nextWindow_ = 1;
    std::map<Handle, Mapping> mappings_;
    Handle nextMapping_ = 1;
    std::map<std::uint8_t*, std::size_t> views_;
    AtomTable atoms_;
    std::uint32_t sequence_ = 0;
    std::uint32_t lastError_ = 0;
    std::function<void()> waitHook_;
};

}  // namespace crewcall
