#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// The lines of a voice pack's phrase table, each split at its tabs: the file name, then voice and
// text pairs. Comments and empty lines are left out.
std::vector<std::vector<std::string>> PhraseTableLines(std::string_view text);

// What each recording says, in words for the window: the first text of its line, a chime or a
// piece of music named as such, a long announcement cut short. Keyed by the file name.
using PhraseTexts = std::map<std::string, std::string>;
PhraseTexts PhraseTextsFromTable(std::string_view text);

// The name of the phrase table a generated pack carries in its folder.
inline constexpr const char* kPackPhraseTable = "phrases.tsv";
// The words of the pack in folder, from the phrase table it carries; none when it has no table.
PhraseTexts PackPhraseTexts(const std::filesystem::path& folder);

}  // namespace crewcall
