#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace crewcall {

// The file of what was said, one line an event, kept to a bounded size: when a line would take the
// file past its limit, the file becomes the older file (the name with ".1" added, replacing the one
// before) and a new file starts. At most two files of the limit are kept.
//
// The log is only ever a regular file of its own: a symbolic link or anything else in its place is
// refused, not followed into a file the user may not own. When the older file cannot take the
// full log's place (a folder of that name, a folder that takes no renames) the full log is kept
// and the log stops, rather than being deleted.
class SaidLog {
public:
    static constexpr std::uintmax_t kDefaultLimitBytes = 1024 * 1024;

    explicit SaidLog(std::string path, std::uintmax_t limitBytes = kDefaultLimitBytes);

    const std::string& Path() const { return path_; }
    std::string OlderPath() const { return path_ + ".1"; }

    // Appends the line and a line break, flushed at once so that a crash keeps it. False when the
    // file cannot be written.
    bool Append(std::string_view line);
    // Why the last Append failed, when the file system did not say it: empty otherwise.
    const std::string& Problem() const { return problem_; }

private:
    bool Open();
    bool Rotate();

    std::string path_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
    std::string problem_;
};

}  // namespace crewcall
