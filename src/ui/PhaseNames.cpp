/*
 * Turns a phase number into display text through a fixed table in which position is the number, so
 * inserting a name renumbers the phases after it.
 */
#include "ui/PhaseNames.h"

#include <array>

namespace crewcall {

namespace {

// One name a phase, by number.
constexpr std::array<std::string_view, 28> kPhaseNames = {
    "At the gate",          "Flight start",         "Boarding",          "Boarding complete",
    "Doors closing",        "Pushback request",     "Ground answers",    "Ready for pushback",
    "Release the brake",    "Brake released",       "Engine start",      "Pushback starting",
    "Pushback",             "Set the parking brake", "Ground crew leaves", "Taxi out",
    "Safety briefing",      "Ready for takeoff",    "Takeoff",           "Climb and cruise",
    "Top of descent",       "Descent",              "Gear coming down",  "Final approach",
    "Landing",              "After landing",        "Taxi in",           "Arrived at the gate",
};

}  // namespace

std::string_view PhaseName(std::int32_t phase) {
    // Checked while still signed, as -1 would become a huge index once cast. With 28 names, 27
    // gives "Arrived at the gate" and 28 "Unknown phase".
    if (phase < 0 || phase >= std::int32_t(kPhaseNames.size())) return "Unknown phase";
    return kPhaseNames[std::size_t(phase)];
}

}  // namespace crewcall
