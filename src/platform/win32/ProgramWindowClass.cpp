/*
 * Supplies what the program's own windows have in common: an icon and a registered window class.
 * RegisterProgramWindowClass takes its icon from ProgramIcon, which falls back to a system one,
 * and must run before a window of the class is created.
 */
#include "platform/win32/ProgramWindowClass.h"

namespace crewcall {

namespace {

// The resource number of the program's icon.
constexpr int kIconResource = 1;

}  // namespace

HICON ProgramIcon() {
    HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconResource));
    return icon ? icon : ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
}

void RegisterProgramWindowClass(const char* name, WNDPROC procedure, int backgroundColour) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hIcon = ProgramIcon();
    // Windows takes a system colour here as its index plus one, so COLOR_WINDOW (5) is passed as
    // 6. Without the addition index 0 would read as no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(INT_PTR(backgroundColour) + 1);
    windowClass.lpszClassName = name;
    ::RegisterClassExA(&windowClass);
}

}  // namespace crewcall
