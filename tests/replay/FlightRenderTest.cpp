// Mixing a run's plays into one WAV file, with the long pauses cut; and checking a sound set for
// missing names.
#include "platform/common/SoundCheck.h"
#include "support/SndfileHandle.h"
#include "replay/FlightRender.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace crewcall {
namespace {

constexpr int kRate = kRenderSampleRate;

// A sound of lengthMs holding one level throughout, so that where it lands in a mix can be seen.
void WriteLevel(const std::filesystem::path& path, int lengthMs, float level, int rate = kRate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const SndfileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
    ASSERT_TRUE(file);
    const std::vector<float> samples(std::size_t(std::int64_t(lengthMs) * rate / 1000), level);
    sf_writef_float(file.get(), samples.data(), sf_count_t(samples.size()));
}

std::vector<float> ReadMix(const std::string& path, SF_INFO& info) {
    const SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<float> samples(std::size_t(info.frames));
    sf_readf_float(file.get(), samples.data(), info.frames);
    return samples;
}

float At(const std::vector<float>& mix, std::int64_t ms) { return mix.at(std::size_t(ms * kRate / 1000)); }

class FlightRenderTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    SimulatedPlay Play(const std::string& name, std::int64_t startMs, std::int64_t stopMs, std::int64_t offsetMs = 0) const {
        return {name, Path(name), startMs, stopMs, offsetMs};
    }
    std::vector<float> Render(const std::vector<SimulatedPlay>& plays, std::int64_t& lengthMs) {
        lengthMs = RenderFlight(
            plays, [](const std::string& name) { return name == "music.wav"; }, Path("out.wav"),
            [this](const std::string& why) { skipped.push_back(why); });
        SF_INFO info{};
        std::vector<float> mix = ReadMix(Path("out.wav"), info);
        EXPECT_EQ(info.samplerate, kRate);
        EXPECT_EQ(info.channels, 1);
        return mix;
    }

    TempSoundFolder folder;
    std::vector<std::string> skipped;
};

// The peak of this process's resident memory since the last ResetPeakMemory, in kB.
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST_F(FlightRenderTest, PlacesEachSoundAtItsTimeAndCutsLongPausesToTwoSeconds) {
    WriteLevel(Path("a.wav"), 1000, 0.25f);
    WriteLevel(Path("b.wav"), 1000, 0.5f);
    std::int64_t length = 0;
    // a at 1 s; b 11 s later; a again 1.5 s after b, with b again over its second half.
    const auto mix = Render({Play("a.wav", 1000, 2000), Play("b.wav", 12000, 13000), Play("a.wav", 14500, 15500),
                             Play("b.wav", 15000, 15800)},
                            length);
    // 1 s of lead-in, a, the 10 s pause cut to 2 s, b, 1.5 s, then a and b from 14.5 s to 15.8 s.
    EXPECT_EQ(length, 1000 + 1000 + 2000 + 1000 + 1500 + 1300);
    EXPECT_EQ(std::int64_t(mix.size()), length * kRate / 1000);
    EXPECT_NEAR(At(mix, 500), 0.0f, 1e-4);
    EXPECT_NEAR(At(mix, 1500), 0.25f, 1e-3);
    EXPECT_NEAR(At(mix, 3000), 0.0f, 1e-4);
    EXPECT_NEAR(At(mix, 4500), 0.5f, 1e-3);
    EXPECT_NEAR(At(mix, 5800), 0.0f, 1e-4);
    EXPECT_NEAR(At(mix, 6800), 0.25f, 1e-3);
    EXPECT_NEAR(At(mix, 7200), 0.75f, 1e-3);
    EXPECT_NEAR(At(mix, 7600), 0.5f, 1e-3);
}

TEST_F(FlightRenderTest, MusicIsCutWithThePausesAndFadedAtTheCut) {
    WriteLevel(Path("music.wav"), 60000, 0.1f);
    WriteLevel(Path("a.wav"), 1000, 0.25f);
    std::int64_t length = 0;
    // Music from 0 for 30 s, started 5 s into its file; speech at 20 s; the CD plays unheard.
    const auto mix = Render({Play("music.wav", 0, 30000, 5000), Play("a.wav", 20000, 21000), {"", "", 0, 30000, 0}},
                            length);
    // The 20 s before the speech and the 9 s after it, each cut to 2 s.
    EXPECT_EQ(length, 2000 + 1000 + 2000);
    EXPECT_NEAR(At(mix, 500), 0.1f, 1e-3);          // music in the first second kept
    EXPECT_NEAR(At(mix, 1000), 0.0f, 0.02f);        // faded out at the cut...
    EXPECT_NEAR(At(mix, 1500), 0.1f, 1e-3);         // ...back for the last second before the speech
    EXPECT_NEAR(At(mix, 2500), 0.35f, 1e-3);        // speech over the music
    EXPECT_NEAR(At(mix, 3500), 0.1f, 1e-3);
}

// Each stretch is mixed at the volume its stream played with: a silenced crew is not heard.
TEST_F(FlightRenderTest, EachSoundIsMixedAtItsVolume) {
    WriteLevel(Path("a.wav"), 1000, 0.5f);
    WriteLevel(Path("b.wav"), 1000, 0.5f);
    SimulatedPlay silenced = Play("a.wav", 0, 1000);
    silenced.volume = 0;
    SimulatedPlay half = Play("b.wav", 1000, 2000);
    half.volume = 50;
    std::int64_t length = 0;
    const auto mix = Render({silenced, half, Play("a.wav", 2000, 3000)}, length);
    EXPECT_EQ(length, 3000);
    EXPECT_NEAR(At(mix, 500), 0.0f, 1e-4);
    EXPECT_NEAR(At(mix, 1500), 0.25f, 1e-3);
    EXPECT_NEAR(At(mix, 2500), 0.5f, 1e-3);
}

