// Runs on the generated voice packs: composed values are said from files that hold speech.
#include "platform/common/PackLanguageFile.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "replay/FlightRender.h"
#include "sound/ComposedNames.h"
#include "sound/EventLog.h"
#include "sound/SayNumber.h"
#include "support/Wav.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>

namespace crewcall {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// What a sound file holds, measured as a listener would judge it.
struct SoundMeasure {
    double seconds = 0;
    double rmsDb = -200;     // loudness over the whole file, dB below full scale
    double peakDb = -200;    // loudest sample
    int clipped = 0;         // samples at full scale
    double voicedShare = 0;  // share of 20 ms frames louder than -50 dB
};

SoundMeasure Measure(const std::string& path) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels != 1 || info.frames == 0) throw std::runtime_error("not a mono sound: " + path);
    std::vector<short> samples(static_cast<std::size_t>(info.frames));
    samples.resize(static_cast<std::size_t>(sf_read_short(file.get(), samples.data(), info.frames)));
    const auto db = [](double level) { return 20 * std::log10(std::max(level, 1e-10) / 32768.0); };
    SoundMeasure m;
    m.seconds = double(samples.size()) / info.samplerate;
    double sum = 0, peak = 0;
    for (short s : samples) {
        sum += double(s) * s;
        peak = std::max(peak, std::abs(double(s)));
        if (s >= 32767 || s <= -32768) ++m.clipped;
    }
    m.rmsDb = db(std::sqrt(sum / double(samples.size())));
    m.peakDb = db(peak);
    const std::size_t frame = static_cast<std::size_t>(info.samplerate / 50);
    int frames = 0, voiced = 0;
    for (std::size_t at = 0; at + frame <= samples.size(); at += frame, ++frames) {
        const double energy = std::accumulate(samples.begin() + long(at), samples.begin() + long(at + frame), 0.0,
                                              [](double acc, short s) { return acc + double(s) * s; });
        if (db(std::sqrt(energy / double(frame))) > -50) ++voiced;
    }
    m.voicedShare = frames ? double(voiced) / frames : 0;
    return m;
}

SoundSetLanguage Language(const std::string& pack) {
    return SoundSetLanguageFrom(ReadPackLanguageFile(pack), PackLanguageFilePath(pack));
}

struct ValueCase {
    const char* what;
    std::int32_t value;
    std::int32_t decimals;
    NumberUnit unit;
    std::vector<std::string> russian;  // the files said, after "Numbers\"
    std::vector<std::string> english;
};

const ValueCase kValues[] = {
    {"fuel, 18 tonnes", 18, 0, Tonnes, {"nm_0018", "nm_tonn"}, {"nm_0018", "en_tonnes"}},
    {"113.05", 113, 5, NoUnit, {"nm_0100", "nm_0013", "nm_0000", "nm_0005"},
     {"nm_0100", "nm_0013", "en_decimal", "nm_0000", "nm_0005"}},
    {"1234.50", 1234, 50, NoUnit, {"nm_1000", "nm_0200", "nm_0030", "nm_0004", "nm_dot", "nm_0005"},
     {"nm_0001", "en_thousand", "nm_0200", "nm_0030", "nm_0004", "en_decimal", "nm_0005"}},
    {"21000 ft", 21000, 0, Feet, {"nm_0020", "nm_0001a", "nm_1000", "nm_futov"},
     {"nm_0020", "nm_0001", "en_thousand", "en_feet"}},
    {"1 t", 1, 0, Tonnes, {"nm_0001a", "nm_tonna"}, {"nm_0001", "en_tonne"}},
    {"760 mm", 760, 0, Millimetres, {"nm_0700", "nm_0060", "nm_millimetrov"}, {"nm_0700", "nm_0060", "en_millimetres"}},
    {"-300 m", -300, 0, Metres, {"nm_metrov"}, {"en_minus", "nm_0300", "en_metres"}},
};

class PackSpeechTest : public testing::TestWithParam<const char*> {};

