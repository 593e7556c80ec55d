#pragma once
#include "platform/win32/WindowsApi.h"
#include "sim/FsuipcModule.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace crewcall {

// A module window in the test process, on a thread of its own with its own message loop, as the
// simulator's module runs in another process: it answers the registered message by looking the
// atom's name up, opening the mapping of that name and serving it with the stand-in module.
class ModuleWindow {
public:
    explicit ModuleWindow(FsuipcModule& module, const char* className = "UIPCMAIN");
    ~ModuleWindow();
    ModuleWindow(const ModuleWindow&) = delete;
    ModuleWindow& operator=(const ModuleWindow&) = delete;

    HWND Window() const { return window_; }
    // The mapping name of the last exchange, as the module found it through the atom.
    std::string LastName() const;
    // Holds every answer back this long (0: answer at once), to let a send run out of time.
    void SetAnswerDelayMs(DWORD ms) { delayMs_ = ms; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Serve(ATOM atom);
    void Run(const char* className);

    FsuipcModule& module_;
    UINT message_ = 0;
    std::atomic<HWND> window_{nullptr};
    std::atomic<DWORD> delayMs_{0};
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> ready_{false};
    char lastName_[256] = {};
    std::thread thread_;
};

}  // namespace crewcall
