#pragma once
#include "ports/SpeechRecogniser.h"

#include <optional>
#include <string>
#include <vector>

namespace crewcall {

// The grammar the recogniser listens with: one alternative a row of the command table, in the
// speech grammar format (JSGF), so nothing but a command can ever come out of it.
std::string CommandGrammar();

// The words the grammar is made of, each once, in alphabetical order.
std::vector<std::string> CommandGrammarWords();

// How sure the recogniser must be before a command is carried out, from the settings file:
// threshold, the least confidence (the grammar's lead per frame over a free phone loop) for speech
// clear of the noise (kClearSnrDb and above), lowered by thresholdPerDb for each dB of SNR below
// that down to kNoisiestSnrDb (in noise every command scores lower, a right one as much as a
// wrong one; below that, nothing is lowered further); margin,
// the least lead per frame of the command over the grammar's best path naming another command;
// speechBesideS, the most speech heard before or after the command's words, in seconds (the
// pilot says a command on its own: a sentence around a command's words, or one the grammar bent
// into a command, is no command).
struct AcceptRule {
    static constexpr double kClearSnrDb = 20;
    static constexpr double kNoisiestSnrDb = 5;
    double threshold = 8.5;
    double thresholdPerDb = 1.0;
    double margin = 3.0;
    double speechBesideS = 0.5;
    // The quiet after a whole command that ends the press at once, in seconds; 0: every press
    // waits for the long quiet. Ending early answers sooner but judges less of what was said
    // (a sentence going on after a pause), so it is the pilot's choice.
    double commandQuietS = 0;
    bool operator==(const AcceptRule&) const = default;
};

// The least confidence at the utterance's SNR.
double ThresholdAt(const AcceptRule& rule, double snrDb);

// The recognised command, when the sound with and without its noise taken out names it and it
// clears every bound of the rule; else nothing was understood.
std::optional<std::string> AcceptedWords(const Recognition& recognition, const AcceptRule& rule);

}  // namespace crewcall
