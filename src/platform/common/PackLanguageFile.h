#pragma once
#include "sound/PackLanguage.h"

#include <string>

namespace crewcall {

// The file in a sound set's folder that names the language it speaks: one line, "ru" or "en".
inline constexpr const char* kPackLanguageFileName = "language";

struct SoundSetLanguage {
    PackLanguage language = PackLanguage::Russian;
    // Why the file could not be followed, for the user; empty when it was (or is absent).
    std::string problem;
};

// The language of the sound set in folder. A set without the file is Russian; one whose file
// names no known language is read as Russian too, and the problem says so.
SoundSetLanguage ReadPackLanguage(const std::string& soundFolder);

}  // namespace crewcall
