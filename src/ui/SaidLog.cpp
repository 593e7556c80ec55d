#include "ui/SaidLog.h"

#include <filesystem>
#include <system_error>

namespace crewcall {

namespace fs = std::filesystem;

SaidLog::SaidLog(std::string path, std::uintmax_t limitBytes) : path_(std::move(path)), limit_(limitBytes) {}

bool SaidLog::Open() {
    if (out_.is_open()) return true;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path_, ec);
    size_ = ec ? 0 : size;
    out_.open(path_, std::ios::binary | std::ios::app);
    return out_.is_open();
}

void SaidLog::Rotate() {
    out_.close();
    std::error_code ec;
    fs::rename(path_, OlderPath(), ec);
    if (ec) fs::remove(path_, ec);
    size_ = 0;
}

bool SaidLog::Append(std::string_view line) {
    if (!Open()) return false;
    const std::uintmax_t length = line.size() + 1;
    if (size_ > 0 && size_ + length > limit_) {
        Rotate();
        if (!Open()) return false;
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
