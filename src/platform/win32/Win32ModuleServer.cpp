/*
 * Answers IPC requests from other processes through a window of the module's class. A client sends
 * the registered message with a global atom; Procedure finds the server object behind the window
 * and ServeMappedExchange turns the atom into a mapping name, maps that memory and lets the module
 * work on it in place. The module's reply becomes the message's result. The object must outlive
 * its window, which holds a plain pointer to it.
 */
#include "platform/win32/Win32ModuleServer.h"

#include "link/IpcClient.h"

#include <stdexcept>

namespace crewcall {

namespace {

// Closes the mapping at the end of the scope. A failed open leaves null here, which is skipped.
class MappingHandle {
public:
    explicit MappingHandle(HANDLE handle) : handle_(handle) {}
    ~MappingHandle() {
        if (handle_) ::CloseHandle(handle_);
    }
    MappingHandle(const MappingHandle&) = delete;
    MappingHandle& operator=(const MappingHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// The same for a view of a mapping. A null mapping gives a null view, so the caller needs to test
// only the view.
class MappedView {
public:
    explicit MappedView(HANDLE mapping)
        : view_(mapping ? static_cast<std::uint8_t*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr) {}
    ~MappedView() {
        if (view_) ::UnmapViewOfFile(view_);
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    std::uint8_t* Get() const { return view_; }

private:
    std::uint8_t* view_;
};

}  // namespace

std::uint32_t ServeMappedExchange(FsuipcModule& module, ATOM atom, std::string& name) {
    // An atom's name has at most 255 characters, so it fits with its terminating zero.
    char text[256] = {};
    if (!::GlobalGetAtomNameA(atom, text, sizeof text)) return 0;
    // Set before the mapping is opened, so the caller learns the name even when opening fails.
    name = text;
    const MappingHandle mapping(::OpenFileMappingA(FILE_MAP_WRITE, FALSE, text));
    // Declared after the mapping, so it is destroyed first: the view is unmapped, then the handle
    // closed.
    const MappedView view(mapping.Get());
    return view.Get() ? module.Serve(view.Get(), kIpcMappingSize) : 0;
}

Win32ModuleServer::Win32ModuleServer(FsuipcModule& module)
    : module_(module), className_(module.WindowClass()), message_(::RegisterWindowMessageA(kIpcMessageName)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Win32ModuleServer::Procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className_.c_str();
    // The message is tested first, so when it has no number no class is registered and nothing
    // needs undoing.
    if (!message_ || !::RegisterClassA(&windowClass))
        throw std::runtime_error("cannot register the module window class " + className_);
    window_ = ::CreateWindowExA(0, className_.c_str(), className_.c_str(), WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, ::GetModuleHandleA(nullptr), this);
    // A constructor that throws gets no destructor call, so the class is unregistered here.
    if (!window_) {
        ::UnregisterClassA(className_.c_str(), ::GetModuleHandleA(nullptr));
        throw std::runtime_error("cannot create the module window " + className_);
    }
}

// The window goes first, because a class can't be unregistered while a window of it exists.
Win32ModuleServer::~Win32ModuleServer() {
    ::DestroyWindow(window_);
    ::UnregisterClassA(className_.c_str(), ::GetModuleHandleA(nullptr));
}

LRESULT CALLBACK Win32ModuleServer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The constructor's this arrives with WM_NCCREATE and is stored in the window. Messages sent
    // before that find null and go to the default procedure.
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<Win32ModuleServer*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // The client sends the atom in wParam and 0 in lParam.
    if (self && message == self->message_ && lParam == 0) {
        std::string name;
        return ServeMappedExchange(self->module_, ATOM(wParam), name);
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace crewcall
