/*
 * Reads through stream buffer iterators, which keep the whitespace that formatted extraction would
 * skip.
 */
#include "support/FileText.h"

#include <fstream>
#include <iterator>

namespace crewcall {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace crewcall
