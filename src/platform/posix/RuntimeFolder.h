#pragma once
#include <string>

namespace crewcall {

// The per-user folder that holds the module sockets: $XDG_RUNTIME_DIR/crewcall when that folder
// is set and belongs to the user, else the first of the user's private folders
// /tmp/crewcall-<uid>-<random> (made with mkdtemp when there is none). Created with mode 0700. A folder that
// is not a real directory, belongs to someone else or is open to others is refused with
// std::runtime_error, since whoever can write there could stand in for the module.
std::string PrivateRuntimeFolder();

// The socket of the module window of that class inside the private folder. Class names are
// letters, digits and '_' only, so they can never leave the folder; others throw
// std::invalid_argument.
std::string WindowSocketPath(const std::string& className);

}  // namespace crewcall
