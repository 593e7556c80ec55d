/*
 * Finds out which recordings a sound folder lacks. The text of a phrase table, read from a file or
 * built into the program, is reduced to sound names, and MissingSounds looks each one up in the
 * folder with ResolveSoundPath. CheckSoundSet joins these steps and adds whether the folder holds
 * any WAV file at all.
 */
#include "platform/common/SoundCheck.h"

#include "platform/common/PhraseTable.h"
#include "platform/common/PhraseTexts.h"
#include "platform/common/SoundFolder.h"
#include "platform/common/SoundPath.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace crewcall {

namespace {

// The match is exact: "Airline/x" or "airline\x" does not count as the user's own.
bool IsUsersOwn(const std::string& name) { return name.rfind("Airline\\", 0) == 0 || name.rfind("Aircraft\\", 0) == 0; }

}  // namespace

std::vector<std::string> SoundNamesFromPhraseTable(const std::string& phraseTable) {
    std::ifstream table(phraseTable, std::ios::binary);
    if (!table) throw std::runtime_error("cannot read the phrase table " + phraseTable);
    const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    return SoundNamesFromPhraseText(text);
}

std::vector<std::string> CatalogueSoundNames(std::string_view languageCode) {
    return SoundNamesFromPhraseText(BuiltInPhraseTable(languageCode));
}

std::vector<std::string> SoundNamesFromPhraseText(std::string_view text) {
    std::vector<std::string> names;
    // Relies on each line having at least one field. Names keep the table's order, and a repeated
    // name stays repeated.
    for (const std::vector<std::string>& fields : PhraseTableLines(text))
        if (!IsUsersOwn(fields[0])) names.push_back(fields[0]);
    return names;
}

std::vector<std::string> MissingSounds(const std::string& soundFolder, const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        const auto path = ResolveSoundPath(soundFolder, name);
        std::error_code ec;
        // A folder bearing a recording's name counts as missing, and so does an entry whose status
        // cannot be read, since ec keeps the failure from throwing.
        if (!path || !std::filesystem::is_regular_file(*path, ec)) missing.push_back(name);
    }
    return missing;
}

SoundSetCheck CheckSoundSet(const std::string& soundFolder, std::string_view languageCode) {
    return {MissingSounds(soundFolder, CatalogueSoundNames(languageCode)), !HoldsSounds(soundFolder)};
}

}  // namespace crewcall
