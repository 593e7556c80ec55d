#include "platform/posix/RuntimeFolder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace crewcall {

namespace {

constexpr std::size_t kMaxClassName = 32;

bool IsOwnDirectory(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

std::string OctalMode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

void CheckPrivate(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        throw std::runtime_error("runtime folder " + folder + ": " + std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) throw std::runtime_error("runtime folder " + folder + " is not a directory");
    if (info.st_uid != ::geteuid())
        throw std::runtime_error("runtime folder " + folder + " belongs to another user");
    if ((info.st_mode & 077) != 0)
        throw std::runtime_error("runtime folder " + folder + " has mode " + OctalMode(info.st_mode) +
                                 ", others may use it; expected 0700");
}

// Whether path is a folder of this user's own, open to nobody else, reached without a link.
bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

// The first, by name, of this user's private folders in the temporary folder whose names start
// with prefix; empty when there is none.
std::string FirstPrivateFolder(const std::string& parent, const std::string& prefix) {
    std::string first;
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(parent, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string path = parent + "/" + name;
        if ((first.empty() || path < first) && IsPrivateFolder(path)) first = path;
    }
    return first;
}

// Without XDG_RUNTIME_DIR the folder lies in /tmp, where any user can create any name: its name
// ends in random letters (mkdtemp), and the companion and the module find it as the first of the
// user's own private folders of that prefix, so a name taken by another user stops nobody. Two
// programs that create one at the same moment both keep the first by name, and the other goes.
std::string TemporaryRuntimeFolder() {
    const std::string parent = "/tmp";
    const std::string prefix = "crewcall-" + std::to_string(::geteuid()) + "-";
    if (std::string found = FirstPrivateFolder(parent, prefix); !found.empty()) return found;
    std::string pattern = parent + "/" + prefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("runtime folder " + pattern + ": " + std::strerror(errno));
    const std::string first = FirstPrivateFolder(parent, prefix);
    if (first != pattern) ::rmdir(pattern.c_str());
    return first.empty() ? pattern : first;
}

}  // namespace

std::string PrivateRuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (!xdg || !*xdg || !IsOwnDirectory(xdg)) return TemporaryRuntimeFolder();
    const std::string folder = std::string(xdg) + "/crewcall";
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits away; the folder is exactly 0700.
        ::chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        throw std::runtime_error("runtime folder " + folder + ": " + std::strerror(errno));
    }
    CheckPrivate(folder);
    return folder;
}

std::string WindowSocketPath(const std::string& className) {
    const bool plain = !className.empty() && className.size() <= kMaxClassName &&
                       className.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                           std::string::npos;
    if (!plain) throw std::invalid_argument("window class \"" + className + "\" is not a plain name");
    std::string path = PrivateRuntimeFolder() + "/" + className;
    if (path.size() >= sizeof(sockaddr_un{}.sun_path))
        throw std::runtime_error("socket path " + path + " is too long");
    return path;
}

}  // namespace crewcall
