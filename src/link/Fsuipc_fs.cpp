#include "link/Fsuipc_fs.h"

#include "link/ControlOffsets.h"
#include "link/HotKeys.h"
#include "link/IpcClient.h"
#include "link/RecordEncoding.h"
#include "sound/SoundTable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

namespace {

// Each request of the tick's batch: a field's offset, its width and where the value lands.
bool QueueRead(std::uint32_t offset, std::uint32_t bytes, void* destination) {
    std::uint32_t result = 0;
    return IpcRead(offset, bytes, destination, result);
}

bool QueueRecordReads(FlightRecord& record) {
    bool queued = true;
#define CREWCALL_QUEUE_FIELD(name, type, offset) \
    queued = queued && QueueRead(offset, sizeof(type), &record.name);
    CREWCALL_FLIGHT_VALUES(CREWCALL_QUEUE_FIELD)
#undef CREWCALL_QUEUE_FIELD
    const auto tanks = FuelTankOffsets();
    for (int i = 0; i < kFuelTankWords && queued; ++i) queued = QueueRead(tanks[i], 4, &record.FuelTanks[i]);
    return queued;
}

constexpr std::uint32_t kPressedByte = 3;
constexpr std::uint8_t kHotKeyFlags = 0xFF;
// The slot search reads the slots in one request, so it never looks at more than one request
// holds beside its header and the terminator, whatever count the module reports.
constexpr std::uint32_t kMostHotKeySlots = (kIpcAreaLimit - kIpcReadHeader - 4) / 4;
// Failed exchanges one claim tries again before leaving the key to the next tick: a module that
// keeps refusing costs a few exchanges a tick, not one a slot.
constexpr std::uint32_t kMostFailedClaimPasses = 3;

bool ModuleUnanswering(std::uint32_t result) { return result == IpcTimedOut || result == IpcSendFailed; }

}  // namespace

TFsuipc::TFsuipc(ShowBox showBox) : showBox_(std::move(showBox)) {}

void TFsuipc::Connect() {
    std::uint32_t result = 0;
    // 6 is the 2002 simulator, 7 the 2004 one; each attempt opens a fresh mapping.
    if (IpcOpen(6, result)) {
        Connected_ = true;
        return;
    }
    Connected_ = IpcOpen(7, result);
    // No simulator is no news, but this computer refusing the link's resources (a full
    // shared-memory folder, no atoms left) would otherwise fail every tick unseen.
    if (!Connected_ && result >= IpcRegisterFailed && result <= IpcViewFailed && showBox_)
        showBox_(Sounds().IpcResultTexts[result] + " (code " + std::to_string(result) + ")");
}

bool TFsuipc::ReadAll() {
    if (!QueueRecordReads(Record)) return false;
    for (int k = 0; k < KeyCount(); ++k)
        if (!QueueRead(static_cast<std::uint32_t>(KeySlots_[k]) + kPressedByte, 1, &KeyPressed_[k])) return false;
    if (pending_.landingLights && !QueueRead(kLightsOffset, 2, &lightsWord_)) return false;
    std::uint32_t result = 0;
    if (!IpcProcess(result)) {
        pending_ = {};
        DropOnLinkFailure(result);
        return false;
    }
    WritePendingControls();
    // Re-arm each pressed key in the simulator, one exchange each, lowest key first.
    for (int k = 0; k < KeyCount(); ++k) {
        if (KeyPressed_[k] == 0) continue;
        const std::uint8_t cleared = 0;
        if (IpcWrite(static_cast<std::uint32_t>(KeySlots_[k]) + kPressedByte, 1, &cleared, result)) IpcProcess(result);
    }
    return true;
}

void TFsuipc::WritePendingControls() {
    std::uint32_t result = 0;
    bool queued = false;
    if (pending_.gear) queued = IpcWrite(kGearControlOffset, 4, &*pending_.gear, result) || queued;
    if (pending_.flaps) queued = IpcWrite(kFlapsControlOffset, 4, &*pending_.flaps, result) || queued;
    if (pending_.landingLights) {
        lightsWord_ = *pending_.landingLights ? std::uint16_t(lightsWord_ | kLandingLightsBit)
                                              : std::uint16_t(lightsWord_ & ~kLandingLightsBit);
        queued = IpcWrite(kLightsOffset, 2, &lightsWord_, result) || queued;
    }
    pending_ = {};
    if (queued) IpcProcess(result);
}

std::string TFsuipc::ReadAircraftTitle() {
    char title[kAircraftTitleBytes] = {};
    std::uint32_t result = 0;
    if (!IpcRead(kAircraftTitleOffset, kAircraftTitleBytes, title, result) || !IpcProcess(result)) return {};
    return std::string(title, std::find(title, title + kAircraftTitleBytes, '\0'));
}

void TFsuipc::Disconnect() {
    if (!Connected_) return;
    std::uint32_t result = 0;
    bool queued = false;
    for (const std::int32_t slot : KeySlots_) {
        if (slot == 0) continue;
        const std::uint32_t free = 0;
        queued = IpcWrite(static_cast<std::uint32_t>(slot), 4, &free, result) || queued;
    }
    if (queued) IpcProcess(result);
    IpcClose();
    Connected_ = false;
}

