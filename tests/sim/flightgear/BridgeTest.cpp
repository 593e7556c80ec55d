// The FlightGear bridge around the conversion: markers held across their blinking, the add-on's
// key counts turned into hot-key presses, and the bridge's own pushback.
#include "link/ControlOffsets.h"
#include "link/FlightFields.h"
#include "link/HotKeys.h"
#include "sim/flightgear/BridgePushback.h"
#include "sim/flightgear/FlightGearBridge.h"
#include "sim/flightgear/MarkerHold.h"
#include "sim/FsuipcModule.h"
#include "support/RequestArea.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace crewcall {
namespace {

using F = FgField;

std::int64_t Read(const FsuipcModule& module, std::string_view field) {
    const FlightFieldInfo* info = FindFlightField(field);
    return module.ReadValue(info->offset, info->bytes, info->isSigned);
}

// FlightGear's outer marker keys dashes: on and off several times a second while overhead.
TEST(MarkerHold, HeldHalfASecondAfterLastSeen) {
    MarkerHold hold;
    EXPECT_FALSE(hold.Update(false, 0));
    EXPECT_TRUE(hold.Update(true, 100));
    EXPECT_TRUE(hold.Update(false, 300));
    EXPECT_TRUE(hold.Update(true, 400));
    EXPECT_TRUE(hold.Update(false, 900));
    EXPECT_FALSE(hold.Update(false, 1000));
    EXPECT_TRUE(hold.Update(true, 5000));
}

TEST(FlightGearBridge, BlinkingMarkerIsOnePassage) {
    FsuipcModule module;
    FlightGearBridge bridge(module);
    FlightGearSample sample;
    const bool blinking[] = {true, false, true, false, false, true, false, false, false, false, false, false};
    std::vector<std::int64_t> outer;
    for (std::size_t i = 0; i < std::size(blinking); ++i) {
        sample[F::OuterMarker] = blinking[i];
        bridge.Apply(sample, std::int64_t(i) * 100);
        outer.push_back(Read(module, "OuterMarker"));
    }
    EXPECT_EQ(outer, (std::vector<std::int64_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

class BridgeKeys : public ::testing::Test {
protected:
    BridgeKeys() {
        module.SetHotKeySlotCount(8);
        for (std::size_t k = 0; k < kHotKeys.size(); ++k)
            module.WriteValue(kFirstHotKeySlot + 4 * std::uint32_t(k), 4,
                              kHotKeys[k].code | kHotKeys[k].shift << 8 | 0xFF << 16);
    }
    bool Pressed(std::size_t k) const { return module.ReadValue(kFirstHotKeySlot + 4 * std::uint32_t(k) + 3, 1, false) != 0; }
    void Apply(double shiftC, double keypad4, std::int64_t ms) {
        sample[F::KeyShiftC] = shiftC;
        sample[F::KeyKeypad4] = keypad4;
        bridge.Apply(sample, ms);
    }

    FsuipcModule module;
    FlightGearBridge bridge{module};
    FlightGearSample sample;
};

TEST_F(BridgeKeys, CountsPressedBeforeTheBridgeStartedAreNotReplayed) {
    Apply(3, 1, 0);
    for (std::size_t k = 0; k < kHotKeys.size(); ++k) EXPECT_FALSE(Pressed(k)) << k;
}

TEST_F(BridgeKeys, ANewCountPressesItsSlotOnly) {
    Apply(3, 1, 0);
    Apply(4, 1, 100);
    EXPECT_TRUE(Pressed(0));
    for (std::size_t k = 1; k < kHotKeys.size(); ++k) EXPECT_FALSE(Pressed(k)) << k;

    module.WriteValue(kFirstHotKeySlot + 3, 1, 0);  // the companion acknowledges
    Apply(4, 3, 200);                               // two presses of keypad 4 within one sample
    EXPECT_FALSE(Pressed(0));
    EXPECT_TRUE(Pressed(5));
}

// The stream is the simulator: nothing to serve before FlightGear's first sample, nothing once
// samples have stopped for two seconds, served again as soon as they come back.
TEST(FlightGearBridge, ServesWhileTheStreamIsLive) {
    FsuipcModule module;
    FlightGearBridge bridge(module);
    FlightGearSample sample;
    struct Moment {
        std::int64_t ms;
        bool sample;  // one arrives then
        bool serving;
    };
    const Moment moments[] = {
        {0, false, false},     {5000, false, false}, {5000, true, true},   {6900, false, true},
        {6999, false, true},   {7000, false, false}, {60000, false, false}, {60000, true, true},
        {60100, true, true},   {62099, false, true}, {62100, false, false},
    };
    for (const Moment& m : moments) {
        if (m.sample) bridge.Apply(sample, m.ms);
        EXPECT_EQ(bridge.Serving(m.ms), m.serving) << m.ms;
    }
}

TEST_F(BridgeKeys, ALostStreamTakesTheCompanionsKeysAndItsCounts) {
    Apply(3, 1, 0);
    EXPECT_TRUE(bridge.Serving(100));
    EXPECT_FALSE(bridge.Serving(2000));
    EXPECT_EQ(module.ClaimedHotKeySlots(), 0u) << "a companion that reconnects claims its keys afresh";

    // FlightGear started again: its counts start at 0, which is no press.
    module.WriteValue(kFirstHotKeySlot, 4, kHotKeys[0].code | kHotKeys[0].shift << 8 | 0xFF << 16);
    Apply(0, 0, 30000);
    EXPECT_FALSE(Pressed(0));
    Apply(1, 0, 30100);
    EXPECT_TRUE(Pressed(0));
}

// The keypad keys are the companion's while it steers a pushback, which it does by writing a
// command every tick: FlightGear hears "1" first on the line then, and "0" before the first
// command and once commands have stopped for a second.
TEST(FlightGearBridge, TellsFlightGearWhenTheKeypadSteersThePushback) {
    FsuipcModule module;
    FlightGearBridge bridge(module);
    FlightGearSample sample;
    struct Moment {
        std::int64_t ms;
        std::optional<std::int32_t> command;  // written by the companion just before the sample
        const char* told;
    };
    const Moment moments[] = {
        {0, {}, "0,"},    {100, 0, "1,"},  {200, 0, "1,"},  {300, 2, "1,"},  {1300, {}, "1,"},
        {1400, {}, "0,"}, {5000, {}, "0,"}, {5100, 3, "1,"}, {7000, {}, "0,"},
    };
    for (const Moment& m : moments) {
        if (m.command) {
            // The companion's write of the command, as its request area carries it.
            std::vector<std::uint8_t> area =
                Batch().Write(kPushbackCommandOffset, {std::uint8_t(*m.command), 0, 0, 0}).Area();
            ASSERT_EQ(module.Serve(area.data(), std::uint32_t(area.size())), 1u);
        }
        bridge.Apply(sample, m.ms);
        EXPECT_EQ(bridge.FlightGearInput(m.ms).substr(0, 2), m.told) << m.ms;
    }
}

// The gear, flaps and landing lights the companion moves are passed on to FlightGear, each with
// how many times it was moved, so that the add-on sets FlightGear's control once a command.
TEST(FlightGearBridge, TellsFlightGearTheControlsTheCompanionMoves) {
    FsuipcModule module;
    FlightGearBridge bridge(module);
    FlightGearSample sample;
    struct Move {
        std::uint32_t offset;  // written by the companion just before the sample; 0 for nothing
        std::vector<std::uint8_t> value;
        const char* told;
    };
    const Move moves[] = {
        {0, {}, "0,0,0,0.000,0,0,0\n"},
        {kGearControlOffset, {0xFF, 0x3F, 0, 0}, "0,1,1,0.000,0,0,0\n"},   // gear down: 16383
        {kFlapsControlOffset, {0x55, 0x15, 0, 0}, "0,1,1,0.333,1,0,0\n"},  // flaps: 5461 of 16383
        {0, {}, "0,1,1,0.333,1,0,0\n"},
        {kLightsOffset, {0x07, 0x00}, "0,1,1,0.333,1,1,1\n"},              // navigation, beacon, landing
        {kGearControlOffset, {0, 0, 0, 0}, "0,0,2,0.333,1,1,1\n"},
        {kFlapsControlOffset, {0x55, 0x15, 0, 0}, "0,0,2,0.333,2,1,1\n"},  // the same lever again: moved again
        {kLightsOffset, {0x03, 0x00}, "0,0,2,0.333,2,0,2\n"},
    };
    std::int64_t ms = 0;
    for (const Move& move : moves) {
        if (move.offset != 0) {
            std::vector<std::uint8_t> area = Batch().Write(move.offset, move.value).Area();
            ASSERT_EQ(module.Serve(area.data(), std::uint32_t(area.size())), 1u);
        }
        bridge.Apply(sample, ms += 100);
        EXPECT_EQ(bridge.FlightGearInput(ms), move.told) << ms;
    }
}

// The companion starts the pushback, the aircraft backs at walking pace once the brake is off,
// and keypad 4's stop brings it to a standstill; then FlightGear's ground speed holds again.
TEST(BridgePushback, BacksAtWalkingPaceAndStops) {
    BridgePushback pushback;
    EXPECT_EQ(pushback.State(), kPushbackIdle);
    EXPECT_FALSE(pushback.GroundSpeedMs());

    pushback.Command(0);
    EXPECT_EQ(pushback.State(), 0);
    pushback.Advance(0, true);
    pushback.Advance(2000, true);
    EXPECT_EQ(*pushback.GroundSpeedMs(), 0) << "held by the parking brake";

    pushback.Advance(3000, false);
    EXPECT_DOUBLE_EQ(*pushback.GroundSpeedMs(), -0.25);
    pushback.Advance(10000, false);
    EXPECT_DOUBLE_EQ(*pushback.GroundSpeedMs(), -BridgePushback::kWalkingPaceMs);

    pushback.Command(2);
    EXPECT_EQ(pushback.State(), 2) << "tail to the right, still moving";
    pushback.Command(7);
    EXPECT_EQ(pushback.State(), 2) << "an unknown command changes nothing";

    pushback.Command(3);
    EXPECT_EQ(pushback.State(), kPushbackIdle);
    pushback.Advance(11000, false);
    EXPECT_DOUBLE_EQ(*pushback.GroundSpeedMs(), -0.5);
    pushback.Advance(13000, false);
    EXPECT_FALSE(pushback.GroundSpeedMs());
}

}  // namespace
}  // namespace crewcall
