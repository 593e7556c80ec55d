// The link object over the in-process stand-in: connecting, sampling, hot keys and pushback.
#include "link/Fsuipc_fs.h"
#include "link/IpcClient.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/virtual/VirtualClock.h"
#include "sim/FsuipcModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewcall {
namespace {

constexpr std::uint32_t kSlotCount = 0x320C;
// Slots are four bytes wide, so slot i lies at kFirstSlot + 4 * i: slot 5, for instance, is at
// 0x3224.
constexpr std::uint32_t kFirstSlot = 0x3210;
constexpr std::uint32_t kPushbackState = 0x31F0;

// Member order matters: the host is built from the module and the clock, and the link's message
// handler appends to boxes, so each is declared before its user. The destructor body runs before
// the members are destroyed, so the link closes while the host still exists.
class FsuipcTest : public ::testing::Test {
protected:
    FsuipcTest() { IpcUseHost(host); }
    ~FsuipcTest() override { IpcClose(); }

    void ConnectAndClaim() {
        link.Connect();
        ASSERT_TRUE(link.Connected());
        link.RegisterKeys();
        ASSERT_TRUE(link.KeysRegistered());
    }
    // Marks a slot as taken by another program.
    void TakeSlot(std::uint32_t index) { module.WriteValue(kFirstSlot + 4 * index, 4, 0x00FF0141); }

