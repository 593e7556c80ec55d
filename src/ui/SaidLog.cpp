/*
 * Appends lines to a size-limited log over a stream kept open between calls. Append opens the file
 * on demand, rotates it when the next line would not fit, then writes, while size_ tracks the
 * length without asking the file system each time.
 */
#include "ui/SaidLog.h"

#include <filesystem>
#include <system_error>

namespace crewcall {

namespace fs = std::filesystem;

SaidLog::SaidLog(std::string path, std::uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {}

bool SaidLog::Open() {
    if (out_.is_open()) return true;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path_, ec);
    if (fs::is_symlink(status)) problem_ = "it is a symbolic link";
    else if (fs::exists(status) && !fs::is_regular_file(status)) problem_ = "it is not a regular file";
    // Nothing clears problem_, so a refusal or a failed Rotate ends logging for this object.
    if (!problem_.empty()) return false;
    const std::uintmax_t size = fs::file_size(path_, ec);
    size_ = ec ? 0 : size;
    out_.open(path_, std::ios::binary | std::ios::app);
    return out_.is_open();
}

bool SaidLog::Rotate() {
    out_.close();
    std::error_code ec;
    fs::rename(path_, OlderPath(), ec);
    if (ec) {
        problem_ = "it is full and " + OlderPath() + " cannot take its place (" + ec.message() + ")";
        return false;
    }
    size_ = 0;
    return true;
}

bool SaidLog::Append(std::string_view line) {
    if (!Open()) return false;
    const std::uintmax_t length = line.size() + 1;
    // With a limit of 100 and 95 bytes written, a five-character line needs 6 and rotates. An
    // empty file takes even an overlong line.
    if (size_ > 0 && size_ + length > limit_) {
        if (!Rotate() || !Open()) return false;
    }
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        out_.close();
        return false;
    }
    size_ += length;
    return true;
}

}  // namespace crewcall
