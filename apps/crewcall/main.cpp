// crewcall: the desktop companion. Opens the window, plays the sounds of the sound set and
// talks to whatever simulator module answers; with --builtin-flight it flies the built-in flight
// itself, in real time, served to the window over the same link.

#include "cli/CommandLine.h"
#include "link/IpcClient.h"
#include "platform/common/OneCompanion.h"
#include "platform/common/PackLanguageFile.h"
#include "platform/common/PhraseTexts.h"
#include "platform/common/SoundCheck.h"
#include "platform/common/SoundFolder.h"
#include "platform/common/VoicePacks.h"
#include "platform/posix/CompanionLock.h"
#include "platform/posix/LiveFlight.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/RuntimeFolder.h"
#include "platform/posix/SdlAudioDevice.h"
#include "platform/posix/SdlMicrophone.h"
#include "platform/posix/StopSignalMask.h"
#include "platform/posix/SystemClock.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/MessageBoxReports.h"
#include "platform/qt/PaintingClock.h"
#include "platform/qt/StopSignals.h"
#include "platform/qt/WindowImage.h"
#include "platform/sphinx/SphinxOnFirstUse.h"
#include "platform/sphinx/SphinxRecogniser.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "ports/EventSink.h"
#include "sim/builtin/BuiltInFlight.h"
#include "sim/builtin/FlightVariants.h"
#include "ui/Form1.h"
#include "voice/CommandGrammar.h"
#include "voice/Listener.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPoint>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reports of a run without a window on screen (the screenshot), on the standard error.
class PrintedReports final : public crewcall::Reports {
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "crewcall: %s\n", text.c_str()); }
};

// What to do when no sound set is found: the package brings the voice packs.
constexpr const char* kNoSoundSetAdvice =
    "crewcall looks for its recordings in the folder it is started in, in its own folder and in the\n"
    "installed voice packs (<prefix>/share/crewcall). Install the crewcall package whole, or name a\n"
    "folder of recordings with --sounds DIR.";

struct Options {
    std::optional<std::string> builtinFlight;  // the variant
    std::optional<std::uint32_t> seed;
    std::optional<std::string> screenshot;
    std::optional<std::string> sounds;
    std::optional<QPoint> position;  // of the window's top left corner on the screen
};

// "X,Y" in pixels from the screen's top left corner.
QPoint ScreenPosition(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) throw crewcall::UsageError("--position: '" + text + "' is not X,Y");
    const auto coordinate = [&text](const std::string& part) {
        return int(crewcall::WholeNumber("--position", part.empty() ? text : part, 32767));
    };
    return {coordinate(text.substr(0, comma)), coordinate(text.substr(comma + 1))};
}

// Reads the options; the exit status when the program is to end at once. Runs before the window
// toolkit starts, so that --help, --version and mistakes need no display.
std::optional<int> ReadOptions(int argc, char** argv, Options& options) {
    crewcall::CommandLine command(
        "crewcall", "crewcall [--builtin-flight [VARIANT]] [--seed N] [--sounds DIR] [--position X,Y] [--screenshot FILE.png]",
        "The desktop companion. The sound set is the working folder when it holds sounds, else the\n"
        "folder of the program, else the voice pack chosen in the window. The settings and the log lie\n"
        "beside the program, or in ~/.config/crewcall for an installed one.");
    command.OptionalValue("--builtin-flight", "VARIANT",
                          "fly the built-in flight inside the application in real time instead of\n"
                          "connecting to a simulator (variants: " + crewcall::FlightVariantNames() + ")",
                          [&](const std::optional<std::string>& v) {
                              options.builtinFlight = v ? crewcall::OneOf("--builtin-flight", *v, crewcall::FlightVariantNames())
                                                        : std::string("default");
                          });
    command.Value("--seed", "N", "the built-in flight's seed (random by default)",
                  [&](const std::string& v) { options.seed = std::uint32_t(crewcall::WholeNumber("--seed", v, 0xFFFFFFFFu)); });
    command.Value("--sounds", "DIR", "the sound set to play",
                  [&](const std::string& v) { options.sounds = crewcall::SoundFolder("--sounds", v); });
    command.Value("--position", "X,Y", "open the window with its top left corner at X,Y on the screen",
                  [&](const std::string& v) { options.position = ScreenPosition(v); });
    command.Value("--screenshot", "FILE.png", "write the window, as it opens, to the PNG file and end",
                  [&](const std::string& v) { options.screenshot = crewcall::FileToWrite("--screenshot", v); });
    return command.Parse(argc, argv, std::cout, std::cerr);
}

