#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace crewcall {

// The language a sound set speaks. It decides how spoken numbers are composed from its word
// recordings; a set that does not say is Russian.
enum class PackLanguage { Russian, English };

// The language named by a pack's language file ("ru" or "en", any letter case, surrounding
// white space ignored); nothing for any other text.
std::optional<PackLanguage> PackLanguageFromText(std::string_view text);
// "ru" or "en", as the language file writes it.
std::string_view PackLanguageCode(PackLanguage language);

struct SoundSetLanguage {
    PackLanguage language = PackLanguage::Russian;
    // Why the language file could not be followed, for the user; empty when it was (or is absent).
    std::string problem;
};

// The language of a sound set from the text of its language file at path (nothing: no file, so
// Russian). A file naming no known language is read as Russian too, and the problem says so.
SoundSetLanguage SoundSetLanguageFrom(const std::optional<std::string>& fileText, const std::string& path);

}  // namespace crewcall
