#pragma once

namespace crewcall {

// The standard atmosphere, shifted by a temperature deviation (the day's weather): temperature
// and air density at an altitude, and the true airspeed that goes with an indicated one.
namespace atmosphere {

// Temperature in degrees Celsius at an altitude above sea level in metres: 15 °C at sea level,
// falling 6.5 °C per kilometre up to 11 km, constant above; deviationC is added throughout.
double TemperatureC(double altitudeM, double deviationC);

// Air density at the altitude relative to the standard sea-level density.
double DensityRatio(double altitudeM, double deviationC);

// True airspeed for an indicated airspeed at that altitude (compressibility neglected).
double TrueAirspeedKt(double indicatedKt, double altitudeM, double deviationC);

}  // namespace atmosphere
}  // namespace crewcall
