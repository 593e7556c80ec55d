#pragma once
#include <cstdint>

namespace crewcall {

// An aerodrome of the built-in flight with the day's weather there and its radio aids.
struct Aerodrome {
    double elevationM;
    double qnhMb;
    double temperatureDeviationC;  // from the standard atmosphere
    std::int32_t ilsBcd;           // NAV1 frequency of the runway's ILS
    std::int32_t ilsCourseDeg;
    std::int32_t ndbBcd;           // ADF frequency of the locator beacon
    std::int32_t ndbExtBcd;
};

// What varies from one built-in flight to the next, drawn from a seed: the weather, the time of
// day, the load and how long the pilot takes for the things that have no fixed length.
struct FlightConditions {
    Aerodrome departure;
    Aerodrome arrival;
    double startLocalTimeS;      // local time at the gate
    double fuelKg;               // on board at the gate
    double zeroFuelWeightLb;
    int pushbackTurn;            // tail to the left (1) or to the right (2)
    double taxiOutExtraS;
    double cruiseExtraS;
    double taxiInExtraS;

    static FlightConditions FromSeed(std::uint32_t seed);
};

}  // namespace crewcall