    VirtualClock clock;
    FsuipcModule module;
    InprocIpcHost host{module, clock};
    std::vector<std::string> boxes;
    TFsuipc link{[this](const std::string& text) { boxes.push_back(text); }};
};

TEST_F(FsuipcTest, ConnectsTo2004OnlyAfterThe2002AttemptFailed) {
    link.Connect();
    EXPECT_TRUE(link.Connected());
    // The 2002 attempt was refused and closed; the 2004 one opened a mapping of its own.
    EXPECT_EQ(host.LiveMappings(), 1u);
    EXPECT_EQ(module.LibraryVersion(), 1004);
}

TEST_F(FsuipcTest, ConnectFailsSilentlyWhenNoSimulatorRuns) {
    host.SetRunning(false);
    link.Connect();
    EXPECT_FALSE(link.Connected());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FsuipcTest, ConnectShowsWhatThisComputerRefusedWithItsCode) {
    host.Fail().createMapping = true;
    link.Connect();
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(boxes, std::vector<std::string>{"Failed to create a file mapping object (code 5)"});
}

// The values tell signed from unsigned reads: 0x8000 in two bytes is 32768 unsigned but -32768
// signed, and -5 in two bytes would come back as 65531 if read unsigned.
TEST_F(FsuipcTest, ReadAllSamplesEveryFieldWithItsOwnSignedness) {
    ConnectAndClaim();
    module.WriteValue(0x3BFA, 2, 0x8000);      // FlapsIncrement
    module.WriteValue(0x0C4E, 2, -5);          // Obs1
    module.WriteValue(0x02C8, 4, -1280);       // VerticalSpeed
    module.WriteValue(0x0C48, 1, -100);        // Localizer
    module.WriteValue(0x1260, 4, 1234);        // the last fuel-tank word
    module.WriteValue(0x0B74, 4, 8388608);     // the first one
    ASSERT_TRUE(link.ReadAll());
    EXPECT_EQ(link.FlapsIncrement(), 32768);
    EXPECT_EQ(link.Obs1(), -5);
    EXPECT_EQ(link.VerticalSpeed(), -1280);
    EXPECT_EQ(link.Localizer(), -100);
    EXPECT_EQ(link.Record.FuelTanks[21], 1234);
    EXPECT_EQ(link.Record.FuelTanks[0], 8388608);
}

TEST_F(FsuipcTest, AltimeterReadsInWholeMillimetres) {
    struct Case {
        std::int16_t raw;
        std::int32_t mmHg;
    };
    // The expected values fit raw * 3 / 64 rounded to the nearest whole number, halves going to
    // the even one: 16207 gives 759.70 and so 760, while 15200 gives exactly 712.5 and so 712.
    const Case cases[] = {{16208, 760}, {16207, 760}, {16000, 750}, {15200, 712}};
    ConnectAndClaim();
    for (const Case& c : cases) {
        module.WriteValue(0x0330, 2, c.raw);
        ASSERT_TRUE(link.ReadAll());
        EXPECT_EQ(link.AltimeterMmHg(), c.mmHg) << "raw " << c.raw;
    }
}

// ReadAll takes the press mark and then clears it in the module, so a caller has to look at
// KeyPressed after each sample or lose the press.
TEST_F(FsuipcTest, KeyPressShowsForExactlyOneSample) {
    ConnectAndClaim();
    module.PressKey(0x43, 1);
    ASSERT_TRUE(link.ReadAll());
    EXPECT_NE(link.KeyPressed(0), 0);
    ASSERT_TRUE(link.ReadAll());
    EXPECT_EQ(link.KeyPressed(0), 0);
}

TEST_F(FsuipcTest, TwoKeysInOneSampleAreAcknowledgedSeparatelyLowestFirst) {
    ConnectAndClaim();
    // Slots are claimed in the order 0x43, then 0x60 to 0x64, so 0x61 is index 2 and 0x64 is index
    // 5.
    module.PressKey(0x64, 0);
    module.PressKey(0x61, 0);
    const int before = host.SendCount();
    ASSERT_TRUE(link.ReadAll());
    EXPECT_NE(link.KeyPressed(2), 0);
    EXPECT_NE(link.KeyPressed(5), 0);
    EXPECT_EQ(host.SendCount() - before, 3);  // the sample, then one acknowledgement per key
    // The press mark is the top byte of the slot's word, at slot + 3, so it can be cleared without
    // touching the key code in the lowest byte.
    EXPECT_EQ(module.ReadValue(static_cast<std::uint32_t>(link.KeySlot(2)) + 3, 1, false), 0);
    EXPECT_EQ(module.ReadValue(static_cast<std::uint32_t>(link.KeySlot(5)) + 3, 1, false), 0);
}

// Silence is taken as the module being gone: the link closes and forgets its slots so that a new
// Connect can claim afresh, but the values already sampled survive the failed call.
TEST_F(FsuipcTest, ASimulatorThatStopsAnsweringFailsTheSampleAndDropsTheLink) {
    ConnectAndClaim();
    module.WriteValue(0x0574, 4, 1500);
    ASSERT_TRUE(link.ReadAll());
    module.SetMode(ModuleMode::Silent);
    EXPECT_FALSE(link.ReadAll());
    EXPECT_FALSE(link.Connected());
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(link.KeySlot(0), 0);  // a restarted module has to be asked again
    EXPECT_EQ(host.LiveMappings(), 0u);
    EXPECT_EQ(link.Altitude(), 1500);  // the last good sample stays

    module.SetMode(ModuleMode::Normal);
    ConnectAndClaim();
    EXPECT_TRUE(link.ReadAll());
}

// A refusal is still an answer, so the module is there, and the link and its claims are kept,
// unlike after silence.
TEST_F(FsuipcTest, ABadDataAnswerFailsTheSampleAndKeepsTheLink) {
    ConnectAndClaim();
    module.SetMode(ModuleMode::AnswerZero);
    EXPECT_FALSE(link.ReadAll());
    EXPECT_TRUE(link.Connected());
    EXPECT_TRUE(link.KeysRegistered());
}

TEST_F(FsuipcTest, DisconnectFreesClaimedSlotsAndCloses) {
    ConnectAndClaim();
    const auto slot = static_cast<std::uint32_t>(link.KeySlot(3));
    ASSERT_NE(module.ReadValue(slot, 4, false), 0);
    link.Disconnect();
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(module.ReadValue(slot, 4, false), 0);
    EXPECT_EQ(host.LiveMappings(), 0u);
    EXPECT_TRUE(link.KeysRegistered());  // not changed by closing
}

TEST_F(FsuipcTest, DisconnectBeforeAnyKeyWasClaimedWritesNoSlot) {
    link.Connect();
    const int before = host.SendCount();
    link.Disconnect();
    EXPECT_EQ(host.SendCount(), before);
    EXPECT_EQ(host.LiveMappings(), 0u);
}

TEST_F(FsuipcTest, RegisterKeysClaimsSixSlotsInKeyOrder) {
    ConnectAndClaim();
    // The low byte is the key code and the next byte matches the second argument of PressKey:
    // 0x0143 answers PressKey(0x43, 1), while the other five take 0 there.
    const std::uint32_t expected[6] = {0x00FF0143, 0x00FF0060, 0x00FF0061, 0x00FF0062, 0x00FF0063, 0x00FF0064};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(link.KeySlot(k), static_cast<std::int32_t>(kFirstSlot + 4 * k));
        EXPECT_EQ(module.HotKeySlot(static_cast<std::uint32_t>(k)), expected[k]) << "key " << k;
    }
}

