#pragma once
#include <cstdint>
#include <optional>

namespace crewcall {

// FlightGear's marker flags blink with the beacon's keying. The companion announces a marker once
// per passage and re-arms when the flag drops, so each blink would be a new passage: a marker seen
// is held on until it has been gone for half a second.
class MarkerHold {
public:
    static constexpr std::int64_t kHoldMs = 500;

    // The flag as the record reports it at ms, given the flag received then.
    bool Update(bool received, std::int64_t ms);

private:
    std::optional<std::int64_t> lastSeenMs_;
};

}  // namespace crewcall
