/*
 * Remembers shown error texts in a set; even a suppressed repeat keeps that tick from clearing it.
 */
#include "common/ReportGate.h"

namespace crewcall {

void ReportGate::Show(const std::string& text) {
    reportedThisTick_ = true;
    if (!shown_.insert(text).second) return;
    reports_.ShowError(text);
}

void ReportGate::TickEnded() {
    if (!reportedThisTick_) shown_.clear();
    reportedThisTick_ = false;
}

}  // namespace crewcall
