#pragma once
// The short recorded flight the replay tests run: a few minutes of samples from the trace folder.
#include <string>

namespace crewcall {

inline const std::string kSampleTrace = std::string(CREWCALL_SOURCE_DIR) + "/data/traces/sample.csv";

}  // namespace crewcall
