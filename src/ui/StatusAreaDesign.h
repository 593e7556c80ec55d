#pragma once
#include "controls/ControlTable.h"
#include "sound/Channels.h"

#include <array>
#include <string_view>

namespace crewcall {

// The strip below the panel that says what is happening: two status rows, a volume slider a
// channel, the talk button and the button that opens the list of what was said. The panel above keeps its layout;
// the window grows by the strip's height. Places are inside the window's client area, like the
// control table's.
struct VolumeSliderDesign {
    ChannelId channel;
    std::string_view caption;
    ControlPlace label;
    ControlPlace slider;
    ControlPlace value;  // the percentage beside it
};

struct StatusAreaDesign {
    int top;     // where the strip starts: the panel's client height
    int height;  // what the window grows by
    std::array<ControlPlace, 2> rows;
    std::array<VolumeSliderDesign, 3> sliders;
    std::string_view saidCaption;
    ControlPlace saidButton;
    std::string_view saidTitle;  // the list's own window
    std::string_view voiceCaption;
    ControlPlace voiceLabel;
    ControlPlace voiceList;  // a drop-down list of the voice packs
    // Press, then speak: shown when the crew can listen.
    std::string_view talkCaption;
    ControlPlace talkButton;
};

inline constexpr StatusAreaDesign kStatusArea{
    .top = 482,
    .height = 80,
    .rows = {ControlPlace{8, 486, 770, 16}, ControlPlace{8, 504, 770, 16}},
    .sliders = {VolumeSliderDesign{ChannelId::Cabin, "Cabin", {8, 532, 40, 16}, {48, 530, 80, 20}, {130, 532, 36, 16}},
                VolumeSliderDesign{ChannelId::Crew, "Crew", {172, 532, 36, 16}, {208, 530, 80, 20}, {290, 532, 36, 16}},
                VolumeSliderDesign{ChannelId::Music, "Music", {332, 532, 40, 16}, {372, 530, 80, 20}, {454, 532, 36, 16}}},
    .saidCaption = "What was said...",
    .saidButton = {676, 528, 101, 25},
    .saidTitle = "What was said",
    .voiceCaption = "Voice:",
    .voiceLabel = {496, 532, 40, 16},
    .voiceList = {536, 529, 74, 21},
    .talkCaption = "Talk",
    .talkButton = {616, 528, 56, 25},
};

}  // namespace crewcall
