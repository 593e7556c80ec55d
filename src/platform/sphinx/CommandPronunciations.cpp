/*
 * Picks the entries for a set of words out of a pronunciation dictionary in one pass over the
 * file, then checks that each word was found at least once.
 */
#include "platform/sphinx/CommandPronunciations.h"

#include "common/BoundedLines.h"
#include "voice/CommandGrammar.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

namespace crewcall {

namespace {

// Far longer than any word and its phones.
constexpr std::size_t kLongestEntry = 4096;

// A dictionary line is "word phone phone …", a second pronunciation's word "word(2)".
std::string_view BaseWord(std::string_view entry) {
    const std::size_t paren = entry.find('(');
    return paren == std::string_view::npos ? entry : entry.substr(0, paren);
}

}  // namespace

std::vector<Pronunciation> PronunciationsOf(const std::vector<std::string>& words, const std::string& dictionaryPath) {
    std::ifstream file(dictionaryPath, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the speech model's dictionary " + dictionaryPath);
    // The std::less<> comparison lets find take a string_view without building a string for each
    // dictionary line.
    const std::set<std::string, std::less<>> wanted(words.begin(), words.end());
    std::set<std::string, std::less<>> found;
    std::vector<Pronunciation> pronunciations;
    BoundedLines lines(file, kLongestEntry);
    std::string text;
    try {
        while (lines.Next(text)) {
            std::string_view line(text);
            // The file is opened as binary, so a CRLF line still carries its '\r', which would
            // otherwise end up in the phones.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::size_t space = line.find_first_of(" \t");
            // For "hello  HH AH" space is 5 and phones is 7. A line with no blank leaves both at
            // npos and is skipped, as is an empty one.
            const std::size_t phones = line.find_first_not_of(" \t", space);
            if (phones == std::string_view::npos) continue;
            const std::string_view entry = line.substr(0, space);
            const auto word = wanted.find(BaseWord(entry));
            if (word == wanted.end()) continue;
            // The entry keeps its "(2)", so a second pronunciation stays distinct from the first;
            // only the lookup uses the bare word.
            pronunciations.push_back({std::string(entry), std::string(line.substr(phones))});
            found.insert(*word);
        }
    } catch (const std::length_error& error) {
        throw std::runtime_error(dictionaryPath + ":" + std::to_string(lines.Number()) + ": " + error.what());
    }
    // The set is sorted, so the missing word named is the first in sort order, not in the
    // caller's.
    for (const std::string& word : wanted)
        if (!found.contains(word)) throw std::runtime_error("the speech model's dictionary has no \"" + word + "\"");
    return pronunciations;
}

std::vector<Pronunciation> CommandPronunciations(const std::string& dictionaryPath) {
    return PronunciationsOf(CommandGrammarWords(), dictionaryPath);
}

}  // namespace crewcall
