/*
 * Lists folders by wildcard, replaces files atomically, and answers questions about folders on a
 * POSIX system. A listing splits its pattern at the last separator, resolves the folder without
 * regard to letter case and matches the rest against the entries. A replacement is written to a
 * temporary file beside the target and renamed over it, so a reader finds either the old contents
 * or the new. Failures in replacing a file or making a folder leave their reason in lastFailure_,
 * which a later success does not clear.
 */
#include "platform/posix/PosixFiles.h"

#include "platform/common/SoundPath.h"

#include "platform/posix/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace crewcall {

namespace {

namespace fs = std::filesystem;

bool SameLetter(char a, char b) {
    // The casts matter because tolower is undefined for negative values, which bytes above 127 are
    // where char is signed.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The folder part of a pattern resolved against the base folder, letter case ignored.
std::optional<fs::path> ResolveFolder(const fs::path& base, const std::string& folder) {
    if (folder.empty()) return base;
    std::optional<fs::path> path = ResolveSoundPath(base, folder);
    std::error_code ec;
    if (!path || !fs::is_directory(*path, ec)) return std::nullopt;
    return path;
}

}  // namespace

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
    // Iterative match with one backtrack point: the last "*" seen.
    std::size_t p = 0, n = 0;
    // star is the place of the last "*" in the pattern; resume is where in the name the text after
    // that star was last tried.
    std::size_t star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // Lets the star swallow one more character and tries again. With "*ab" against "aab",
            // the first try fails at the second "a", resume becomes 1, and "ab" then matches to
            // the end.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

PosixFiles::PosixFiles(std::string baseFolder) : baseFolder_(std::move(baseFolder)) {}

std::vector<std::string> PosixFiles::List(const std::string& pattern) {
    // Either separator splits the pattern: "Sounds\*.wav" gives the folder "Sounds" and the mask
    // "*.wav". Wildcards work in the mask, as the folder part is resolved as a plain path.
    const std::size_t cut = pattern.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut);
    const std::string mask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);

    std::vector<std::string> names;
    const std::optional<fs::path> dir = ResolveFolder(baseFolder_, folder);
    if (!dir) return names;
    // An error while reading the folder ends the loop, and the names gathered so far are still
    // returned.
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

namespace {

// Removes the temporary file unless it was put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        // Covers each early return of ReplaceFile once the temporary file exists, so a failed
        // write leaves nothing behind.
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

bool WriteAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        // A signal arrived before anything was written, so the same bytes are tried again. A short
        // write instead moves done on, and the next round sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The name of path's temporary files before mkstemp's six characters: hidden, beside it.
std::string TemporaryPrefix(const fs::path& path) {
    // For "settings.ini" the prefix is ".settings.ini.". ReplaceFile and RemoveTemporaries both
    // build it here and must agree on it.
    std::string prefix = ".";
    prefix += path.filename().string();
    prefix += '.';
    return prefix;
}

// Makes the rename itself survive a power cut.
void SyncFolder(const fs::path& folder) {
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is ignored because the rename has already taken effect by now.
    if (dir) ::fsync(dir.Get());
}

}  // namespace

bool PosixFiles::Failed() {
    // Call this straight after the failing call, before another can change errno. In ReplaceFile
    // it runs before the temporary file's destructor, so the unlink there cannot disturb the
    // reason.
    lastFailure_ = std::strerror(errno);
    return false;
}

bool PosixFiles::ReplaceFile(const std::string& path, const std::string& contents) {
    std::error_code ec;
    fs::path target = path;
    // Renaming over a link would replace the link itself, so its target is found first. A link
    // whose target is missing fails here.
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec) {
            lastFailure_ = ec.message();
            return false;
        }
    }
    // The temporary file has to share the target's folder, since rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / TemporaryPrefix(target)).string() + "XXXXXX";
    // mkstemp overwrites the six X's in place, so it needs a writable buffer with its own
    // terminator.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const UniqueFd fd(::mkstemp(name.data()));
    if (!fd) return Failed();
    TemporaryFile temporary(name.data());

    struct stat old {};
    // mkstemp creates the file with mode 0600, so the mode is set explicitly: an old file's 0640
    // is carried over, and a new file gets 0644 whatever the umask.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.Get(), mode) != 0) return Failed();
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on an incomplete file.
    if (!WriteAll(fd.Get(), contents) || ::fsync(fd.Get()) != 0) return Failed();
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) return Failed();
    temporary.Keep();
    SyncFolder(folder);
    return true;
}

void PosixFiles::RemoveTemporaries(const std::string& path) {
    const fs::path target = path;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix and mkstemp's six characters, nothing else.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec))
            fs::remove(it->path(), ec);
    }
}

bool PosixFiles::IsInstalledProgramFolder(const std::string& folder) {
    std::error_code ec;
    // Resolves links in the part of the path that exists, so a link leading into /usr counts as
    // /usr.
    fs::path path = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) path = fs::path(folder).lexically_normal();
    // The first element of an absolute path is the root, so the second is the top folder: "opt"
    // for "/opt/crewcall".
    const auto top = path.begin() == path.end() ? fs::path() : *std::next(path.begin());
    for (const char* system : {"usr", "opt", "bin", "sbin", "snap"})
        if (path.has_root_directory() && top == system) return true;
    return path.filename() == "bin" && fs::is_directory(path.parent_path() / "share" / "crewcall", ec);
}

bool PosixFiles::CanWriteIn(const std::string& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool PosixFiles::MakeFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) lastFailure_ = ec.message();
    // Judged by the outcome, since create_directories also returns false when the folder was
    // already there.
    return fs::is_directory(folder, ec);
}

std::string PosixFiles::UserFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, as the XDG specification requires, and HOME is
    // tried next.
    if (config && *config == '/') return (fs::path(config) / "crewcall").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".config" / "crewcall").string();
    return {};
}

}  // namespace crewcall
