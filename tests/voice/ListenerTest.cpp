// Press, then speak: what the talk key captures, when it stops, and what the crew makes of it.
#include "support/FormHarness.h"
#include "voice/Listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace crewcall {
namespace {

constexpr int kRate = SpeechRecogniser::kSampleRate;

// A microphone that hears what the test queued, all of it at the next read.
class QueuedMicrophone final : public Microphone {
public:
    void Open() override { open = true; }
    void Close() override { open = false; }
    std::size_t Read(std::span<std::int16_t> out) override {
        const std::size_t count = std::min(out.size(), queued.size());
        std::copy_n(queued.begin(), count, out.begin());
        queued.erase(queued.begin(), queued.begin() + std::ptrdiff_t(count));
        return count;
    }
    void Add(int ms, double amplitude) {
        for (int i = 0; i < ms * kRate / 1000; ++i)
            queued.push_back(std::int16_t(amplitude * std::sin(2 * M_PI * 440 * i / kRate)));
    }
    std::vector<std::int16_t> queued;
    bool open = false;
};

// A recogniser that always hears the same words with the same confidence, and keeps what it was fed.
class FixedRecogniser final : public SpeechRecogniser {
public:
    void Start() override { fed.clear(); }
    void Feed(std::span<const std::int16_t> samples) override { fed.insert(fed.end(), samples.begin(), samples.end()); }
    Recognition Finish() override {
        ++finished;
        return answer;
    }
    Recognition answer{std::string("gear down"), 12.0, 5.0, 0.0};  // well clear of any bound
    std::vector<std::int16_t> fed;
    int finished = 0;
};

constexpr AcceptRule kRule{5.0, 0.0, 1.0, 0.15};

class ListenerTest : public testing::Test {
protected:
    FixedRecogniser recogniser;
    QueuedMicrophone microphone;
    Listener listener{microphone, recogniser, kRule};
};

TEST_F(ListenerTest, EndsAfterAQuietMomentFollowingSpeech) {
    listener.Press();
    EXPECT_TRUE(microphone.open);
    microphone.Add(300, 30);     // the cockpit's background
    microphone.Add(1000, 8000);  // the pilot speaks
    microphone.Add(700, 30);
    EXPECT_FALSE(listener.Poll(false)) << "0.7 s of quiet is still a pause";
    microphone.Add(200, 30);
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, std::optional<std::string>("gear down"));
    EXPECT_FALSE(microphone.open);
    EXPECT_FALSE(listener.Listening());
    EXPECT_NEAR(double(recogniser.fed.size()) / kRate, 2.1, 0.05);
}

TEST_F(ListenerTest, EndsAtFiveSecondsWhateverIsHeard) {
    listener.Press();
    microphone.Add(7000, 8000);
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(recogniser.fed.size(), std::size_t(5 * kRate));
}

// Nothing is understood when the recogniser is unsure: too little confidence, another command
// too close, or more speech around the command's words.
TEST_F(ListenerTest, AnUnsureCommandIsNothingUnderstood) {
    const Recognition cases[] = {{std::string("gear down"), 1.5, 5.0, 0.0},
                                 {std::string("gear down"), 12.0, 0.5, 0.0},
                                 {std::string("gear down"), 12.0, 5.0, 0.6}};
    for (const Recognition& unsure : cases) {
        recogniser.answer = unsure;
        listener.Press();
        microphone.Add(1000, 8000);
        microphone.Add(900, 30);
        const auto outcome = listener.Poll(false);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(*outcome, std::nullopt) << unsure.confidence << " " << unsure.margin << " " << unsure.speechBesideS;
    }
}

TEST_F(ListenerTest, TheCrewsOwnVoiceIsNeverRecognised) {
    listener.Press();
    microphone.Add(1000, 8000);  // the crew's callout coming out of the speakers
    EXPECT_FALSE(listener.Poll(true));
    microphone.Add(4000, 0);
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, std::nullopt);
    ASSERT_FALSE(recogniser.fed.empty());
    EXPECT_TRUE(std::all_of(recogniser.fed.begin(), recogniser.fed.end(), [](std::int16_t s) { return s == 0; }))
        << "the recogniser heard the crew";
}

// Only the end of the decoding is left once the pilot is done: the recogniser hears the speech
// while it is spoken, each sample once.
TEST_F(ListenerTest, TheRecogniserHearsTheSpeechAsItIsSpoken) {
    listener.Press();
    microphone.Add(1000, 8000);
    EXPECT_FALSE(listener.Poll(false));
    EXPECT_EQ(recogniser.fed.size(), std::size_t(kRate));
    EXPECT_EQ(recogniser.finished, 0);
    microphone.Add(900, 30);
    ASSERT_TRUE(listener.Poll(false));
    EXPECT_EQ(recogniser.fed.size(), std::size_t(kRate * 18 / 10)) << "the speech and 0.8 s of quiet";
    EXPECT_EQ(recogniser.finished, 1);
}

// The talk key in the simulator, through the window: claimed as a seventh key, it opens the
// microphone, and the status strip follows.
TEST(TalkKeyTest, PressedInTheSimulatorTheCrewListensAndAnswers) {
    FixedRecogniser recogniser;
    QueuedMicrophone microphone;
    Listener listener(microphone, recogniser, kRule);
    FormHarness h;
    h.form = std::make_unique<TForm1>(FormServices{*h.audio, h.clock, h.recorder, h.files, h.recorder, 1u,
                                                   h.settingsFile, &listener});
    h.Set("GearPosition", 16383);
    h.Set("GearLever", 16383);
    h.StartConnected();
    EXPECT_EQ(h.module.ClaimedHotKeySlots(), 7u);
    h.module.PressKey(0x54, 1);  // Shift+T, the default
    h.Tick();
    EXPECT_TRUE(microphone.open);
    EXPECT_EQ(h.form->status.VoiceText(), "Listening\u2026");
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    h.Tick();
    EXPECT_EQ(h.form->status.VoiceText(), "Heard: gear down");
    EXPECT_EQ(h.recorder.Of("heard"), std::vector<std::string>{"gear down"});
    recogniser.answer = Recognition{std::string("gear down"), -50.0, -5.0};  // unsure by any rule
    h.form->TalkClick();  // the window's button
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    h.Tick();
    EXPECT_EQ(h.form->status.VoiceText(), "Not understood");
}

}  // namespace
}  // namespace crewcall
