#pragma once
#include "platform/win32/WindowsApi.h"

namespace crewcall {

// Copies the window's client area (the system or its window manager draws the frame) from the
// screen into a PNG file. False when the
// picture cannot be taken or written.
bool SaveWindowImage(HWND window, const char* path);

}  // namespace crewcall
