/*
 * Turns a received frame into a shared-memory name in steps: DecodeRequest checks only the size,
 * RequestedMappingName checks the name, and SharedMemoryName adds a prefix without checking again.
 */
#include "platform/posix/PosixWire.h"

#include <algorithm>
#include <cstring>

namespace crewcall {

std::uint32_t RegisteredMessageNumber(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) {
        // Without the cast, a signed char above 127 would sign-extend and change the number.
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return 0xC000 + hash % 0x4000;
}

bool IsValidMappingName(std::string_view name) {
    // At most 63 characters pass, leaving room for a terminating zero.
    if (name.empty() || name.size() >= kWireMaxName) return false;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::optional<WireRequest> DecodeRequest(const void* frame, std::size_t size) {
    if (size != sizeof(WireRequest)) return std::nullopt;
    WireRequest request;
    std::memcpy(&request, frame, sizeof request);
    return request;
}

std::optional<std::string> RequestedMappingName(const WireRequest& request) {
    // A claimed length of 500 is cut to 64, which IsValidMappingName then refuses as too long.
    std::string name(request.name, std::min<std::size_t>(request.nameLength, kWireMaxName));
    if (!IsValidMappingName(name)) return std::nullopt;
    return name;
}

std::string SharedMemoryName(std::string_view mappingName) { return "/crewcall-" + std::string(mappingName); }

}  // namespace crewcall
