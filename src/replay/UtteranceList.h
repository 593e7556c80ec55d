#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace crewcall {

// What the pilot says during a headless run: at each moment the talk key is pressed and the
// microphone hears the recording.
struct TimedUtterance {
    std::int64_t ms = 0;
    std::string path;
    std::vector<std::int16_t> samples;  // 16 kHz mono
};

// Reads a list of "<virtual ms><TAB><WAV file>" lines (empty lines and lines starting with # are
// skipped; a relative path is taken from the list's own folder) and decodes
// every recording. Anything wrong (a time that is no whole number, a missing TAB or file, a file
// that cannot be decoded, times out of order) is refused with std::runtime_error naming the line,
// before the run starts.
std::vector<TimedUtterance> ReadUtteranceList(const std::string& listFile);

}  // namespace crewcall
