/*
 * Writes silent WAV files of exact lengths into a temporary folder that lives as long as its
 * TempSoundFolder. Add and AddJunk both turn a sound name with backslashes into a native path
 * through PathOf. WriteWav then computes the size, writes the header and fills the rest with
 * zeros.
 */
#include "support/Wav.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr int kSampleRate = 8000;

// The canonical 44-byte header of a mono 16-bit PCM WAV file holding dataBytes of sound.
std::string WavHeader(std::uint32_t dataBytes) {
    std::string bytes;
    const auto text = [&](const char* four) { bytes.append(four, 4); };
    const auto number = [&](std::uint32_t value, int size) {
        // Least significant byte first, as WAV requires: 8000 is 0x1F40 and goes out as 40 1F 00
        // 00.
        for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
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
    return bytes;
}

}  // namespace

// Written through one buffered stream rather than libsndfile's seeks and small writes: the
// harnesses write hundreds of sound folders of several hundred files each.
void WriteWav(const std::filesystem::path& path, int lengthMs) {
    // 100 ms is 100 * 8000 / 1000 = 800 samples, or 1600 bytes. Doubling last keeps the count
    // even, so no sample is cut in half.
    const std::uint64_t dataBytes = std::uint64_t(lengthMs) * kSampleRate / 1000 * 2;
    // The limit keeps 36 + dataBytes within the header's 32-bit field. A negative length is
    // refused before the size is used.
    if (lengthMs < 0 || dataBytes > 0xFFFFFFFFull - 36)
        throw std::runtime_error("no WAV file lasts " + std::to_string(lengthMs) + " ms");
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string header = WavHeader(std::uint32_t(dataBytes));
    file.write(header.data(), std::streamsize(header.size()));
    static constexpr char kSilence[64 * 1024] = {};
    for (std::uint64_t left = dataBytes; left > 0;) {
        const auto part = std::min<std::uint64_t>(left, sizeof kSilence);
        file.write(kSilence, std::streamsize(part));
        left -= part;
    }
    // Flushing here reports a failed write, which the stream's destructor would swallow.
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

TempSoundFolder::TempSoundFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crewcall-sounds-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

// Delegating first means the object counts as constructed, so if Add throws, the destructor still
// removes the folder.
TempSoundFolder::TempSoundFolder(const std::vector<std::pair<std::string, int>>& files) : TempSoundFolder() {
    for (const auto& [name, lengthMs] : files) Add(name, lengthMs);
}

TempSoundFolder::~TempSoundFolder() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which would end the program from
    // a destructor.
    std::filesystem::remove_all(path_, ec);
}

// The name "PA\CT5.wav" becomes the file CT5.wav in the subfolder PA.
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
    // An ofstream creates no folders, so the parent has to exist first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "not a sound\n";
}

}  // namespace crewcall
