// The built-in flight on its own: the values it serves and their encodings, how the pilot waits for
// the companion (hot keys, pushback commands), and the whole flight of each variant.
#include "link/FlightFields.h"
#include "link/HotKeys.h"
#include "link/IpcClient.h"
#include "sim/builtin/Atmosphere.h"
#include "sim/builtin/FlightModel.h"
#include "sim/builtin/FlightVariants.h"
#include "sim/FsuipcModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {
namespace {

constexpr std::uint32_t kSlots = kFirstHotKeySlot;
constexpr std::uint32_t kPushbackState = kPushbackStateOffset;
constexpr std::uint32_t kPushbackCommand = kPushbackCommandOffset;
constexpr std::int64_t kStepMs = 100;
constexpr const auto& kKeys = kHotKeys;

std::int64_t Field(const FsuipcModule& module, std::string_view name) {
    const FlightFieldInfo* field = FindFlightField(name);
    return module.ReadValue(field->offset, field->bytes, field->isSigned);
}

// What a companion does to the simulator: claims key slots, takes the presses, writes commands.
class Companion {
public:
    explicit Companion(FsuipcModule& module) : module_(module) {}

    void Claim(int key) {
        module_.WriteValue(kSlots + 4 * key, 4, kKeys[key].code | kKeys[key].shift << 8 | 0xFF << 16);
    }
    void ClaimAll() {
        for (int key = 0; key < 6; ++key) Claim(key);
    }
    // Whether the key was pressed since the last look; re-arms it.
    bool TakePress(int key) {
        const std::uint32_t flag = kSlots + 4 * key + 3;
        if (module_.ReadValue(flag, 1, false) == 0) return false;
        module_.WriteValue(flag, 1, 0);
        return true;
    }
    // Writes a pushback command the way a client does, through a served request area.
    void Command(std::int32_t command) {
        std::vector<std::uint8_t> area;
        auto word = [&area](std::uint32_t value) {
            for (int i = 0; i < 4; ++i) area.push_back(std::uint8_t(value >> (8 * i)));
        };
        word(kIpcKindWrite), word(kPushbackCommand), word(4), word(std::uint32_t(command)), word(kIpcKindEnd);
        ASSERT_EQ(module_.Serve(area.data(), std::uint32_t(area.size())), 1u);
    }
    std::int32_t PushbackState() const { return std::int32_t(module_.ReadValue(kPushbackState, 4, true)); }

private:
    FsuipcModule& module_;
};

class FlightModelTest : public ::testing::Test {
protected:
    // Moves the flight on by ms in ticks of 100 ms.
    void Run(std::int64_t ms) {
        for (const std::int64_t end = model.NowMs() + ms; model.NowMs() < end;) model.Advance(model.NowMs() + kStepMs);
    }
    // Runs until the condition holds; false when it did not within limitMs.
    template <class Condition>
    bool RunUntil(Condition condition, std::int64_t limitMs) {
        for (const std::int64_t end = model.NowMs() + limitMs; model.NowMs() < end;) {
            model.Advance(model.NowMs() + kStepMs);
            if (condition()) return true;
        }
        return false;
    }
    std::int64_t Get(std::string_view name) const { return Field(module, name); }

