#pragma once
#include "parts/PartContext.h"

#include <cstdint>
#include <optional>

namespace crewcall {

// Rounds a whole number to the nearest multiple of 5; a remainder of 3 or 4 moves the result 5
// further from zero.
std::int32_t RoundToFive(std::int32_t x);

// The figures the captain quotes at cruise level, each the number in its recording's name.
struct CruiseFigures {
    std::int32_t HundredsOfMetres;  // 45 to 140
    std::int32_t TensOfKmh;         // 30 to 95
    std::int32_t Celsius;           // -65 to 15
};

// From the raw altitude (metres), true airspeed (knots x 128) and outside temperature (degrees x
// 256). Empty when there is nothing worth telling: below 4500 m, slower than 300 km/h, or warmer
// than 15 degrees.
std::optional<CruiseFigures> CruiseFiguresOf(std::int32_t altitude, std::int32_t trueAirspeed, std::int16_t outsideTemp);

// The destination temperature quoted after landing, from the raw outside temperature: -35 to 50.
std::int32_t ArrivalCelsiusOf(std::int16_t outsideTemp);

// The captain's two announcements that quote live values, each a chain of phrases on the cabin
// channel with number recordings between them. Every phrase but the last is played to its end;
// the last is left playing.
class CaptainAnnouncements {
public:
    explicit CaptainAnnouncements(PartContext& context) : context_(context) {}

    // Altitude, speed and outside temperature once settled at cruise level.
    void AnnounceCruise();
    // The temperature at the destination, after landing.
    void AnnounceArrival();

private:
    PartContext& context_;
};

}  // namespace crewcall
