#pragma once
#include "controls/ControlTable.h"
#include "platform/win32/WindowsApi.h"

namespace crewcall {

// The windows are designed for a screen of 96 dots per inch (shown at 100 %). On a screen set to
// 125, 150 or 200 % every place, size and font is scaled from there, so that the window keeps its
// proportions and its text stays sharp.
inline constexpr int kDesignDpi = 96;

// A length of the design at the DPI.
int ScaleToDpi(int value, int dpi);
// A place of the design at the DPI, scaled edge by edge: controls that meet at 96 DPI meet at any.
// A width or height of 0 (a label sized to its caption) stays 0.
ControlPlace ScalePlace(const ControlPlace& place, int dpi);

// Tells Windows that the program lays its windows out for the DPI of the monitor they are on (for
// the system's DPI on Windows before 8.1), so that the system does not stretch them into a blur.
// The functions are looked up when the program runs: Windows that lacks them starts it all the same.
void DeclareDpiAwareness();
// The screen's DPI, for windows still to be made.
int ScreenDpi();
// The DPI a window is shown at: its monitor's where the system tells, else the screen's.
int WindowDpi(HWND window);
// The outer size of a window whose client area has the size, with its frame at the DPI.
SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, int dpi);

}  // namespace crewcall
