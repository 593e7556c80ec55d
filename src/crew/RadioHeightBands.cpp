#include "crew/RadioHeightBands.h"

namespace crewcall {

namespace {

using L = LightsNeeded;
using S = SoundTable;

// The captain's lights requests share one number in both directions (450 ft, 125 m), so asking
// for the lights on the way down and off on the way up never repeat each other.
constexpr HeightBand kFeetDescending[] = {
    {0, 9, 3, L::Any, &S::H3},
    {9, 13, 10, L::Any, &S::H10},
    {25, 35, 30, L::Any, &S::H30},
    {40, 60, 50, L::Any, &S::H50},
    {85, 115, 100, L::Any, &S::H100},
    {185, 215, 200, L::Any, &S::H200},
    {285, 315, 300, L::Any, &S::H300},
    {385, 415, 400, L::Any, &S::H400},
    {435, 465, 450, L::Off, &S::Capt_lights_on},
    {485, 515, 500, L::Any, &S::H500},
    {950, 1050, 1000, L::Any, &S::H1000},
};

constexpr HeightBand kFeetClimbing[] = {
    {7, 13, 10, L::Any, &S::H10},
    {85, 115, 100, L::Any, &S::H100},
    {185, 215, 200, L::Any, &S::H200},
    {385, 415, 400, L::Any, &S::H400},
    {415, 700, 450, L::On, &S::Capt_lights_off},
};

constexpr HeightBand kMetresDescending[] = {
    {0, 1.5, 1, L::Any, &S::H1},
    {1.5, 2.5, 2, L::Any, &S::H2},
    {2.5, 3.5, 3, L::Any, &S::H3},
    {3.5, 4.5, 4, L::Any, &S::H4},
    {4.5, 5.5, 5, L::Any, &S::H5},
    {6, 8, 7, L::Any, &S::H7},
    {9, 11, 10, L::Any, &S::H10},
    {13, 17, 15, L::Any, &S::H15},
    {18, 22, 20, L::Any, &S::H20},
    {27, 33, 30, L::Any, &S::H30},
    {37, 43, 40, L::Any, &S::H40},
    {47, 53, 50, L::Any, &S::H50},
    {57, 63, 60, L::Any, &S::H60},
    {75, 85, 80, L::Any, &S::H80},
    {95, 105, 100, L::Any, &S::H100},
    {120, 130, 125, L::Off, &S::Capt_lights_on},
    {140, 160, 150, L::Any, &S::H150},
    {190, 210, 200, L::Any, &S::H200},
    {240, 260, 250, L::Any, &S::H250},
    {490, 510, 500, L::Any, &S::H500},
};

constexpr HeightBand kMetresClimbing[] = {
    {9, 11, 10, L::Any, &S::H10},
    {37, 43, 40, L::Any, &S::H40},
    {57, 63, 60, L::Any, &S::H60},
    {95, 105, 100, L::Any, &S::H100},
    {120, 130, 125, L::On, &S::Capt_lights_off},
    {240, 400, 250, L::Any, &S::H250},
};

}  // namespace

std::span<const HeightBand> HeightBands(bool metres, bool descending) {
    if (metres) return descending ? std::span<const HeightBand>(kMetresDescending) : kMetresClimbing;
    return descending ? std::span<const HeightBand>(kFeetDescending) : kFeetClimbing;
}

}  // namespace crewcall