TEST_P(PackSpeechTest, ComposedValuesAreSaidFromFilesHoldingSpeech) {
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(std::string(GetParam()) + ": " + c.what);
        VirtualClock clock;
        SimulatedAudioDevice device(clock, GetParam());
        EventLog log;
        Channels channels(device, log);
        // The pack says its language; the numbers are read in it.
        const SoundSetLanguage language = Language(GetParam());
        ASSERT_EQ(language.problem, "");
        channels.SetLanguage(language.language);
        SayNumber(channels, c.value, c.decimals, c.unit);

        std::vector<std::string> expected;
        for (const std::string& word : language.language == PackLanguage::English ? c.english : c.russian)
            expected.push_back("Numbers\\" + word + ".wav");
        ASSERT_EQ(log.Details("crew"), expected);

        // Each word follows the last without a gap, and each holds speech of a plausible length
        // and level, loud but unclipped.
        std::int64_t heardMs = 0;
        for (const SimulatedPlay& play : device.Plays()) {
            EXPECT_EQ(play.startMs, heardMs) << play.name;
            heardMs = play.stopMs;
            const SoundMeasure m = Measure(play.path);
            EXPECT_GT(m.seconds, 0.25) << play.name;
            EXPECT_LT(m.seconds, 2.5) << play.name;
            EXPECT_GT(m.rmsDb, -26) << play.name;
            EXPECT_LT(m.rmsDb, -16) << play.name;
            EXPECT_GT(m.peakDb, -12) << play.name;
            EXPECT_EQ(m.clipped, 0) << play.name;
            EXPECT_GT(m.voicedShare, 0.35) << play.name;  // short words: quiet consonants, a little padding
        }
        EXPECT_EQ(clock.NowMs(), heardMs);

        // Rendered into one file, the value lasts as long as its words. The file goes to a folder of
        // this run's own: both packs' cases run at once under CTest.
        const TempSoundFolder out;
        const std::string wav = (out.Path() / "value.wav").string();
        const std::int64_t renderedMs = RenderFlight(device.Plays(), [](const std::string&) { return false; }, wav,
                                                     [](const std::string& why) { ADD_FAILURE() << why; });
        EXPECT_NEAR(double(renderedMs), double(heardMs), 1.0);
        EXPECT_NEAR(Measure(wav).seconds * 1000, double(heardMs), 50.0);
    }
}

// The chime that opens each flight is as loud as the announcement after it, within 3 dB.
TEST_P(PackSpeechTest, TheCabinChimeSitsAtTheSpeechLevel) {
    const SoundMeasure chime = Measure(std::string(GetParam()) + "/CapWarn.wav");
    EXPECT_NEAR(chime.rmsDb, -21.0, 3.0);
    EXPECT_EQ(chime.clipped, 0);
}

// A piece of the pack's music played over and over ("Continuous", as a first start plays it) goes
// on for over ten minutes before it starts again.
TEST_P(PackSpeechTest, EveryPieceOfMusicLastsOverTenMinutes) {
    const std::filesystem::path pack = GetParam();
    int pieces = 0;
    for (; std::filesystem::exists(pack / MusicFile(pieces)); ++pieces)
        EXPECT_GE(Measure((pack / MusicFile(pieces)).string()).seconds, 600.0) << MusicFile(pieces);
    EXPECT_GT(pieces, 0) << "the pack has no music";
}

// Every file of the pack is there and within the ranges a pack is held to, as crewcall-voicepack
// --check finds them (against the table of the pack's own language).
TEST_P(PackSpeechTest, TheVoicepackCheckFindsNothingAmiss) {
    const std::string command = std::string(CREWCALL_SOURCE_DIR) + "/tools/voicepack/crewcall-voicepack --check '" +
                                GetParam() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Packs, PackSpeechTest, testing::Values(CREWCALL_VOICEPACK_DIR, CREWCALL_VOICEPACK_EN_DIR));

TEST(PackLanguage, EachPackSaysTheLanguageItSpeaks) {
    EXPECT_EQ(Language(CREWCALL_VOICEPACK_DIR).language, PackLanguage::Russian);
    const SoundSetLanguage english = Language(CREWCALL_VOICEPACK_EN_DIR);
    EXPECT_EQ(english.language, PackLanguage::English);
    EXPECT_EQ(english.problem, "");
}

}  // namespace
}  // namespace crewcall
