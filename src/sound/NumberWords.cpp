/*
 * Maps the parts of a number to its recordings through small pointer tables. The returned
 * references lead into the static sound table, so callers may keep their addresses after the local
 * array is gone.
 */
#include "sound/NumberWords.h"

#include "sound/SoundTable.h"

#include <array>

namespace crewcall {

// Units and teens, 0 to 19, in the masculine form.
const std::string& UnitsWord(int n) {
    const SoundTable& s = Sounds();
    const std::array<const std::string*, 20> words = {
        &s.nm_0000, &s.nm_0001, &s.nm_0002, &s.nm_0003, &s.nm_0004, &s.nm_0005, &s.nm_0006,
        &s.nm_0007, &s.nm_0008, &s.nm_0009, &s.nm_0010, &s.nm_0011, &s.nm_0012, &s.nm_0013,
        &s.nm_0014, &s.nm_0015, &s.nm_0016, &s.nm_0017, &s.nm_0018, &s.nm_0019};
    // at() throws std::out_of_range for 20 or more, and for negatives, which convert to huge
    // indexes.
    return *words.at(n);
}

// Tens, 2 to 9.
const std::string& TensWord(int n) {
    const SoundTable& s = Sounds();
    const std::array<const std::string*, 8> words = {&s.nm_0020, &s.nm_0030, &s.nm_0040, &s.nm_0050,
                                                     &s.nm_0060, &s.nm_0070, &s.nm_0080, &s.nm_0090};
    // TensWord(2) reads index 0, nm_0020; 1 would throw.
    return *words.at(n - 2);
}

// Hundreds, 1 to 9.
const std::string& HundredsWord(int n) {
    const SoundTable& s = Sounds();
    const std::array<const std::string*, 9> words = {&s.nm_0100, &s.nm_0200, &s.nm_0300, &s.nm_0400, &s.nm_0500,
                                                     &s.nm_0600, &s.nm_0700, &s.nm_0800, &s.nm_0900};
    return *words.at(n - 1);
}

}  // namespace crewcall
