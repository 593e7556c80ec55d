#pragma once
// The sound names the program asks for, to hold a phrase table against.
#include "sound/PackLanguage.h"

#include <string>
#include <vector>

namespace crewcall {

// Every fixed name of the sound table (the number words of the language), every composed number name over the values the program
// composes (cruise altitude, speed and temperature, arrival temperature, V1 from 80 to 300),
// and the first music file.
std::vector<std::string> CatalogueNames(PackLanguage language);

// Whether the name belongs to a family whose members the sound set chooses: an airline, an
// aircraft type or a further music file.
bool IsCatalogueFamily(const std::string& name);

}  // namespace crewcall