TEST_F(FsuipcTest, AllSlotsTakenClaimsNoneAndShowsNoBox) {
    module.SetHotKeySlotCount(4);
    for (std::uint32_t i = 0; i < 4; ++i) TakeSlot(i);
    link.Connect();
    const int before = host.SendCount();
    link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(host.SendCount() - before, 1 + 1);  // the count, then every slot in one read
    EXPECT_TRUE(boxes.empty());
}

// Whatever count a module reports, a claim costs the count, one read of the slots and the claim,
// and a full simulator costs two exchanges a tick.
TEST_F(FsuipcTest, AHugeSlotCountCostsAFewExchangesAClaim) {
    // At four bytes a slot this count would span almost 16 GB, so the search has to be limited by
    // something other than the reported number.
    module.SetHotKeySlotCount(0xFFFFFFFF);
    link.Connect();
    // Every offset from the first slot on is taken.
    for (std::uint32_t offset = kFirstSlot; offset < FsuipcModule::kMemorySize; offset += 4)
        module.WriteValue(offset, 4, 0x00FF0141);
    int before = host.SendCount();
    for (int tick = 0; tick < 10; ++tick) link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(host.SendCount() - before, 10 * 2);

    // Six slots come free far down the table: each key is claimed with three exchanges.
    for (std::uint32_t i = 5000; i < 5006; ++i) module.WriteValue(kFirstSlot + 4 * i, 4, 0);
    before = host.SendCount();
    link.RegisterKeys();
    ASSERT_TRUE(link.KeysRegistered());
    EXPECT_EQ(host.SendCount() - before, 6 * 3);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(link.KeySlot(k), static_cast<std::int32_t>(kFirstSlot + 4 * (5000 + std::uint32_t(k)))) << k;
}

