// Spoken commands end to end: crewcall-replay's built-in flight with the pilot's utterances,
// spoken by the project's voice tools, heard through the recogniser.
#include "replay/FlightRender.h"
#include "replay/ReplayRun.h"
#include "support/FormHarness.h"
#include "support/SndfileHandle.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

// The built-in flight with seed 1: on the approach with the gear still up at 3 700 s; the pilot
// lowers it himself at 3 837.9 s. The crew's "gear going up" starts at 1 090 s.
constexpr std::int64_t kOnApproachMs = 3700000;
constexpr std::int64_t kPilotGearDownMs = 3837900;
constexpr std::int64_t kGearGoingUpMs = 1090000;
constexpr std::int64_t kChatterMs = 700000;  // climbing, the crew quiet

struct Line {
    std::int64_t ms;
    std::string kind;
    std::string detail;
};

// The stretches of a rendering that are not silent, in milliseconds of the rendering: 20 ms
// frames with sound in them, joined across gaps shorter than gapMs (the pauses between words).
struct Stretch {
    std::int64_t fromMs;
    std::int64_t toMs;
};

std::vector<Stretch> SoundingStretches(const std::string& wav, std::int64_t gapMs) {
    SF_INFO info{};
    const SndfileHandle file(sf_open(wav.c_str(), SFM_READ, &info));
    if (!file) throw std::runtime_error("cannot read " + wav);
    const std::int64_t frame = info.samplerate / 50;
    std::vector<float> samples(static_cast<std::size_t>(frame));
    std::vector<Stretch> stretches;
    for (std::int64_t at = 0; sf_readf_float(file.get(), samples.data(), frame) == frame; at += 20) {
        double energy = 0;
        for (const float sample : samples) energy += double(sample) * sample;
        if (std::sqrt(energy / double(frame)) < 0.003) continue;  // below -50 dB
        if (!stretches.empty() && at - stretches.back().toMs < gapMs)
            stretches.back().toMs = at + 20;
        else
            stretches.push_back({at, at + 20});
    }
    return stretches;
}

// A steady tone of lengthMs, where a silent recording would not show in a rendering.
void WriteTone(const std::filesystem::path& path, int lengthMs) {
    SF_INFO info{};
    info.samplerate = kRenderSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const SndfileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) throw std::runtime_error("cannot write " + path.string());
    std::vector<float> samples(std::size_t(std::int64_t(lengthMs) * kRenderSampleRate / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / kRenderSampleRate));
    sf_writef_float(file.get(), samples.data(), sf_count_t(samples.size()));
}

std::vector<Line> Lines(const std::string& transcript) {
    std::vector<Line> lines;
    std::istringstream in(transcript);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        Line line;
        fields >> line.ms >> line.kind;
        std::getline(fields >> std::ws, line.detail);
        lines.push_back(line);
    }
    return lines;
}

class UtteranceReplayTest : public testing::Test {
protected:
    UtteranceReplayTest() {
        for (const std::string& name : VoicePackNames()) sounds.Add(name, 1000);
        sounds.Add("Gear_going_up.wav", 3000);
    }
    // Speaks text with a synthetic voice into the sound folder's neighbour, for the list.
    std::string Speak(const std::string& text, const std::string& file) {
        const fs::path out = sounds.Path() / file;
        const std::string command = std::string(CREWCALL_SOURCE_DIR) + "/tools/voice/say.sh flite:slt '" + text + "' '" +
                                    out.string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot speak " + text);
        return file;
    }
    std::string List(const std::string& contents) {
        const fs::path list = sounds.Path() / "utterances.tsv";
        std::ofstream(list) << contents;
        return list.string();
    }
    std::vector<Line> Replay(const std::string& list, std::int64_t untilMs, const std::string& renderFile = {}) {
        ReplayOptions options;
        options.soundFolder = sounds.Path().string();
        options.seed = 1;
        options.untilMs = untilMs;
        options.utterancesFile = list;
        options.renderFile = renderFile;
        std::ostringstream transcript;
        RunReplay(options, transcript);
        return Lines(transcript.str());
    }

    TempSoundFolder sounds;
};

