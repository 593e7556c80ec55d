#pragma once
#include "controls/WindowControls.h"
#include "ports/Files.h"

namespace crewcall {

// The music files of the sound set: how many are numbered without a gap from "CD_Music_0.wav" on.
int MusicFilesInSoundSet(Files& files);

// The options of a first start, when there is no settings file yet: they fit the sound set found,
// so that most of it is heard. Music from files, as many as the set holds (none without any);
// checklists read. Each value goes in as a user's change would, running its handler.
void ApplyFirstStartSettings(WindowControls& controls, Files& files);

}  // namespace crewcall
