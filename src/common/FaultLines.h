#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace crewcall {

// Keeps what is said about faults in outside input in proportion to time, not to the input: at
// most one line per kind of fault each interval, the others of that kind counted and the count
// told with the next line of that kind. Whoever sends a flood of bad input gets a few lines a
// second, however many or however varied the bad inputs are.
class FaultLines {
public:
    static constexpr std::int64_t kIntervalMs = 1000;

    // The line to write about a fault of that kind at nowMs (milliseconds, non-decreasing), or
    // nothing while the last line of its kind is younger than the interval.
    std::optional<std::string> Take(const std::string& kind, const std::string& line, std::int64_t nowMs);

    // The faults of every kind held back since their last line.
    std::uint64_t Held() const;

private:
    struct Kind {
        std::int64_t lastMs = 0;
        std::uint64_t held = 0;
    };
    std::map<std::string, Kind> kinds_;
};

}  // namespace crewcall
