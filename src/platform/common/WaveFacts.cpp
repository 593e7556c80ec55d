/*
 * Reads the sampling rate and length of a WAV file from its chunk headers and passes them to
 * WhySoundIsUnplayable. ReadWaveFacts steps from chunk to chunk until it has met both "fmt " and
 * "data", in either order, seeking over the sound itself. The stream must be seekable, since the
 * file's size is taken from its end.
 */
#include "platform/common/WaveFacts.h"

#include "platform/common/SoundLimits.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace crewcall {

namespace {

// Chunks looked at before the header is taken for no WAV header at all.
constexpr int kMostChunks = 64;
constexpr std::uint32_t kFormatBytes = 16;

// Puts the lowest byte first: 44 AC 00 00 (hex) gives 0xAC44, which is 44100. At most four bytes
// fit the result.
std::uint32_t Little(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

bool ReadBytes(std::istream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), std::streamsize(count));
    return in.gcount() == std::streamsize(count);
}

}  // namespace

std::optional<WaveFacts> ReadWaveFacts(std::istream& in) {
    in.seekg(0, std::ios::end);
    // tellg gives -1 on a failed stream, which the test for fewer than 12 bytes then turns away.
    const std::int64_t fileBytes = std::int64_t(in.tellg());
    in.seekg(0, std::ios::beg);
    unsigned char riff[12];
    if (fileBytes < 12 || !ReadBytes(in, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;

    std::optional<std::uint32_t> rate;
    std::uint32_t blockAlign = 0;
    std::optional<std::int64_t> dataBytes;
    std::int64_t position = 12;
    for (int chunk = 0; chunk < kMostChunks && !(rate && dataBytes); ++chunk) {
        unsigned char header[8];
        if (!ReadBytes(in, header, sizeof header)) return std::nullopt;
        const std::uint32_t size = Little(header + 4, 4);
        const std::int64_t body = position + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char format[kFormatBytes];
            if (size < kFormatBytes || !ReadBytes(in, format, sizeof format)) return std::nullopt;
            rate = Little(format + 4, 4);
            blockAlign = Little(format + 12, 2);
        } else if (std::memcmp(header, "data", 4) == 0) {
            // A header claiming 1000 bytes, with its body at offset 44 of a 544-byte file, counts
            // as 500, so the length cannot exceed what is there.
            dataBytes = std::min<std::int64_t>(size, std::max<std::int64_t>(0, fileBytes - body));
        }
        // Chunks lie on even offsets.
        position = body + std::int64_t(size) + (size & 1);
        // The file has ended with one of the two chunks still unseen. When both are known, a data
        // chunk reaching to the end is no failure.
        if (!(rate && dataBytes) && position >= fileBytes) return std::nullopt;
        in.seekg(position, std::ios::beg);
    }
    // A block size of zero has to stop here, as the frame count is divided by it.
    if (!rate || !dataBytes || blockAlign == 0) return std::nullopt;
    // The rate is capped before it becomes an int, so a huge one does not turn negative. An
    // incomplete last frame is dropped: 10 bytes at 4 a frame make 2.
    return WaveFacts{int(std::min<std::uint32_t>(*rate, INT_MAX)), *dataBytes / blockAlign};
}

std::optional<std::string> WhyWaveIsUnplayable(std::istream& in, const std::string& name) {
    const std::optional<WaveFacts> facts = ReadWaveFacts(in);
    if (!facts) return std::nullopt;
    return WhySoundIsUnplayable(name, facts->rate, facts->frames);
}

}  // namespace crewcall
