/*
 * Finds and reads the small language file of a sound set, leaving its text unparsed, line ending
 * included.
 */
#include "platform/common/PackLanguageFile.h"

#include <filesystem>
#include <fstream>

namespace crewcall {

std::string PackLanguageFilePath(const std::string& soundFolder) {
    return (std::filesystem::path(soundFolder) / kPackLanguageFileName).string();
}

std::optional<std::string> ReadPackLanguageFile(const std::string& soundFolder) {
    std::ifstream file(PackLanguageFilePath(soundFolder), std::ios::binary);
    if (!file) return std::nullopt;
    constexpr std::size_t kLongest = 64;
    std::string text(kLongest, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, so gcount gives the true length; an empty file yields an
    // empty string, not nullopt.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

}  // namespace crewcall
