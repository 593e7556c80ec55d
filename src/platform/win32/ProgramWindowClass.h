#pragma once
#include "platform/win32/WindowsApi.h"

namespace crewcall {

// The program's icon from its resources, or the system's application icon when it has none.
HICON ProgramIcon();

// Registers a window class of the program's own: its procedure, the arrow cursor, the program's
// icon and the background colour (a COLOR_ index). Registering the same class again is harmless,
// so a window opened a second time, or a second window of the same class, just finds it there.
void RegisterProgramWindowClass(const char* name, WNDPROC procedure, int backgroundColour);

}  // namespace crewcall