// A module that answers the count and then refuses every exchange costs a few tries a claim.
TEST_F(FsuipcTest, AModuleRefusingTheSlotSearchCostsAFewExchangesAClaim) {
    module.SetHotKeySlotCount(0xFFFFFFFF);
    link.Connect();
    // The hook runs once the module has served an exchange, so the count is answered normally and
    // each later exchange is refused.
    module.SetTamper([this](std::uint8_t*, std::uint32_t) { module.SetMode(ModuleMode::AnswerZero); });
    const int before = host.SendCount();
    link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_TRUE(link.Connected());
    EXPECT_EQ(host.SendCount() - before, 1 + 3);  // the count, then three refused reads
    EXPECT_EQ(module.ClaimedHotKeySlots(), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FsuipcTest, SlotCountZeroReturnsAtOnce) {
    module.SetHotKeySlotCount(0);
    link.Connect();
    const int before = host.SendCount();
    link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(host.SendCount() - before, 1);
}

// Keys are claimed in order and the first failure ends the attempt. Slots 0 and 1 are free and 2
// to 5 taken, so keys 0 and 1 get 0x3210 and 0x3214 and key 2 stays at 0, which means not claimed.
TEST_F(FsuipcTest, ChainStopsAtTheThirdKeyAndTheNextAttemptKeepsTheFirstSlots) {
    module.SetHotKeySlotCount(6);
    for (std::uint32_t i = 2; i < 6; ++i) TakeSlot(i);
    link.Connect();
    link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(link.KeySlot(0), static_cast<std::int32_t>(kFirstSlot));
    EXPECT_EQ(link.KeySlot(1), static_cast<std::int32_t>(kFirstSlot + 4));
    EXPECT_EQ(link.KeySlot(2), 0);

    // Another attempt while the simulator is still full claims nothing more.
    link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(link.KeySlot(0), static_cast<std::int32_t>(kFirstSlot));

    // Once slots come free, the keys already claimed keep theirs and the rest follow.
    for (std::uint32_t i = 2; i < 6; ++i) module.WriteValue(kFirstSlot + 4 * i, 4, 0);
    link.RegisterKeys();
    EXPECT_TRUE(link.KeysRegistered());
    EXPECT_EQ(link.KeySlot(0), static_cast<std::int32_t>(kFirstSlot));
    // With six slots for six keys, key 5 can have the last one only if keys 0 and 1 did not claim
    // a second slot.
    EXPECT_EQ(link.KeySlot(5), static_cast<std::int32_t>(kFirstSlot + 20));
}

// A failed read is shown in a box, unlike a full slot table, which is left to a later attempt
// without one.
TEST_F(FsuipcTest, FailedSlotCountReadShowsTheKeyRegisterBox) {
    link.Connect();
    module.SetMode(ModuleMode::Silent);
    link.RegisterKeys();
    EXPECT_FALSE(link.KeysRegistered());
    EXPECT_EQ(boxes, std::vector<std::string>{"Timed out or failed Key Register"});
}

// In these cases state 3 stands for idle, and command 0 starts straight back, 2 swings right and 3
// stops. The first call chooses from the state alone; later calls look at the keypad too.
struct PushbackCase {
    const char* name;
    bool started;          // an earlier call has run
    std::int32_t state;    // what the simulator reports at 0x31F0
    std::uint8_t keys[5];  // keypad 0 to 4
    std::int32_t command;  // written at 0x31F4
    bool done;
};

class PushbackTest : public FsuipcTest, public ::testing::WithParamInterface<PushbackCase> {};

TEST_P(PushbackTest, WritesTheCommand) {
    const PushbackCase& c = GetParam();
    ConnectAndClaim();
    // A first call is run with the simulator idle and no keys held, so that the call under test
    // follows the rules for later ones.
    if (c.started) {
        module.SetPushbackState(3);
        link.ControlPushback(0, 0, 0, 0, 0);
    }
    module.SetPushbackState(c.state);
    link.ControlPushback(c.keys[0], c.keys[1], c.keys[2], c.keys[3], c.keys[4]);
    ASSERT_TRUE(module.LastPushbackCommand().has_value());
    EXPECT_EQ(*module.LastPushbackCommand(), c.command);
    EXPECT_TRUE(link.PushbackStarted());
    EXPECT_EQ(link.PushbackDone(), c.done);
}

// Keys are weighed in rising order and the last one held decides: 0 and 1 together give 1, while 1
// and 4 together give the stop of 4. The same pair 1 and 4 on a first call is ignored and pushback
// starts.
INSTANTIATE_TEST_SUITE_P(
    Commands, PushbackTest,
    ::testing::Values(PushbackCase{"FirstCallIdleStartsStraightBack", false, 3, {0, 0, 0, 0, 0}, 0, false},
                      PushbackCase{"FirstCallDuringPushbackStops", false, 1, {0, 0, 0, 0, 0}, 3, false},
                      PushbackCase{"FirstCallIgnoresKeys", false, 3, {0, 1, 0, 0, 1}, 0, false},
                      PushbackCase{"LaterCallContinuesManoeuvre", true, 2, {0, 0, 0, 0, 0}, 2, false},
                      PushbackCase{"LaterCallUnknownStateStops", true, 9, {0, 0, 0, 0, 0}, 3, false},
                      PushbackCase{"KeypadTwoSwingsRight", true, 0, {0, 0, 1, 0, 0}, 2, false},
                      PushbackCase{"LastKeyInOrderWins", true, 0, {1, 1, 0, 0, 0}, 1, false},
                      PushbackCase{"KeypadOneAndFourStopAndFinish", true, 0, {0, 1, 0, 0, 1}, 3, true},
                      PushbackCase{"KeypadFourWhileIdleFinishes", true, 3, {0, 0, 0, 0, 1}, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FsuipcTest, PushbackWithTheSimulatorGoneShowsABoxForReadAndWrite) {
    ConnectAndClaim();
    host.Fail().sendError = 1400;
    link.ControlPushback(0, 0, 0, 0, 0);
    // The state read and the command write are separate exchanges, and the write is tried even
    // after the read failed, so each shows its own box. PushbackStarted stays false because the
    // command never arrived.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(link.PushbackStarted());
}

}  // namespace
}  // namespace crewcall
