/*
 * Passes the link's IPC requests on to the matching Win32 calls and turns system handles into
 * numbers and back. Most calls that can fail store the thread's error in lastError_ at once, since
 * a later system call could overwrite it; successes leave the stored value alone. Sending and
 * pausing hold more logic: a send that timed out is recorded as error 0, and a pause can keep
 * handling messages through the wait hook.
 */
#include "platform/win32/Win32IpcHost.h"

#include "platform/win32/WindowsApi.h"

namespace crewcall {

namespace {

HANDLE AsHandle(IpcHost::Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// Takes a plain pointer so that window handles and kernel handles both convert without a cast.
IpcHost::Handle FromHandle(const void* handle) { return reinterpret_cast<IpcHost::Handle>(handle); }

}  // namespace

// Must directly follow the failed call, before anything else can change the thread's error.
void Win32IpcHost::Failed() { lastError_ = ::GetLastError(); }

IpcHost::Handle Win32IpcHost::FindWindowEx(const char* className) {
    const HWND window = ::FindWindowExA(nullptr, nullptr, className, nullptr);
    if (!window) Failed();
    return FromHandle(window);
}

std::uint32_t Win32IpcHost::RegisterWindowMessage(const char* name) {
    const UINT message = ::RegisterWindowMessageA(name);
    if (!message) Failed();
    return message;
}

std::uint32_t Win32IpcHost::GetCurrentProcessId() { return ::GetCurrentProcessId(); }

std::uint16_t Win32IpcHost::GlobalAddAtom(const char* name) {
    const ATOM atom = ::GlobalAddAtomA(name);
    if (!atom) Failed();
    return atom;
}

void Win32IpcHost::GlobalDeleteAtom(std::uint16_t atom) { ::GlobalDeleteAtom(atom); }

IpcHost::Handle Win32IpcHost::CreateFileMapping(const char* name, std::uint32_t size, bool& alreadyExists) {
    const HANDLE mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    // The system leaves ERROR_ALREADY_EXISTS when it handed out an object that was there before.
    const DWORD error = ::GetLastError();
    // An existing object still comes back as a valid handle, so this is reported through the flag
    // and not stored as an error.
    alreadyExists = mapping && error == ERROR_ALREADY_EXISTS;
    if (!mapping) lastError_ = error;
    return FromHandle(mapping);
}

std::uint8_t* Win32IpcHost::MapViewOfFile(Handle mapping) {
    // A length of 0 maps the object from its start to its end.
    void* view = ::MapViewOfFile(AsHandle(mapping), FILE_MAP_WRITE, 0, 0, 0);
    if (!view) Failed();
    return static_cast<std::uint8_t*>(view);
}

void Win32IpcHost::UnmapViewOfFile(std::uint8_t* view) { ::UnmapViewOfFile(view); }

void Win32IpcHost::CloseHandle(Handle mapping) { ::CloseHandle(AsHandle(mapping)); }

bool Win32IpcHost::SendMessageTimeout(Handle window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                                      std::uint32_t timeoutMs, std::uintptr_t& result) {
    DWORD_PTR reply = 0;
    ::SetLastError(0);
    const LRESULT sent = ::SendMessageTimeoutA(reinterpret_cast<HWND>(window), msg, wParam, lParam, SMTO_NORMAL,
                                               timeoutMs, &reply);
    result = reply;
    // The return value says whether the message was answered, while result carries the answer. A
    // window that replies 0 therefore gives true with result 0.
    if (sent) return true;
    Failed();
    if (lastError_ == ERROR_TIMEOUT) lastError_ = 0;
    return false;
}

void Win32IpcHost::Sleep(std::uint32_t ms) {
    if (!waitHook_) {
        ::Sleep(ms);
        return;
    }
    // The end is fixed once, so messages don't lengthen the pause: with 100 ms asked and a message
    // handled by 30 ms, the next wait is at most 70 ms. Time spent in the hook counts too, and a
    // pause of 0 never enters the loop.
    const ULONGLONG end = ::GetTickCount64() + ms;
    for (ULONGLONG now = ::GetTickCount64(); now < end; now = ::GetTickCount64()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_ALLINPUT);
        // Runs after each wait, whether a message or the end of the time ended it.
        waitHook_();
    }
}

}  // namespace crewcall
