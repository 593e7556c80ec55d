#pragma once
#include "flight/PartContext.h"

namespace crewcall {

// Background music on its own channel, following the cabin programme's wish.
class MusicPlayer {
public:
    explicit MusicPlayer(PartContext& context) : context_(context) {}
    void UpdateMusic();

private:
    PartContext& context_;
};

}  // namespace crewcall
