#include "voice/CommandGrammar.h"

#include "voice/VoiceCommands.h"

#include <algorithm>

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

double ThresholdAt(const AcceptRule& rule, double snrDb) {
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
