#include "music/MusicPlayer.h"

namespace crewcall {

void MusicPlayer::UpdateMusic() { static_cast<void>(context_); }

}  // namespace crewcall
