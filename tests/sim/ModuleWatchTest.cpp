/*
 * Checks that ModuleWatch::Changes reports what is new in an FsuipcModule since the previous call.
 * The watch remembers what it saw earlier, so where a test calls Changes between served areas
 * decides which lines it gets.
 */
#include "sim/FsuipcModule.h"
#include "sim/ModuleWatch.h"
#include "support/RequestArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewcall {
namespace {

using Lines = std::vector<std::string>;

// A failed assertion returns from this void helper, not from the calling test.
void Serve(FsuipcModule& module, Batch batch) {
    std::vector<std::uint8_t> area = batch.Area();
    ASSERT_EQ(module.Serve(area.data(), std::uint32_t(area.size())), 1u);
}

TEST(ModuleWatchTest, ReportsEachStepOfTheCompanionOnce) {
    FsuipcModule module;
    ModuleWatch watch;
    EXPECT_EQ(watch.Changes(module), Lines{});

    Serve(module, Batch().Write(0x330A, {0xEC, 0x03}));  // the client's library version
    EXPECT_EQ(watch.Changes(module), Lines{"connected"});
    EXPECT_EQ(watch.Changes(module), Lines{});

    Serve(module, Batch().Write(0x3210, {0x43, 1, 0xFF, 0}).Write(0x3214, {0x60, 0, 0xFF, 0}));
    EXPECT_EQ(watch.Changes(module), Lines{"keys 2"});

    Serve(module, Batch().Write(0x31F4, {2, 0, 0, 0}));
    Serve(module, Batch().Write(0x31F4, {2, 0, 0, 0}));
    // Two equal commands between two looks give one line.
    EXPECT_EQ(watch.Changes(module), Lines{"pushback 2"});
    Serve(module, Batch().Write(0x31F4, {3, 0, 0, 0}));
    EXPECT_EQ(watch.Changes(module), Lines{"pushback 3"});
}

TEST(ModuleWatchTest, ReportsExchangesInHundreds) {
    FsuipcModule module;
    ModuleWatch watch;
    for (int i = 0; i < 99; ++i) Serve(module, Batch().Read(0x0264, 2));
    EXPECT_EQ(watch.Changes(module), Lines{});
    Serve(module, Batch().Read(0x0264, 2));
    EXPECT_EQ(watch.Changes(module), Lines{"exchanges 100"});
    for (int i = 0; i < 250; ++i) Serve(module, Batch().Read(0x0264, 2));
    // 100 + 250 makes 350 exchanges, rounded down to 300; the 200 passed on the way gets no line
    // of its own.
    EXPECT_EQ(watch.Changes(module), Lines{"exchanges 300"});
}

TEST(ModuleWatchTest, SlotsBeyondTheCountAreNotClaimed) {
    FsuipcModule module;
    module.SetHotKeySlotCount(1);
    ModuleWatch watch;
    // 0x3214 is slot 1, the first one outside a count of 1.
    Serve(module, Batch().Write(0x3214, {0x60, 0, 0xFF, 0}));
    EXPECT_EQ(watch.Changes(module), Lines{});
    EXPECT_EQ(module.ClaimedHotKeySlots(), 0u);
}

}  // namespace
}  // namespace crewcall
