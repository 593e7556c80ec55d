#include "voice/CommandGrammar.h"

#include "voice/VoiceCommands.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace crewcall {

namespace {

// Everyday words heard in a cockpit beside the commands' own: what people say around and between
// them, so that talk holding a command's words is heard as talk.
constexpr std::string_view kTalkWords[] = {
    "a", "and", "are", "at", "be", "can", "check", "do", "for", "good", "have", "i", "is", "it",
    "level", "my", "no", "not", "now", "of", "okay", "please", "ready", "right", "runway", "set",
    "that", "the", "there", "this", "to", "we", "what", "you", "your", "yes", "left", "heading",
    "climb", "speed", "fuel", "cabin", "crew", "passengers", "thank", "hello", "time", "all",
};

std::set<std::string> TalkVocabulary() {
    std::set<std::string> words(std::begin(kTalkWords), std::end(kTalkWords));
    for (const VoiceCommand& command : VoiceCommandTable()) {
        std::istringstream said{std::string(command.words)};
        for (std::string word; said >> word;) words.insert(word);
    }
    return words;
}

template <typename Range>
std::string Alternatives(const Range& range) {
    std::string rule;
    const char* separator = " ";
    for (const auto& item : range) {
        rule += separator;
        rule += item;
        separator = "\n    | ";
    }
    return rule;
}

}  // namespace

std::string CommandGrammar() {
    std::vector<std::string> commands;
    for (const VoiceCommand& command : VoiceCommandTable()) commands.emplace_back(command.words);
    return "#JSGF V1.0;\ngrammar commands;\npublic <heard> = <command> | <talk>;\n<command> =" + Alternatives(commands) +
           ";\n<talk> = <word>+;\n<word> =" + Alternatives(TalkVocabulary()) + ";\n";
}

double ThresholdAt(const AcceptRule& rule, double snrDb) {
    const double below = AcceptRule::kClearSnrDb - std::max(snrDb, AcceptRule::kNoisiestSnrDb);
    return rule.threshold - rule.thresholdPerDb * std::max(0.0, below);
}

std::optional<std::string> AcceptedWords(const Recognition& recognition, const AcceptRule& rule) {
    if (!recognition.words || !FindVoiceCommandByWords(*recognition.words) || recognition.confidence < ThresholdAt(rule, recognition.snrDb) || recognition.margin < rule.margin ||
        recognition.speechBesideS > rule.speechBesideS)
        return std::nullopt;
    return recognition.words;
}

}  // namespace crewcall
