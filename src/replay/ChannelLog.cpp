#include "replay/ChannelLog.h"

namespace crewcall {

namespace {

// Music events that are not file names.
bool IsMusicCommand(std::string_view detail) {
    return detail == "cd" || detail == "pause" || detail == "resume" || detail == "stop";
}

}  // namespace

void ChannelLog::Event(std::string_view kind, std::string_view detail) {
    if (kind == "music" && !IsMusicCommand(detail) && music_.find(detail) == music_.end()) music_.emplace(detail);
    next_.Event(kind, detail);
}

}  // namespace crewcall
