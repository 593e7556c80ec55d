#include "platform/posix/PosixFiles.h"

#include "platform/posix/SoundPath.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace crewcall {

namespace {

namespace fs = std::filesystem;

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The folder part of a pattern resolved against the working folder, letter case ignored.
std::optional<fs::path> ResolveFolder(const std::string& folder) {
    if (folder.empty()) return fs::path(".");
    std::optional<fs::path> path = ResolveSoundPath(".", folder);
    std::error_code ec;
    if (!path || !fs::is_directory(*path, ec)) return std::nullopt;
    return path;
}

}  // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
    // Iterative match with one backtrack point: the last "*" seen.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> PosixFiles::List(const std::string& pattern) {
    const std::size_t cut = pattern.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut);
    const std::string mask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);

    std::vector<std::string> names;
    const std::optional<fs::path> dir = ResolveFolder(folder);
    if (!dir) return names;
    std::error_code ec;
    // directory_iterator hands the entries over in the order the file system returns them.
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (MatchesWildcard(mask, name)) names.push_back(std::move(name));
    }
    return names;
}

std::string PosixFiles::ExecutablePath() {
    std::error_code ec;
    const fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace crewcall