    FsuipcModule module;
    FlightModel model{module, *FindFlightVariant("default"), 7};
    Companion companion{module};
};

TEST_F(FlightModelTest, ServesTheAircraftColdAtTheGateInTheSimulatorsEncodings) {
    const FlightConditions& c = model.Conditions();
    EXPECT_EQ(Get("ParkingBrake"), 32767);
    EXPECT_EQ(Get("OnGround"), 1);
    EXPECT_EQ(Get("GroundSpeed"), 0);
    EXPECT_EQ(Get("BeaconLights"), 0);
    EXPECT_EQ(Get("GearLever"), 16383);
    EXPECT_EQ(Get("GearPosition"), 16383);
    EXPECT_EQ(Get("FlapsLever"), 0);
    EXPECT_EQ(Get("FlapsIncrement"), 2047);
    EXPECT_EQ(Get("ReverseAvail"), -4096);
    // Whole metres above sea level, the ground in metres × 256: two metres above the ground.
    EXPECT_EQ(Get("Altitude"), 192);
    EXPECT_EQ(Get("GroundAltitude"), 190 * 256);
    EXPECT_EQ(Get("AltimeterSetting"), std::int64_t(c.departure.qnhMb * 16));
    EXPECT_EQ(Get("SurfaceTemp"), std::llround(atmosphere::TemperatureC(190, c.departure.temperatureDeviationC) * 256));
    EXPECT_EQ(Get("LocalHour"), std::int64_t(c.startLocalTimeS / 3600));
    EXPECT_EQ(Get("Nav1Freq"), 0x1110);  // 111.10 MHz
    EXPECT_EQ(Get("AdfFreq"), 0x0385);
    EXPECT_EQ(Get("FuelUnitWeight"), 1715);  // 6.7 lb per gallon × 256
    EXPECT_EQ(Get("ZeroFuelWeight"), std::llround(c.zeroFuelWeightLb * 256));
    EXPECT_EQ(module.ReadValue(kPushbackState, 4, true), 3);
    // Centre, left and right main tanks: levels as fractions × 8388608, capacities in gallons;
    // together the fuel loaded.
    double gallons = 0;
    for (int tank : {0, 1, 4}) {
        const std::int64_t level = Get("FuelTanks" + std::to_string(2 * tank));
        const std::int64_t capacity = Get("FuelTanks" + std::to_string(2 * tank + 1));
        EXPECT_GT(capacity, 1000);
        EXPECT_GE(level, 0);
        EXPECT_LE(level, 8388608);
        gallons += double(level) / 8388608 * double(capacity);
    }
    EXPECT_NEAR(gallons * 6.7 * 0.45359, c.fuelKg, 5);
    EXPECT_EQ(Get("FuelTanks4"), 0);  // no left auxiliary tank
}

TEST_F(FlightModelTest, WaitsAtTheGateUntilTheCompanionHasClaimedShiftC) {
    Run(30 * 60 * 1000);
    EXPECT_EQ(model.PilotStep(), "wait for the companion's hot keys");
    EXPECT_EQ(Get("ParkingBrake"), 32767);
    EXPECT_EQ(Get("BeaconLights"), 0);

    companion.Claim(0);
    Run(9000);
    EXPECT_FALSE(companion.TakePress(0));
    Run(2000);
    EXPECT_TRUE(companion.TakePress(0));
}

TEST_F(FlightModelTest, ReleasesTheBrakeAfterBoardingAndWaitsForThePushbackCommand) {
    companion.ClaimAll();
    ASSERT_TRUE(RunUntil([&] { return Get("BeaconLights") == 1; }, 10 * 60 * 1000));
    EXPECT_EQ(Get("ParkingBrake"), 32767);
    ASSERT_TRUE(RunUntil([&] { return Get("ParkingBrake") == 0; }, 5 * 60 * 1000));

    // Nothing moves without a command.
    Run(100 * 1000);
    EXPECT_EQ(Get("GroundSpeed"), 0);
    EXPECT_EQ(companion.PushbackState(), 3);

    companion.Command(0);
    Run(200);
    EXPECT_EQ(companion.PushbackState(), 0);
    Run(5000);
    EXPECT_LT(Get("GroundSpeed"), -13000);  // backwards, faster than the companion's threshold
}

TEST_F(FlightModelTest, SteersWithTheKeypadFinishesWithKeypad4AndSetsTheBrake) {
    companion.ClaimAll();
    ASSERT_TRUE(RunUntil([&] { return Get("ParkingBrake") == 0; }, 15 * 60 * 1000));
    Run(20 * 1000);
    companion.Command(0);
    // The companion turns every keypad key into its command, keypad 4 into 3.
    std::vector<int> keys;
    const bool braked = RunUntil(
        [&] {
            for (int key = 1; key <= 5; ++key) {
                if (!companion.TakePress(key)) continue;
                keys.push_back(key - 1);
                companion.Command(key == 5 ? 3 : key - 1);
            }
            return Get("ParkingBrake") != 0;
        },
        5 * 60 * 1000);
    ASSERT_TRUE(braked);
    const int turn = model.Conditions().pushbackTurn;
    EXPECT_EQ(keys, (std::vector<int>{turn, 0, 4}));
    EXPECT_EQ(companion.PushbackState(), 3);
    EXPECT_EQ(Get("GroundSpeed"), 0);
}

TEST_F(FlightModelTest, UsesTheSimulatorsOwnPushbackWhenNoCommandComes) {
    companion.Claim(0);
    ASSERT_TRUE(RunUntil([&] { return Get("ParkingBrake") == 0; }, 15 * 60 * 1000));
    Run(119 * 1000);
    EXPECT_EQ(Get("GroundSpeed"), 0);
    ASSERT_TRUE(RunUntil([&] { return Get("GroundSpeed") < -13000; }, 10 * 1000));
    EXPECT_FALSE(module.LastPushbackCommand().has_value());
    ASSERT_TRUE(RunUntil([&] { return Get("ParkingBrake") != 0; }, 3 * 60 * 1000));
    EXPECT_EQ(companion.PushbackState(), 3);
}

TEST_F(FlightModelTest, TheSameSeedFliesTheSameFlight) {
    FsuipcModule otherModule;
    FlightModel same(otherModule, *FindFlightVariant("default"), 7);
    FsuipcModule thirdModule;
    FlightModel other(thirdModule, *FindFlightVariant("default"), 8);
    for (FsuipcModule* m : {&module, &otherModule, &thirdModule}) Companion(*m).Claim(0);
    for (std::int64_t ms = kStepMs; ms <= 40 * 60 * 1000; ms += kStepMs) {
        model.Advance(ms);
        same.Advance(ms);
        other.Advance(ms);
    }
    bool differs = false;
    for (std::uint32_t offset = 0; offset < 0x3300; offset += 4) {
        ASSERT_EQ(module.ReadValue(offset, 4, false), otherModule.ReadValue(offset, 4, false)) << offset;
        differs = differs || module.ReadValue(offset, 4, false) != thirdModule.ReadValue(offset, 4, false);
    }
    EXPECT_TRUE(differs);
}

TEST(FlightVariantsTest, AreFoundByName) {
    EXPECT_EQ(FlightVariants().front().name, "default");
    ASSERT_NE(FindFlightVariant("missed-approach"), nullptr);
    EXPECT_TRUE(FindFlightVariant("missed-approach")->missedApproach);
    ASSERT_NE(FindFlightVariant("no-reversers"), nullptr);
    EXPECT_FALSE(FindFlightVariant("no-reversers")->reversers);
    EXPECT_EQ(FindFlightVariant("Default"), nullptr);
    EXPECT_EQ(FlightVariantNames(), "default, missed-approach, no-reversers");
}

TEST(AtmosphereTest, FollowsTheStandardAtmosphere) {
    EXPECT_DOUBLE_EQ(atmosphere::TemperatureC(0, 0), 15.0);
    EXPECT_NEAR(atmosphere::TemperatureC(11000, 0), -56.5, 1e-9);
    EXPECT_NEAR(atmosphere::TemperatureC(15000, 5), -51.5, 1e-9);
    EXPECT_NEAR(atmosphere::DensityRatio(0, 0), 1.0, 1e-9);
    EXPECT_NEAR(atmosphere::DensityRatio(10000, 0), 0.3376, 0.001);
    EXPECT_NEAR(atmosphere::TrueAirspeedKt(270, 10058, 0), 465, 3);
}

// One sample of the record, every 100 ms of a whole flight.
struct Sample {
    std::int64_t ms;
    std::int64_t onGround, ias, throttle, altitude, height, verticalSpeed, gearLever, gearPosition, flapsLever,
        localizer, glideSlope, outerMarker, decisionMarker, landingLights, reverseAvail, parkingBrake, pitotHeat;
};

// Flies a whole flight of a variant with a companion that only presses Shift+C's slot.
struct WholeFlight {
    explicit WholeFlight(const char* variant) {
        FsuipcModule module;
        FlightModel model(module, *FindFlightVariant(variant), 3);
        Companion companion(module);
        companion.Claim(0);
        while (!model.Finished() && model.NowMs() < 4 * 3600 * 1000) {
            model.Advance(model.NowMs() + kStepMs);
            if (companion.TakePress(0)) ++shiftC;
            auto get = [&](std::string_view name) { return Field(module, name); };
            samples.push_back({model.NowMs(), get("OnGround"), get("IndicatedAirspeed"), get("Throttle"),
                               get("Altitude"), get("Altitude") - get("GroundAltitude") / 256, get("VerticalSpeed"),
                               get("GearLever"), get("GearPosition"), get("FlapsLever"), get("Localizer"),
                               get("GlideSlope"), get("OuterMarker"), get("DecisionMarker"), get("LandingLights"),
                               get("ReverseAvail"), get("ParkingBrake"), get("PitotHeat")});
        }
        finished = model.Finished();
    }
    // Index of the first sample from `from` on that meets the condition, or samples.size().
    template <class Condition>
    std::size_t Find(Condition condition, std::size_t from = 0) const {
        for (std::size_t i = from; i < samples.size(); ++i)
            if (condition(samples[i])) return i;
        return samples.size();
    }
    std::vector<Sample> samples;
    int shiftC = 0;
    bool finished = false;
};

// Each variant is flown once for all the tests that look at it.
const WholeFlight& FlightOf(const char* variant) {
    static std::map<std::string, std::unique_ptr<WholeFlight>> flown;
    auto& flight = flown[variant];
    if (!flight) flight = std::make_unique<WholeFlight>(variant);
    return *flight;
}

class WholeFlightTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WholeFlightTest, FliesGateToGateWithinRealisticValues) {
    const WholeFlight& flight = FlightOf(GetParam());
    ASSERT_TRUE(flight.finished);
    EXPECT_EQ(flight.shiftC, 2);  // to start the flight and to end it at the gate
    const auto& s = flight.samples;
    for (const Sample& x : s) {
        // Two metres between the reference point and the ground while on the wheels.
        ASSERT_GE(x.height, 2) << x.ms;
        if (x.onGround != 0) {
            ASSERT_EQ(x.height, 2) << x.ms;
        }
        ASSERT_LE(x.altitude, 10100) << x.ms;
        ASSERT_LE(x.ias, 300 * 128) << x.ms;
        ASSERT_LE(std::abs(x.verticalSpeed), 13 * 256) << x.ms;
        ASSERT_GE(x.throttle, -4096) << x.ms;
        ASSERT_LE(x.throttle, 16384) << x.ms;
        ASSERT_TRUE(x.gearPosition >= 0 && x.gearPosition <= 16383) << x.ms;
    }
    // Cruise above the threshold of a 33000 ft cruise altitude (9960 m) for well over 3000 ticks.
    const auto aboveCruise = std::count_if(s.begin(), s.end(), [](const Sample& x) { return x.altitude > 9960; });
    EXPECT_GT(aboveCruise, 4000);

