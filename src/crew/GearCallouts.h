#pragma once
#include "flight/PartContext.h"

namespace crewcall {

// Calls the gear going up and down and its arrival in each position.
class GearCallouts {
public:
    explicit GearCallouts(PartContext& context) : context_(context) {}
    void CallGear();

private:
    PartContext& context_;
};

}  // namespace crewcall
