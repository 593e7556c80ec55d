// crewcall: the desktop companion. Opens the window, plays the sounds of the working folder and
// talks to whatever simulator module answers; with --builtin-flight it flies the built-in flight
// itself, in real time, served to the window over the same link.

#include "link/IpcClient.h"
#include "platform/posix/LiveFlight.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixIpcHost.h"
#include "platform/posix/SdlAudioDevice.h"
#include "platform/posix/SystemClock.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/MessageBoxReports.h"
#include "platform/qt/PaintingClock.h"
#include "platform/qt/WindowImage.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "ports/EventSink.h"
#include "sim/FlightVariants.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace {

const char* const kUsage =
    "usage: crewcall [--builtin-flight [VARIANT]] [--seed N] [--screenshot FILE.png]\n"
    "  The sound set is the working folder; the settings file lies beside the executable.\n"
    "  --builtin-flight  fly the built-in flight inside the application in real time instead of\n"
    "                    connecting to a simulator (variants: default, missed-approach, no-reversers)\n"
    "  --seed N          the built-in flight's seed (random by default)\n"
    "  --screenshot F    write the window, as it opens, to the PNG file F and end\n";

// Reports of a run without a window on screen (the screenshot), on the standard error.
class PrintedReports final : public crewcall::Reports {
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "crewcall: %s\n", text.c_str()); }
};

struct Options {
    std::optional<std::string> builtinFlight;  // the variant
    std::optional<std::uint32_t> seed;
    std::optional<std::string> screenshot;
};

std::uint32_t ParseSeed(const std::string& value) {
    std::size_t used = 0;
    const unsigned long long seed = std::stoull(value, &used, 10);
    if (used != value.size() || value[0] == '-' || seed > 0xFFFFFFFFull) throw std::invalid_argument("--seed takes a whole number");
    return std::uint32_t(seed);
}

Options ParseOptions(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const std::string option = arguments[i].toStdString();
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].startsWith("--");
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (option == "--builtin-flight") {
            options.builtinFlight = hasValue ? arguments[++i].toStdString() : "default";
            if (!crewcall::FindFlightVariant(*options.builtinFlight))
                throw std::invalid_argument("unknown variant '" + *options.builtinFlight +
                                            "' (variants: " + crewcall::FlightVariantNames() + ")");
        } else if (option == "--seed" && hasValue) {
            options.seed = ParseSeed(arguments[++i].toStdString());
        } else if (option == "--screenshot" && hasValue) {
            options.screenshot = arguments[++i].toStdString();
        } else {
            throw std::invalid_argument("unknown option or missing value: " + option);
        }
    }
    return options;
}

int Run(QApplication& application, const Options& options) {
    // The built-in flight answers as the simulator's module before the window looks for one.
    std::unique_ptr<crewcall::LiveFlight> flight;
    if (options.builtinFlight)
        flight = std::make_unique<crewcall::LiveFlight>(*crewcall::FindFlightVariant(*options.builtinFlight),
                                                        options.seed ? *options.seed : std::random_device{}());

    crewcall::SystemClock clock;
    // The link's waits (its replies and the pauses between attempts) keep the window painted, so
    // a module that is stopped or slow never freezes it.
    crewcall::PaintingClock linkClock;
    crewcall::PosixIpcHost host(linkClock);
    host.SetWaitHook(&crewcall::MainWindow::KeepPainting);
    crewcall::IpcUseHost(host);
    crewcall::SdlAudioDevice speakers;
    speakers.SetWaitHook(&crewcall::MainWindow::KeepPainting);
    // Without a sound device the companion still follows the flight: each sound takes its time in
    // silence, so the cabin programme goes on as if it were heard.
    crewcall::PaintingClock silentClock;
    crewcall::SimulatedAudioDevice silence(silentClock, ".");
    crewcall::AudioDevice& audio = speakers.Available() ? static_cast<crewcall::AudioDevice&>(speakers) : silence;
    crewcall::MessageBoxReports boxes;
    PrintedReports printed;
    crewcall::Reports& reports = options.screenshot ? static_cast<crewcall::Reports&>(printed) : boxes;
    crewcall::PosixFiles files;
    crewcall::NullEventSink events;

    int status = 0;
    {
        crewcall::TForm1 form(crewcall::FormServices{audio, clock, reports, files, events, std::nullopt});
        crewcall::MainWindow window(form);
        boxes.SetParent(&window);
        if (!speakers.Available()) QTimer::singleShot(0, &window, [&] { reports.ShowError(speakers.Problem()); });
        window.Create();
        if (options.screenshot) {
            if (!crewcall::SaveWindowImage(window, QString::fromStdString(*options.screenshot)))
                throw std::runtime_error("cannot write " + *options.screenshot);
        } else {
            window.show();
            status = application.exec();
        }
    }
    crewcall::IpcClose();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Options options;
    try {
        options = ParseOptions(QApplication::arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall: %s\n%s", error.what(), kUsage);
        return 2;
    }
    try {
        return Run(application, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewcall: %s\n", error.what());
        return 1;
    }
}
