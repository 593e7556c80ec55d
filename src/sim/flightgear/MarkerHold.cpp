/*
 * Keeps a received flag on through kHoldMs inclusive: last seen at 1000, it holds at 1500 and
 * drops at 1501.
 */
#include "sim/flightgear/MarkerHold.h"

namespace crewcall {

bool MarkerHold::Update(bool received, std::int64_t ms) {
    if (received) lastSeenMs_ = ms;
    return lastSeenMs_ && ms - *lastSeenMs_ <= kHoldMs;
}

}  // namespace crewcall
