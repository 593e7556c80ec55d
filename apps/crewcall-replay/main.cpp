// crewcall-replay: runs the whole companion headless in virtual time against the simulator
// stand-in, fed by the built-in flight or a recorded trace, prints what was heard, one event a
// line, and can mix it into one WAV file. It also checks a sound set for missing names.
#include "cli/CommandLine.h"
#include "platform/common/PackLanguageFile.h"
#include "platform/common/SoundCheck.h"
#include "platform/common/PhraseTexts.h"
#include "platform/common/SoundFolder.h"
#include "platform/common/VoicePacks.h"
#include "sound/PackLanguage.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/StopSignalMask.h"
#include "replay/ReplayRun.h"
#include "sim/builtin/FlightVariants.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

// What the command line fills in. replay goes to RunReplay as it stands; the other two members
// serve the sound check alone. After ReadOptions an empty phraseTable is a valid state:
// CheckSounds then takes the names from the built-in catalogue.
struct CommandLineOptions {
    crewcall::ReplayOptions replay;
    bool checkSounds = false;
    std::string phraseTable;
};

// The sound folder's own table when the pack carries one; otherwise the built-in catalogue of the
// pack's language is used.
std::string DefaultPhraseTable(const std::string& soundFolder) {
    // With an error code the test does not throw: a folder that is absent or cannot be read counts
    // as one without a table and gives the empty string.
    std::error_code ec;
    const std::filesystem::path table = std::filesystem::path(soundFolder) / crewcall::kPackPhraseTable;
    return std::filesystem::is_regular_file(table, ec) ? table.string() : std::string();
}

// Reads the options into line; the exit status when the program is to end at once.
std::optional<int> ReadOptions(int argc, char** argv, CommandLineOptions& line) {
    crewcall::ReplayOptions& options = line.replay;
    // Both flags record that the user typed the option, which the values in options cannot be
    // relied on to show. variantGiven feeds the checks in Finally, soundsGiven decides whether a
    // sound set is searched for after parsing.
    bool soundsGiven = false;
    bool variantGiven = false;
    crewcall::CommandLine command(
        "crewcall-replay",
        "crewcall-replay [--trace FILE | --flightgear-recording FILE | --variant NAME] [--sounds DIR] [--settings FILE] [--seed N]\n"
        "                       [--until MS] [--render FILE.wav] [--utterances FILE]\n"
        "       crewcall-replay --check-sounds [--sounds DIR] [--names FILE]",
        "Flies the companion headless in virtual time and prints what was heard, one event a line.");
    command.Value("--trace", "FILE", "the recorded flight to replay (CSV); without it the built-in flight is flown",
                  [&](const std::string& v) { options.traceFile = crewcall::FileToRead("--trace", v); });
    command.Value("--flightgear-recording", "FILE", "a recorded FlightGear stream, replayed through the bridge",
                  [&](const std::string& v) { options.flightGearRecording = crewcall::FileToRead("--flightgear-recording", v); });
    command.Value("--variant", "NAME", "the built-in flight's variant: " + crewcall::FlightVariantNames(),
                  [&](const std::string& v) {
                      options.variant = crewcall::OneOf("--variant", v, crewcall::FlightVariantNames());
                      variantGiven = true;
                  });
    command.Value("--sounds", "DIR",
                  "the sound set (default: the working folder, else beside the program, else the installed one)",
                  [&](const std::string& v) {
                      options.soundFolder = crewcall::SoundFolder("--sounds", v);
                      soundsGiven = true;
                  });
    command.Value("--settings", "FILE", "the settings file to start from; the run closes into a copy, never into FILE",
                  [&](const std::string& v) { options.settingsFile = crewcall::FileToRead("--settings", v); });
    // The limit is the largest 32-bit value, so the cast to std::uint32_t drops no bits.
    command.Value("--seed", "N", "seed of the random generator and of the built-in flight (default: the clock)",
                  [&](const std::string& v) { options.seed = std::uint32_t(crewcall::WholeNumber("--seed", v, 0xFFFFFFFFu)); });
    command.Value("--until", "MS", "stop at this virtual time (default: 5 s after the flight is over)",
                  [&](const std::string& v) { options.untilMs = std::int64_t(crewcall::WholeNumber("--until", v)); });
    command.Value("--render", "FILE.wav", "mix the three channels into one WAV file, long pauses cut to two seconds",
                  [&](const std::string& v) { options.renderFile = crewcall::FileToWrite("--render", v); });
    command.Value("--utterances", "FILE",
                  "what the pilot says: <virtual ms><TAB><WAV file> a line; the talk key is pressed at each moment",
                  [&](const std::string& v) { options.utterancesFile = crewcall::FileToRead("--utterances", v); });
    command.Flag("--check-sounds", "list the sound names missing from the sound set; exit status 1 if any is",
                 [&] { line.checkSounds = true; });
    command.Value("--names", "FILE", "the phrase table naming the sounds to check (default: the catalogue of the sound set's language)",
                  [&](const std::string& v) { line.phraseTable = crewcall::FileToRead("--names", v); });
    // Rules between options stand here and not in the handlers above, because options may come in
    // either order: with --variant first, its handler could not know that --trace follows. The
    // captures are references, so the check sees the final values.
    command.Finally([&] {
        if (variantGiven && !options.traceFile.empty())
            throw crewcall::UsageError("--variant is for the built-in flight, not a trace");
        // The pair --variant and --trace is already refused above, so this covers the recording
        // together with either one. With --flightgear-recording A --trace B, variantGiven is
        // false, the first check passes and this one throws.
        if (!options.flightGearRecording.empty() && (variantGiven || !options.traceFile.empty()))
            throw crewcall::UsageError("--flightgear-recording is a flight of its own: not with --trace or --variant");
    });
    // The handlers run inside Parse and write through references to line and to the two local
    // flags, so everything below must wait until it has returned. A status here ends the program
    // before any sound set is searched for.
    if (const std::optional<int> status = command.Parse(argc, argv, std::cout, std::cerr)) return status;
    crewcall::PosixFiles files;
    const std::string executable = files.ExecutablePath();
    // The order of these two steps matters: the default phrase table is looked up inside the sound
    // folder, so the folder must be settled first. A table named with --names is kept, even when
    // the folder carries its own.
    if (!soundsGiven) options.soundFolder = crewcall::ChooseSoundSet(executable, "", crewcall::SystemLanguage()).folder.string();
    if (line.phraseTable.empty()) line.phraseTable = DefaultPhraseTable(options.soundFolder);
    return std::nullopt;
}