void TFsuipc::BoxOnLinkFailure(std::uint32_t result) {
    if (ModuleUnanswering(result) && showBox_) showBox_(kKeyRegisterFailedText);
}

bool TFsuipc::DropOnLinkFailure(std::uint32_t result) {
    if (!Connected_ || !ModuleUnanswering(result)) return false;
    IpcClose();
    Connected_ = false;
    KeysRegistered_ = false;
    for (std::int32_t& slot : KeySlots_) slot = 0;
    for (std::uint8_t& pressed : KeyPressed_) pressed = 0;
    return true;
}

void TFsuipc::RegisterKey(std::int32_t& slot, std::uint8_t key, std::uint8_t shift, std::uint8_t flags) {
    const std::uint8_t claim[4] = {key, shift, flags, 0};
    std::uint32_t result = 0;

    std::uint32_t count = 0;
    if (!IpcRead(kHotKeyCountOffset, 4, &count, result) || !IpcProcess(result)) {
        BoxOnLinkFailure(result);
        DropOnLinkFailure(result);
        return;
    }
    count = std::min(count, kMostHotKeySlots);
    // Slots before `first` are known to be taken. Each pass reads every slot from there on in one
    // exchange and claims the first free one; a taken slot and a failed exchange each use up one
    // of the count's passes.
    std::uint32_t first = 0;
    std::uint32_t failures = 0;
    std::vector<std::uint32_t> slots;
    while (first + failures < count && failures < kMostFailedClaimPasses && !KeysRegistered_) {
        slots.assign(count - first - failures, 0);
        const std::uint32_t from = kFirstHotKeySlot + 4 * first;
        if (!IpcRead(from, std::uint32_t(4 * slots.size()), slots.data(), result) || !IpcProcess(result)) {
            BoxOnLinkFailure(result);
            if (DropOnLinkFailure(result)) return;
            ++failures;  // the next pass looks at the same slots again
            continue;
        }
        const auto free = std::find(slots.begin(), slots.end(), 0u);
        first += std::uint32_t(free - slots.begin());
        if (free == slots.end()) return;  // every slot the passes reach is taken
        const std::uint32_t offset = kFirstHotKeySlot + 4 * first;
        if (!IpcWrite(offset, 4, claim, result) || !IpcProcess(result)) {
            BoxOnLinkFailure(result);
            if (DropOnLinkFailure(result)) return;
            ++failures;
            continue;
        }
        slot = static_cast<std::int32_t>(offset);
        KeysRegistered_ = true;
    }
}

void TFsuipc::RegisterKeys() {
    // A slot claimed by an earlier, unfinished attempt is kept rather than claimed again, so a
    // simulator short of slots does not lose another slot per key on every tick.
    for (int k = 0; k < KeyCount(); ++k) {
        if (k > 0) {
            if (!KeysRegistered_) return;
            KeysRegistered_ = false;
        }
        if (KeySlots_[k] != 0) {
            KeysRegistered_ = true;
            continue;
        }
        if (k == kTalkKeySlot)
            RegisterKey(KeySlots_[k], talkKey_.code, talkKey_.shift, kHotKeyFlags);
        else
            RegisterKey(KeySlots_[k], kHotKeys[k].code, kHotKeys[k].shift, kHotKeyFlags);
    }
}

void TFsuipc::ControlPushback(std::uint8_t key0, std::uint8_t key1, std::uint8_t key2, std::uint8_t key3,
                              std::uint8_t key4) {
    std::int32_t command = kPushbackIdle;
    std::int32_t state = 0;
    std::uint32_t result = 0;
    if (!IpcRead(kPushbackStateOffset, 4, &state, result) || !IpcProcess(result)) {
        BoxOnLinkFailure(result);
    } else if (!PushbackStarted_) {
        PushbackStarted_ = true;
        if (state == kPushbackIdle) command = 0;  // start pushing straight back
    } else {
        if (state >= 0 && state <= 3) command = state;  // the manoeuvre under way goes on
        // Keys pressed in the same tick: the last in this order wins.
        const std::pair<std::uint8_t, std::int32_t> keyCommands[] = {{key0, 0}, {key1, 1}, {key2, 2}, {key3, 3}, {key4, 3}};
        for (const auto& [pressed, keyCommand] : keyCommands)
            if (pressed != 0) command = keyCommand;
        if (key4 != 0) PushbackDone_ = true;
    }
    if (!IpcWrite(kPushbackCommandOffset, 4, &command, result) || !IpcProcess(result)) BoxOnLinkFailure(result);
}

std::int32_t TFsuipc::AltimeterMmHg() const {
    const long double millibars = static_cast<long double>(Record.AltimeterSetting) / kAltimeterScale;
    return static_cast<std::int32_t>(millibars * 760 / 1013 + 0.1L);
}

}  // namespace crewcall
