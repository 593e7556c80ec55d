#pragma once
#include "ports/EventSink.h"

#include <set>
#include <string>
#include <string_view>

namespace crewcall {

// Passes every event on and remembers which sound names started on the music channel, so that a
// renderer can tell the music from the speech among the plays of the audio device.
class ChannelLog final : public EventSink {
public:
    explicit ChannelLog(EventSink& next) : next_(next) {}

    void Event(std::string_view kind, std::string_view detail) override;

    bool IsMusic(const std::string& name) const { return music_.count(name) > 0; }

private:
    EventSink& next_;
    std::set<std::string, std::less<>> music_;
};

}  // namespace crewcall
