/*
 * Picks the path of the settings file, either beside the executable or in the user's folder, using
 * plain string work on paths and the Files port for what the system allows. Choosing has side
 * effects: it clears leftover temporaries and may create the user's folder and a first copy of the
 * file.
 */
#include "ui/SettingsLocation.h"

#include "ui/IniFile.h"

#include <fstream>

namespace crewcall {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    // A cut at 0 keeps the slash, so "/a.INI" gives "/" rather than an empty folder; a bare name
    // gives ".".
    return cut == std::string::npos ? "." : path.substr(0, cut == 0 ? 1 : cut);
}

// The folder's own separator: backslash where the system writes it, else the slash.
std::string Join(const std::string& folder, const std::string& name) {
    const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
    if (!folder.empty() && folder.back() == separator) return folder + name;
    return folder + separator + name;
}

bool Exists(const std::string& path) { return std::ifstream(path, std::ios::binary).is_open(); }

}  // namespace

std::string WithExtension(std::string path, std::string_view extension) {
    const std::size_t dot = path.rfind('.');
    const std::size_t folder = path.find_last_of("/\\");
    // A dot counts only after the last separator: "/opt/v1.2/crew" keeps its folder and becomes
    // "/opt/v1.2/crew.INI".
    if (dot != std::string::npos && (folder == std::string::npos || dot > folder)) path.erase(dot);
    return path + std::string(extension);
}

std::string SettingsBesideExecutable(Files& files) { return WithExtension(files.ExecutablePath(), ".INI"); }

std::string ChooseSettingsFile(Files& files, const std::string& besideExecutable) {
    const std::string programFolder = FolderOf(besideExecutable);
    // All three conditions must hold to stay beside the executable; one failing moves on to the
    // user's folder.
    if (!files.IsInstalledProgramFolder(programFolder) && files.CanWriteIn(programFolder) &&
        !SettingsFileIsReadOnly(besideExecutable)) {
        files.RemoveTemporaries(besideExecutable);
        return besideExecutable;
    }
    const std::string folder = files.UserFolder();
    if (folder.empty() || !files.MakeFolder(folder)) return besideExecutable;
    const std::string userFile = Join(folder, kUserSettingsName);
    files.RemoveTemporaries(userFile);
    // The copy is best effort: when it fails, the settings start from their defaults.
    if (!Exists(userFile) && Exists(besideExecutable))
        files.ReplaceFile(userFile, IniFile(besideExecutable, files).Contents());
    return userFile;
}

}  // namespace crewcall
