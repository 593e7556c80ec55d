#include "platform/common/PackLanguageFile.h"

#include "common/QuotedText.h"

#include <filesystem>
#include <fstream>

namespace crewcall {

SoundSetLanguage ReadPackLanguage(const std::string& soundFolder) {
    const std::filesystem::path path = std::filesystem::path(soundFolder) / kPackLanguageFileName;
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    // A line and its end are all the file holds; more is no language file.
    constexpr std::size_t kLongest = 64;
    std::string text(kLongest, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (const std::optional<PackLanguage> language = PackLanguageFromText(text)) return {*language, {}};
    return {PackLanguage::Russian, "The sound set's language file " + path.string() + " says " + QuotedText(text) +
                                       " rather than \"ru\" or \"en\": its numbers are read in Russian."};
}

}  // namespace crewcall
