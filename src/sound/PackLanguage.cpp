/*
 * Turns the text of a sound set's language file into a language plus an optional complaint for the
 * user. SoundSetLanguageFrom sends the text through PackLanguageFromText and falls back to Russian
 * when that finds no match.
 */
#include "sound/PackLanguage.h"

#include "common/QuotedText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace crewcall {

std::optional<PackLanguage> PackLanguageFromText(std::string_view text) {
    // The cast keeps characters above 127 from reaching isspace as negative values, which is
    // undefined.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    std::string code(text);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    // The whole trimmed text must match: " RU " passes, "rus" does not.
    if (code == PackLanguageCode(PackLanguage::Russian)) return PackLanguage::Russian;
    if (code == PackLanguageCode(PackLanguage::English)) return PackLanguage::English;
    return std::nullopt;
}

std::string_view PackLanguageCode(PackLanguage language) { return language == PackLanguage::English ? "en" : "ru"; }

SoundSetLanguage SoundSetLanguageFrom(const std::optional<std::string>& fileText, const std::string& path) {
    // A missing file is normal, so no problem text.
    if (!fileText) return {};
    if (const std::optional<PackLanguage> language = PackLanguageFromText(*fileText)) return {*language, {}};
    return {PackLanguage::Russian, "The sound set's language file " + path + " says " + QuotedText(*fileText) +
                                       " rather than \"ru\" or \"en\": its numbers are read in Russian."};
}

}  // namespace crewcall
