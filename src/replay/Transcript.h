#pragma once
#include "ports/Clock.h"
#include "ports/EventSink.h"
#include "ports/Reports.h"

#include <ostream>

namespace crewcall {

// The headless run's record of what happened: one event a line, "<ms> <kind> <detail>", time in
// virtual milliseconds. Boxes are written as events of kind "box" and need no one to close them.
class Transcript final : public EventSink, public Reports {
public:
    Transcript(const Clock& clock, std::ostream& out) : clock_(clock), out_(out) {}

    void Event(std::string_view kind, std::string_view detail) override;
    void ShowError(const std::string& text) override { Event("box", text); }

private:
    const Clock& clock_;
    std::ostream& out_;
};

}  // namespace crewcall
