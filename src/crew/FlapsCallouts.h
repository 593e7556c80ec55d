#pragma once
#include "flight/PartContext.h"

namespace crewcall {

// Flap transitions and settled flap settings.
class FlapsCallouts {
public:
    explicit FlapsCallouts(PartContext& context) : context_(context) {}
    void CallFlaps();

private:
    PartContext& context_;
};

}  // namespace crewcall