// Rendered, the pilot's words are heard at the moment he said them and the first officer's
// read-back after them (the only sounds that are not silent here).
TEST_F(UtteranceReplayTest, GearDownOnApproachMovesTheGearAndTheCalloutsFollow) {
    const std::string wav = Speak("gear down", "gear_down_said.wav");
    constexpr int kReadBackMs = 1000;
    WriteTone(sounds.PathOf("Voice\\rb_gear_down.wav"), kReadBackMs);
    const std::string rendering = (sounds.Path() / "flight.wav").string();
    const auto lines = Replay(List(std::to_string(kOnApproachMs) + "\t" + wav + "\n"), kOnApproachMs + 30000, rendering);
    std::vector<std::string> after;
    std::int64_t heardMs = -1;
    for (const Line& line : lines) {
        if (line.ms < kOnApproachMs) continue;
        if (line.kind == "heard") heardMs = line.ms;
        if (line.kind == "heard" || line.kind == "control" || line.detail.find("ear") != std::string::npos)
            after.push_back(line.kind + " " + line.detail);
    }
    EXPECT_EQ(after, (std::vector<std::string>{"heard gear down", "crew Voice\\rb_gear_down.wav", "control gear 16383",
                                               "crew Gear_going_down.wav", "crew gear_down.wav"}));
    // Heard once the pilot has been quiet a moment, well inside the 5 s a press may last.
    EXPECT_GT(heardMs, kOnApproachMs + 800);
    EXPECT_LT(heardMs, kOnApproachMs + 5100);
    EXPECT_LT(lines.back().ms, kPilotGearDownMs);

    const std::vector<Stretch> heard = SoundingStretches(rendering, 300);
    ASSERT_EQ(heard.size(), 2u);
    const std::int64_t saidMs = heard[0].toMs - heard[0].fromMs;
    EXPECT_GT(saidMs, 300) << "the pilot's words";
    EXPECT_LT(saidMs, 2000);
    EXPECT_NEAR(double(heard[1].toMs - heard[1].fromMs), kReadBackMs, 40);
    // The read-back comes once the pilot has been quiet a moment after his words.
    EXPECT_GE(heard[1].fromMs - heard[0].toMs, 600);
    EXPECT_LT(heard[1].fromMs - heard[0].toMs, 2000);
}

// What the run heard, and that nothing was read back or moved.
std::vector<std::string> HeardAndNothingDone(const std::vector<Line>& lines) {
    std::vector<std::string> heard;
    for (const Line& line : lines) {
        if (line.kind == "heard") heard.push_back(line.detail);
        EXPECT_NE(line.kind, "control") << line.ms << " " << line.detail;
        EXPECT_EQ(line.detail.find("Voice\\"), std::string::npos) << line.ms << " " << line.detail;
    }
    return heard;
}

TEST_F(UtteranceReplayTest, TheCrewsOwnVoiceDoesNothing) {
    const std::string gearUp = Speak("gear up", "gear_up_said.wav");
    // Heard while the crew itself says "gear going up" through the speakers.
    const auto lines = Replay(List(std::to_string(kGearGoingUpMs + 100) + "\t" + gearUp + "\n"), kGearGoingUpMs + 20000);
    EXPECT_EQ(HeardAndNothingDone(lines), std::vector<std::string>{"nothing"});
}

// A cabin announcement: the grammar can only answer with a command, the free words show it is none.
TEST_F(UtteranceReplayTest, SpeechThatIsNoCommandDoesNothing) {
    const std::string chatter = Speak("ladies and gentlemen please fasten your seat belts", "chatter.wav");
    const auto lines = Replay(List(std::to_string(kChatterMs) + "\t" + chatter + "\n"), kChatterMs + 20000);
    EXPECT_EQ(HeardAndNothingDone(lines), std::vector<std::string>{"nothing"});
}

TEST_F(UtteranceReplayTest, BadLinesAreRefusedWithTheirNumberBeforeTheRun) {
    const std::string wav = Speak("gear down", "said.wav");
    const std::pair<std::string, std::string> cases[] = {
        {"1000 said.wav\n", ":1: expected"},
        {"# what the pilot says\n\nsoon\tsaid.wav\n", ":3: the time 'soon'"},
        {"1000\tsaid.wav\n500\tsaid.wav\n", ":2: the times must not go back"},
        {"1000\tnot-there.wav\n", ":1: cannot decode"},
        {"-5\tsaid.wav\n", ":1: the time '-5'"},
    };
    for (const auto& [contents, expected] : cases) {
        ReplayOptions options;
        options.soundFolder = sounds.Path().string();
        options.utterancesFile = List(contents);
        std::ostringstream transcript;
        try {
            RunReplay(options, transcript);
            ADD_FAILURE() << "accepted: " << contents;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        EXPECT_EQ(transcript.str(), "") << "the run started: " << contents;
    }
}

}  // namespace
}  // namespace crewcall
