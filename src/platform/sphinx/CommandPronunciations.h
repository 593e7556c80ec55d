#pragma once
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

// One entry of the speech model's pronunciation dictionary: a word (a second way of saying it
// is named "word(2)") and its phones.
struct Pronunciation {
    std::string word;
    std::string phones;
    bool operator==(const Pronunciation&) const = default;
};

// Every pronunciation the dictionary file at dictionaryPath gives the command grammar's words, in
// the file's order. The decoders are given only these: the full dictionary is over a hundred
// thousand words, which each decoder would otherwise read and index at every load, for a grammar
// of a few dozen. Throws std::runtime_error when the file cannot be read or lacks a word.
std::vector<Pronunciation> CommandPronunciations(const std::string& dictionaryPath);

// The same for any set of words.
std::vector<Pronunciation> PronunciationsOf(const std::vector<std::string>& words, const std::string& dictionaryPath);

}  // namespace crewcall
