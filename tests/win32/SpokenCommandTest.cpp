// The spoken commands on Windows: the recogniser cross-built from Debian's sources understands a
// spoken command and refuses other speech (from a microphone that hears a WAV file), the Talk
// button starts the listening, and the waveIn capture opens the default input and delivers sound.
#include "ViewFixture.h"
#include "platform/sphinx/SphinxRecogniser.h"
#include "platform/win32/WaveInMicrophone.h"
#include "voice/Listener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace crewcall {

namespace {

// The samples of a 16 kHz mono 16-bit WAV file (what tests/data/voice holds).
std::vector<std::int16_t> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) throw std::runtime_error("no WAV: " + path);
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + ((word(at + 4) + 1) & ~1u)) {
        if (std::memcmp(bytes.data() + at, "data", 4) != 0) continue;
        const std::size_t size = std::min<std::size_t>(word(at + 4), bytes.size() - at - 8);
        std::vector<std::int16_t> samples(size / 2);
        std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
        return samples;
    }
    throw std::runtime_error("no sound in " + path);
}

std::string VoiceData(const std::string& name) { return std::string(CREWCALL_SOURCE_FOLDER) + "/tests/data/voice/" + name; }

// A microphone that hears a WAV file, then a quiet room: each Read is the next 100 ms of it.
class WavMicrophone final : public Microphone {
public:
    explicit WavMicrophone(std::vector<std::int16_t> sound) : sound_(std::move(sound)) {}
    void Open() override {
        open = true;
        at_ = 0;
    }
    std::size_t Read(std::span<std::int16_t> out) override {
        if (!open || out.empty()) return 0;
        const std::size_t count = std::min<std::size_t>(out.size(), SpeechRecogniser::kSampleRate / 10);
        for (std::size_t i = 0; i < count; ++i, ++at_) out[i] = at_ < sound_.size() ? sound_[at_] : 0;
        return count;
    }
    void Close() override { open = false; }

    bool open = false;

private:
    std::vector<std::int16_t> sound_;
    std::size_t at_ = 0;
};

// One recogniser for the whole suite: loading the model is the slow part.
class SpokenCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { recogniser = std::make_unique<SphinxRecogniser>(CREWCALL_SPEECH_MODEL); }
    static void TearDownTestSuite() { recogniser.reset(); }

    // Presses the talk key with the file as what the microphone hears; what the listener made of
    // it once the pilot was done.
    static std::optional<std::string> Hear(const std::string& wav) {
        WavMicrophone microphone(ReadWav(VoiceData(wav)));
        Listener listener(microphone, *recogniser, AcceptRule{});
        listener.Press();
        // Far more polls than the 5 s a press may last.
        for (int poll = 0; poll < 500; ++poll) {
            if (const auto outcome = listener.Poll(false)) {
                EXPECT_FALSE(microphone.open) << "the microphone stays open after the pilot is done";
                return *outcome;
            }
        }
        ADD_FAILURE() << "the listening never ended";
        return std::nullopt;
    }

    static inline std::unique_ptr<SphinxRecogniser> recogniser;
};

TEST_F(SpokenCommandTest, ACommandIsHeardAndOtherSpeechIsNot) {
    struct Case {
        const char* wav;
        std::optional<std::string> heard;
    };
    for (const Case& c : {Case{"gear_down.wav", "gear down"}, Case{"chatter.wav", std::nullopt}})
        EXPECT_EQ(Hear(c.wav), c.heard) << c.wav;
}

TEST(SpeechModelTest, AMissingModelIsReportedNotCrashedOn) {
    EXPECT_THROW(SphinxRecogniser(std::string(CREWCALL_SPEECH_MODEL) + "/not-there"), std::runtime_error);
}

// A hearing recogniser is not needed to see the button open the microphone.
class DeafRecogniser final : public SpeechRecogniser {
public:
    void Start() override {}
    void Feed(std::span<const std::int16_t>) override {}
    Recognition Finish() override { return {}; }
};

// The window of a companion that can listen.
class TalkButtonTest : public ViewFixture {
protected:
    TalkButtonTest() : ViewFixture(&listener) {}

    WavMicrophone microphone{{}};
    DeafRecogniser recogniser;
    Listener listener{microphone, recogniser, AcceptRule{}};
};

TEST_F(TalkButtonTest, TheTalkButtonOpensTheMicrophoneAndSaysSo) {
    const HWND talk = view.Status().TalkButton();
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(TextOf(talk), "Talk");
    ::SendMessageA(talk, BM_CLICK, 0, 0);
    EXPECT_TRUE(microphone.open);
    const std::string status = TextOf(view.Status().Row(0)) + " | " + TextOf(view.Status().Row(1));
    EXPECT_NE(status.find("Listening"), std::string::npos) << status;
}

TEST_F(ViewFixture, WithoutARecogniserThereIsNoTalkButton) { EXPECT_EQ(view.Status().TalkButton(), nullptr); }

TEST(WaveInMicrophoneTest, TheDefaultInputDeliversSoundUntilClosed) {
    WaveInMicrophone microphone;
    microphone.Open();
    std::vector<std::int16_t> block(1600);
    std::size_t heard = 0;
    // Liveness only: a tenth of a second of sound, waited for far longer than it takes.
    const ULONGLONG deadline = ::GetTickCount64() + 30000;
    while (heard < 1600 && ::GetTickCount64() < deadline) {
        heard += microphone.Read(block);
        ::Sleep(10);
    }
    EXPECT_GE(heard, 1600u);
    microphone.Close();
    EXPECT_EQ(microphone.Read(block), 0u) << "nothing is heard once closed";
    microphone.Open();  // and it opens again for the next press
    microphone.Close();
}

TEST(WaveInMicrophoneTest, AMicrophoneNamedButMissingIsReported) {
    WaveInMicrophone microphone("No such microphone");
    try {
        microphone.Open();
        FAIL() << "opened a microphone that is not there";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("No such microphone"), std::string::npos) << error.what();
    }
}

}  // namespace

}  // namespace crewcall
