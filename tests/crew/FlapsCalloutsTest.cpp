// Flaps callouts: transitions, the settling test, and the setting announced from the flap angle
// ("FS 2002 flaps") or from the lever's detents (old style).
#include "CrewFixture.h"

namespace crewcall {
namespace {

// Only the flaps watcher talks; "flaps_up.wav" goes to the cabin, so both channels are read.
class FlapsHarness : public CrewHarness {
public:
    FlapsHarness() { Only(controls().cbFA); }
    Calls Heard() const {
        Calls heard;
        for (const auto& event : recorder.events)
            if (event.kind == "crew" || event.kind == "cabin") heard.push_back(event.detail);
        return heard;
    }
    void MoveFlaps(std::int32_t lever, std::int32_t position) {
        Set("FlapsLever", lever);
        Set("FlapsPosition", position);
    }
};

TEST(FlapsCalloutsTest, SettingIsAnnouncedAtTheThirdSteadyCall) {
    FlapsHarness h;
    h.MoveFlaps(4096, 4096);
    const std::vector<Calls> afterEachTick = {
        {"flaps_trans_down.wav"},  // the angle jumped: not steady
        {"flaps_trans_down.wav"},
        {"flaps_trans_down.wav"},
        {"flaps_trans_down.wav", "flaps_10.wav"},
        {"flaps_trans_down.wav", "flaps_10.wav"},  // lever where it settled: nothing more
    };
    for (std::size_t i = 0; i < afterEachTick.size(); ++i) {
        h.Tick();
        EXPECT_EQ(h.Heard(), afterEachTick[i]) << "tick " << i;
        EXPECT_EQ(h.state().FlapsSetting, i >= 3 ? 10 : 0) << "tick " << i;
    }
}

TEST(FlapsCalloutsTest, SettingFromTheFlapAngle) {
    struct Case {
        const char* maxFlaps;
        std::int32_t position;
        Calls expected;
        std::int32_t setting;
    };
    const Case cases[] = {
        {"40", 16383, {"flaps_40.wav"}, 40},
        {"40", 8192, {"flaps_20.wav"}, 20},
        {"40", 2867, {}, 7},  // just under 7 degrees: between bands, the setting stays
        {"40", 410, {"flaps_1.wav"}, 1},
        {"30", 16383, {"flaps_30.wav"}, 30},
        {"40.0", 12287, {"flaps_30.wav"}, 30},
        {"0", 8192, {"flaps_up.wav"}, 0},  // no flap angle at all: every movement ends "up"
    };
    for (const auto& c : cases) {
        FlapsHarness h;
        h.controls().eMaxFlaps.SetText(c.maxFlaps);
        h.state().FlapsSetting = 7;
        h.MoveFlaps(c.position, c.position);
        h.Ticks(6);
        Calls expected = {"flaps_trans_down.wav"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(h.Heard(), expected) << c.maxFlaps << " max, position " << c.position;
        EXPECT_EQ(h.state().FlapsSetting, c.setting) << c.maxFlaps << " max, position " << c.position;
    }
}

TEST(FlapsCalloutsTest, FlapsUpGoesToTheCabin) {
    FlapsHarness h;
    h.MoveFlaps(4096, 4096);
    h.Ticks(5);
    h.recorder.Clear();
    h.MoveFlaps(0, 0);
    h.Ticks(4);
    EXPECT_EQ(h.recorder.Of("crew"), (Calls{"flaps_trans_up.wav"}));
    EXPECT_EQ(h.recorder.Of("cabin"), (Calls{"flaps_up.wav"}));
    EXPECT_EQ(h.state().FlapsSetting, 0);
}

TEST(FlapsCalloutsTest, OnlyAChangeOfDirectionIsCalledAsATransition) {
    FlapsHarness h;
    for (const std::int32_t lever : {4096, 8192, 4096, 0}) {
        h.MoveFlaps(lever, lever);
        h.Ticks(5);  // settles at the fourth call; the fifth finds the lever at rest
    }
    EXPECT_EQ(h.Heard(), (Calls{"flaps_trans_down.wav", "flaps_10.wav", "flaps_20.wav", "flaps_trans_up.wav",
                                "flaps_10.wav", "flaps_up.wav"}));
}

TEST(FlapsCalloutsTest, LeverBackBeforeTheFlapsSettleAnnouncesNothing) {
    FlapsHarness h;
    h.MoveFlaps(4096, 1000);
    h.Tick();
    h.MoveFlaps(4096, 2000);
    h.Tick();
    h.MoveFlaps(0, 1000);
    h.Ticks(5);
    EXPECT_EQ(h.Heard(), (Calls{"flaps_trans_down.wav"}));
    EXPECT_EQ(h.state().FlapsSetting, 0);
}

TEST(FlapsCalloutsTest, OldStyleMatchesTheLeverAgainstTheDetents) {
    struct Case {
        std::int32_t lever;
        Calls expected;
        std::int32_t setting;
    };
    const Case cases[] = {
        {4095, {"flaps_1.wav"}, 1},
        {8190, {"flaps_5.wav"}, 5},
        {8239, {"flaps_5.wav"}, 5},
        {8240, {}, -1},  // 50 away from the detent: no match
        {16380, {"flaps_25.wav"}, 25},
        {10, {"flaps_up.wav"}, 0},
        {30, {"flaps_2.wav"}, 2},  // the first box without a detent expects the lever at 0
    };
    for (const auto& c : cases) {
        FlapsHarness h;
        h.controls().RadioGroup1.SetItemIndex(1);
        h.Set("FlapsIncrement", 4095);
        // Boxes 1, 5, 15 and 25 ticked.
        std::fill(std::begin(h.state().FlapDetents), std::end(h.state().FlapDetents), 0);
        h.state().FlapDetents[1] = 1;
        h.state().FlapDetents[5] = 2;
        h.state().FlapDetents[15] = 3;
        h.state().FlapDetents[25] = 4;
        h.state().FlapsSetting = -1;
        h.MoveFlaps(c.lever, 0);  // flaps that cannot move: the angle is steady from the start
        h.Ticks(3);
        Calls expected = {"flaps_trans_down.wav"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(h.Heard(), expected) << "lever " << c.lever;
        EXPECT_EQ(h.state().FlapsSetting, c.setting) << "lever " << c.lever;
    }
}

TEST(FlapsCalloutsTest, OptionOffFreezesTheSettingButFollowsTheLever) {
    FlapsHarness h;
    h.controls().cbFA.SetChecked(false);
    h.MoveFlaps(4096, 4096);
    h.Ticks(5);
    EXPECT_TRUE(h.Heard().empty());
    EXPECT_EQ(h.state().FlapsSetting, 0);

    // The lever settled meanwhile: switching on says nothing until it moves again.
    h.controls().cbFA.SetChecked(true);
    h.Ticks(3);
    EXPECT_TRUE(h.Heard().empty());
    h.MoveFlaps(8192, 8192);
    h.Ticks(4);
    EXPECT_EQ(h.Heard(), (Calls{"flaps_trans_down.wav", "flaps_20.wav"}));
}

}  // namespace
}  // namespace crewcall
