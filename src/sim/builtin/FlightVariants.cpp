/*
 * One constant table backs the list, the lookup by exact name and the text of names, so the spans
 * and pointers handed out stay valid for the whole run.
 */
#include "sim/builtin/FlightVariants.h"

namespace crewcall {

namespace {

// The first row must stay the default flight; the two flags are missedApproach, then reversers.
constexpr FlightVariant kVariants[] = {
    {"default", "gate to gate with one ILS approach and a landing with reversers", false, true},
    {"missed-approach", "the first approach is abandoned with the gear raised; a second one lands", true, true},
    {"no-reversers", "an aircraft without thrust reversers; the landing roll is braked only", false, false},
};

}  // namespace

std::span<const FlightVariant> FlightVariants() { return kVariants; }

const FlightVariant* FindFlightVariant(std::string_view name) {
    for (const FlightVariant& variant : kVariants)
        if (variant.name == name) return &variant;
    return nullptr;
}

std::string FlightVariantNames() {
    std::string names;
    for (const FlightVariant& variant : kVariants) {
        if (!names.empty()) names += ", ";
        names += variant.name;
    }
    return names;
}

}  // namespace crewcall
