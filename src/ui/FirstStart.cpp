#include "ui/FirstStart.h"

#include "common/Convert.h"
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"

#include <algorithm>
#include <set>
#include <string>

namespace crewcall {

int MusicFilesInSoundSet(Files& files) {
    std::set<std::string> present;
    // The file system may hand back names in another letter case than the catalogue writes them.
    for (const std::string& name : files.List(Sounds().MusicPrefix + "*.wav")) present.insert(Lowercase(name));
    int count = 0;
    while (present.count(Lowercase(MusicFile(count))) > 0) ++count;
    return count;
}

void ApplyFirstStartSettings(WindowControls& controls, Files& files) {
    const int musicFiles = MusicFilesInSoundSet(files);
    if (musicFiles > 0) {
        controls.cbSource.SetItemIndex(ItemIndex::kFile);
        controls.Edit6.SetText(std::to_string(musicFiles));
    }
    controls.cbCL.SetChecked(true);
}

}  // namespace crewcall
