#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace crewcall {

// The fields of one sample of FlightGear's "crewcall" generic-protocol stream, in the order the
// protocol file (data/flightgear/Protocol/crewcall.xml) sends them, with the chunk name each has
// there. Units are FlightGear's own, as the property names say; flags are 0 or 1; the key fields
// count presses of the add-on's hot keys.
// X(field, chunk name)
#define CREWCALL_FLIGHTGEAR_FIELDS(X)               \
    X(ElapsedS, "elapsed-s")                        \
    X(GroundSpeedKt, "ground-speed-kt")             \
    X(IndicatedKt, "indicated-kt")                  \
    X(TrueKt, "true-kt")                            \
    X(AltitudeFt, "altitude-ft")                    \
    X(GroundElevationM, "ground-elevation-m")       \
    X(VerticalSpeedFps, "vertical-speed-fps")       \
    X(OutsideDegc, "outside-degc")                  \
    X(SurfaceDegc, "surface-degc")                  \
    X(Wow0, "wow-0")                                \
    X(Wow1, "wow-1")                                \
    X(Wow2, "wow-2")                                \
    X(Throttle, "throttle")                         \
    X(Reverser, "reverser")                         \
    X(ParkingBrake, "parking-brake")                \
    X(GearDown, "gear-down")                        \
    X(GearPosition, "gear-position")                \
    X(GearRetractable, "gear-retractable")          \
    X(FlapsLever, "flaps-lever")                    \
    X(FlapsPosition, "flaps-position")              \
    X(FlapsFirstDetent, "flaps-first-detent")       \
    X(Spoilers, "spoilers")                         \
    X(PitotHeat, "pitot-heat")                      \
    X(NavLights, "nav-lights")                      \
    X(Beacon, "beacon")                             \
    X(LandingLights, "landing-lights")              \
    X(Nav1Mhz, "nav1-mhz")                          \
    X(Obs1Deg, "obs1-deg")                          \
    X(Nav1InRange, "nav1-in-range")                 \
    X(Nav1Loc, "nav1-loc")                          \
    X(Nav1LocNorm, "nav1-loc-norm")                 \
    X(Nav1HasGs, "nav1-has-gs")                     \
    X(Nav1GsInRange, "nav1-gs-in-range")            \
    X(Nav1GsNorm, "nav1-gs-norm")                   \
    X(AdfKhz, "adf-khz")                            \
    X(AltimeterHpa, "altimeter-hpa")                \
    X(OuterMarker, "outer-marker")                  \
    X(MiddleMarker, "middle-marker")                \
    X(InnerMarker, "inner-marker")                  \
    X(LocalDayS, "local-day-s")                     \
    X(WeightLb, "weight-lb")                        \
    X(FuelLb, "fuel-lb")                            \
    X(FuelDensityPpg, "fuel-density-ppg")           \
    X(Tank0Gal, "tank0-gal")                        \
    X(Tank0CapacityGal, "tank0-capacity-gal")       \
    X(Tank1Gal, "tank1-gal")                        \
    X(Tank1CapacityGal, "tank1-capacity-gal")       \
    X(Tank2Gal, "tank2-gal")                        \
    X(Tank2CapacityGal, "tank2-capacity-gal")       \
    X(Tank3Gal, "tank3-gal")                        \
    X(Tank3CapacityGal, "tank3-capacity-gal")       \
    X(KeyShiftC, "key-shift-c")                     \
    X(KeyKeypad0, "key-keypad-0")                   \
    X(KeyKeypad1, "key-keypad-1")                   \
    X(KeyKeypad2, "key-keypad-2")                   \
    X(KeyKeypad3, "key-keypad-3")                   \
    X(KeyKeypad4, "key-keypad-4")

enum class FgField : std::size_t {
#define CREWCALL_FG_ENUM(field, chunk) field,
    CREWCALL_FLIGHTGEAR_FIELDS(CREWCALL_FG_ENUM)
#undef CREWCALL_FG_ENUM
};

inline constexpr std::size_t kFlightGearFieldCount = std::size_t(FgField::KeyKeypad4) + 1;

// The chunk names in stream order.
const std::array<std::string_view, kFlightGearFieldCount>& FlightGearChunkNames();

// After the numbers the stream names the aircraft (FlightGear's aircraft name, "c172p"), the
// one field that is text. Recordings made before it was sent end with the numbers.
inline constexpr std::string_view kAircraftChunkName = "aircraft";

// One sample of the stream: every field as a number, and the aircraft's name.
struct FlightGearSample {
    std::array<double, kFlightGearFieldCount> values{};
    std::string aircraft;

    double operator[](FgField field) const { return values[std::size_t(field)]; }
    double& operator[](FgField field) { return values[std::size_t(field)]; }
    bool Flag(FgField field) const { return (*this)[field] != 0; }
};

// What is wrong with a refused line, by kind, so that a flood of bad lines can be told about one
// line per kind at a time.
enum class FlightGearFault { FieldCount, NotANumber, OutOfRange, AircraftName };

class FlightGearLineError : public std::invalid_argument {
public:
    FlightGearLineError(FlightGearFault fault, const std::string& what) : std::invalid_argument(what), fault_(fault) {}
    FlightGearFault Fault() const { return fault_; }

private:
    FlightGearFault fault_;
};

// The longest aircraft name taken; FlightGear's are a few words at most.
inline constexpr std::size_t kLongestAircraftName = 64;

// Reads one line of the stream (the line separator may be left on): the numbers, then the
// aircraft's name or nothing. A line with another number of fields, a number field that is not a
// finite number, a value outside its field's range, or an aircraft name that is too long or holds
// anything but printable characters is refused with FlightGearLineError saying which, quoting at
// most a few dozen characters of what it found.
FlightGearSample ParseFlightGearLine(std::string_view line);

}  // namespace crewcall
