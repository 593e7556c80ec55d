#pragma once
#include "ports/SpeechRecogniser.h"

#include <optional>
#include <string>

namespace crewcall {

// The grammar the recogniser listens with: one alternative a row of the command table, in the
// speech grammar format (JSGF), so nothing but a command can ever come out of it.
std::string CommandGrammar();

// A recognised command counts only when the open-vocabulary decode heard that same command (not
// another, not none: a grammar can only ever answer with a command, and what the free words do not
// say is not carried out) and its confidence reaches the threshold from the settings file, a floor
// below which even two agreeing decodes are taken for chance. Else nothing was understood.
inline constexpr double kDefaultAcceptThreshold = 0.0;
std::optional<std::string> AcceptedWords(const Recognition& recognition, double threshold);

}  // namespace crewcall
