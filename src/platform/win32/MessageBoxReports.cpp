/*
 * Blocks the caller in a system message box until the user answers.
 */
#include "platform/win32/MessageBoxReports.h"

#include "platform/win32/WindowsApi.h"

namespace crewcall {

void MessageBoxReports::ShowError(const std::string& text) {
    ::MessageBoxA(static_cast<HWND>(owner_), text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

bool MessageBoxReports::AskYesNo(const std::string& text) {
    // No is preselected, so Enter alone declines; a failed call returns 0, also false.
    return ::MessageBoxA(static_cast<HWND>(owner_), text.c_str(), "Warning", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
           IDYES;
}

}  // namespace crewcall