    // Takeoff: V1 and Vr on the runway at takeoff power, V2 in the climb.
    const std::size_t rotate = flight.Find([](const Sample& x) { return x.ias >= 140 * 128; });
    ASSERT_LT(rotate, s.size());
    EXPECT_EQ(s[rotate].onGround, 1);
    EXPECT_GT(s[rotate].throttle, 13000);
    const std::size_t v2 = flight.Find([](const Sample& x) { return x.ias >= 165 * 128; }, rotate);
    EXPECT_EQ(s[v2].onGround, 0);
    EXPECT_GT(s[v2].throttle, 8000);

    // The gear travels for seconds, the flaps retract in steps.
    const std::size_t gearLeaves = flight.Find([](const Sample& x) { return x.gearPosition < 16300; }, rotate);
    const std::size_t gearUp = flight.Find([](const Sample& x) { return x.gearPosition < 100; }, gearLeaves);
    EXPECT_GE(s[gearUp].ms - s[gearLeaves].ms, 5000);
    std::vector<std::int64_t> retraction;
    for (std::size_t i = rotate; i < s.size() && s[i].altitude < 3000; ++i)
        if (retraction.empty() || retraction.back() != s[i].flapsLever) retraction.push_back(s[i].flapsLever);
    EXPECT_EQ(retraction, (std::vector<std::int64_t>{3 * 2047, 2047, 0}));

