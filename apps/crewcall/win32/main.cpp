// crewcall on Windows: the desktop companion beside the simulator. Opens the window, plays the
// sounds of the sound set and talks to the simulator's module (or the networked client) when the
// timer is enabled. The settings file lies beside the executable.

#include "cli/CommandLine.h"
#include "link/IpcClient.h"
#include "platform/common/PackLanguageFile.h"
#include "platform/common/SoundCheck.h"
#include "platform/common/SoundFolder.h"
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

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// Reads the options; the exit status when the program is to end at once, after a box with the
// help, the version or the mistake (a windowed program has no console to print to).
std::optional<int> ReadOptions(std::optional<std::string>& sounds) {
    crewcall::CommandLine command(
        "crewcall", "crewcall [--sounds DIR]",
        "The sound set is the working folder when it holds sounds, else the folder of the program.");
    command.Value("--sounds", "DIR", "the sound set to play",
                  [&](const std::string& v) { sounds = crewcall::SoundFolder("--sounds", v); });
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = command.Parse(__argc, __argv, out, err);
    if (status) {
        const bool mistake = *status != 0;
        ::MessageBoxA(nullptr, (mistake ? err : out).str().c_str(), "crewcall",
                      MB_OK | (mistake ? MB_ICONERROR : MB_ICONINFORMATION));
    }
    return status;
}

// The sounds are named relative to the working folder: it becomes the sound set's folder.
void EnterSoundFolder(const std::optional<std::string>& sounds, crewcall::Files& files) {
    const std::string folder =
        sounds ? *sounds : crewcall::FindSoundFolder(crewcall::SoundFolderCandidates(files.ExecutablePath())).string();
    if (!::SetCurrentDirectoryA(folder.c_str())) throw std::runtime_error("Cannot open the sound folder " + folder);
}

int Run(int showCommand, const std::optional<std::string>& sounds) {
    crewcall::WinClock clock;
    crewcall::Win32IpcHost host;
    // The link's pauses keep the window painted and answering, so a module that is stopped or slow
    // does not freeze it.
    host.SetWaitHook(&crewcall::Win32View::KeepAnswering);
    crewcall::IpcUseHost(host);
    crewcall::MciAudioDevice speakers;
    speakers.SetWaitHook(&crewcall::Win32View::KeepAnswering);
    crewcall::MessageBoxReports boxes;
    crewcall::WinFiles files;
    crewcall::NullEventSink events;
    EnterSoundFolder(sounds, files);

    int status = 0;
    {
        crewcall::TForm1 form(crewcall::FormServices{speakers, clock, boxes, files, events, std::nullopt});
        crewcall::Win32View view(form);
        boxes.SetOwner(view.Window());
        view.Create();
        view.Show(showCommand);
        // Numbers in the sound set's language, and one box for what it lacks rather than one a
        // missing file during the flight.
        const crewcall::SoundSetLanguage language =
            crewcall::SoundSetLanguageFrom(crewcall::ReadPackLanguageFile("."), crewcall::PackLanguageFilePath("."));
        const std::vector<std::string> missing =
            crewcall::MissingSounds(".", crewcall::CatalogueSoundNames(crewcall::PackLanguageCode(language.language)));
        for (std::string& text : form.TakeSoundSet(language, missing)) boxes.ShowError(text);
        status = RunMessageLoop(view.Window());
    }
    crewcall::IpcClose();
    return status;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    std::optional<std::string> sounds;
    if (const std::optional<int> status = ReadOptions(sounds)) return *status;
    // The controls of the manifest's common-controls version, in the system's visual style.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    try {
        return Run(showCommand, sounds);
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, error.what(), "Error", MB_OK | MB_ICONERROR);
        return 1;
    }
}
