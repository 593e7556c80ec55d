#include "platform/posix/PosixWire.h"

namespace crewcall {

std::uint32_t RegisteredMessageNumber(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return 0xC000 + hash % 0x4000;
}

bool IsValidMappingName(std::string_view name) {
    if (name.empty() || name.size() >= kWireMaxName) return false;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string SharedMemoryName(std::string_view mappingName) { return "/crewcall-" + std::string(mappingName); }

}  // namespace crewcall
