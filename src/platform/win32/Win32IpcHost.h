#pragma once
#include "ports/IpcHost.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace crewcall {

// The IPC host on Windows: the real calls, so the link talks to the simulator's module window (or
// the networked client's) in another process. Handles are the system's handles as numbers.
class Win32IpcHost final : public IpcHost {
public:
    Handle FindWindowEx(const char* className) override;
    std::uint32_t RegisterWindowMessage(const char* name) override;
    std::uint32_t GetCurrentProcessId() override;
    std::uint16_t GlobalAddAtom(const char* name) override;
    void GlobalDeleteAtom(std::uint16_t atom) override;
    // A mapping of the paging file, read-write.
    Handle CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) override;
    std::uint8_t* MapViewOfFile(Handle mapping) override;
    void UnmapViewOfFile(std::uint8_t* view) override;
    void CloseHandle(Handle mapping) override;
    // Waits until the module has answered or the time is up; messages sent to this thread's windows
    // meanwhile are handled (SMTO_NORMAL), its queued ones wait.
    bool SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                            std::uint32_t timeoutMs, std::uintptr_t& result) override;
    // The last error of the last call of this host that failed. A send that ran out of time leaves
    // 0 here: newer systems report such a send as ERROR_TIMEOUT, and the link tells a time-out from
    // another failure by a last error of 0.
    std::uint32_t GetLastError() override { return lastError_; }
    // The pause between attempts: runs the wait hook whenever a message arrives for this thread.
    void Sleep(std::uint32_t ms) override;

    // Handles the thread's pending messages while the link pauses, so that the window goes on
    // painting and answering its user.
    void SetWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

private:
    // Keeps the calling thread's last error of a call that failed.
    void Failed();

    std::uint32_t lastError_ = 0;
    std::function<void()> waitHook_;
};

}  // namespace crewcall
