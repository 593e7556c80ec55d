#pragma once
#include "sound/SoundTable.h"

#include <cstdint>
#include <span>

namespace crewcall {

// What a height band asks of the landing lights before it may be called.
enum class LightsNeeded { Any, Off, On };

// A band of radio height, open at both ends, with the number that keeps it from being called
// twice in a row and the file that calls it.
struct HeightBand {
    double above;
    double below;
    std::uint32_t number;
    LightsNeeded lights;
    const std::string SoundTable::*file;
};

// The bands of one unit and direction, tried from the top.
std::span<const HeightBand> HeightBands(bool metres, bool descending);

}  // namespace crewcall
