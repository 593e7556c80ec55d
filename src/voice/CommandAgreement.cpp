/*
 * Tells whether freely decoded words hold exactly one command of the command table. Heard text and
 * table rows both go through CanonicalWords, so they are compared as lists of lower-case words in
 * one spelling. CommandHeardIn walks the heard words from left to right, taking the longest
 * command at each place, and WitnessOf turns its result into a verdict on a given command. Nothing
 * is kept between calls.
 */
#include "voice/CommandAgreement.h"

#include "voice/VoiceCommands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace crewcall {

namespace {

using Words = std::vector<std::string>;

// One word of the recogniser's dictionary as the words of the command table: compounds apart,
// singular and plural alike.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kVariants{{
    {"flap", "flaps"},
    {"light", "lights"},
    {"takeoff", "take off"},
    {"take-off", "take off"},
    {"checklist", "check list"},
    {"check-list", "check list"},
    {"standby", "stand by"},
    {"stand-by", "stand by"},
    {"lineup", "line up"},
    {"line-up", "line up"},
}};

constexpr std::array<std::string_view, 20> kNumberWords{
    "zero", "oh",  "one",    "two",    "three", "four",  "five",  "six",    "seven",   "eight",
    "nine", "ten", "eleven", "twelve", "fifty", "sixty", "point", "decimal", "hundred", "thousand"};

void AddWord(std::string word, Words& words) {
    // A pronunciation variant's mark: "again(2)" is "again".
    if (const auto mark = word.find('('); mark != std::string::npos) word.erase(mark);
    // Blank text and runs of spaces arrive here as empty words and add nothing.
    if (word.empty()) return;
    const auto variant = std::find_if(kVariants.begin(), kVariants.end(), [&](const auto& v) { return v.first == word; });
    if (variant == kVariants.end()) {
        words.push_back(std::move(word));
        return;
    }
    const std::string_view as = variant->second;
    // "take off" splits at 4 into "take" and "off"; "flaps" has no space, so npos makes the substr
    // below take it whole.
    const auto space = as.find(' ');
    words.emplace_back(as.substr(0, space));
    if (space != std::string_view::npos) words.emplace_back(as.substr(space + 1));
}

Words CanonicalWords(std::string_view text) {
    Words words;
    std::string word;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            AddWord(std::move(word), words);
            word.clear();
        } else {
            word += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    AddWord(std::move(word), words);
    return words;
}

// Of a table row the word after the last space is compared; without a space, npos + 1 is 0 and the
// whole text is.
bool IsNumberWord(const std::string& word) {
    if (std::find(kNumberWords.begin(), kNumberWords.end(), word) != kNumberWords.end()) return true;
    // The numbers the command table itself says ("fifteen", "twenty", "forty") continue one too.
    for (const VoiceCommand& command : VoiceCommandTable())
        if (command.kind == CommandKind::Flaps && command.argument > 0 &&
            command.words.substr(command.words.rfind(' ') + 1) == word)
            return true;
    return false;
}

// The longest command whose words start at words[at], and how many words it spans.
std::pair<const VoiceCommand*, std::size_t> LongestCommandAt(const Words& words, std::size_t at) {
    std::pair<const VoiceCommand*, std::size_t> best{nullptr, 0};
    for (const VoiceCommand& command : VoiceCommandTable()) {
        const Words own = CanonicalWords(command.words);
        // Only a longer match replaces the best, so of two equal rows the first stays; the size
        // test also keeps std::equal from reading past the heard words.
        if (own.size() <= best.second || at + own.size() > words.size()) continue;
        if (std::equal(own.begin(), own.end(), words.begin() + std::ptrdiff_t(at))) best = {&command, own.size()};
    }
    return best;
}

}  // namespace

std::optional<std::string_view> CommandHeardIn(std::string_view heard, bool* conflicting) {
    const Words words = CanonicalWords(heard);
    std::optional<std::string_view> found;
    bool conflict = false;
    for (std::size_t at = 0; at < words.size() && !conflict;) {
        const auto [command, length] = LongestCommandAt(words, at);
        if (!command) {
            ++at;
            continue;
        }
        // The matched words are stepped over whole, so a shorter command inside them does not
        // count as a second one. The same command said twice is no conflict.
        at += length;
        // Another number was said, or another command.
        conflict = (at < words.size() && IsNumberWord(words[at])) || (found && *found != command->words);
        found = command->words;
    }
    if (conflicting) *conflicting = conflict;
    return conflict ? std::nullopt : found;
}

// The conflict is looked at first, since found is empty then too. commandWords is compared as it
// stands, so it must be spelled as in the table.
Witness WitnessOf(std::string_view commandWords, std::string_view heard) {
    bool conflicting = false;
    const std::optional<std::string_view> found = CommandHeardIn(heard, &conflicting);
    if (conflicting) return Witness::Contradicts;
    if (!found) return Witness::Silent;
    return *found == commandWords ? Witness::Vouches : Witness::Contradicts;
}

}  // namespace crewcall
