#pragma once
#include <optional>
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

}  // namespace crewcall