    // Approach: off the localizer by more than the correction limit below 600 m while descending,
    // then the outer marker before the decision marker; the landing lights come on below 450 ft.
    const std::size_t deviation = flight.Find([](const Sample& x) {
        return x.onGround == 0 && x.verticalSpeed < 0 && x.height < 600 && std::abs(x.localizer) >= 25 &&
               std::abs(x.localizer) < 124;
    });
    ASSERT_LT(deviation, s.size());
    const std::size_t outer = flight.Find([](const Sample& x) { return x.outerMarker != 0 && x.verticalSpeed < 0; });
    const std::size_t decision = flight.Find([](const Sample& x) { return x.decisionMarker != 0 && x.verticalSpeed < 0; });
    EXPECT_LT(outer, decision);
    ASSERT_LT(decision, s.size());
    const std::size_t lightsOn = flight.Find(
        [](const Sample& x) { return x.landingLights != 0 && x.onGround == 0 && x.verticalSpeed < 0; }, deviation);
    EXPECT_LT(s[lightsOn].height * 3.28, 450);

    // Touchdown, the landing roll, and the aircraft at the gate with flaps up and probe heat off.
    const std::size_t touchdown = flight.Find([](const Sample& x) { return x.onGround != 0; }, decision);
    ASSERT_LT(touchdown, s.size());
    EXPECT_LT(s[touchdown].ias, 140 * 128);
    const Sample& last = s.back();
    EXPECT_EQ(last.parkingBrake, 32767);
    EXPECT_EQ(last.flapsLever, 0);
    EXPECT_EQ(last.pitotHeat, 0);
}

