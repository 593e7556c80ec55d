/*
 * Answers client request areas from one array of bytes and lets the simulator side set and read
 * the same bytes. Serve walks an area twice, first to check it and then to carry it out: reads
 * copy memory into the area, writes go through WriteFromClient, which guards the version words and
 * reports pushback commands. WriteValue and the setters built on it bypass those guards. Hot-key
 * slots, version words and pushback state have no fields of their own; they are decoded from the
 * array whenever asked for.
 */
#include "sim/FsuipcModule.h"

#include "link/HotKeys.h"
#include "link/IpcClient.h"

#include <algorithm>
#include <stdexcept>

namespace crewcall {

namespace {

// Slots never reach into the version words behind them.
constexpr std::uint32_t kMaxHotKeySlots = (kOffsetFsuipcVersion - kFirstHotKeySlot) / 4;
// The version words belong to the module: clients cannot overwrite them. A write at 0x330A is the
// client's library version, kept apart so that the simulator word at 0x3308 reads unchanged.
constexpr std::uint32_t kReadOnlyBegin = kOffsetFsuipcVersion;
constexpr std::uint32_t kLibraryBegin = kOffsetLibraryVersion;
constexpr std::uint32_t kLibraryEnd = kOffsetLibraryVersion + 2;

// Assembled byte by byte because a request may start at an unaligned address, after data of odd
// length, and so that the result does not depend on the host's byte order.
std::uint32_t Load32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void Store32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

// Gives 0 for a kind that is neither read nor write. Walk handles the end word before asking, so
// there 0 means a bad area.
std::uint32_t HeaderSize(std::uint32_t kind) {
    if (kind == kIpcKindRead) return kIpcReadHeader;
    if (kind == kIpcKindWrite) return kIpcWriteHeader;
    return 0;
}

// Without a corruption of its own, Tamper turns the second request's kind word into 7.
void CorruptSecondKind(std::uint8_t* area, std::uint32_t size) {
    if (size < 12) return;
    const std::uint32_t header = HeaderSize(Load32(area));
    if (header == 0) return;
    // The second request starts after the first one's header and data. The 64-bit sum keeps a huge
    // length from wrapping round to a small position.
    const std::uint64_t second = std::uint64_t(header) + Load32(area + 8);
    if (second + 4 <= size && Load32(area + second) != kIpcKindEnd) Store32(area + second, 7);
}

}  // namespace

// The version words can be set here because WriteValue ignores the client's read-only range.
// Version 7 gives the simulator word 0xFADE0007.
FsuipcModule::FsuipcModule(std::uint16_t simulatorVersion) : memory_(kMemorySize, 0) {
    SetVersionWords(kDefaultModuleVersion, kSimulatorWordTag | simulatorVersion);
    SetHotKeySlotCount(kDefaultHotKeySlots);
    SetPushbackState(kPushbackIdle);
}

std::uint32_t FsuipcModule::Serve(std::uint8_t* area, std::uint32_t size) {
    if (mode_ == ModuleMode::AnswerZero) return 0;
    // Check the whole batch before touching anything, so a bad batch changes nothing; the serving
    // walk checks every bound again because the area is shared with the client.
    if (!Walk(area, size, false) || !Walk(area, size, true)) return 0;
    // Counts whole areas, not the requests in them; refused areas and AnswerZero replies add
    // nothing.
    ++served_;
    if (mode_ == ModuleMode::Tamper) {
        if (tamper_)
            tamper_(area, size);
        else
            CorruptSecondKind(area, size);
    }
    return 1;
}

// With apply false only the bounds are tested; with apply true each request is also carried out,
// in order. An area with no end word fails once fewer than four bytes are left for the next kind.
bool FsuipcModule::Walk(std::uint8_t* area, std::uint32_t size, bool apply) {
    std::uint64_t pos = 0;
    for (;;) {
        if (pos + 4 > size) return false;
        const std::uint32_t kind = Load32(area + pos);
        if (kind == kIpcKindEnd) return true;
        const std::uint32_t header = HeaderSize(kind);
        if (header == 0 || pos + header > size) return false;
        const std::uint32_t offset = Load32(area + pos + 4);
        const std::uint32_t length = Load32(area + pos + 8);
        // pos is 64 bits wide, so a length near the 32-bit limit cannot wrap and slip under size.
        if (pos + header + length > size) return false;
        if (std::uint64_t(offset) + length > kMemorySize) return false;
        if (apply) {
            if (kind == kIpcKindRead)
                ReadFromMemory(offset, length, area + pos + header);
            else
                WriteFromClient(offset, length, area + pos + header);
        }
        // The 32-bit sum cannot wrap, since header + length was just found to be no more than
        // size.
        pos += header + length;
    }
}

// Relies on Walk for the bounds. CheckRange would not do, as a client may read more than 8 bytes
// at once.
void FsuipcModule::ReadFromMemory(std::uint32_t offset, std::uint32_t size, std::uint8_t* data) const {
    std::copy_n(memory_.begin() + offset, size, data);
}

void FsuipcModule::WriteFromClient(std::uint32_t offset, std::uint32_t size, const std::uint8_t* data) {
    for (std::uint32_t i = 0; i < size; ++i) {
        const std::uint32_t address = offset + i;
        // The library bytes are tested first because they lie inside the protected range. Bytes
        // from 0x3304 to 0x3309 match neither branch: they are dropped and the request still
        // succeeds.
        if (address >= kLibraryBegin && address < kLibraryEnd) {
            const int shift = 8 * int(address - kLibraryBegin);
            // Replaces one byte and keeps the other, so the version may arrive in one write or
            // two: 0x34 then 0x12 gives 0x1234.
            libraryVersion_ = std::uint16_t((libraryVersion_ & ~(0xFF << shift)) | data[i] << shift);
        } else if (address < kReadOnlyBegin || address >= kLibraryEnd) {
            memory_[address] = data[i];
        }
    }
    // True when the write overlaps any of the command's four bytes. The whole word is then read
    // back from memory, after the loop has stored the new bytes, so a partial write is completed
    // by the bytes already there.
    const bool touchesCommand = offset < kPushbackCommandOffset + 4 && offset + size > kPushbackCommandOffset;
    // An empty write at 0x31F5 would pass the overlap test without storing anything, hence the
    // size check.
    if (size > 0 && touchesCommand) {
        const auto command = std::int32_t(ReadValue(kPushbackCommandOffset, 4, true));
        lastPushbackCommand_ = command;
        if (onPushbackCommand_) onPushbackCommand_(command);
    }
}

void FsuipcModule::CheckRange(std::uint32_t offset, std::uint32_t bytes) const {
    if (bytes < 1 || bytes > 8 || std::uint64_t(offset) + bytes > kMemorySize)
        throw std::out_of_range("offset memory: " + std::to_string(bytes) + " bytes at " + std::to_string(offset));
}

// Bits above the field's width are dropped, so -1 and 65535 both store FF FF in two bytes.
void FsuipcModule::WriteValue(std::uint32_t offset, std::uint32_t bytes, std::int64_t value) {
    CheckRange(offset, bytes);
    const auto raw = std::uint64_t(value);
    for (std::uint32_t i = 0; i < bytes; ++i) memory_[offset + i] = std::uint8_t(raw >> (8 * i));
}

std::int64_t FsuipcModule::ReadValue(std::uint32_t offset, std::uint32_t bytes, bool isSigned) const {
    CheckRange(offset, bytes);
    std::uint64_t raw = 0;
    for (std::uint32_t i = 0; i < bytes; ++i) raw |= std::uint64_t(memory_[offset + i]) << (8 * i);
    // Extends the sign bit upwards: the bytes FE FF read as signed give -2, unsigned 65534. Eight
    // bytes need no extension, and shifting by 64 would be undefined.
    if (isSigned && bytes < 8 && (raw >> (8 * bytes - 1)) & 1) raw |= ~std::uint64_t(0) << (8 * bytes);
    return std::int64_t(raw);
}

void FsuipcModule::SetVersionWords(std::uint32_t moduleVersion, std::uint32_t simulatorWord) {
    WriteValue(kOffsetFsuipcVersion, 4, moduleVersion);
    WriteValue(kOffsetFsVersion, 4, simulatorWord);
}

void FsuipcModule::SetHotKeySlotCount(std::uint32_t count) { WriteValue(kHotKeyCountOffset, 4, count); }

// Bounded by the room for slots, not by the current count, so slots beyond the count can still be
// inspected.
std::uint32_t FsuipcModule::HotKeySlot(std::uint32_t index) const {
    if (index >= kMaxHotKeySlots) throw std::out_of_range("hot-key slot " + std::to_string(index));
    return std::uint32_t(ReadValue(kFirstHotKeySlot + 4 * index, 4, false));
}

// The count sits in memory a client can write. There is room for (0x3304 - 0x3210) / 4 = 61 slots,
// so a larger count is taken as 61.
std::uint32_t FsuipcModule::HotKeySlotsInUse() const {
    return std::uint32_t(std::min<std::uint64_t>(ReadValue(kHotKeyCountOffset, 4, false), kMaxHotKeySlots));
}

std::uint32_t FsuipcModule::ClaimedHotKeySlots() const {
    std::uint32_t claimed = 0;
    for (std::uint32_t i = 0; i < HotKeySlotsInUse(); ++i)
        if (HotKeySlot(i) != 0) ++claimed;
    return claimed;
}

void FsuipcModule::WriteText(std::uint32_t offset, std::uint32_t bytes, std::string_view text) {
    // A field of 0 bytes has no room for the ending zero, and bytes - 1 below would wrap. In 4
    // bytes "ABCDE" becomes "ABC" and a zero.
    if (bytes == 0 || std::uint64_t(offset) + bytes > kMemorySize)
        throw std::out_of_range("offset memory: " + std::to_string(bytes) + " bytes of text at " + std::to_string(offset));
    const std::size_t kept = std::min<std::size_t>(text.size(), bytes - 1);
    std::copy_n(text.begin(), kept, memory_.begin() + offset);
    std::fill(memory_.begin() + offset + std::ptrdiff_t(kept), memory_.begin() + offset + bytes, std::uint8_t(0));
}

void FsuipcModule::FreeHotKeySlots() {
    for (std::uint32_t i = 0; i < HotKeySlotsInUse(); ++i) WriteValue(kFirstHotKeySlot + 4 * i, 4, 0);
}

void FsuipcModule::PressKey(std::uint8_t virtualKey, std::uint8_t shift) {
    const std::uint32_t count = HotKeySlotsInUse();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t slot = kFirstHotKeySlot + 4 * i;
        // Without this test key 0 with shift 0 would match empty slots, and marking them would
        // make them look claimed.
        const bool claimed = ReadValue(slot, 4, false) != 0;
        if (claimed && memory_[slot] == virtualKey && memory_[slot + 1] == shift) memory_[slot + 3] = 1;
    }
}

void FsuipcModule::SetPushbackState(std::int32_t state) { WriteValue(kPushbackStateOffset, 4, state); }

// Leaves the tamper function in place, so returning to Tamper this way uses the last one given to
// SetTamper.
void FsuipcModule::SetMode(ModuleMode mode, std::int64_t lateMs) {
    mode_ = mode;
    lateMs_ = lateMs;
}

void FsuipcModule::SetTamper(AreaFn corrupt) {
    mode_ = ModuleMode::Tamper;
    tamper_ = std::move(corrupt);
}

}  // namespace crewcall
