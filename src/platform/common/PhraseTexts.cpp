/*
 * Turns a tab-separated phrase table into short display texts keyed by the first column.
 * PhraseTableLines splits the text into rows, PhraseTextsFromTable keeps those with a third
 * column, and WordsOf picks what to show. PackPhraseTexts feeds a sound folder's own table through
 * the same path and gives an empty result when it cannot be opened.
 */
#include "platform/common/PhraseTexts.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace crewcall {

namespace {

// Long enough for a callout or a checklist line; an announcement is known by its start.
constexpr std::size_t kLongestText = 60;

// Cuts at a whole character of UTF-8 text, before a space where there is one.
std::string Shortened(const std::string& text) {
    if (text.size() <= kLongestText) return text;
    std::size_t cut = kLongestText;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // A space counts only beyond byte 30, so one long word cannot cost more than half the text;
    // otherwise the cut stays inside the word.
    const std::size_t space = text.rfind(' ', cut);
    if (space != std::string::npos && space > kLongestText / 2) cut = space;
    return text.substr(0, cut) + "...";
}

// Needs at least three fields, which PhraseTextsFromTable checks before calling.
std::string WordsOf(const std::vector<std::string>& fields) {
    const std::string& voice = fields[1];
    if (voice == "@chime") return "Chime";
    if (voice == "@music") return "Music";
    return Shortened(fields[2]);
}

}  // namespace

std::vector<std::vector<std::string>> PhraseTableLines(std::string_view text) {
    std::istringstream table{std::string(text)};
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(table, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The blank test comes first, so line[0] exists when it is read.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // An empty last cell yields no field, so rows can differ in length and callers must check
        // the size.
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        lines.push_back(std::move(fields));
    }
    return lines;
}

PhraseTexts PhraseTextsFromTable(std::string_view text) {
    PhraseTexts texts;
    for (const std::vector<std::string>& fields : PhraseTableLines(text))
        if (fields.size() >= 3 && !fields[2].empty()) texts.emplace(fields[0], WordsOf(fields));
    return texts;
}

PhraseTexts PackPhraseTexts(const std::filesystem::path& folder) {
    std::ifstream table(folder / kPackPhraseTable, std::ios::binary);
    if (!table) return {};
    return PhraseTextsFromTable(std::string(std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()));
}

}  // namespace crewcall
