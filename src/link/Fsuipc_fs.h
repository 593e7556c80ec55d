#pragma once
#include "link/FlightFields.h"

#include <cstdint>
#include <functional>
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
    std::int32_t KeySlots_[6] = {};
    std::uint8_t KeyPressed_[6] = {};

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
