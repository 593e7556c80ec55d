#include "sim/builtin/FlightConditions.h"

namespace crewcall {

namespace {

// A small generator of its own (splitmix64), so that a seed gives the same flight with every
// compiler and library.
class SeededDraw {
public:
    explicit SeededDraw(std::uint32_t seed) : state_(seed) {}
    // A number in [low, high).
    double Between(double low, double high) { return low + (high - low) * double(Next() >> 11) / double(1ULL << 53); }
    int Below(int n) { return static_cast<int>(Next() % std::uint64_t(n)); }

private:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// Whole millibars, as a pilot sets them.
double Qnh(SeededDraw& draw) { return 998 + draw.Below(31); }

}  // namespace

FlightConditions FlightConditions::FromSeed(std::uint32_t seed) {
    SeededDraw draw(seed);
    FlightConditions c{};
    c.departure = {190, Qnh(draw), draw.Between(-12, 8), 0x1110, 245, 0x0385, 0x0000};
    c.arrival = {24, Qnh(draw), draw.Between(-15, 10), 0x1030, 276, 0x0520, 0x0000};
    c.startLocalTimeS = (6 + draw.Below(14)) * 3600.0 + draw.Below(60) * 60.0;
    c.fuelKg = draw.Between(8500, 11000);
    c.zeroFuelWeightLb = draw.Between(118000, 132000);
    c.pushbackTurn = 1 + draw.Below(2);
    c.taxiOutExtraS = draw.Between(0, 60);
    c.cruiseExtraS = draw.Between(0, 120);
    c.taxiInExtraS = draw.Between(0, 60);
    return c;
}

}  // namespace crewcall
