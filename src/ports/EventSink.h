#pragma once
#include <string_view>

namespace crewcall {

// Observes what the system does, one event at a time: a play starting on a channel ("cabin",
// "crew", "music"), a phase change ("phase"), a box ("box"), the link ("link"). The headless runner
// turns these into its transcript; the desktop application ignores them.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Event(std::string_view kind, std::string_view detail) = 0;
};

class NullEventSink final : public EventSink {
public:
    void Event(std::string_view, std::string_view) override {}
};

}  // namespace crewcall
