#pragma once
#include <optional>
#include <string>

namespace crewcall {

// What a companion started while another one of the same user is linked to the same simulator
// says before it ends: two would both claim the hot keys and speak every line twice. The other's
// process number is named when it is known.
std::string CompanionAlreadyRunningText(std::optional<long> otherProcess = std::nullopt);

}  // namespace crewcall
