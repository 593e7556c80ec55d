#include "platform/posix/StaleLeftovers.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace crewcall {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSharedMemoryFolder = "/dev/shm";
constexpr const char* kMappingPrefix = "crewcall-FsasmLib:IPC:";

// The process number written in text from its start up to end (':' or '-'), in base.
std::optional<pid_t> ProcessNumber(const std::string& text, char end, int base) {
    const std::size_t stop = text.find(end);
    if (stop == 0 || stop == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(0, stop);
    char* rest = nullptr;
    const long number = std::strtol(digits.c_str(), &rest, base);
    if (*rest != '\0' || number <= 0 || number > 0x7FFFFFFF) return std::nullopt;
    return pid_t(number);
}

bool IsGone(pid_t process) { return ::kill(process, 0) != 0 && errno == ESRCH; }

bool OwnedByThisUser(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

// Calls remove for each entry of folder named prefix<pid><end>... whose process is gone.
template <class Remove>
void ForEachStale(const fs::path& folder, const std::string& prefix, char end, int base, Remove remove) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::optional<pid_t> process = ProcessNumber(name.substr(prefix.size()), end, base);
        if (process && IsGone(*process) && OwnedByThisUser(it->path())) remove(it->path());
    }
}

}  // namespace

void RemoveStaleMappings() {
    ForEachStale(kSharedMemoryFolder, kMappingPrefix, ':', 16,
                 [](const fs::path& path) {
                     // Appended rather than "/" + name: GCC 12's optimiser warns falsely (-Wrestrict)
                     // about that operator once it is inlined beside other string code.
                     std::string name = "/";
                     name += path.filename().string();
                     ::shm_unlink(name.c_str());
                 });
}

void RemoveStaleFolders(const fs::path& parent, const std::string& prefix) {
    ForEachStale(parent, prefix, '-', 10, [](const fs::path& path) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    });
}

}  // namespace crewcall
