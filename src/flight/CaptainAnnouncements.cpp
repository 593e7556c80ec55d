/*
 * Turns raw simulator readings into the rounded numbers that name recordings, and plays them
 * between fixed phrases on the cabin channel. The conversion functions depend only on their
 * arguments; the two announcing methods read the link, convert, then hand over the whole chain at
 * once. Cruise figures can be refused as a set, while an arrival temperature is always produced.
 */
#include "flight/CaptainAnnouncements.h"

#include "link/RecordEncoding.h"
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"

#include <algorithm>
#include <cstdint>

namespace crewcall {

namespace {

constexpr std::int32_t kLowestCruiseAltitude = 4500;  // metres
constexpr double kLowestCruiseKmh = 300;
constexpr std::int32_t kWarmestCruiseCelsius = 15;
// Counted in hundreds of metres, so 140 means 14000 m; the speed cap below is in tens of km/h, so
// 95 means 950 km/h.
constexpr std::int32_t kHighestHeightFigure = 140;
constexpr std::int32_t kHighestSpeedFigure = 95;
constexpr std::int32_t kLowestCruiseCelsius = -65;
constexpr std::int32_t kLowestArrivalCelsius = -35;
constexpr std::int32_t kHighestArrivalCelsius = 50;

// Raw airspeed to km/h, with 1.853 km to the nautical mile as the recordings were made for.
double KmhOf(std::int32_t trueAirspeed) { return trueAirspeed * 1.853 / kAirspeedScale; }

// Whole degrees, truncated toward zero.
std::int32_t CelsiusOf(std::int16_t outsideTemp) { return outsideTemp / kTemperatureScale; }

}  // namespace

std::int32_t RoundToFive(std::int32_t x) {
    // Wide enough that a move away from zero at the ends of the range cannot overflow.
    const std::int64_t q = x / 5;
    // The remainder keeps the sign of x: -8 gives q = -1 and r = -3, so the result is -10, while
    // -7 leaves -2 and gives -5.
    const std::int64_t r = x - 5 * q;
    std::int64_t rounded = 5 * q;
    if (r >= 3) rounded += 5;
    if (r <= -3) rounded -= 5;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(rounded, INT32_MIN, INT32_MAX));
}

std::optional<CruiseFigures> CruiseFiguresOf(std::int32_t altitude, std::int32_t trueAirspeed, std::int16_t outsideTemp) {
    const double kmh = KmhOf(trueAirspeed);
    const std::int32_t celsius = CelsiusOf(outsideTemp);
    if (altitude < kLowestCruiseAltitude || kmh < kLowestCruiseKmh || celsius > kWarmestCruiseCelsius) return std::nullopt;
    // Division truncates before rounding: 10799 m becomes 107, then 105. The checks above already
    // guarantee the other ends of the ranges, so one limit per figure is enough.
    return CruiseFigures{
        std::min(RoundToFive(altitude / 100), kHighestHeightFigure),
        std::min(RoundToFive(static_cast<std::int32_t>(0.1 * kmh)), kHighestSpeedFigure),
        std::max(RoundToFive(celsius), kLowestCruiseCelsius),
    };
}

std::int32_t ArrivalCelsiusOf(std::int16_t outsideTemp) {
    // Both limits are multiples of five, so clamping after rounding still yields one: -39 rounds
    // to -40 and becomes -35.
    return std::clamp(RoundToFive(CelsiusOf(outsideTemp)), kLowestArrivalCelsius, kHighestArrivalCelsius);
}

void CaptainAnnouncements::AnnounceCruise() {
    const TFsuipc& link = context_.link();
    const std::optional<CruiseFigures> figures = CruiseFiguresOf(link.Altitude(), link.TrueAirspeed(), link.OutsideTemp());
    // The cabin programme moves on after this call either way, so a refused announcement is
    // skipped, not retried.
    if (!figures) return;
    const SoundTable& s = Sounds();
    Channels& channels = context_.channels;
    channels.PlayCabinChain({s.PA_CAP_Cruise_0, CruiseHeightFile(figures->HundredsOfMetres), s.PA_CAP_Cruise_1,
                             CruiseSpeedFile(figures->TensOfKmh), s.PA_CAP_Cruise_2, CruiseTempFile(figures->Celsius),
                             s.PA_CAP_Cruise_3});
}

void CaptainAnnouncements::AnnounceArrival() {
    const SoundTable& s = Sounds();
    Channels& channels = context_.channels;
    // The temperature is sampled before the first phrase and quoted whatever it is.
    const std::int32_t celsius = ArrivalCelsiusOf(context_.link().OutsideTemp());
    channels.PlayCabinChain({s.PA_AfterLand_0, ArrivalTempFile(celsius), s.PA_AfterLand_1});
}

}  // namespace crewcall
