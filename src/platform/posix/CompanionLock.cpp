#include "platform/posix/CompanionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace crewcall {

namespace {

// The holder's process number, as it wrote it: digits and a line feed, nothing longer.
std::optional<long> ReadProcessNumber(int fd) {
    char text[24] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || (*end != '\n' && *end != '\0') || number <= 0) return std::nullopt;
    return number;
}

void WriteProcessNumber(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

CompanionLock::CompanionLock(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    // Never through a link, and never waiting on something that is not a plain file.
    fd_.Reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    struct stat info {};
    if (!fd_ || ::fstat(fd_.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = path + ": " + (fd_ ? "not a regular file" : std::strerror(errno));
        fd_.Reset();
        return;
    }
    if (::flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            heldByAnother_ = true;
            otherProcess_ = ReadProcessNumber(fd_.Get());
        } else {
            problem_ = path + ": " + std::strerror(error);
        }
        fd_.Reset();
        return;
    }
    WriteProcessNumber(fd_.Get());
}

}  // namespace crewcall
