#include "platform/sphinx/CommandPronunciations.h"

#include "voice/CommandGrammar.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>

namespace crewcall {

namespace {

// A dictionary line is "word phone phone …", a second pronunciation's word "word(2)".
std::string_view BaseWord(std::string_view entry) {
    const std::size_t paren = entry.find('(');
    return paren == std::string_view::npos ? entry : entry.substr(0, paren);
}

}  // namespace

std::vector<Pronunciation> PronunciationsOf(const std::vector<std::string>& words, const std::string& dictionaryPath) {
    std::ifstream file(dictionaryPath, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the speech model's dictionary " + dictionaryPath);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::set<std::string, std::less<>> wanted(words.begin(), words.end());
    std::set<std::string, std::less<>> found;
    std::vector<Pronunciation> pronunciations;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) continue;
        const std::string_view entry = line.substr(0, space);
        const auto word = wanted.find(BaseWord(entry));
        if (word == wanted.end()) continue;
        const std::size_t phones = line.find_first_not_of(" \t", space);
        if (phones == std::string_view::npos) continue;
        pronunciations.push_back({std::string(entry), std::string(line.substr(phones))});
        found.insert(*word);
    }
    for (const std::string& word : wanted)
        if (!found.contains(word)) throw std::runtime_error("the speech model's dictionary has no \"" + word + "\"");
    return pronunciations;
}

std::vector<Pronunciation> CommandPronunciations(const std::string& dictionaryPath) {
    return PronunciationsOf(CommandGrammarWords(), dictionaryPath);
}

}  // namespace crewcall
