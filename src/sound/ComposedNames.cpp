#include "sound/ComposedNames.h"

#include "sound/SoundTable.h"

namespace crewcall {

namespace {

// The magnitude in decimal; widened first so that the lowest 32-bit value has one too.
std::string MagnitudeDigits(std::int32_t n) {
    const std::int64_t wide = n;
    return std::to_string(wide < 0 ? -wide : wide);
}

}  // namespace

std::string AirlineFile(const std::string& name) { return "Airline\\" + name + ".wav"; }

std::string AircraftFile(const std::string& name) { return "Aircraft\\" + name + ".wav"; }

std::string CruiseHeightFile(std::int32_t hundredsOfMetres) { return "PA\\CH" + MagnitudeDigits(hundredsOfMetres) + ".wav"; }

std::string CruiseSpeedFile(std::int32_t tensOfKmh) { return "PA\\CV" + MagnitudeDigits(tensOfKmh) + ".wav"; }

std::string CruiseTempFile(std::int32_t celsius) {
    return (celsius > 0 ? "PA\\CTP" : "PA\\CT") + MagnitudeDigits(celsius) + ".wav";
}

std::string ArrivalTempFile(std::int32_t celsius) {
    return (celsius < 0 ? "PA\\STM" : "PA\\ST") + MagnitudeDigits(celsius) + ".wav";
}

std::string SpeedFile(std::int32_t tens) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
    std::string name = "V";
    name += MagnitudeDigits(tens);
    name += "0.wav";
    return name;
}

std::string MusicFile(std::int32_t number) { return Sounds().MusicPrefix + MagnitudeDigits(number) + ".wav"; }

}  // namespace crewcall
