#pragma once
#include <filesystem>
#include <string>

namespace crewcall {

// The whole contents of a file, byte for byte; empty when it cannot be read.
std::string FileText(const std::filesystem::path& path);

}  // namespace crewcall
