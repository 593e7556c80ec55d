/*
 * Answers the registered message from a window on a thread of its own. The constructor starts that
 * thread and waits until its window and message queue exist; the destructor posts WM_QUIT to it
 * and joins. In between, the window procedure finds its object through the window's user data and
 * hands a matching message to Serve, which keeps the exchange's name for LastName.
 */
#include "ModuleWindow.h"

#include "link/IpcClient.h"
#include "platform/win32/Win32ModuleServer.h"

#include <algorithm>

namespace crewcall {

ModuleWindow::ModuleWindow(FsuipcModule& module, const char* className)
    : module_(module), message_(::RegisterWindowMessageA(kIpcMessageName)) {
    thread_ = std::thread([this, className] { Run(className); });
    while (!ready_) ::Sleep(1);
}

ModuleWindow::~ModuleWindow() {
    ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

std::string ModuleWindow::LastName() const { return lastName_; }

void ModuleWindow::Run(const char* className) {
    // Set before ready_, since the destructor needs the id to post WM_QUIT.
    threadId_ = ::GetCurrentThreadId();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &ModuleWindow::Procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    ::RegisterClassA(&windowClass);
    const HWND window = ::CreateWindowExA(0, className, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), this);
    MSG message;
    ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here on
    window_ = window;
    ready_ = true;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) ::DispatchMessageA(&message);
    ::DestroyWindow(window);
    ::UnregisterClassA(className, ::GetModuleHandleA(nullptr));
}

LRESULT CALLBACK ModuleWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object's pointer comes with WM_NCCREATE; a message sent before it finds null and gets
    // the default handling.
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ModuleWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == self->message_ && lParam == 0) return self->Serve(ATOM(wParam));
    return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT ModuleWindow::Serve(ATOM atom) {
    if (delayMs_) ::Sleep(delayMs_);
    std::string name;
    const std::uint32_t reply = ServeMappedExchange(module_, atom, name);
    name.copy(lastName_, sizeof lastName_ - 1);
    // copy writes no closing zero. A name of 300 characters is cut to 255 and the zero goes in the
    // last place.
    lastName_[std::min(name.size(), sizeof lastName_ - 1)] = '\0';
    return reply;
}

}  // namespace crewcall
