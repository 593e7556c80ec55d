/*
 * Loads the trace first, because the player keeps a reference to it.
 */
#include "sim/trace/TraceFlight.h"

namespace crewcall {

TraceFlight::TraceFlight(const std::string& path, FsuipcModule& module)
    : trace_(Trace::Load(path)), player_(trace_, module) {}

}  // namespace crewcall