// The claim on the simulator of this user's runtime folder, where its module window lives. A
// folder that cannot be had holds no module either: the companion then runs as it would alone.
// A screenshot never links, so it claims nothing.
std::optional<crewcall::CompanionLock> ClaimTheSimulator(const Options& options) {
    if (options.screenshot) return std::nullopt;
    try {
        return std::optional<crewcall::CompanionLock>(std::in_place, crewcall::PrivateRuntimeFolder());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Run(QApplication& application, const Options& options) {
    // One companion per user and simulator: a second would claim the keys again and say every
    // line twice.
    const std::optional<crewcall::CompanionLock> claim = ClaimTheSimulator(options);
    if (claim && claim->HeldByAnother()) {
        const std::string text = crewcall::CompanionAlreadyRunningText(claim->OtherProcess());
        std::fprintf(stderr, "crewcall: %s\n", text.c_str());
        // Nothing to close yet: a stop signal ends it at once, also while the box is open.
        crewcall::UnblockStopSignals();
        QMessageBox::information(nullptr, QStringLiteral("crewcall"), QString::fromStdString(text));
        return 1;
    }

    crewcall::PosixFiles here;
    const crewcall::SoundSetChoice choice =
        crewcall::ChooseSoundSet(here.ExecutablePath(), crewcall::SavedVoice(here), crewcall::SystemLanguage());
    const std::string soundFolder = options.sounds ? *options.sounds : choice.folder.string();

    // The built-in flight answers as the simulator's module before the window looks for one.
    std::unique_ptr<crewcall::LiveFlight> flight;
    if (options.builtinFlight) {
        const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
        flight = std::make_unique<crewcall::LiveFlight>([&](crewcall::FsuipcModule& module) {
            return std::make_unique<crewcall::BuiltInFlight>(*options.builtinFlight, seed, module);
        });
    }

    crewcall::SystemClock clock;
    // The link's waits (its replies and the pauses between attempts) keep the window painted and
    // answering, so a module that is stopped or slow never freezes it.
    crewcall::PaintingClock linkClock;
    crewcall::PosixIpcHost host(linkClock);
    host.SetWaitHook(&crewcall::MainWindow::KeepAnswering);
    crewcall::IpcUseHost(host);
    crewcall::SdlAudioDevice speakers(soundFolder);
    speakers.SetWaitHook(&crewcall::MainWindow::KeepAnswering);
    // Without a sound device the companion still follows the flight: each sound takes its time in
    // silence, so the cabin programme goes on as if it were heard.
    crewcall::PaintingClock silentClock;
    crewcall::SimulatedAudioDevice silence(silentClock, soundFolder);
    crewcall::AudioDevice& audio = speakers.Available() ? static_cast<crewcall::AudioDevice&>(speakers) : silence;
    crewcall::MessageBoxReports boxes;
    PrintedReports printed;
    crewcall::Reports& reports = options.screenshot ? static_cast<crewcall::Reports&>(printed) : boxes;
    crewcall::PosixFiles files(soundFolder);
    crewcall::NullEventSink events;
    // The crew listens when the speech model is installed: press the talk key, then speak.
    // Its model is loaded at the first press, so that a companion never spoken to never carries it.
    crewcall::SdlMicrophone microphone;
    std::string noSpeechModel;
    const std::unique_ptr<crewcall::LazyRecogniser> recogniser =
        crewcall::SphinxOnFirstUse(crewcall::SphinxRecogniser::DefaultModelFolder(), noSpeechModel);
    std::unique_ptr<crewcall::Listener> listener;
    if (recogniser)
        listener = std::make_unique<crewcall::Listener>(microphone, *recogniser, crewcall::AcceptRule{});
    else
        std::fprintf(stderr, "crewcall: spoken commands off: %s\n", noSpeechModel.c_str());

    int status = 0;
    {
        crewcall::TForm1 form(crewcall::FormServices{audio, clock, reports, files, events, std::nullopt, std::nullopt, listener.get()});
        // The window says what was said in words, from the phrase table the pack carries.
        form.status.SetWords(crewcall::PackPhraseTexts(soundFolder));
        form.voices.SetPacks(crewcall::VoicePackNames(choice.packs), options.sounds ? std::string() : choice.voice);
        crewcall::MainWindow window(form);
        boxes.SetParent(&window);
        // A box at start comes once the window is on screen; without a window it is printed at once.
        const auto tellAtStart = [&](std::string text) {
            if (options.screenshot)
                reports.ShowError(text);
            else
                QTimer::singleShot(0, &window, [&reports, text = std::move(text)] { reports.ShowError(text); });
        };
        if (!speakers.Available()) tellAtStart(speakers.Problem());
        // Numbers in the sound set's language, and one box for what the set the program plays from
        // lacks (or that there is none), rather than one a missing file at start and during the
        // flight; known before the window's start-up opens the music.
        const crewcall::SoundSetLanguage language = crewcall::SoundSetLanguageFrom(
            crewcall::ReadPackLanguageFile(soundFolder), crewcall::PackLanguageFilePath(soundFolder));
        const crewcall::SoundSetCheck check =
            crewcall::CheckSoundSet(soundFolder, crewcall::PackLanguageCode(language.language));
        for (std::string& text : form.TakeSoundSet(language, check.missing, check.none, kNoSoundSetAdvice))
            tellAtStart(std::move(text));
        window.Create();
        microphone.SetDevice(form.voice.microphone);  // the settings are read now
        if (options.screenshot) {
            if (!crewcall::SaveWindowImage(window, QString::fromStdString(*options.screenshot)))
                throw std::runtime_error("cannot write " + *options.screenshot);
        } else {
            // SIGINT and SIGTERM close the window as the user would: settings saved, link closed.
            const crewcall::StopSignals stop([&window] { window.CloseWhenFree(); });
            if (options.position) window.move(*options.position);
            window.show();
            status = application.exec();
        }
    }
    crewcall::IpcClose();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = ReadOptions(argc, argv, options)) return *status;
    crewcall::BlockStopSignals();
    // The toolkit gets no option of its own: every word of the command line is crewcall's.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    // The installed desktop entry and icon name the window to the desktop.
    QApplication::setDesktopFileName("crewcall");
    QApplication::setWindowIcon(QIcon::fromTheme("crewcall"));
    try {
        return Run(application, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall: %s\n", error.what());
        return 1;
    }
}
