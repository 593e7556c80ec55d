// The module's walk over a request area: any area either is served or answered 0, and a refused
// area changes nothing in the module.
#include "FuzzTargets.h"
#include "sim/FsuipcModule.h"

#include <vector>

namespace crewcall::fuzz {

void RequestWalk(std::span<const std::uint8_t> input) {
    std::vector<std::uint8_t> area(input.begin(), input.end());
    FsuipcModule module;
    const std::uint32_t reply = module.Serve(area.data(), static_cast<std::uint32_t>(area.size()));
    Require(reply == 0 || reply == 1, "the module replies 0 or 1");
    if (reply != 0) return;
    const FsuipcModule untouched;
    Require(module.LibraryVersion() == 0 && !module.LastPushbackCommand(), "a refused area changes nothing");
    for (std::uint32_t offset = 0; offset < FsuipcModule::kMemorySize; offset += 8)
        Require(module.ReadValue(offset, 8, false) == untouched.ReadValue(offset, 8, false), "a refused area changes nothing");
}

}  // namespace crewcall::fuzz
