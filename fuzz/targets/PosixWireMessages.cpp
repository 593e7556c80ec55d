// The POSIX wire: any frame a module receives either names a mapping it may open, as one plain
// shared-memory object, or is refused.
#include "FuzzTargets.h"
#include "platform/posix/PosixWire.h"

#include <climits>

namespace crewcall::fuzz {

void PosixWireMessages(std::span<const std::uint8_t> input) {
    if (const auto request = DecodeRequest(input.data(), input.size())) {
        if (const auto name = RequestedMappingName(*request)) {
            Require(IsValidMappingName(*name), "only a valid mapping name is taken");
            const std::string object = SharedMemoryName(*name);
            Require(object.size() < NAME_MAX && object.rfind('/') == 0, "the mapping is one plain object name");
        }
        const std::uint32_t message = RegisteredMessageNumber({request->name, sizeof request->name});
        Require(message >= 0xC000 && message <= 0xFFFF, "registered messages stay in their range");
    }
}

}  // namespace crewcall::fuzz
