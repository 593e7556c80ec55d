#pragma once
// An event sink for tests that keeps every event with the clock time it came at.
#include "ports/Clock.h"
#include "ports/EventSink.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

struct LoggedEvent {
    std::int64_t ms;
    std::string kind;
    std::string detail;
    bool operator==(const LoggedEvent&) const = default;
};

class EventLog final : public EventSink {
public:
    explicit EventLog(const Clock* clock = nullptr) : clock_(clock) {}

    void Event(std::string_view kind, std::string_view detail) override {
        events.push_back({clock_ ? clock_->NowMs() : 0, std::string(kind), std::string(detail)});
    }

    // The details of the events of one kind, in order.
    std::vector<std::string> Details(std::string_view kind) const {
        std::vector<std::string> details;
        for (const LoggedEvent& e : events)
            if (e.kind == kind) details.push_back(e.detail);
        return details;
    }

    std::vector<LoggedEvent> events;

private:
    const Clock* clock_;
};

}  // namespace crewcall
