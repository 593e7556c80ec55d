// Sound files whose rate or length is absurd for their role are refused as unplayable, once, and
// the run and its rendering go on; a rendering stops at once when asked and never outgrows WAV.
#include "platform/common/SoundLimits.h"
#include "support/SampleTrace.h"
#include "support/SndfileHandle.h"
#include "replay/FlightRender.h"
#include "replay/ReplayRun.h"
#include "sound/SoundTable.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

// A silent 16-bit mono WAV file of that many frames at that rate.
void WriteFrames(const std::filesystem::path& path, int rate, std::int64_t frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const SndfileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
    ASSERT_TRUE(file) << sf_strerror(nullptr);
    const std::vector<short> silence(std::size_t(frames), 0);
    ASSERT_EQ(sf_writef_short(file.get(), silence.data(), frames), frames);
}

TEST(SoundLimits, RateAndLengthForTheRole) {
    constexpr std::int64_t kMinute = 60;
    const struct {
        const char* name;
        int rate;
        std::int64_t frames;
        bool playable;
    } cases[] = {
        {"Connected.wav", 8000, 8000, true},
        {"Connected.wav", 4000, 4000, true},
        {"Connected.wav", 3999, 4000, false},
        {"Connected.wav", 1, 100000, false},
        {"Connected.wav", 0, 100000, false},
        {"Connected.wav", 22050, 22050 * 10 * kMinute, true},
        {"Connected.wav", 22050, 22050 * (10 * kMinute + 1), false},
        {"PA\\PA_Boarding.wav", 8000, 8000 * 11 * kMinute, false},
        {"CD_Music_3.wav", 44100, 44100 * 60 * kMinute, true},
        {"cd_music_3.wav", 44100, 44100 * 81 * kMinute, false},
        {"Connected.wav", 44100, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!WhySoundIsUnplayable(c.name, c.rate, c.frames).has_value(), c.playable)
            << c.name << " " << c.rate << " Hz " << c.frames << " frames";
    // The music files are known by the catalogue's own prefix.
    EXPECT_FALSE(WhySoundIsUnplayable(Sounds().MusicPrefix + "1.wav", 44100, 44100 * 60 * kMinute).has_value());
}

// A 200 KB Connected.wav at 1 Hz would play for 28 hours: refused once with its reason, the keys
// claimed as ever, and the rendering of the run is a few seconds long.
TEST(UnplayableSound, AOneHertzSoundIsRefusedOnceAndTheRunAndItsRenderingGoOn) {
    TempSoundFolder sounds({{"Disconnected.wav", 800}});
    WriteFrames(sounds.PathOf("Connected.wav"), 1, 100000);
    const std::string render = (sounds.Path() / "flight.wav").string();
    ReplayOptions options{kSampleTrace, sounds.Path().string(), 1, std::nullopt};
    options.renderFile = render;
    std::ostringstream transcript;
    const ReplayResult result = RunReplay(options, transcript);

    std::istringstream lines(transcript.str());
    int refusals = 0;
    bool keys = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" box ") != std::string::npos && line.find("Connected.wav") != std::string::npos) {
            ++refusals;
            EXPECT_NE(line.find("1 Hz is under the 4000 Hz"), std::string::npos) << line;
        }
        keys = keys || line.find("link keys") != std::string::npos;
    }
    EXPECT_EQ(refusals, 1) << transcript.str();
    EXPECT_TRUE(keys) << transcript.str();
    ASSERT_TRUE(result.renderedMs);
    EXPECT_LT(*result.renderedMs, 60 * 1000);
    EXPECT_LT(std::filesystem::file_size(render), 10u * 1024 * 1024);
}

TEST(RenderLimits, StopsAtOnceWhenAskedWithTheFileWhole) {
    TempSoundFolder sounds;
    WriteFrames(sounds.PathOf("long.wav"), 8000, 8000 * 60);
    const std::string out = (sounds.Path() / "out.wav").string();
    const std::vector<SimulatedPlay> plays{{"long.wav", sounds.PathOf("long.wav").string(), 0, 60000, 0}};
    int asked = 0;
    const std::int64_t ms = RenderFlight(
        plays, [](const std::string&) { return false; }, out, [](const std::string&) {},
        [&asked] { return ++asked >= 2; });
    EXPECT_EQ(ms, 2000);
    SF_INFO info{};
    const SndfileHandle file(sf_open(out.c_str(), SFM_READ, &info));
    ASSERT_TRUE(file);
    EXPECT_EQ(info.frames, 2 * kRenderSampleRate);
}

TEST(RenderLimits, ALengthPastWhatWavHoldsIsWrittenAsRf64) {
    const std::int64_t largestWav = (0xFFFFFFFFll - 4096) / 2;
    EXPECT_FALSE(RenderNeedsRf64(std::int64_t(kRenderSampleRate) * 3600));
    EXPECT_FALSE(RenderNeedsRf64(largestWav));
    EXPECT_TRUE(RenderNeedsRf64(largestWav + 1));
    EXPECT_TRUE(RenderNeedsRf64(std::int64_t(kRenderSampleRate) * 28 * 3600));
}

}  // namespace
}  // namespace crewcall
