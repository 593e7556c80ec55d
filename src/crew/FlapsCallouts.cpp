#include "crew/FlapsCallouts.h"

namespace crewcall {

void FlapsCallouts::CallFlaps() { static_cast<void>(context_); }

}  // namespace crewcall
