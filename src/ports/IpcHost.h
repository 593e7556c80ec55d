#pragma once
#include <cstdint>

namespace crewcall {

// The operating-system services the simulator IPC client relies on, named as Windows names them.
// Handles are opaque numbers; 0 means none. One implementation talks to real Windows, one to a
// module over POSIX shared memory and a Unix socket, one calls the simulator stand-in directly.
class IpcHost {
public:
    using Handle = std::uintptr_t;

    virtual ~IpcHost() = default;

    // A top-level window of that class, or 0.
    virtual Handle FindWindowEx(const char* className) = 0;
    // The message number registered for name (the same for every process), or 0 on failure.
    virtual std::uint32_t RegisterWindowMessage(const char* name) = 0;
    virtual std::uint32_t GetCurrentProcessId() = 0;
    // A global atom for name, or 0 on failure.
    virtual std::uint16_t GlobalAddAtom(const char* name) = 0;
    virtual void GlobalDeleteAtom(std::uint16_t atom) = 0;
    // Creates a read-write mapping of size bytes under name. Returns 0 on failure; sets
    // alreadyExists when an object of that name was there before (the handle is then still
    // returned, as Windows does).
    virtual Handle CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) = 0;
    // A writable view of the whole mapping, or nullptr.
    virtual std::uint8_t* MapViewOfFile(Handle mapping) = 0;
    virtual void UnmapViewOfFile(std::uint8_t* view) = 0;
    virtual void CloseHandle(Handle mapping) = 0;
    // Sends msg to window and waits up to timeoutMs for the reply. False on failure or time-out;
    // the reply value comes back through result.
    virtual bool SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                                    std::uint32_t timeoutMs, std::uintptr_t& result) = 0;
    // The last-error value of the calling thread, as left by the last failing call.
    virtual std::uint32_t GetLastError() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

}  // namespace crewcall
