#include "crew/GearCallouts.h"

namespace crewcall {

void GearCallouts::CallGear() { static_cast<void>(context_); }

}  // namespace crewcall
