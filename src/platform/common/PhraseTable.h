#pragma once
#include <string_view>

namespace crewcall {

// The voice packs' phrase tables (data/voicepack/phrases.tsv for Russian, phrases-en.tsv for
// English) as they were when the program was built: the catalogue of every recording the
// companion may play from a sound set in that language ("ru" or "en"; any other code is Russian),
// for the sound-set check at start.
std::string_view BuiltInPhraseTable(std::string_view languageCode);

}  // namespace crewcall
