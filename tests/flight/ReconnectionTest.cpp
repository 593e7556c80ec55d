// The link going down and coming back: a module that stops answering is dropped, the following
// ticks connect again, claim the hot keys again and the flight goes on where it was.
#include "link/HotKeys.h"
#include "support/FormHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crewcall {
namespace {

constexpr const char* kReadFailed = "Errors during reading of FS Variables";

class ReconnectionTest : public ::testing::Test {
protected:
    // A simulator started anew: its module has no hot keys claimed.
    void RestartModule() {
        for (std::uint32_t slot = 0; slot < FsuipcModule::kDefaultHotKeySlots; ++slot)
            harness.module.WriteValue(kFirstHotKeySlot + 4 * slot, 4, 0);
        harness.host.SetRunning(true);
    }

    int Count(const std::string& kind, const std::string& detail) const {
        const auto& events = harness.recorder.events;
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const RecordedEvent& e) { return e.kind == kind && e.detail == detail; }));
    }

    FormHarness harness;
};

TEST_F(ReconnectionTest, AModuleThatGoesAwayIsDroppedOnceAndFoundAgain) {
    harness.StartConnected();
    // Waiting for the beacon or Shift+C before the doors are set to automatic.
    harness.form->state.Phase = 4;

    harness.host.SetRunning(false);
    harness.Ticks(20);
    TFsuipc& link = *harness.form->link();
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(harness.recorder.Of("link"), std::vector<std::string>{"lost"});
    EXPECT_EQ(Count("box", kReadFailed), 1);

    RestartModule();
    harness.Ticks(3);
    EXPECT_TRUE(link.Connected());
    EXPECT_TRUE(link.KeysRegistered());
    EXPECT_EQ(harness.recorder.Of("link"), (std::vector<std::string>{"lost", "connected", "keys"}));
    EXPECT_EQ(harness.recorder.Of("cabin"), std::vector<std::string>{"Connected.wav"});
    // The flight carries over, and the restarted module holds the six keys again: its Shift+C
    // moves the flight on.
    EXPECT_EQ(harness.form->state.Phase, 4);
    for (std::uint32_t k = 0; k < 6; ++k) EXPECT_NE(harness.module.HotKeySlot(k), 0u) << k;
    harness.Press(0);
    harness.Tick();
    EXPECT_EQ(harness.form->state.Phase, 5);
}

TEST_F(ReconnectionTest, AModuleThatAnswersNothingIsDroppedAfterItsRetries) {
    harness.StartConnected();
    harness.module.SetMode(ModuleMode::Silent);
    const std::int64_t before = harness.clock.NowMs();
    harness.Tick();
    EXPECT_FALSE(harness.form->link()->Connected());
    // The tick starts 100 ms on; nine sends of 2000 ms with eight pauses of 100 ms between them.
    EXPECT_EQ(harness.clock.NowMs() - before, 100 + 9 * 2000 + 8 * 100);
    EXPECT_EQ(harness.recorder.Of("link"), std::vector<std::string>{"lost"});

    harness.module.SetMode(ModuleMode::Normal);
    harness.Ticks(2);
    EXPECT_TRUE(harness.form->link()->KeysRegistered());
}

TEST_F(ReconnectionTest, ALostClaimOfTheHotKeysDropsTheLinkInsteadOfRetryingEverySlot) {
    harness.Start();
    harness.Tick();  // connected; the keys come on the next tick
    ASSERT_TRUE(harness.form->link()->Connected());
    harness.host.SetRunning(false);
    const int sendsBefore = harness.host.SendCount();
    harness.Tick();
    EXPECT_FALSE(harness.form->link()->Connected());
    // One exchange of nine attempts: the slot count.
    EXPECT_EQ(harness.host.SendCount() - sendsBefore, 9);
    EXPECT_EQ(harness.recorder.Of("link"), (std::vector<std::string>{"connected", "lost"}));
}

TEST_F(ReconnectionTest, AModuleThatAnswersBadDataKeepsTheLink) {
    harness.StartConnected();
    harness.module.SetMode(ModuleMode::AnswerZero);
    harness.Ticks(3);
    EXPECT_TRUE(harness.form->link()->Connected());
    EXPECT_TRUE(harness.recorder.Of("link").empty());
    EXPECT_EQ(Count("box", kReadFailed), 1);
}

}  // namespace
}  // namespace crewcall
