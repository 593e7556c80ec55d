#pragma once
#include <span>
#include <string>
#include <string_view>

namespace crewcall {

// A way of flying the built-in flight, chosen by name.
struct FlightVariant {
    std::string_view name;
    std::string_view description;
    bool missedApproach;  // the first approach ends in a go-around, the second in a landing
    bool reversers;       // the aircraft has thrust reversers and the pilot uses them
};

// Every variant; the first is the default.
std::span<const FlightVariant> FlightVariants();
// The variant of that name, or nullptr.
const FlightVariant* FindFlightVariant(std::string_view name);
// The names, comma-separated, for messages.
std::string FlightVariantNames();

}  // namespace crewcall
