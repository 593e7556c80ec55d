/*
 * Turns a variant name given as text into the variant it stands for, throwing on an unknown one
 * before the flight model is built from it.
 */
#include "sim/builtin/BuiltInFlight.h"

#include <stdexcept>

namespace crewcall {

const FlightVariant& FlightVariantNamed(const std::string& name) {
    const FlightVariant* variant = FindFlightVariant(name);
    if (!variant) throw std::invalid_argument("unknown variant '" + name + "' (variants: " + FlightVariantNames() + ")");
    return *variant;
}

BuiltInFlight::BuiltInFlight(const std::string& variant, std::uint32_t seed, FsuipcModule& module)
    : model_(module, FlightVariantNamed(variant), seed) {}

}  // namespace crewcall
