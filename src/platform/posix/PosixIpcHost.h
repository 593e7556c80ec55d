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
// One connection is kept per window; once it drops the window is gone (a module started again
// is found as a new window). Used from one thread.
// Creating a host removes the mappings a killed run of the companion left behind.
class PosixIpcHost : public IpcHost {
public:
    explicit PosixIpcHost(Clock& clock);
    ~PosixIpcHost() override;
    PosixIpcHost(const PosixIpcHost&) = delete;
    PosixIpcHost& operator=(const PosixIpcHost&) = delete;

    // The window exists when its socket accepts a connection.
    Handle FindWindowEx(const char* className) override;
    std::uint32_t RegisterWindowMessage(const char* name) override;
    std::uint32_t GetCurrentProcessId() override;
    std::uint16_t GlobalAddAtom(const char* name) override;
    void GlobalDeleteAtom(std::uint16_t atom) override;
    // A name already in use is reported through alreadyExists with no handle: the object belongs
    // to someone else and is left alone.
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
        std::string objectName;
        std::uint32_t size;
    };

    Window* FindHandle(Handle window);
    static void Attach(Window& window, UniqueFd connection);
    bool Deliver(Window& window, const void* frame, std::size_t size);
    bool AwaitReply(Window& window, std::uint32_t sequence, std::uint32_t timeoutMs, std::uintptr_t& result);
    bool Fail(int error);

    Clock& clock_;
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
