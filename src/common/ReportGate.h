#pragma once
#include "ports/Reports.h"

#include <set>
#include <string>

namespace crewcall {

// Stands in front of the error boxes so that a condition that persists from tick to tick shows
// its box once, not once per tick. A text already shown stays quiet until the next tick that runs
// to its end without reporting anything, which means the condition has cleared.
class ReportGate {
public:
    explicit ReportGate(Reports& reports) : reports_(reports) {}

    void Show(const std::string& text);
    // Called at the end of each tick.
    void TickEnded();

private:
    Reports& reports_;
    std::set<std::string> shown_;
    bool reportedThisTick_ = false;
};

}  // namespace crewcall
