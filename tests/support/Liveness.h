#pragma once
// How long a test waits for something that must happen (a program ends, a module answers, a sound
// resumes) before it calls it missing. Far above what any of them takes even on a machine busy
// with other work, so only a hang fails a test; how fast they happen is measured by
// bench/ResponseTimesBench against its targets.
#include <chrono>

namespace crewcall {

inline constexpr std::chrono::seconds kLivenessBound{30};
// The same in milliseconds, for waits that take a count (Qt's).
inline constexpr int kLivenessBoundMs = int(std::chrono::milliseconds(kLivenessBound).count());

}  // namespace crewcall