TEST_P(WholeFlightTest, UsesReversersOnlyWhenTheAircraftHasThem) {
    const WholeFlight& flight = FlightOf(GetParam());
    const bool reversers = FindFlightVariant(GetParam())->reversers;
    const auto& s = flight.samples;
    const std::size_t reverseSlow = flight.Find([](const Sample& x) { return x.throttle < -5 && x.ias < 55 * 128; });
    EXPECT_EQ(s.front().reverseAvail, reversers ? -4096 : 0);
    if (!reversers) {
        EXPECT_EQ(reverseSlow, s.size());
        return;
    }
    // Reverse below 55 kt on the ground, then stowed.
    ASSERT_LT(reverseSlow, s.size());
    EXPECT_EQ(s[reverseSlow].onGround, 1);
    EXPECT_LT(flight.Find([](const Sample& x) { return x.throttle >= -4; }, reverseSlow), s.size());
}

TEST_P(WholeFlightTest, GoesAroundWithTheGearRaisedOnlyInTheMissedApproach) {
    const WholeFlight& flight = FlightOf(GetParam());
    const auto& s = flight.samples;
    const std::size_t cruise = flight.Find([](const Sample& x) { return x.altitude > 9960; });
    const std::size_t gearDown =
        flight.Find([](const Sample& x) { return x.onGround == 0 && x.gearLever == 16383; }, cruise);
    const std::size_t raisedLow =
        flight.Find([](const Sample& x) { return x.onGround == 0 && x.gearLever == 0 && x.height < 150; }, gearDown);
    EXPECT_EQ(raisedLow < s.size(), FindFlightVariant(GetParam())->missedApproach);
    const std::size_t landings =
        std::count_if(s.begin() + 1, s.end(), [&](const Sample& x) { return x.onGround != 0 && (&x - 1)->onGround == 0; });
    EXPECT_EQ(landings, 1u);
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeFlightTest, ::testing::Values("default", "missed-approach", "no-reversers"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace crewcall
