#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace crewcall {

// Sound names are written for a file system that separates folders with a backslash and ignores
// letter case. These find the file such a name denotes on a file system that does neither.

// False for a name that would reach outside the folder it is looked up in: an absolute name, a
// drive, or a ".." element. Names come from the sound catalogue and from file names the user
// controls, so such names are refused rather than followed.
bool SoundNameStaysInFolder(const std::string& name);

// Why a name is refused before it reaches any file system, or nullptr when it is not: one that
// would reach outside the folder, or one holding a NUL byte or another control character (a NUL
// would cut the name short where the system takes it as a C string, naming another file).
const char* WhySoundNameIsRefused(const std::string& name);

// The existing entry that name denotes inside folder: backslash (or slash) separates folders, and
// each element that is missing in its exact spelling is matched without regard to letter case.
// Empty when nothing matches or when the name is refused by WhySoundNameIsRefused.
std::optional<std::filesystem::path> ResolveSoundPath(const std::filesystem::path& folder, const std::string& name);

}  // namespace crewcall
