#pragma once
#include "link/FlightFields.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace crewcall {

// The sampled simulator values, in request order, in their raw simulator encodings.
struct FlightRecord {
#define CREWCALL_RECORD_MEMBER(name, type, offset) type name = 0;
    CREWCALL_FLIGHT_VALUES(CREWCALL_RECORD_MEMBER)
#undef CREWCALL_RECORD_MEMBER
    std::int32_t FuelTanks[kFuelTankWords] = {};
};

// The one link to the simulator: connection state, the six hot keys claimed in the simulator,
// and the flight-data record sampled every tick.
class TFsuipc {
public:
    // Shows "Timed out or failed Key Register" when a hot-key or pushback exchange fails.
    using ShowBox = std::function<void(const std::string& text)>;

    explicit TFsuipc(ShowBox showBox);

    void Connect();
    void Disconnect();
    // Samples the record. A sample the module never answered (the send failed or timed out
    // through all its attempts) means the module is gone or hung: the link closes its side and
    // reads not connected, so the next ticks connect again and claim the hot keys anew.
    bool ReadAll();
    void RegisterKeys();
    // The title of the aircraft the simulator flies, read in an exchange of its own; empty when
    // the simulator names none or the exchange fails.
    std::string ReadAircraftTitle();
    void RegisterKey(std::int32_t& slot, std::uint8_t key, std::uint8_t shift, std::uint8_t flags);
    void ControlPushback(std::uint8_t key0, std::uint8_t key1, std::uint8_t key2, std::uint8_t key3, std::uint8_t key4);

    // Controls the crew moves when the pilot tells it to: written to the simulator right after
    // the next sample, in one exchange. The landing-lights switch changes its own bit of the
    // lights word only, so the word is read in that sample's batch.
    void SetGearControl(std::int32_t lever) { pending_.gear = lever; }
    void SetFlapsControl(std::int32_t lever) { pending_.flaps = lever; }
    void SetLandingLightsSwitch(bool on) { pending_.landingLights = on; }

    // The talk key of the spoken commands, claimed after the six keys as a seventh (code 0: none,
    // and only the six are claimed). Set before the keys are claimed.
    void SetTalkKey(std::uint8_t code, std::uint8_t shift) { talkKey_ = {code, shift}; }
    // The talk key was pressed in the simulator since the sample before.
    bool TalkKeyPressed() const { return talkKey_.code != 0 && KeyPressed_[kTalkKeySlot] != 0; }

    bool Connected() const { return Connected_; }
    bool KeysRegistered() const { return KeysRegistered_; }
    bool PushbackDone() const { return PushbackDone_; }
    bool PushbackStarted() const { return PushbackStarted_; }
    std::uint8_t KeyPressed(int k) const { return KeyPressed_[k]; }
    std::int32_t KeySlot(int k) const { return KeySlots_[k]; }

    // Getters returning the stored value unchanged, in the field's own type.
    auto VerticalSpeed() const { return Record.VerticalSpeed; }
    auto Altitude() const { return Record.Altitude; }
    auto GroundAltitude() const { return Record.GroundAltitude; }
    auto OnGround() const { return Record.OnGround; }
    auto LocalHour() const { return Record.LocalHour; }
    auto BeaconLights() const { return Record.BeaconLights; }
    auto ParkingBrake() const { return Record.ParkingBrake; }
    auto GroundSpeed() const { return Record.GroundSpeed; }
    auto PitotHeat() const { return Record.PitotHeat; }
    auto TrueAirspeed() const { return Record.TrueAirspeed; }
    auto OutsideTemp() const { return Record.OutsideTemp; }
    auto GearLever() const { return Record.GearLever; }
    auto Localizer() const { return Record.Localizer; }
    auto GlideSlope() const { return Record.GlideSlope; }
    auto OuterMarker() const { return Record.OuterMarker; }
    auto FlapsLever() const { return Record.FlapsLever; }
    auto GearPosition() const { return Record.GearPosition; }
    auto FlapsPosition() const { return Record.FlapsPosition; }
    auto LandingLights() const { return Record.LandingLights; }
    auto DecisionMarker() const { return Record.DecisionMarker; }
    auto Throttle() const { return Record.Throttle; }
    auto IndicatedAirspeed() const { return Record.IndicatedAirspeed; }
    auto ReverseAvail() const { return Record.ReverseAvail; }
    auto Spoilers() const { return Record.Spoilers; }

    // Getters with a conversion.
    std::int32_t FlapsIncrement() const { return Record.FlapsIncrement; }  // widened without sign
    std::int32_t Obs1() const { return Record.Obs1; }                      // sign-extended
    // The altimeter setting in whole millimetres of mercury.
    std::int32_t AltimeterMmHg() const;

    // Checklists read some values straight from the record.
    FlightRecord Record;

private:
    bool PushbackStarted_ = false;
    bool PushbackDone_ = false;
    bool Connected_ = false;
    bool KeysRegistered_ = false;
    static constexpr int kTalkKeySlot = 6;
    struct TalkKey {
        std::uint8_t code = 0;
        std::uint8_t shift = 0;
    };
    TalkKey talkKey_;
    // The six keys, and the talk key when there is one.
    int KeyCount() const { return talkKey_.code != 0 ? 7 : 6; }
    std::int32_t KeySlots_[7] = {};
    std::uint8_t KeyPressed_[7] = {};

    struct PendingControls {
        std::optional<std::int32_t> gear;
        std::optional<std::int32_t> flaps;
        std::optional<bool> landingLights;
    };
    PendingControls pending_;
    std::uint16_t lightsWord_ = 0;
    void WritePendingControls();

    ShowBox showBox_;
    void BoxOnLinkFailure(std::uint32_t result);
    // Closes the link after an exchange the module did not answer; a module that starts again
    // has forgotten the hot keys, so they are claimed again. True when the link was dropped.
    bool DropOnLinkFailure(std::uint32_t result);
};

// The aircraft's title: text of up to 256 bytes, ended by a zero byte when shorter.
inline constexpr std::uint32_t kAircraftTitleOffset = 0x3D00;
inline constexpr std::uint32_t kAircraftTitleBytes = 256;

inline constexpr const char* kKeyRegisterFailedText = "Timed out or failed Key Register";

}  // namespace crewcall
