#pragma once
// Reads a voice pack phrase table of this source tree: one line a file, its name first, then
// voice and text pairs, separated by tabs; '#' lines and empty lines are skipped.
#include <map>
#include <string>
#include <vector>

namespace crewcall {

struct PhraseLine {
    int lineNo;
    std::string name;
    std::vector<std::string> voices;  // the voice of each voice/text pair, in order
    std::vector<std::string> texts;   // the text of each pair
};

// The lines of data/voicepack/<file>, or of file itself when it is an absolute path. Throws std::runtime_error when it cannot be read.
std::vector<PhraseLine> ReadPhraseTable(const std::string& file);

// The table's text by file name, the texts of one line joined by a space.
std::map<std::string, std::string> PhraseTexts(const std::vector<PhraseLine>& lines);

}  // namespace crewcall
