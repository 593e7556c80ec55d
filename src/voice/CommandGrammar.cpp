#include "voice/CommandGrammar.h"

#include "voice/VoiceCommands.h"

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

std::optional<std::string> AcceptedWords(const Recognition& recognition, const AcceptRule& rule) {
    if (!recognition.words || recognition.confidence < rule.threshold || recognition.margin < rule.margin ||
        recognition.speechBesideS > rule.speechBesideS)
        return std::nullopt;
    return recognition.words;
}

}  // namespace crewcall