// Prints every sound name the sound set lacks; true when none is missing.
bool CheckSounds(const CommandLineOptions& line) {
    // A phrase table, whether named by the user or found in the folder, wins over the catalogue.
    // The language file of the sound folder is read only when there is no table, to choose the
    // catalogue's language.
    const std::vector<std::string> names =
        line.phraseTable.empty()
            ? crewcall::CatalogueSoundNames(crewcall::PackLanguageCode(
                  crewcall::SoundSetLanguageFrom(crewcall::ReadPackLanguageFile(line.replay.soundFolder), "").language))
            : crewcall::SoundNamesFromPhraseTable(line.phraseTable);
    const auto missing = crewcall::MissingSounds(line.replay.soundFolder, names);
    // Names go to the standard output and the summary to the standard error, so that a redirected
    // output holds nothing but one name a line.
    for (const std::string& name : missing) std::cout << name << '\n';
    std::cerr << "crewcall-replay: " << missing.size() << " sound(s) missing from " << line.replay.soundFolder << '\n';
    return missing.empty();
}

// Formats a length as minutes:seconds, dropping the part of a second. 125900 ms gives 125 s, so 2
// and 5, padded to "2:05". Minutes are not carried into hours: 3725000 ms gives "62:05".
std::string MinutesAndSeconds(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    const std::string ss = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLineOptions line;
    if (const std::optional<int> status = ReadOptions(argc, argv, line)) return *status;
    // Ctrl+C or SIGTERM ends the run at its next tick, cleanly; the program then ends by the signal.
    crewcall::BlockStopSignals();
    // A blocked signal stays pending instead of ending the process, so the run can ask for it
    // through this function. The signals must therefore be blocked before the run starts.
    line.replay.stopRequested = crewcall::StopSignalPending;
    try {
        // Status 1 stands for missing sounds here and also for an exception caught below; a script
        // tells them apart by the text on the standard error.
        if (line.checkSounds) return CheckSounds(line) ? 0 : 1;
        const crewcall::ReplayResult result = crewcall::RunReplay(line.replay, std::cout);
        for (const std::string& skipped : result.skippedSounds) std::cerr << "crewcall-replay: " << skipped << ", left silent\n";
        // renderedMs holds a value only when there is a rendering to report. A stopped run names
        // just the length written; a full one sets it against the flight, so an endMs of 600000
        // with 95000 rendered reads "10:00 of flight rendered as 1:35".
        if (result.renderedMs && result.stopped)
            std::cerr << "crewcall-replay: stopped; the first " << MinutesAndSeconds(*result.renderedMs)
                      << " of the rendering are in " << line.replay.renderFile << '\n';
        else if (result.renderedMs)
            std::cerr << "crewcall-replay: " << MinutesAndSeconds(result.endMs) << " of flight rendered as "
                      << MinutesAndSeconds(*result.renderedMs) << " in " << line.replay.renderFile << '\n';
        if (result.stopped) {
            // Flush before unblocking: the pending signal ends the process as soon as it is let
            // through, without the normal exit that would write out buffered event lines.
            std::cout.flush();
            crewcall::UnblockStopSignals();
        }
    } catch (const std::exception& error) {
        std::cerr << "crewcall-replay: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
