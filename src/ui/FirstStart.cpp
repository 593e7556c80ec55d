#include "ui/FirstStart.h"

#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace crewcall {

namespace {

// The file system may hand back names in another letter case than the catalogue writes them.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

int MusicFilesInSoundSet(Files& files) {
    std::set<std::string> present;
    for (const std::string& name : files.List(Sounds().MusicPrefix + "*.wav")) present.insert(Lowered(name));
    int count = 0;
    while (present.count(Lowered(MusicFile(count))) > 0) ++count;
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
