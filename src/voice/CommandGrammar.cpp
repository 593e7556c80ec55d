/*
 * Turns the command table into a speech grammar and a sorted word list, and judges a finished
 * recognition against a rule, with ThresholdAt giving the confidence that AcceptedWords demands.
 */
#include "voice/CommandGrammar.h"

#include "voice/VoiceCommands.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace crewcall {

std::string CommandGrammar() {
    std::string grammar = "#JSGF V1.0;\ngrammar commands;\npublic <command> =";
    const char* separator = " ";
    for (const VoiceCommand& command : VoiceCommandTable()) {
        grammar += separator;
        grammar += command.words;
        separator = "\n    | ";
    }
    return grammar + ";\n";
}

std::vector<std::string> CommandGrammarWords() {
    std::set<std::string, std::less<>> words;
    for (const VoiceCommand& command : VoiceCommandTable()) {
        std::string_view rest = command.words;
        while (!rest.empty()) {
            // The last word has no space after it: npos is cut to the size, and the rest becomes
            // empty.
            const std::size_t end = std::min(rest.find(' '), rest.size());
            if (end > 0) words.emplace(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    }
    return {words.begin(), words.end()};
}

double ThresholdAt(const AcceptRule& rule, double snrDb) {
    // With the default rule, 12 dB lies 8 below clear, so the threshold is 8.5 - 8 * 1.0 = 0.5; 0
    // dB counts as 5 and gives -6.5.
    const double below = AcceptRule::kClearSnrDb - std::max(snrDb, AcceptRule::kNoisiestSnrDb);
    return rule.threshold - rule.thresholdPerDb * std::max(0.0, below);
}

std::optional<std::string> AcceptedWords(const Recognition& recognition, const AcceptRule& rule) {
    if (!recognition.words || !recognition.bothHeard || recognition.confidence < ThresholdAt(rule, recognition.snrDb) || recognition.margin < rule.margin ||
        recognition.speechBesideS > rule.speechBesideS)
        return std::nullopt;
    return recognition.words;
}

}  // namespace crewcall
