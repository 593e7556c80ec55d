#pragma once
#include "ports/SpeechRecogniser.h"

#include <optional>
#include <string>

namespace crewcall {

// The grammar the recogniser listens with: one alternative a row of the command table, in the
// speech grammar format (JSGF), so nothing but a command can ever come out of it.
std::string CommandGrammar();

// A recognised command counts only when it explains the sound clearly better than free speech (its
// confidence reaches the threshold from the settings file) and the open-vocabulary decode heard
// that same command; else nothing was understood.
inline constexpr double kDefaultAcceptThreshold = 5.0;
std::optional<std::string> AcceptedWords(const Recognition& recognition, double threshold);

}  // namespace crewcall
