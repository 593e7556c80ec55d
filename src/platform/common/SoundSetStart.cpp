#include "platform/common/SoundSetStart.h"

#include "platform/common/PackLanguageFile.h"
#include "platform/common/SoundCheck.h"
#include "ui/Form1.h"
#include "ui/StatusBoard.h"

namespace crewcall {

std::vector<std::string> TakeSoundSet(TForm1& form, const std::string& soundFolder) {
    std::vector<std::string> tell;
    const SoundSetLanguage language = ReadPackLanguage(soundFolder);
    form.channels.SetLanguage(language.language);
    if (!language.problem.empty()) tell.push_back(language.problem);
    // One box for what the sound set lacks, rather than one a missing file during the flight.
    const std::vector<std::string> missing = MissingSounds(soundFolder, CatalogueSoundNames(language.language));
    form.KnowMissingSounds(missing);
    if (!missing.empty()) tell.push_back(MissingSoundsMessage(missing));
    return tell;
}

}  // namespace crewcall
