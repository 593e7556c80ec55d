#pragma once
#include <cstddef>
#include <cstdint>

namespace crewcall {

// What every recorded flight read from a file is held to, whatever wrote it.
// Times beyond 48 hours of flight are refused.
inline constexpr std::int64_t kLongestRecordingMs = std::int64_t{48} * 3600 * 1000;
// A longer line is refused before it is read whole.
inline constexpr std::size_t kLongestRecordingLine = 64 * 1024;

}  // namespace crewcall
