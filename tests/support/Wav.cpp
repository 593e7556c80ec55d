#include "support/Wav.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr int kSampleRate = 8000;

// The bytes of a silent mono 16-bit PCM WAV file of lengthMs: the canonical 44-byte header, then
// zeros. Made once a length and written in one piece, as the harnesses write hundreds of sound
// folders of several hundred files each.
const std::string& SilentWavBytes(int lengthMs) {
    static std::mutex guard;
    static std::map<int, std::string> made;
    const std::lock_guard lock(guard);
    const auto found = made.find(lengthMs);
    if (found != made.end()) return found->second;
    const std::uint64_t samples = std::uint64_t(lengthMs) * kSampleRate / 1000;
    if (lengthMs < 0 || samples * 2 > 0xFFFFFFFFull - 36)
        throw std::runtime_error("no WAV file lasts " + std::to_string(lengthMs) + " ms");
    const auto dataBytes = std::uint32_t(samples * 2);
    std::string bytes;
    const auto text = [&](const char* four) { bytes.append(four, 4); };
    const auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);                // the format chunk's size
    number(1, 2);                 // PCM
    number(1, 2);                 // mono
    number(kSampleRate, 4);
    number(kSampleRate * 2, 4);   // bytes a second
    number(2, 2);                 // bytes a frame
    number(16, 2);                // bits a sample
    text("data");
    number(dataBytes, 4);
    bytes.append(dataBytes, '\0');
    return made.emplace(lengthMs, std::move(bytes)).first->second;
}

}  // namespace

void WriteWav(const std::filesystem::path& path, int lengthMs) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const std::string& bytes = SilentWavBytes(lengthMs);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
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
