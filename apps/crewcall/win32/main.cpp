// crewcall on Windows: the desktop companion beside the simulator. Opens the window, plays the
// sounds of the working folder and talks to the simulator's module (or the networked client)
// when the timer is enabled. The settings file lies beside the executable.

#include "link/IpcClient.h"
#include "platform/win32/MciAudioDevice.h"
#include "platform/win32/MessageBoxReports.h"
#include "platform/win32/Win32IpcHost.h"
#include "platform/win32/Win32View.h"
#include "platform/win32/WinClock.h"
#include "platform/win32/WinFiles.h"
#include "ports/EventSink.h"
#include "ui/Form1.h"

#include "platform/win32/WindowsApi.h"

#include <commctrl.h>

#include <exception>
#include <optional>

namespace {

int RunMessageLoop(HWND window) {
    MSG message;
    BOOL got;
    while ((got = ::GetMessageA(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        // Tab and the arrow keys move between the controls as in a dialog.
        if (::IsDialogMessageA(window, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return int(message.wParam);
}

int Run(int showCommand) {
    crewcall::WinClock clock;
    crewcall::Win32IpcHost host;
    crewcall::IpcUseHost(host);
    crewcall::MciAudioDevice speakers;
    speakers.SetWaitHook(&crewcall::Win32View::KeepPainting);
    crewcall::MessageBoxReports boxes;
    crewcall::WinFiles files;
    crewcall::NullEventSink events;

    int status = 0;
    {
        crewcall::TForm1 form(crewcall::FormServices{speakers, clock, boxes, files, events, std::nullopt});
        crewcall::Win32View view(form);
        boxes.SetOwner(view.Window());
        view.Create();
        view.Show(showCommand);
        status = RunMessageLoop(view.Window());
    }
    crewcall::IpcClose();
    return status;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // The controls of the manifest's common-controls version, in the system's visual style.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    try {
        return Run(showCommand);
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, error.what(), "Error", MB_OK | MB_ICONERROR);
        return 1;
    }
}
