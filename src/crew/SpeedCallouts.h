#pragma once
#include "flight/PartContext.h"

namespace crewcall {

// The takeoff command and reply, takeoff-roll speeds, V1, rotate, V2 and the reverser dialogue.
class SpeedCallouts {
public:
    explicit SpeedCallouts(PartContext& context) : context_(context) {}
    void CallSpeeds();

private:
    PartContext& context_;
};

}  // namespace crewcall
