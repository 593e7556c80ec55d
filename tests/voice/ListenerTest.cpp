// Press, then speak: what the talk key captures, when it stops, and what the crew makes of it.
#include "support/FormHarness.h"
#include "voice/LazyRecogniser.h"
#include "voice/Listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <stdexcept>
#include <utility>

namespace crewcall {
namespace {

constexpr int kRate = SpeechRecogniser::kSampleRate;

// A microphone that hears what the test queued, all of it at the next read.
class QueuedMicrophone final : public Microphone {
public:
    void Open() override {
        open = true;
        queued.clear();  // a microphone hears from its opening on
    }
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

// A recogniser that always hears the same words with the same confidence, and keeps what it was
// fed; while the utterance goes on, its best words so far are the partial ones set.
class FixedRecogniser final : public SpeechRecogniser {
public:
    void Start() override { fed.clear(); }
    void Feed(std::span<const std::int16_t> samples) override { fed.insert(fed.end(), samples.begin(), samples.end()); }
    std::optional<std::string> Partial() override { return partial; }
    Recognition Finish() override {
        ++finished;
        return answer;
    }
    Recognition answer{std::string("gear down"), 12.0, 5.0, 0.0};  // well clear of any bound
    std::optional<std::string> partial;
    std::vector<std::int16_t> fed;
    int finished = 0;
};

constexpr AcceptRule kRule{5.0, 0.0, 1.0, 0.15, 0.2};  // a whole command ends the press after 0.2 s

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

double FedSeconds(const FixedRecogniser& recogniser) { return double(recogniser.fed.size()) / kRate; }

// Once what the pilot said so far is a whole command, a short quiet ends it; anything else (a
// command longer words may still complete, words that are none, none at all) waits for the long
// quiet.
TEST_F(ListenerTest, AWholeCommandEndsAfterAShortQuiet) {
    const std::pair<std::optional<std::string>, double> cases[] = {
        {"gear down", 1.5}, {"flaps twenty", 2.1}, {"flaps", 2.1}, {std::nullopt, 2.1}};
    for (const auto& [partial, endsAt] : cases) {
        recogniser.partial = partial;
        listener.Press();
        microphone.Add(300, 30);
        microphone.Add(1000, 8000);
        microphone.Add(180, 30);
        EXPECT_FALSE(listener.Poll(false)) << partial.value_or("-") << ": less than a fifth of a second is no pause yet";
        microphone.Add(720, 30);
        ASSERT_TRUE(listener.Poll(false)) << partial.value_or("-");
        EXPECT_NEAR(FedSeconds(recogniser), endsAt, 0.025) << partial.value_or("-");
    }
}

// Out of the box no command ends the press early: every press waits for the long quiet.
TEST_F(ListenerTest, WithoutACommandQuietAWholeCommandWaitsForTheLongQuiet) {
    Listener patient{microphone, recogniser, AcceptRule{}};
    recogniser.partial = "gear down";
    patient.Press();
    microphone.Add(300, 30);
    microphone.Add(1000, 8000);
    microphone.Add(500, 30);
    EXPECT_FALSE(patient.Poll(false)) << "half a second of quiet ends nothing";
    microphone.Add(400, 30);
    ASSERT_TRUE(patient.Poll(false));
    EXPECT_NEAR(FedSeconds(recogniser), 2.1, 0.025);
}

// The words must stand still through the short quiet: while the quiet is still being decoded into
// the last word, the pilot is not known to be done.
TEST_F(ListenerTest, AWholeCommandEndsOnlyOnceItsWordsStandStill) {
    recogniser.partial = "landing lights off";
    listener.Press();
    microphone.Add(1000, 8000);
    microphone.Add(120, 30);
    EXPECT_FALSE(listener.Poll(false));
    recogniser.partial = "landing lights on";
    microphone.Add(100, 30);
    EXPECT_FALSE(listener.Poll(false)) << "the words changed a tenth of a second ago";
    microphone.Add(100, 30);
    ASSERT_TRUE(listener.Poll(false));
    EXPECT_NEAR(FedSeconds(recogniser), 1.24, 0.025) << "a tenth of a second after the words settled";
}

// A sentence that goes on after a command's words without pausing stays whole, to be judged as
// the sentence it is.
TEST_F(ListenerTest, SpeechAfterAShortPauseBelongsToTheUtterance) {
    recogniser.partial = "gear down";
    listener.Press();
    microphone.Add(1000, 8000);
    microphone.Add(140, 30);
    microphone.Add(800, 8000);  // "... and call the tower"
    microphone.Add(400, 30);
    ASSERT_TRUE(listener.Poll(false));
    EXPECT_NEAR(FedSeconds(recogniser), 2.14, 0.025) << "the second part heard, then the short quiet";
}

// A recogniser loaded on first use, by a loader the test runs when it chooses.
class HeldLoad {
public:
    LazyRecogniser::Loading Launch(LazyRecogniser::Load load) {
        ++launched;
        task_ = std::packaged_task<std::unique_ptr<SpeechRecogniser>()>(std::move(load));
        return task_.get_future();
    }
    void Finish() { task_(); }
    int launched = 0;

private:
    std::packaged_task<std::unique_ptr<SpeechRecogniser>()> task_;
};

class LazyListenerTest : public testing::Test {
protected:
    LazyRecogniser::Launch Held() {
        return [this](LazyRecogniser::Load load) { return held.Launch(std::move(load)); };
    }
    HeldLoad held;
    QueuedMicrophone microphone;
};

// Nothing is loaded before the first press; the command spoken while the model loads is heard
// in full once it is there, and the model stays for the next press.
TEST_F(LazyListenerTest, TheFirstPressIsUnderstood) {
    int loads = 0;
    FixedRecogniser* loaded = nullptr;
    LazyRecogniser recogniser(
        [&]() -> std::unique_ptr<SpeechRecogniser> {
            ++loads;
            auto fixed = std::make_unique<FixedRecogniser>();
            loaded = fixed.get();
            return fixed;
        },
        Held());
    Listener listener(microphone, recogniser, kRule);
    EXPECT_EQ(held.launched, 0);
    listener.Press();
    EXPECT_EQ(held.launched, 1);
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    EXPECT_FALSE(listener.Poll(false)) << "the model is still loading";
    EXPECT_FALSE(microphone.open) << "the pilot is done: the microphone closes at once";
    EXPECT_TRUE(listener.Listening());
    held.Finish();
    const auto outcome = listener.Poll(false);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, std::optional<std::string>("gear down"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fed.size(), std::size_t(kRate * 18 / 10)) << "all that was heard while loading";
    listener.Press();
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    ASSERT_TRUE(listener.Poll(false));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(held.launched, 1);
}

// A model that does not load is "nothing understood", with the reason; the next press tries again.
TEST_F(LazyListenerTest, AModelThatFailsToLoadIsReported) {
    LazyRecogniser recogniser(
        []() -> std::unique_ptr<SpeechRecogniser> { throw std::runtime_error("cannot load the speech model from /nowhere"); },
        Held());
    Listener listener(microphone, recogniser, kRule);
    for (int press = 1; press <= 2; ++press) {
        listener.Press();
        microphone.Add(1000, 8000);
        held.Finish();
        microphone.Add(900, 30);
        const auto outcome = listener.Poll(false);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(*outcome, std::nullopt);
        EXPECT_EQ(listener.Problem(), "cannot load the speech model from /nowhere");
        EXPECT_FALSE(listener.Listening());
        EXPECT_EQ(held.launched, press);
    }
}

// The window connected, with the listener, the gear down and the crew quiet.
void StartWithListener(FormHarness& h, Listener& listener) {
    h.form = std::make_unique<TForm1>(FormServices{*h.audio, h.clock, h.recorder, h.files, h.recorder, 1u,
                                                   h.settingsFile, &listener});
    h.Set("GearPosition", 16383);
    h.Set("GearLever", 16383);
    h.StartConnected();
}

// The talk key in the simulator, through the window: claimed as a seventh key, it opens the
// microphone, and the status strip follows.
TEST(TalkKeyTest, PressedInTheSimulatorTheCrewListensAndAnswers) {
    FixedRecogniser recogniser;
    QueuedMicrophone microphone;
    Listener listener(microphone, recogniser, kRule);
    FormHarness h;
    StartWithListener(h, listener);
    EXPECT_EQ(h.module.ClaimedHotKeySlots(), 7u);
    h.module.PressKey(0x54, 1);  // Shift+T, the default
    h.Tick();
    EXPECT_TRUE(microphone.open);
    EXPECT_EQ(h.form->status.VoiceText(), "Listening\u2026");
    ASSERT_TRUE(h.form->controls.ListenTimer.Enabled) << "asked between ticks while listening";
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    h.form->controls.ListenTimer.OnTimer();  // answered before the next tick
    EXPECT_EQ(h.form->status.VoiceText(), "Heard: gear down");
    EXPECT_FALSE(h.form->controls.ListenTimer.Enabled);
    EXPECT_EQ(h.recorder.Of("heard"), std::vector<std::string>{"gear down"});
    recogniser.answer = Recognition{std::string("gear down"), -50.0, -5.0};  // unsure by any rule
    h.form->TalkClick();  // the window's button
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    h.Tick();
    EXPECT_EQ(h.form->status.VoiceText(), "Not understood");
}

// A speech model that will not load: the window says "Not understood" and the log tells why.
TEST(TalkKeyTest, AModelThatFailsToLoadIsToldInTheLog) {
    QueuedMicrophone microphone;
    LazyRecogniser recogniser(
        []() -> std::unique_ptr<SpeechRecogniser> { throw std::runtime_error("cannot load the speech model from /nowhere"); });
    Listener listener(microphone, recogniser, kRule);
    FormHarness h;
    StartWithListener(h, listener);
    h.form->TalkClick();
    microphone.Add(1000, 8000);
    microphone.Add(900, 30);
    // Loaded on a thread of its own: the window goes on ticking until the load has failed.
    for (int tick = 0; tick < 100000 && h.recorder.Of("heard").empty(); ++tick) h.Tick();
    EXPECT_EQ(h.form->status.VoiceText(), "Not understood");
    EXPECT_EQ(h.recorder.Of("listener"), std::vector<std::string>{"cannot load the speech model from /nowhere"});
    EXPECT_EQ(h.recorder.Of("heard"), std::vector<std::string>{"nothing"});
}

}  // namespace
}  // namespace crewcall
