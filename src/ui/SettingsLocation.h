#pragma once
#include "ports/Files.h"

#include <string>
#include <string_view>

namespace crewcall {

// The name of the settings file in the user's own folder.
inline constexpr const char* kUserSettingsName = "crewcall.INI";

// Where the settings live. The file beside the executable comes first, so that portable installs
// and existing files keep working. When the program is installed (under /usr or "Program Files",
// whoever runs it), its folder takes no writes or the file was made read-only, the settings move to the user's own folder; the first time, the
// file beside the executable, if there is one, is copied there as the starting point. Temporary
// files that an earlier save left behind when it was killed are removed. Falls back to the file
// beside the executable when the user's folder cannot be made: the close then says why it cannot
// save.
std::string ChooseSettingsFile(Files& files, const std::string& besideExecutable);

// The path with its file's extension, if any, replaced by extension.
std::string WithExtension(std::string path, std::string_view extension);

// The file beside the executable: its path with the extension ".INI".
std::string SettingsBesideExecutable(Files& files);

}  // namespace crewcall
