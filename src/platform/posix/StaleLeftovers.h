#pragma once
#include <filesystem>
#include <string>

namespace crewcall {

// What a run killed outright leaves behind (its shared-memory objects, its temporary folders)
// carries the run's process number in its name. At start the next run removes those of this user
// whose process is gone; a live process's leftovers, and other users', are never touched.

// Removes the link's shared-memory objects ("/crewcall-FsasmLib:IPC:<hex pid>:...") of dead runs.
void RemoveStaleMappings();

// Removes the folders "<prefix><decimal pid>-..." in parent of dead runs, with their contents.
void RemoveStaleFolders(const std::filesystem::path& parent, const std::string& prefix);

}  // namespace crewcall
