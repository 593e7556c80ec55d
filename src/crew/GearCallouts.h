#pragma once
#include "parts/PartContext.h"

namespace crewcall {

// Where the gear is in its one-way cycle down → going up → up → going down → down.
enum class GearState { IsDown, GoingUp, IsUp, GoingDown };

// Calls the gear going up and down and its arrival in each position, from the gear's actual
// position rather than its lever.
class GearCallouts {
public:
    explicit GearCallouts(PartContext& context) : context_(context) {}
    void CallGear();

private:
    PartContext& context_;
    // Down when the window starts, whatever the real gear does; kept from flight to flight.
    GearState state_ = GearState::IsDown;
};

}  // namespace crewcall
