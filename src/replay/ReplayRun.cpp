#include "replay/ReplayRun.h"

#include "link/ControlOffsets.h"
#include "link/IpcClient.h"
#include "platform/common/PackLanguageFile.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/StaleLeftovers.h"
#include "platform/sphinx/SphinxRecogniser.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "ports/SpeechRecogniser.h"
#include "replay/ChannelLog.h"
#include "replay/FlightRender.h"
#include "replay/ReplayMicrophone.h"
#include "replay/UtteranceList.h"
#include "replay/Transcript.h"
#include "sim/builtin/BuiltInFlight.h"
#include "sim/flightgear/FlightGearRecording.h"
#include "sim/FsuipcModule.h"
#include "sim/trace/TraceFlight.h"
#include "ui/Form1.h"
#include "voice/CommandGrammar.h"
#include "voice/Listener.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace crewcall {

namespace {

constexpr std::int64_t kTickMs = 100;
// After the flight is over the run goes on a little, so that what its end set off is heard.
constexpr std::int64_t kTailMs = 5000;
// A built-in flight that never ends (its pilot waiting for something that does not come) is cut
// off here.
constexpr std::int64_t kLongestFlightMs = 6 * 3600 * 1000;

// The timer fires every 100 ms; ticks that fall due while a tick is still busy are not made up:
// one tick runs as soon as the thread is free, then the 100 ms rhythm goes on from there.
std::int64_t NextTickTime(std::int64_t tickStart, std::int64_t now) {
    const std::int64_t due = tickStart + kTickMs;
    return now > due ? now : due;
}

namespace fs = std::filesystem;

constexpr const char* kFolderPrefix = "crewcall-replay-";

// A folder of the run's own under the system's temporary folder, readable by its owner only,
// removed with its contents when the run ends. Its name carries the process number, so that the
// folders of runs killed outright are found and removed by the next run.
class PrivateFolder {
public:
    PrivateFolder() {
        RemoveStaleFolders(fs::temp_directory_path(), kFolderPrefix);
        std::string pattern =
            (fs::temp_directory_path() / (kFolderPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder for the settings");
        path_ = name.data();
    }
    ~PrivateFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The run's settings file: a copy of the given one, or none yet for a first start.
std::string PrivateSettingsFile(const PrivateFolder& folder, const std::string& original) {
    const fs::path copy = folder.Path() / "crewcall.INI";
    if (original.empty()) return copy.string();
    std::error_code ec;
    if (!fs::is_regular_file(original, ec)) throw std::runtime_error("cannot read the settings file " + original);
    fs::copy_file(original, copy, ec);
    if (ec) throw std::runtime_error("cannot copy the settings file " + original + ": " + ec.message());
    return copy.string();
}

// The trace, or the built-in flight in the variant asked for; refused before anything runs.
std::unique_ptr<FlightSource> ChooseFlight(const ReplayOptions& options, FsuipcModule& module) {
    if (!options.traceFile.empty()) return std::make_unique<TraceFlight>(options.traceFile, module);
    if (!options.flightGearRecording.empty())
        return LoadFlightGearRecording(options.flightGearRecording, module, options.flightGearStartMs);
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    return std::make_unique<BuiltInFlight>(options.variant, seed, module);
}

// "gear 16383", "flaps 4094", "lights 0x0007".
std::string ControlWriteText(const FsuipcModule::ControlWrite& write) {
    if (write.offset == kGearControlOffset) return "gear " + std::to_string(write.value);
    if (write.offset == kFlapsControlOffset) return "flaps " + std::to_string(write.value);
    char lights[16];
    std::snprintf(lights, sizeof lights, "lights 0x%04llX", static_cast<unsigned long long>(write.value));
    return lights;
}

bool RunIsOver(const ReplayOptions& options, const FlightSource& flight, std::int64_t tickStart) {
    if (options.stopRequested && options.stopRequested()) return true;
    if (options.untilMs) return tickStart > *options.untilMs;
    const std::optional<std::int64_t> end = flight.EndMs();
    return end ? tickStart > *end + kTailMs : tickStart > kLongestFlightMs;
}

// While the crew listens the window's faster timer asks the listener between ticks, so that the
// pilot is answered as soon as he is done.
void ListenUntilNextTick(TForm1& form, VirtualClock& clock, std::int64_t tickStart) {
    const TTimer& timer = form.controls.ListenTimer;
    for (std::int64_t at = std::max(clock.NowMs(), tickStart) + timer.Interval; timer.Enabled && at < tickStart + kTickMs;
         at += timer.Interval) {
        clock.SetNow(at);
        timer.OnTimer();
    }
}

// The pilot's voice during the run: at each utterance's moment the talk key is pressed and the
// microphone hears the recording; the window listens as it does in a live run. What the pilot said
// is kept as plays of its own, so that a rendering carries his words beside the crew's answer.
class ReplayPilotVoice {
public:
    ReplayPilotVoice(std::vector<TimedUtterance> utterances, const Clock& clock)
        : utterances_(std::move(utterances)), microphone_(clock) {
        if (utterances_.empty()) return;
        recogniser_ = std::make_unique<SphinxRecogniser>();
        listener_ = std::make_unique<Listener>(microphone_, *recogniser_, AcceptRule{});
    }

    Listener* listener() const { return listener_.get(); }

    void Follow(TForm1& form, std::int64_t now) {
        if (!listener_ || listener_->Listening() || next_ >= utterances_.size() || utterances_[next_].ms > now) return;
        TimedUtterance& said = utterances_[next_++];
        const std::int64_t lengthMs = std::int64_t(said.samples.size()) * 1000 / SpeechRecogniser::kSampleRate;
        plays_.push_back({"pilot", said.path, now, now + lengthMs, 0});
        microphone_.Hear(std::move(said.samples));
        form.TalkClick();
    }

    // What the pilot said, as stretches of sound at the moments he said it.
    const std::vector<SimulatedPlay>& Plays() const { return plays_; }

private:
    std::vector<TimedUtterance> utterances_;
    std::size_t next_ = 0;
    ReplayMicrophone microphone_;
    std::unique_ptr<SphinxRecogniser> recogniser_;
    std::unique_ptr<Listener> listener_;
    std::vector<SimulatedPlay> plays_;
};

// The run's sound for the rendering: what the device played and what the pilot said.
std::vector<SimulatedPlay> HeardDuringRun(const SimulatedAudioDevice& audio, const ReplayPilotVoice& pilot) {
    std::vector<SimulatedPlay> plays = audio.Plays();
    plays.insert(plays.end(), pilot.Plays().begin(), pilot.Plays().end());
    return plays;
}

}  // namespace

ReplayResult RunReplay(const ReplayOptions& options, std::ostream& out) {
    FsuipcModule module;
    const std::unique_ptr<FlightSource> flight = ChooseFlight(options, module);
    const PrivateFolder settingsFolder;
    const std::string settingsFile = PrivateSettingsFile(settingsFolder, options.settingsFile);
    std::vector<TimedUtterance> utterances;
    if (!options.utterancesFile.empty()) utterances = ReadUtteranceList(options.utterancesFile);

    VirtualClock clock;
    Transcript transcript(clock, out);
    ChannelLog channels(transcript);
    InprocIpcHost host(module, clock);
    IpcUseHost(host);
    SimulatedAudioDevice audio(clock, options.soundFolder);
    // The airline and aircraft lists come from the sound set, as from the working folder of a real run.
    PosixFiles files(options.soundFolder);
    ReplayPilotVoice pilotVoice(std::move(utterances), clock);
    // What the crew moves in the simulator is part of what the run shows.
    module.OnControlWrite([&transcript](const FsuipcModule::ControlWrite& write) {
        transcript.Event("control", ControlWriteText(write));
    });

    {
        TForm1 form(FormServices{audio, clock, transcript, files, channels, options.seed, settingsFile, pilotVoice.listener()});
        // Numbers are composed in the language the sound set speaks.
        const SoundSetLanguage language = SoundSetLanguageFrom(ReadPackLanguageFile(options.soundFolder),
                                                               PackLanguageFilePath(options.soundFolder));
        form.channels.SetLanguage(language.language);
        if (!language.problem.empty()) transcript.ShowError(language.problem);
        form.FormCreate();
        form.controls.Button1.UserClick();
        for (std::int64_t tickStart = 0; !RunIsOver(options, *flight, tickStart);
             tickStart = NextTickTime(tickStart, clock.NowMs())) {
            clock.SetNow(tickStart);
            flight->AdvanceTo(tickStart);
            pilotVoice.Follow(form, tickStart);
            host.SetRunning(flight->Answering(tickStart));
            if (form.controls.Timer1.Enabled) form.controls.Timer1.OnTimer();
            ListenUntilNextTick(form, clock, tickStart);
        }
        flight->AdvanceTo(clock.NowMs());
        form.FormClose();
    }
    IpcClose();

    ReplayResult result;
    result.endMs = clock.NowMs();
    result.stopped = options.stopRequested && options.stopRequested();
    if (!options.renderFile.empty() && !result.stopped) {
        result.renderedMs = RenderFlight(
            HeardDuringRun(audio, pilotVoice), [&channels](const std::string& name) { return channels.IsMusic(name); }, options.renderFile,
            [&result](const std::string& why) { result.skippedSounds.push_back(why); }, options.stopRequested);
        result.stopped = options.stopRequested && options.stopRequested();
    }
    return result;
}

}  // namespace crewcall
