// Press, then speak: what the talk key captures, when it stops, and what the crew makes of it.
#include "support/FormHarness.h"
#include "voice/Listener.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A recogniser that always hears the same words with the same confidence, and counts its calls.
class FixedRecogniser final : public SpeechRecogniser {
public:
    Recognition Recognise(std::span<const std::int16_t> samples) override {
        heardSamples = samples.size();
        ++calls;
        return answer;
    }
    Recognition answer{std::string("gear down"), 8.0};
    std::size_t heardSamples = 0;
    int calls = 0;
};

class ListenerTest : public testing::Test {
protected:
    FixedRecogniser recogniser;
    QueuedMicrophone microphone;
    Listener listener{microphone, recogniser, 5.0};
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
    EXPECT_NEAR(double(recogniser.heardSamples) / kRate, 2.1, 0.05);
}

TEST_F(ListenerTest, EndsAtFiveSecondsWhateverIsHeard) {
    listener.Press();
    microphone.Add(7000, 8000);
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(recogniser.heardSamples, std::size_t(5 * kRate));
}

TEST_F(ListenerTest, ALowConfidenceIsNothingUnderstood) {
    recogniser.answer.confidence = 1.5;
    listener.Press();
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, std::nullopt);
}

TEST_F(ListenerTest, TheCrewsOwnVoiceIsNeverRecognised) {
    listener.Press();
    microphone.Add(1000, 8000);  // the crew's callout coming out of the speakers
    EXPECT_FALSE(listener.Poll(true));
    microphone.Add(4000, 0);
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, std::nullopt);
    EXPECT_EQ(recogniser.calls, 0);
}

// The talk key in the simulator, through the window: claimed as a seventh key, it opens the
// microphone, and the status strip follows.
TEST(TalkKeyTest, PressedInTheSimulatorTheCrewListensAndAnswers) {
    FixedRecogniser recogniser;
    QueuedMicrophone microphone;
    Listener listener(microphone, recogniser, 5.0);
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
    recogniser.answer.confidence = 2;
    h.form->TalkClick();  // the window's button
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    h.Tick();
    EXPECT_EQ(h.form->status.VoiceText(), "Not understood");
}

}  // namespace
}  // namespace crewcall
