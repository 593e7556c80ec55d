#include "sim/builtin/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace crewcall::atmosphere {

namespace {

constexpr double kSeaLevelC = 15.0;
constexpr double kLapseCPerM = 0.0065;
constexpr double kTropopauseM = 11000.0;
constexpr double kKelvin = 273.15;
// g / (R × lapse rate): the exponent of the pressure law in the troposphere.
constexpr double kPressureExponent = 5.25588;
// g / (R × T) at the tropopause, per metre: the pressure scale above it.
constexpr double kStratosphereScalePerM = 1.0 / 6341.62;

double StandardTemperatureC(double altitudeM) {
    return kSeaLevelC - kLapseCPerM * std::min(altitudeM, kTropopauseM);
}

double PressureRatio(double altitudeM) {
    const double tropopause = std::pow(1.0 - kLapseCPerM * kTropopauseM / (kSeaLevelC + kKelvin), kPressureExponent);
    if (altitudeM <= kTropopauseM)
        return std::pow(1.0 - kLapseCPerM * altitudeM / (kSeaLevelC + kKelvin), kPressureExponent);
    return tropopause * std::exp(-(altitudeM - kTropopauseM) * kStratosphereScalePerM);
}

}  // namespace

double TemperatureC(double altitudeM, double deviationC) { return StandardTemperatureC(altitudeM) + deviationC; }

double DensityRatio(double altitudeM, double deviationC) {
    const double temperatureRatio = (TemperatureC(altitudeM, deviationC) + kKelvin) / (kSeaLevelC + kKelvin);
    return PressureRatio(altitudeM) / temperatureRatio;
}

double TrueAirspeedKt(double indicatedKt, double altitudeM, double deviationC) {
    return indicatedKt / std::sqrt(DensityRatio(altitudeM, deviationC));
}

}  // namespace crewcall::atmosphere
