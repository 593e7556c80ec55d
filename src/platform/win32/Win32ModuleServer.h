#pragma once
#include "platform/win32/WindowsApi.h"
#include "sim/FsuipcModule.h"

#include <cstdint>
#include <string>

namespace crewcall {

// One exchange as the simulator's module serves it: the atom names the client's mapping, which is
// opened, served with the module and closed again. Returns the reply (0 when the atom or the
// mapping cannot be found); name receives the mapping's name.
std::uint32_t ServeMappedExchange(FsuipcModule& module, ATOM atom, std::string& name);

// The simulator's module window in this process, on the thread that builds it: a top-level window
// of the module's window class (UIPCMAIN or FS98MAIN) that answers the registered IPC message
// through ServeMappedExchange. The thread's message loop serves it.
class Win32ModuleServer {
public:
    // Throws std::runtime_error when the class cannot be registered (another module window of
    // that class already runs) or the window cannot be made.
    explicit Win32ModuleServer(FsuipcModule& module);
    ~Win32ModuleServer();
    Win32ModuleServer(const Win32ModuleServer&) = delete;
    Win32ModuleServer& operator=(const Win32ModuleServer&) = delete;

    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    FsuipcModule& module_;
    const std::string className_;
    UINT message_ = 0;
    HWND window_ = nullptr;
};

}  // namespace crewcall
