#pragma once
#include "voice/LazyRecogniser.h"

#include <memory>
#include <string>

namespace crewcall {

// The running companion's recogniser: pocketsphinx with the model in modelFolder, loaded at the
// first press of the talk key. None, with the reason in whyNot, when the model's files are not
// there: then the companion has no spoken commands. At start only the files' presence is looked
// at; a model that is there but will not load is told at the press.
std::unique_ptr<LazyRecogniser> SphinxOnFirstUse(const std::string& modelFolder, std::string& whyNot);

}  // namespace crewcall
