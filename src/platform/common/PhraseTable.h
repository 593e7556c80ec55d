#pragma once
#include <string_view>

namespace crewcall {

// The voice pack's phrase table (data/voicepack/phrases.tsv) as it was when the program was built:
// the catalogue of every recording the companion may play, for the sound-set check at start.
std::string_view BuiltInPhraseTable();

}  // namespace crewcall
