/*
 * Checks how FsuipcModule serves a client's request area and how its direct calls see the same
 * offset memory. Tests put values in with WriteValue or a Batch write record, serve the area, then
 * read the answers from the same bytes, because Serve fills them in place. The byte positions
 * follow from the record layout: a read is a 16-byte header and its data, a write a 12-byte header
 * and its data. Serve returns 1 when it has served the area and 0 when it refused it.
 */
#include "sim/FsuipcModule.h"
#include "support/RequestArea.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace crewcall {
namespace {

// Builds the value from the highest byte down, so the bytes are taken as little-endian on any host
// and p needs no alignment.
std::uint32_t Load32(const std::uint8_t* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

std::uint32_t Serve(FsuipcModule& module, std::vector<std::uint8_t>& area) {
    return module.Serve(area.data(), std::uint32_t(area.size()));
}

TEST(ModuleTest, ServesReadsAndWritesInOrder) {
    FsuipcModule module;
    module.WriteValue(0x0574, 4, 0x11223344);
    auto area = Batch().Write(0x0574, {0xAA, 0xBB}).Read(0x0574, 4).Read(0x3308, 4).Area();
    EXPECT_EQ(Serve(module, area), 1u);
    // The memory held 44 33 22 11; the write replaced the first two bytes, and the read after it
    // sees AA BB 22 11.
    EXPECT_EQ(Load32(&area[12 + 2 + 16]), 0x1122BBAAu);
    EXPECT_EQ(Load32(&area[12 + 2 + 16 + 4 + 16]), 0xFADE0007u);
    EXPECT_EQ(module.ServedCount(), 1u);
}

TEST(ModuleTest, BadDataIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> area;
    };
    // Each case starts with this valid one-byte write, so the check of 0x0100 proves that a bad
    // record later in the area also holds back the write before it.
    const std::vector<std::uint8_t> write = {0x01};
    // The valid write takes 13 bytes, so an area of 13 + 8 ends inside the next header. An offset
    // of 0xFFFFFFFF plus 2 wraps to 1 in 32 bits, so comparing the plain sum with the memory size
    // would let it through.
    Case cases[] = {
        {"unknown kind", Batch().Write(0x0100, write).Word(3).Word(0).Word(0).Area()},
        {"read past the offset memory", Batch().Write(0x0100, write).Read(0xFFFE, 4).Area(0x20000)},
        {"write past the offset memory", Batch().Write(0x0100, write).Write(0xFFFF, {1, 2}).Area()},
        {"read past the area", Batch().Write(0x0100, write).Read(0, 64).Area(13 + 16 + 10, false)},
        {"header past the area", Batch().Write(0x0100, write).Word(1).Word(0).Area(13 + 8, false)},
        {"no terminator", Batch().Write(0x0100, write).Area(13, false)},
        {"offset wraps", Batch().Write(0x0100, write).Read(0xFFFFFFFF, 2).Area()},
    };
    for (Case& c : cases) {
        FsuipcModule module;
        EXPECT_EQ(module.Serve(c.area.data(), std::uint32_t(c.area.size())), 0u) << c.name;
        EXPECT_EQ(module.ReadValue(0x0100, 1, false), 0) << c.name;
        EXPECT_EQ(module.ServedCount(), 0u) << c.name;
    }
}

TEST(ModuleTest, VersionWordsAndLibraryVersion) {
    FsuipcModule fs2002(6);
    EXPECT_EQ(fs2002.ReadValue(0x3304, 4, false), 0x34560000);
    EXPECT_EQ(fs2002.ReadValue(0x3308, 4, false), 0xFADE0006);
    // A client writes its library version at 0x330A and tries to overwrite the module version;
    // the version words read as before.
    auto area = Batch().Write(0x330A, {0xEC, 0x03}).Write(0x3304, {0, 0, 0, 0}).Read(0x3304, 8).Area();
    ASSERT_EQ(Serve(fs2002, area), 1u);
    // 0x330A is the upper half of the word at 0x3308, yet readers there still get 0xFADE: the
    // client's 0x03EC, 1004, is kept apart.
    EXPECT_EQ(fs2002.LibraryVersion(), 1004);
    EXPECT_EQ(Load32(&area[14 + 16 + 16]), 0x34560000u);
    EXPECT_EQ(Load32(&area[14 + 16 + 16 + 4]), 0xFADE0006u);
}

TEST(ModuleTest, ValuesAreLittleEndianAndSignedOnRequest) {
    FsuipcModule module;
    module.WriteValue(0x0366, 2, -2);
    EXPECT_EQ(module.ReadValue(0x0366, 2, true), -2);
    EXPECT_EQ(module.ReadValue(0x0366, 2, false), 0xFFFE);
    EXPECT_EQ(module.ReadValue(0x0366, 1, false), 0xFE);
    module.WriteValue(0x3BFA, 2, 0x8001);
    EXPECT_EQ(module.ReadValue(0x3BFA, 2, false), 0x8001);
    EXPECT_THROW(module.WriteValue(0xFFFE, 4, 0), std::out_of_range);
    // Offset 0 is valid, so it is the size of nine bytes that is refused.
    EXPECT_THROW(module.ReadValue(0, 9, false), std::out_of_range);
}

TEST(ModuleTest, PressedKeyMarksEveryMatchingClaimedSlot) {
    FsuipcModule module;
    EXPECT_EQ(module.ReadValue(0x320C, 4, false), 56);
    // Slots 0 and 2 hold Shift+C, slot 1 plain C, slot 3 keypad 0.
    auto area = Batch()
                    .Write(0x3210, {0x43, 1, 0xFF, 0})
                    .Write(0x3214, {0x43, 0, 0xFF, 0})
                    .Write(0x3218, {0x43, 1, 0xFF, 0})
                    .Write(0x321C, {0x60, 0, 0xFF, 0})
                    .Area();
    ASSERT_EQ(Serve(module, area), 1u);
    module.PressKey(0x43, 1);
    // Pressing sets the top byte of the slot to 1: 43 01 FF 00 becomes 43 01 FF 01.
    EXPECT_EQ(module.HotKeySlot(0), 0x01FF0143u);
    EXPECT_EQ(module.HotKeySlot(1), 0x00FF0043u);
    EXPECT_EQ(module.HotKeySlot(2), 0x01FF0143u);
    EXPECT_EQ(module.HotKeySlot(3), 0x00FF0060u);
    EXPECT_EQ(module.HotKeySlot(4), 0u);  // free slots are never marked
}

TEST(ModuleTest, KeysBeyondTheSlotCountAreNotMarked) {
    FsuipcModule module;
    module.SetHotKeySlotCount(1);
    auto area = Batch().Write(0x3210, {0x60, 0, 0xFF, 0}).Write(0x3214, {0x60, 0, 0xFF, 0}).Area();
    ASSERT_EQ(Serve(module, area), 1u);
    module.PressKey(0x60, 0);
    EXPECT_EQ(module.HotKeySlot(0) >> 24, 1u);
    EXPECT_EQ(module.HotKeySlot(1) >> 24, 0u);
    module.SetHotKeySlotCount(0);
    EXPECT_EQ(module.ReadValue(0x320C, 4, false), 0);
}

TEST(ModuleTest, PushbackStateAndCommand) {
    FsuipcModule module;
    EXPECT_EQ(module.ReadValue(0x31F0, 4, true), 3);
    module.SetPushbackState(1);
    std::vector<std::int32_t> commands;
    module.OnPushbackCommand([&](std::int32_t command) { commands.push_back(command); });
    EXPECT_EQ(module.LastPushbackCommand(), std::nullopt);
    auto area = Batch().Read(0x31F0, 4).Write(0x31F4, {2, 0, 0, 0}).Area();
    ASSERT_EQ(Serve(module, area), 1u);
    EXPECT_EQ(Load32(&area[16]), 1u);
    EXPECT_EQ(module.LastPushbackCommand(), 2);
    EXPECT_EQ(commands, std::vector<std::int32_t>{2});
}

TEST(ModuleTest, AnswerZeroServesNothing) {
    FsuipcModule module;
    module.SetMode(ModuleMode::AnswerZero);
    auto area = Batch().Write(0x0100, {9}).Area();
    EXPECT_EQ(Serve(module, area), 0u);
    EXPECT_EQ(module.ReadValue(0x0100, 1, false), 0);
}

TEST(ModuleTest, TamperTurnsTheSecondKindIntoSeven) {
    FsuipcModule module;
    module.SetTamper();
    auto area = Batch().Read(0x3304, 4).Read(0x3308, 4).Area();
    EXPECT_EQ(Serve(module, area), 1u);
    EXPECT_EQ(Load32(&area[0]), 1u);
    // The kind of the second record, at 16 + 4, is changed although its data at 36 is still
    // served.
    EXPECT_EQ(Load32(&area[20]), 7u);
    EXPECT_EQ(Load32(&area[36]), 0xFADE0007u);
}

}  // namespace
}  // namespace crewcall
