/*
 * Turns a sound name with backslashes and free letter case into the path of an existing entry.
 * ResolveSoundPath first has WhySoundNameIsRefused judge the name as text, then walks down from
 * the folder one element at a time, asking FindEntry for the real spelling at each level.
 */
#include "platform/common/SoundPath.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace crewcall {

namespace {

namespace fs = std::filesystem;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Yields at least one element, so callers may use front(): "a\\b" with two separators gives "a",
// "" and "b", and an empty name gives one empty element.
std::vector<std::string> SplitElements(const std::string& name) {
    std::vector<std::string> elements;
    std::string current;
    for (const char c : name) {
        if (IsSeparator(c)) {
            elements.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next
            // element is gathered.
            current.clear();
        } else {
            current += c;
        }
    }
    elements.push_back(std::move(current));
    return elements;
}

bool IsDrive(const std::string& element) {
    return element.size() >= 2 && std::isalpha(static_cast<unsigned char>(element[0])) && element[1] == ':';
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of dir named element, in its exact spelling if there is one, otherwise the first by
// byte order among those that differ only in letter case (so the choice does not depend on the
// order the folder happens to list them in).
std::optional<std::string> FindEntry(const fs::path& dir, const std::string& element) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link with no target still counts as an entry
    // here; the exists test at the end of ResolveSoundPath turns it down.
    if (fs::exists(fs::symlink_status(dir / element, ec))) return element;
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        // For "CHIME.wav" in a folder with "chime.wav" and "Chime.wav", the latter wins, as "C"
        // sorts before "c" by byte.
        if (SameIgnoringCase(candidate, element) && (!best || candidate < *best)) best = std::move(candidate);
    }
    return best;
}

}  // namespace

bool SoundNameStaysInFolder(const std::string& name) {
    if (name.empty() || IsSeparator(name.front())) return false;
    const std::vector<std::string> elements = SplitElements(name);
    if (IsDrive(elements.front())) return false;
    // Only a whole element ".." is refused, so "a..b" passes, while "a\..\b" is refused although
    // it would end up inside the folder.
    return std::none_of(elements.begin(), elements.end(), [](const std::string& e) { return e == ".."; });
}

const char* WhySoundNameIsRefused(const std::string& name) {
    if (std::any_of(name.begin(), name.end(), IsControl)) return "the name holds a control character";
    if (!SoundNameStaysInFolder(name)) return "the name leads outside the sound folder";
    return nullptr;
}

std::optional<std::filesystem::path> ResolveSoundPath(const std::filesystem::path& folder, const std::string& name) {
    if (WhySoundNameIsRefused(name)) return std::nullopt;
    fs::path path = folder;
    for (const std::string& element : SplitElements(name)) {
        // Doubled or trailing separators and "." add nothing to the path, so the name "." denotes
        // the folder itself. A caller that needs a file must test for one.
        if (element.empty() || element == ".") continue;
        const std::optional<std::string> entry = FindEntry(path, element);
        if (!entry) return std::nullopt;
        path /= *entry;
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    return path;
}

}  // namespace crewcall
