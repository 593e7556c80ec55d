#include "ui/MissingSoundReports.h"

#include <string_view>

namespace crewcall {

namespace {

// How every sound device words a file it cannot open: the prefix, the name, then why.
constexpr std::string_view kCannotOpen = "Cannot open sound file ";

}  // namespace

bool MissingSoundReports::NamesMissingSound(const std::string& text) const {
    if (text.rfind(kCannotOpen, 0) != 0) return false;
    const std::size_t end = text.find(": ", kCannotOpen.size());
    if (end == std::string::npos) return false;
    return missing_.count(text.substr(kCannotOpen.size(), end - kCannotOpen.size())) > 0;
}

void MissingSoundReports::ShowError(const std::string& text) {
    if (!NamesMissingSound(text)) next_.ShowError(text);
}

}  // namespace crewcall
