// crewcall-voicepack as a user runs it: a pack made with a voice command of the user's own, and
// a pack checked for missing files and files out of range.
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(CREWCALL_SOURCE_DIR) + "/tools/voicepack/crewcall-voicepack";

struct ToolRun {
    std::string output;  // standard output and error
    int status;
};

// Runs the tool with arguments the test itself wrote (temporary paths, fixed words).
ToolRun RunTool(const std::string& arguments) {
    std::string output;
    FILE* pipe = popen((kTool + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return {"", -1};
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {output, WEXITSTATUS(status)};
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A sound made by sox from the given synthesis, as a recording of one's own would be.
void Sox(const fs::path& path, const std::string& synthesis) {
    fs::create_directories(path.parent_path());
    const std::string command = "sox -R -n " + synthesis.substr(0, synthesis.find('|')) + " " + Quoted(path) + " " +
                                synthesis.substr(synthesis.find('|') + 1) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Speech-like: a loud syllable, then quieter ones: peak -6 dB, RMS about -18 dB.
void Speech(const fs::path& path, double seconds = 1.0, const std::string& format = "-r 22050 -c 1 -b 16") {
    const fs::path loud = path.string() + ".a.wav", soft = path.string() + ".b.wav";
    Sox(loud, format + "|synth 0.1 sine 440 gain -6");
    Sox(soft, format + "|synth " + std::to_string(seconds - 0.1) + " sine 440 gain -24");
    ASSERT_EQ(std::system(("sox " + Quoted(loud) + " " + Quoted(soft) + " " + Quoted(path)).c_str()), 0);
    fs::remove(loud);
    fs::remove(soft);
}

// Shell lines that write "$out" as a voice would speak: a loud tone, then a quiet one (each
// "LENGTH WAVE FREQUENCY gain LEVEL"), at the given rate.
std::string LoudThenQuiet(const std::string& rate, const std::string& loud, const std::string& quiet) {
    const std::string sox = "sox -R -n -r " + rate + " -c 1 -b 16 ";
    return sox + "\"$out.a.wav\" synth " + loud + "\n" + sox + "\"$out.b.wav\" synth " + quiet + "\n" +
           "sox \"$out.a.wav\" \"$out.b.wav\" \"$out\"\n";
}

// Makes the pack of TABLE in PACK with the captain's lines spoken by a shell script of the test's
// own, run with the file to write as $1 and then WORDS, which hold {text}.
ToolRun MakePackSpokenBy(const fs::path& folder, const fs::path& table, const fs::path& pack,
                         const std::string& script, const std::string& words) {
    const fs::path speaker = folder / "speaker.sh";
    Write(speaker, "#!/bin/sh\nout=$1\n" + script);
    fs::permissions(speaker, fs::perms::owner_all);
    return RunTool("--table " + Quoted(table) + " --out " + Quoted(pack) + " --voice 'captain=" + speaker.string() +
                   " {out} " + words + "'");
}

const char* const kTable =
    "# language: en\n"
    "# role: captain en-us+m3\n"
    "Connected.wav\tfestival:cmu_us_slt_arctic_hts\tConnected.\n"
    "PA\\PA_CAP_DepDelay.wav\ten-us+m3\tWe apologise for the delay.\n"
    "Numbers\\nm_0005.wav\tfestival:cmu_us_slt_arctic_hts\tfive\n"
    "CapWarn.wav\t@chime\tE5 C5\n";

TEST(VoicepackTool, CheckListsWhatIsMissingAndWhatIsOutOfRange) {
    const TempSoundFolder folder;
    const fs::path table = folder.Path() / "table.tsv", pack = folder.Path() / "pack";
    Write(table, kTable);
    Speech(pack / "Connected.wav");
    Speech(pack / "PA" / "PA_CAP_DepDelay.wav");
    Speech(pack / "Numbers" / "nm_0005.wav", 0.6);
    Sox(pack / "CapWarn.wav", "-r 22050 -c 1 -b 16|synth 1 sine 660 gain -3");
    const std::string arguments = "--check " + Quoted(pack) + " --table " + Quoted(table);
    const ToolRun good = RunTool(arguments);
    EXPECT_EQ(good.status, 0) << good.output;

    // A number word too long, a phrase at the wrong rate and clipped, a phrase too quiet; the chime
    // is no speech and is held to its format and clipping only.
    Speech(pack / "Numbers" / "nm_0005.wav", 3.0);
    Sox(pack / "Connected.wav", "-r 44100 -c 1 -b 16|synth 1 square 440 gain 6");
    Sox(pack / "PA" / "PA_CAP_DepDelay.wav", "-r 22050 -c 1 -b 16|synth 1 sine 440 gain -40");
    fs::remove(pack / "CapWarn.wav");
    const ToolRun bad = RunTool(arguments);
    EXPECT_EQ(bad.status, 1) << bad.output;
    const std::string expected[] = {
        "missing: CapWarn.wav",
        "Numbers\\nm_0005.wav: length 3.000 s",
        "Connected.wav: format 44100 Hz",
        "clipped",
        "PA\\PA_CAP_DepDelay.wav: level -43",
    };
    for (const std::string& line : expected) EXPECT_NE(bad.output.find(line), std::string::npos) << line << "\n" << bad.output;
}

// The user's own command speaks the captain's lines: the text arrives as one argument, never read
// by a shell, and the pack is whole, its speech brought to the pack's format and level.
TEST(VoicepackTool, ARoleSpeaksThroughTheUsersCommandWithTheTextAsOneArgument) {
    const TempSoundFolder folder;
    const fs::path table = folder.Path() / "table.tsv", pack = folder.Path() / "pack";
    const fs::path log = folder.Path() / "arguments.log", planted = folder.Path() / "planted";
    const std::string hostile = "We apologise $(touch " + planted.string() + "); `touch " + planted.string() +
                                "` & \"quoted\" 'single' {out} > " + planted.string();
    Write(table, std::string("# language: en\n# role: captain en-us+m3\n") + "PA\\PA_CAP_DepDelay.wav\ten-us+m3\t" +
                     hostile + "\nPB_Ready_0.wav\ten-us+m3\tRoger.\n");
    // The command records each argument on a line of its own and writes a tone as the speech.
    const ToolRun made = MakePackSpokenBy(
        folder.Path(), table, pack,
        "shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.string() + "'; done\n" +
            LoudThenQuiet("16000", "0.1 sine 440 gain -6", "0.7 sine 440 gain -24"),
        "\"text: {text}\"");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_FALSE(fs::exists(planted)) << "the text ran as a command";
    // The phrases are spoken side by side, so their lines come in either order.
    std::ifstream arguments(log);
    std::multiset<std::string> recorded;
    for (std::string line; std::getline(arguments, line);) recorded.insert(line);
    EXPECT_EQ(recorded, (std::multiset<std::string>{"text: " + hostile, "text: Roger."}));
    for (const char* name : {"PA/PA_CAP_DepDelay.wav", "PB_Ready_0.wav"}) EXPECT_TRUE(fs::is_regular_file(pack / name)) << name;
    std::ifstream language(pack / "language");
    std::string code;
    language >> code;
    EXPECT_EQ(code, "en");
    EXPECT_EQ(RunTool("--check " + Quoted(pack) + " --table " + Quoted(table)).status, 0);
}

// The peak sox reads in a sound file, in dB below full scale.
double PeakDb(const fs::path& path) {
    FILE* pipe = popen(("sox " + Quoted(path) + " -n stats 2>&1").c_str(), "r");
    if (!pipe) return 0.0;
    std::array<char, 256> line{};
    double peak = 0.0;
    while (std::fgets(line.data(), line.size(), pipe)) std::sscanf(line.data(), "Pk lev dB %lf", &peak);
    pclose(pipe);
    return peak;
}

// Speech whose limited peak comes out at or near full scale: a short click at a level the text
// gives, then a long quiet tone, so that leveling lifts the click to within a few tenths of a dB
// of full scale. The levels step across the point where the leveled peak passes -0.1 dB: each
// file above it is brought 0.3 dB lower, each at or below it is left as leveled.
TEST(VoicepackTool, OnlySpeechWhoseLeveledPeakReachesFullScaleIsBroughtBelowIt) {
    const TempSoundFolder folder;
    const fs::path table = folder.Path() / "table.tsv", pack = folder.Path() / "pack";
    std::string lines = "# language: en\n# role: captain en-us+m3\n";
    for (int step = 0; step <= 10; ++step) {
        std::array<char, 16> level{};
        std::snprintf(level.data(), level.size(), "%.2f", -0.5 + 0.05 * step);
        lines += "Peak" + std::to_string(step) + ".wav\ten-us+m3\tclick " + level.data() + "\n";
    }
    Write(table, lines);
    const std::string click = LoudThenQuiet("22050", "0.003 sine 1000 gain \"$level\"", "1.5 sine 440 gain -45");
    const ToolRun made = MakePackSpokenBy(folder.Path(), table, pack, "level=${2#click }\n" + click, "{text}");
    ASSERT_EQ(made.status, 0) << made.output;

    // Leveled peaks lie between -0.4 and 0 dB: kept ones end at -0.1 dB or below, lowered ones
    // 0.3 dB lower still; a file lowered without need would fall under -0.4 dB.
    int kept = 0, lowered = 0;
    for (int step = 0; step <= 10; ++step) {
        const fs::path file = pack / ("Peak" + std::to_string(step) + ".wav");
        const double peak = PeakDb(file);
        EXPECT_LE(peak, -0.1) << file;
        EXPECT_GT(peak, -0.4) << file;
        (peak > -0.3 ? kept : lowered)++;
    }
    EXPECT_GT(kept, 0) << "no leveled peak stayed below full scale: the levels no longer span the mark";
    EXPECT_GT(lowered, 0) << "no leveled peak reached full scale: the levels no longer span the mark";
}

TEST(VoicepackTool, AVoiceForNoRoleOrACommandWritingNothingIsRefused) {
    const TempSoundFolder folder;
    const fs::path table = folder.Path() / "table.tsv";
    Write(table, kTable);
    const ToolRun noRole = RunTool("--table " + Quoted(table) + " --voice 'pilot=flite:rms'");
    EXPECT_EQ(noRole.status, 2);
    EXPECT_NE(noRole.output.find("'pilot' is no role"), std::string::npos) << noRole.output;
    const ToolRun noOut = RunTool("--table " + Quoted(table) + " --voice 'captain=espeak-ng {text}'");
    EXPECT_EQ(noOut.status, 2);
    EXPECT_NE(noOut.output.find("writes no {out}"), std::string::npos) << noOut.output;
}

}  // namespace
}  // namespace crewcall
