#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crewcall {

// What travels over a module window's socket (SOCK_SEQPACKET, one frame per message). The
// request carries what the module needs to open the mapping: the message number, the atom, the
// second parameter, and the mapping name the atom stands for. The reply echoes the sequence
// number, so that a late answer to an earlier attempt is never taken for the current one.
inline constexpr std::size_t kWireMaxName = 64;

struct WireRequest {
    std::uint32_t sequence;
    std::uint32_t message;
    std::uint64_t wParam;
    std::int64_t lParam;
    std::uint32_t nameLength;
    char name[kWireMaxName];
};

struct WireReply {
    std::uint32_t sequence;
    std::uint32_t reserved;
    std::uint64_t result;
};

// A received frame as a request: only a frame of exactly a request's size is one.
std::optional<WireRequest> DecodeRequest(const void* frame, std::size_t size);

// The mapping name a request carries, when it is a valid one (see IsValidMappingName); the length
// field is never trusted beyond the name's room.
std::optional<std::string> RequestedMappingName(const WireRequest& request);

// The registered message number for name, the same in every process: a hash of the name in the
// range Windows gives registered messages (0xC000..0xFFFF).
std::uint32_t RegisteredMessageNumber(std::string_view name);

// Mapping names are short and made of letters, digits and ":._-", so the shared-memory name
// formed from them is always one plain object name.
bool IsValidMappingName(std::string_view name);

// The POSIX shared-memory object of a mapping: "/crewcall-" followed by the mapping name as the
// module is told it, its colons kept ("/crewcall-FsasmLib:IPC:1A2C:1.5f0e2b9c41d7a308").
std::string SharedMemoryName(std::string_view mappingName);

}  // namespace crewcall
