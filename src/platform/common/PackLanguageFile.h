#pragma once
#include <optional>
#include <string>

namespace crewcall {

// The file in a sound set's folder that names the language it speaks: one line, "ru" or "en",
// written by the voice-pack generator.
inline constexpr const char* kPackLanguageFileName = "language";

// Where that file is for the sound set in folder.
std::string PackLanguageFilePath(const std::string& soundFolder);
// Its text, at most its first 64 bytes (a line is all it holds); nothing when there is no file.
std::optional<std::string> ReadPackLanguageFile(const std::string& soundFolder);

}  // namespace crewcall
