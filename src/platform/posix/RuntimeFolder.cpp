#include "platform/posix/RuntimeFolder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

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

}  // namespace

std::string PrivateRuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = xdg && *xdg && IsOwnDirectory(xdg)
                                   ? std::string(xdg) + "/crewcall"
                                   : "/tmp/crewcall-" + std::to_string(::geteuid());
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
