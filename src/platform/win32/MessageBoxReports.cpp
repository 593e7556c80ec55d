#include "platform/win32/MessageBoxReports.h"

#include "platform/win32/WindowsApi.h"

namespace crewcall {

void MessageBoxReports::ShowError(const std::string& text) {
    ::MessageBoxA(static_cast<HWND>(owner_), text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

}  // namespace crewcall
