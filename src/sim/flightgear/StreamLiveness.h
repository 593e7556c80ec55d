#pragma once
#include <cstdint>
#include <optional>

namespace crewcall {

// FlightGear's stream stands for the simulator: it is live from its first sample on, and no
// longer once samples have stopped for two seconds (FlightGear quit, stopped or froze), until they
// come again. FlightGear sends ten samples a second, so two seconds is twenty missed in a row.
class StreamLiveness {
public:
    static constexpr std::int64_t kSilenceMs = 2000;

    // A sample arrived at ms (non-decreasing).
    void Received(std::int64_t ms) { lastMs_ = ms; }
    bool Live(std::int64_t ms) const { return lastMs_ && ms - *lastMs_ < kSilenceMs; }

private:
    std::optional<std::int64_t> lastMs_;
};

}  // namespace crewcall
