#pragma once
#include <cstdint>
#include <string>

namespace crewcall {

// Sound names built at run time from a name or a number. Numbers are written in decimal, without
// sign and without leading zeros.

// "Airline\<name>.wav"; an empty name gives "Airline\.wav".
std::string AirlineFile(const std::string& name);
// "Aircraft\<name>.wav".
std::string AircraftFile(const std::string& name);
// "PA\CH<n>.wav": cruise altitude in hundreds of metres.
std::string CruiseHeightFile(std::int32_t hundredsOfMetres);
// "PA\CV<n>.wav": cruise speed in tens of km/h.
std::string CruiseSpeedFile(std::int32_t tensOfKmh);
// Outside temperature in cruise: "PA\CTP<t>.wav" above zero, "PA\CT<|t|>.wav" at zero or below.
std::string CruiseTempFile(std::int32_t celsius);
// Temperature at the destination: "PA\ST<t>.wav" at zero or above, "PA\STM<|t|>.wav" below zero.
std::string ArrivalTempFile(std::int32_t celsius);
// "V<n>0.wav": a speed callout named by the speed in tens.
std::string SpeedFile(std::int32_t tens);
// "CD_Music_<n>.wav": music file number n, from 0.
std::string MusicFile(std::int32_t number);

}  // namespace crewcall
