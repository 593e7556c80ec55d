#pragma once
#include "link/HotKeys.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// How the stand-in answers an exchange. Normal serves and replies 1. Silent never answers and
// Late answers after LateMs (both are carried out by the host, which owns the waiting). AnswerZero
// replies 0 without serving. Tamper serves, then corrupts the request area as the tamper function
// says, so that the client's own checks can be exercised.
enum class ModuleMode { Normal, Silent, Late, AnswerZero, Tamper };

// The simulator stand-in: a module with 64 KiB of offset memory that serves request areas the way
// the simulator's module does. It holds the version words, the hot-key slots and the pushback
// state and command; a flight model or a trace writes the flight values with WriteValue.
//
// Not thread-safe: whoever serves it from another thread (the POSIX module server) serialises
// access.
class FsuipcModule {
public:
    static constexpr std::uint32_t kMemorySize = 0x10000;
    static constexpr std::uint32_t kDefaultModuleVersion = 0x34560000;
    static constexpr std::uint32_t kSimulatorWordTag = 0xFADE0000;
    static constexpr std::uint32_t kDefaultHotKeySlots = 56;
    static constexpr std::int32_t kPushbackIdle = crewcall::kPushbackIdle;

    using AreaFn = std::function<void(std::uint8_t* area, std::uint32_t size)>;
    using PushbackFn = std::function<void(std::int32_t command)>;

    // simulatorVersion: 6 is Flight Simulator 2002, 7 is 2004.
    explicit FsuipcModule(std::uint16_t simulatorVersion = 7);

    // Serves one request area of size bytes and returns the reply: 1 when served, 0 when the area
    // holds bad data (an unknown kind, a request reaching past the area or past the offset memory,
    // no terminator) or when the mode says so. A bad area changes nothing in the module.
    std::uint32_t Serve(std::uint8_t* area, std::uint32_t size);

    // Little-endian values in offset memory, as the simulator itself sets and reads them.
    // bytes is 1..8; a value reaching past the memory throws std::out_of_range.
    void WriteValue(std::uint32_t offset, std::uint32_t bytes, std::int64_t value);
    std::int64_t ReadValue(std::uint32_t offset, std::uint32_t bytes, bool isSigned) const;
    // Text in a field of bytes bytes: cut to leave room for the zero byte that ends it, the rest
    // of the field zero. A field reaching past the memory throws std::out_of_range.
    void WriteText(std::uint32_t offset, std::uint32_t bytes, std::string_view text);

    // The version words at 0x3304 (module) and 0x3308 (0xFADE0000 | simulator version). Tests set
    // other words here to exercise the client's version check (0 means not reported).
    void SetVersionWords(std::uint32_t moduleVersion, std::uint32_t simulatorWord);
    // The library version a client wrote at 0x330A; 0 until one did.
    std::uint16_t LibraryVersion() const { return libraryVersion_; }

    // Hot keys: the slot count at 0x320C and the slots from 0x3210, 4 bytes each.
    void SetHotKeySlotCount(std::uint32_t count);
    std::uint32_t HotKeySlot(std::uint32_t index) const;
    // How many slots a client has claimed (written a key into).
    std::uint32_t ClaimedHotKeySlots() const;
    // Empties every slot, as a simulator started afresh has them: the claims of a companion that
    // lost the simulator are gone.
    void FreeHotKeySlots();
    // The key combination is pressed in the simulator: marks byte 3 of every claimed slot whose
    // key code and shift state match.
    void PressKey(std::uint8_t virtualKey, std::uint8_t shift);

    // Pushback: the state reported at 0x31F0 and the last command a client wrote at 0x31F4.
    void SetPushbackState(std::int32_t state);
    std::optional<std::int32_t> LastPushbackCommand() const { return lastPushbackCommand_; }
    // Called with every command a client writes, so that a flight model can react.
    void OnPushbackCommand(PushbackFn callback) { onPushbackCommand_ = std::move(callback); }

    // Test behaviour.
    void SetMode(ModuleMode mode, std::int64_t lateMs = 0);
    ModuleMode Mode() const { return mode_; }
    std::int64_t LateMs() const { return lateMs_; }
    // Sets Tamper mode with this corruption; without one, the second request's kind becomes 7.
    void SetTamper(AreaFn corrupt = {});

    // The window class this module answers as: "UIPCMAIN" (default) or "FS98MAIN".
    void SetWindowClass(std::string className) { windowClass_ = std::move(className); }
    const std::string& WindowClass() const { return windowClass_; }

    std::uint64_t ServedCount() const { return served_; }

private:
    // The slot count at 0x320C, bounded by the room the slots have.
    std::uint32_t HotKeySlotsInUse() const;
    bool Walk(std::uint8_t* area, std::uint32_t size, bool apply);
    void ReadFromMemory(std::uint32_t offset, std::uint32_t size, std::uint8_t* data) const;
    void WriteFromClient(std::uint32_t offset, std::uint32_t size, const std::uint8_t* data);
    void CheckRange(std::uint32_t offset, std::uint32_t bytes) const;

    std::vector<std::uint8_t> memory_;
    std::uint16_t libraryVersion_ = 0;
    std::optional<std::int32_t> lastPushbackCommand_;
    PushbackFn onPushbackCommand_;
    ModuleMode mode_ = ModuleMode::Normal;
    std::int64_t lateMs_ = 0;
    AreaFn tamper_;
    std::string windowClass_ = "UIPCMAIN";
    std::uint64_t served_ = 0;
};

}  // namespace crewcall
