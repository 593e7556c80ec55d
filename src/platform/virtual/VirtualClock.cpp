/*
 * Both ways of moving the time refuse to run it backwards.
 */
#include "platform/virtual/VirtualClock.h"

namespace crewcall {

void VirtualClock::Advance(std::int64_t ms) {
    if (ms > 0) now_ += ms;
}

void VirtualClock::SetNow(std::int64_t ms) {
    if (ms > now_) now_ = ms;
}

}  // namespace crewcall
