/*
 * Loads a phrase table in one pass and indexes its text by file name. ReadPhraseTable splits each
 * kept line at its tabs into a PhraseLine; PhraseTexts then folds those lines into a map, where a
 * later line of the same name replaces an earlier one.
 */
#include "PhraseTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace crewcall {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

}  // namespace

std::vector<PhraseLine> ReadPhraseTable(const std::string& file) {
    const std::string path = file.rfind('/', 0) == 0 ? file : std::string(CREWCALL_SOURCE_DIR) + "/data/voicepack/" + file;
    std::ifstream table(path);
    if (!table) throw std::runtime_error("cannot read " + path);
    std::vector<PhraseLine> lines;
    int lineNo = 0;
    for (std::string line; std::getline(table, line);) {
        // Counted before the skip, so lineNo matches the line's place in the file, comments and
        // blanks included.
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
        const std::vector<std::string> fields = SplitTabs(line);
        PhraseLine entry{lineNo, fields[0], {}, {}};
        // Fields 1 and 2 are the first pair, 3 and 4 the second; a voice with no text field after
        // it adds nothing.
        for (std::size_t i = 2; i < fields.size(); i += 2) {
            entry.voices.push_back(fields[i - 1]);
            entry.texts.push_back(fields[i]);
        }
        lines.push_back(entry);
    }
    return lines;
}

std::map<std::string, std::string> PhraseTexts(const std::vector<PhraseLine>& lines) {
    std::map<std::string, std::string> texts;
    for (const PhraseLine& line : lines) {
        std::string joined;
        for (const std::string& text : line.texts) joined += (joined.empty() ? "" : " ") + text;
        texts[line.name] = joined;
    }
    return texts;
}

}  // namespace crewcall
