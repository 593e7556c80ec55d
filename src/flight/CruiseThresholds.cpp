#include "flight/CruiseThresholds.h"

#include <algorithm>

namespace crewcall {

namespace {

constexpr double kMetresPerFoot = 1 / 3.28;
constexpr std::int32_t kHighestService = 4000;

}  // namespace

CruiseThresholds ComputeCruiseThresholds(std::int32_t cruiseAltitude, bool inFeet) {
    if (inFeet) {
        const double metres = cruiseAltitude * kMetresPerFoot;
        const double service = std::min(metres - 200, static_cast<double>(kHighestService));
        return {static_cast<std::int32_t>(metres - 100), static_cast<std::int32_t>(service)};
    }
    // Worked out in 64 bits so that an extreme entry cannot overflow; the result wraps to 32 bits as
    // the window's whole numbers do.
    const std::int64_t metres = cruiseAltitude;
    return {static_cast<std::int32_t>(metres - 100),
            static_cast<std::int32_t>(std::min<std::int64_t>(metres - 200, kHighestService))};
}

}  // namespace crewcall
