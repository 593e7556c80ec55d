/*
 * Scales the 96 DPI design to the real DPI and talks to the DPI functions of whichever Windows it
 * runs on. SystemFunction looks each one up by name, and its callers try the newest first and fall
 * back to older ones when it is null or fails. DeclareDpiAwareness belongs before the first window
 * and before any DPI is asked for, since the answers depend on it.
 */
#include "platform/win32/DpiScale.h"

namespace crewcall {

namespace {

// A function of the system by name, or null on a Windows that lacks it. The cast goes through the
// one function type that stands for any.
template <class Function>
Function SystemFunction(const char* library, const char* name) {
    // Finds only a library that is already loaded, which is why shcore.dll is loaded before its
    // lookup.
    const HMODULE module = ::GetModuleHandleA(library);
    const FARPROC found = module ? ::GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

using SetContextFunction = BOOL(WINAPI*)(HANDLE);
using SetAwarenessFunction = HRESULT(WINAPI*)(int);
using SetAwareFunction = BOOL(WINAPI*)();
using DpiForWindowFunction = UINT(WINAPI*)(HWND);
using DpiForSystemFunction = UINT(WINAPI*)();
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Windows 10's awareness of each monitor, second version: the frame and the system's own dialogs
// follow the monitor too.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(INT_PTR(-4));
constexpr int kProcessPerMonitorDpiAware = 2;  // Windows 8.1

}  // namespace

// MulDiv rounds to the nearest: 13 at 120 DPI is 16.25 and gives 16.
int ScaleToDpi(int value, int dpi) { return ::MulDiv(value, dpi, kDesignDpi); }

ControlPlace ScalePlace(const ControlPlace& place, int dpi) {
    const int left = ScaleToDpi(place.left, dpi);
    const int top = ScaleToDpi(place.top, dpi);
    // At 120 DPI, a control at 10 with width 10 runs from 13 to 25, so its width is 12. Scaling
    // the width alone would give 13 and overlap a neighbour that starts at 20, scaled to 25.
    return {left, top, place.width == 0 ? 0 : ScaleToDpi(place.left + place.width, dpi) - left,
            place.height == 0 ? 0 : ScaleToDpi(place.top + place.height, dpi) - top};
}

void DeclareDpiAwareness() {
    if (const auto setContext = SystemFunction<SetContextFunction>("user32.dll", "SetProcessDpiAwarenessContext"))
        if (setContext(kPerMonitorAwareV2)) return;
    if (::LoadLibraryA("shcore.dll"))
        if (const auto setAwareness = SystemFunction<SetAwarenessFunction>("shcore.dll", "SetProcessDpiAwareness"))
            if (SUCCEEDED(setAwareness(kProcessPerMonitorDpiAware))) return;
    if (const auto setAware = SystemFunction<SetAwareFunction>("user32.dll", "SetProcessDPIAware")) setAware();
}

int ScreenDpi() {
    if (const auto forSystem = SystemFunction<DpiForSystemFunction>("user32.dll", "GetDpiForSystem"))
        return int(forSystem());
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

int WindowDpi(HWND window) {
    // The function returns 0 for a window handle that is not valid; the screen's DPI then stands
    // in.
    if (const auto forWindow = SystemFunction<DpiForWindowFunction>("user32.dll", "GetDpiForWindow"))
        if (const UINT dpi = forWindow(window)) return int(dpi);
    return ScreenDpi();
}

SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    RECT rect{0, 0, client.cx, client.cy};
    const auto adjustForDpi = SystemFunction<AdjustForDpiFunction>("user32.dll", "AdjustWindowRectExForDpi");
    // The older function knows no DPI argument, so its frame may differ from the one at the DPI
    // asked for.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, UINT(dpi)))
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The frame pushes left and top below 0, so the size is the difference of the edges.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace crewcall