TEST_F(FlightRenderTest, ResamplesAndMixesDownOtherFormats) {
    WriteLevel(Path("a.wav"), 1000, 0.5f, 8000);
    std::int64_t length = 0;
    const auto mix = Render({Play("a.wav", 0, 1000)}, length);
    EXPECT_EQ(length, 1000);
    EXPECT_NEAR(At(mix, 500), 0.5f, 1e-3);
}

TEST_F(FlightRenderTest, ReportsASoundItCannotDecodeOnceAndLeavesItSilent) {
    folder.AddJunk("junk.wav");
    WriteLevel(Path("a.wav"), 1000, 0.5f);
    std::int64_t length = 0;
    const auto mix = Render({Play("junk.wav", 0, 1000), Play("a.wav", 1000, 2000), Play("junk.wav", 2000, 3000)}, length);
    EXPECT_EQ(length, 3000);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("junk.wav"), std::string::npos) << skipped[0];
    EXPECT_NEAR(At(mix, 500), 0.0f, 1e-4);
    EXPECT_NEAR(At(mix, 1500), 0.5f, 1e-3);
    EXPECT_NEAR(At(mix, 2500), 0.0f, 1e-4);
}

TEST_F(FlightRenderTest, RefusesAFileItCannotWrite) {
    WriteLevel(Path("a.wav"), 100, 0.5f);
    EXPECT_THROW(RenderFlight(
                     {Play("a.wav", 0, 100)}, [](const std::string&) { return false; }, Path("no/such/folder/out.wav"),
                     [](const std::string&) {}),
                 std::runtime_error);
}

// Two hours of music recorded at 1 Hz: 7200 samples on disk, 159 million at the rendering's rate.
// Only the two seconds the rendering keeps are decoded, so memory stays where it was.
TEST_F(FlightRenderTest, DecodesAsItGoesWhateverTheSoundHolds) {
    WriteLevel(Path("music.wav"), 2 * 3600 * 1000, 0.1f, 1);
    WriteLevel(Path("a.wav"), 1000, 0.25f, 44100);
    ResetPeakMemory();
    const long before = PeakMemoryKb();
    std::int64_t length = 0;
    const auto mix = Render({Play("music.wav", 0, 2 * 3600 * 1000), Play("a.wav", 3600 * 1000, 3601 * 1000)}, length);
    EXPECT_EQ(length, 2000 + 1000 + 2000);
    EXPECT_LT(PeakMemoryKb() - before, 32 * 1024);
    EXPECT_NEAR(At(mix, 500), 0.1f, 1e-3);
    EXPECT_NEAR(At(mix, 2500), 0.35f, 1e-3);
    EXPECT_TRUE(skipped.empty());
}

TEST(SoundCheckTest, ListsTheNamesTheSoundSetLacks) {
    TempSoundFolder sounds({{"Connected.wav", 10}, {"PA\\PA_Boarding.wav", 10}});
    const std::string table = (sounds.Path() / "phrases.tsv").string();
    std::ofstream(table) << "# comment\n\nConnected.wav\tru\tx\npa\\pa_boarding.wav\tru\tx\nH10.wav\tru\tx\n"
                            "Airline\\Aurora Air.wav\tru\tx\nAircraft\\Tu-154M.wav\tru\tx\n";
    const auto names = SoundNamesFromPhraseTable(table);
    EXPECT_EQ(names, (std::vector<std::string>{"Connected.wav", "pa\\pa_boarding.wav", "H10.wav"}));
    // Letter case does not matter, as for the audio device; the airline and aircraft are the user's.
    EXPECT_EQ(MissingSounds(sounds.Path().string(), names), std::vector<std::string>{"H10.wav"});
    EXPECT_THROW(SoundNamesFromPhraseTable((sounds.Path() / "none.tsv").string()), std::runtime_error);
}

// Runs a command and returns what it printed on standard output and its exit status.
std::pair<std::string, int> RunQuietly(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {"", -1};
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {output, WEXITSTATUS(status)};
}

const std::string kReplay = std::string(CREWCALL_BINARY_DIR) + "/apps/crewcall-replay";

TEST(ReplayCommandTest, CheckSoundsFailsWhileNamesAreMissing) {
    TempSoundFolder sounds({{"Connected.wav", 10}});
    const auto [listed, status] = RunQuietly(kReplay + " --check-sounds --sounds " + sounds.Path().string());
    EXPECT_EQ(status, 1);
    EXPECT_NE(listed.find("PA\\PA_Boarding.wav\n"), std::string::npos);
    EXPECT_EQ(listed.find("Connected.wav\n"), std::string::npos);
}

// A sound set in English is checked against the English catalogue: its own number words, not the
// Russian forms.
TEST(ReplayCommandTest, CheckSoundsHoldsAnEnglishSetAgainstTheEnglishWords) {
    TempSoundFolder sounds({{"Connected.wav", 10}});
    std::ofstream(sounds.Path() / "language") << "en\n";
    const auto [listed, status] = RunQuietly(kReplay + " --check-sounds --sounds " + sounds.Path().string());
    EXPECT_EQ(status, 1);
    EXPECT_NE(listed.find("Numbers\\en_thousand.wav\n"), std::string::npos);
    EXPECT_EQ(listed.find("Numbers\\nm_1000i.wav\n"), std::string::npos);
}

}  // namespace
}  // namespace crewcall
