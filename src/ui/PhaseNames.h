#pragma once
#include <cstdint>
#include <string_view>

namespace crewcall {

// The cabin programme's phase in a few words for the user ("Boarding", "Taxi out", "Cruise", ...);
// a number outside the programme gives "Unknown phase".
std::string_view PhaseName(std::int32_t phase);

}  // namespace crewcall
