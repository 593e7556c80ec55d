#include "support/Wav.h"
#include "support/SndfileHandle.h"

#include <sndfile.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr int kSampleRate = 8000;

}  // namespace

void WriteWav(const std::filesystem::path& path, int lengthMs) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const SndfileHandle file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    const std::vector<short> silence(static_cast<std::size_t>(lengthMs) * kSampleRate / 1000, 0);
    if (sf_write_short(file.get(), silence.data(), static_cast<sf_count_t>(silence.size())) !=
        static_cast<sf_count_t>(silence.size()))
        throw std::runtime_error("cannot write " + path.string());
}

TempSoundFolder::TempSoundFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crewcall-sounds-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempSoundFolder::TempSoundFolder(const std::vector<std::pair<std::string, int>>& files) : TempSoundFolder() {
    for (const auto& [name, lengthMs] : files) Add(name, lengthMs);
}

TempSoundFolder::~TempSoundFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempSoundFolder::PathOf(const std::string& soundName) const {
    std::filesystem::path path = path_;
    std::string element;
    for (const char c : soundName) {
        if (c == '\\') {
            path /= element;
            element.clear();
        } else {
            element += c;
        }
    }
    return path / element;
}

void TempSoundFolder::Add(const std::string& soundName, int lengthMs) { WriteWav(PathOf(soundName), lengthMs); }

void TempSoundFolder::AddJunk(const std::string& soundName) {
    const std::filesystem::path path = PathOf(soundName);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "not a sound\n";
}

}  // namespace crewcall
