// crewcall on Windows: the desktop companion beside the simulator. Opens the window, plays the
// sounds of the sound set and talks to the simulator's module (or the networked client) when the
// timer is enabled. The settings file lies beside the executable.

#include "cli/CommandLine.h"
#include "link/IpcClient.h"
#include "platform/common/OneCompanion.h"
#include "platform/common/PackLanguageFile.h"
#include "platform/common/PhraseTexts.h"
#include "platform/common/SoundCheck.h"
#include "platform/common/SoundFolder.h"
#include "platform/common/VoicePacks.h"
#include "platform/win32/CompanionMutex.h"
#include "platform/win32/DpiScale.h"
#include "platform/win32/FixedTextBox.h"
#include "platform/win32/MciAudioDevice.h"
#include "platform/win32/MessageBoxReports.h"
#include "platform/win32/WaveInMicrophone.h"
#include "platform/win32/Win32IpcHost.h"
#include "platform/win32/Win32View.h"
#include "platform/win32/WinClock.h"
#include "platform/win32/WinFiles.h"
#include "platform/sphinx/SphinxOnFirstUse.h"
#include "ports/EventSink.h"
#include "ui/Form1.h"
#include "voice/Listener.h"

#include "platform/win32/WindowsApi.h"

#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What to do when no sound set is found: most often the program was started from inside the zip.
constexpr const char* kNoSoundSetAdvice =
    "crewcall looks for its recordings in the folder it is started in and in its own folder.\n"
    "Unpack the whole crewcall folder from the zip file and start crewcall.exe inside it, or name\n"
    "a folder of recordings with --sounds DIR.";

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
        "The sound set is the working folder when it holds sounds, else the folder of the program,\n"
        "else the voice pack chosen in the window.");
    command.Value("--sounds", "DIR", "the sound set to play",
                  [&](const std::string& v) { sounds = crewcall::SoundFolder("--sounds", v); });
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = command.Parse(__argc, __argv, out, err);
    // The usage's columns line up only in letters of one width: a box of its own shows it.
    if (status) crewcall::FixedTextBox("crewcall", (*status != 0 ? err : out).str()).RunModal();
    return status;
}

// The sounds are named relative to the working folder: it becomes the sound set's folder. The
// voice pack playing, when it is one of those the program comes with.
std::string EnterSoundFolder(const std::optional<std::string>& sounds, const crewcall::SoundSetChoice& choice) {
    const std::string folder = sounds ? *sounds : choice.folder.string();
    if (!::SetCurrentDirectoryA(folder.c_str())) throw std::runtime_error("Cannot open the sound folder " + folder);
    return sounds ? std::string() : choice.voice;
}

// The speech model's folder beside the program, as the zip lays it out.
std::string SpeechModelFolder(const std::string& executable) {
    return (std::filesystem::path(executable).parent_path() / "speech").string();
}

int Run(int showCommand, const std::optional<std::string>& sounds) {
    // One companion per user and simulator: a second would claim the keys again and say every
    // line twice. It says so, brings the first one's window to the front and ends.
    const crewcall::CompanionMutex claim;
    if (claim.HeldByAnother()) {
        ::MessageBoxA(nullptr, crewcall::CompanionAlreadyRunningText().c_str(), "crewcall", MB_OK | MB_ICONINFORMATION);
        crewcall::Win32View::BringRunningToFront();
        return 1;
    }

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
    const crewcall::SoundSetChoice choice =
        crewcall::ChooseSoundSet(files.ExecutablePath(), crewcall::SavedVoice(files), crewcall::SystemLanguage());
    // The crew listens when the speech model is beside the program: press the talk key, then
    // speak. Without it the window has no talk button and the talk key does nothing.
    // Its model is loaded at the first press, so that a companion never spoken to never carries it.
    crewcall::WaveInMicrophone microphone;
    std::string noSpeechModel;
    const std::unique_ptr<crewcall::LazyRecogniser> recogniser =
        crewcall::SphinxOnFirstUse(SpeechModelFolder(files.ExecutablePath()), noSpeechModel);
    std::unique_ptr<crewcall::Listener> listener;
    if (recogniser) listener = std::make_unique<crewcall::Listener>(microphone, *recogniser, crewcall::AcceptRule{});
    const std::string voice = EnterSoundFolder(sounds, choice);

    int status = 0;
    {
        crewcall::TForm1 form(
            crewcall::FormServices{speakers, clock, boxes, files, events, std::nullopt, std::nullopt, listener.get()});
        // The window says what was said in words, from the phrase table the pack carries.
        form.status.SetWords(crewcall::PackPhraseTexts("."));
        form.voices.SetPacks(crewcall::VoicePackNames(choice.packs), voice);
        crewcall::Win32View view(form);
        boxes.SetOwner(view.Window());
        // Numbers in the sound set's language, and one box for what the set lacks (or that there is
        // none), rather than one a missing file at start and during the flight; known before the
        // window's start-up opens the music, told once it is shown.
        const crewcall::SoundSetLanguage language =
            crewcall::SoundSetLanguageFrom(crewcall::ReadPackLanguageFile("."), crewcall::PackLanguageFilePath("."));
        const crewcall::SoundSetCheck check = crewcall::CheckSoundSet(".", crewcall::PackLanguageCode(language.language));
        const std::vector<std::string> tell = form.TakeSoundSet(language, check.missing, check.none, kNoSoundSetAdvice);
        view.Create();
        microphone.SetDevice(form.voice.microphone);  // the settings are read now
        view.Show(showCommand);
        for (const std::string& text : tell) boxes.ShowError(text);
        status = RunMessageLoop(view.Window());
    }
    crewcall::IpcClose();
    return status;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    // Before any window: the help box too is laid out for the screen's scale.
    crewcall::DeclareDpiAwareness();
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
