/*
 * Turns the stream of events into the texts that the window shows. Event passes each event on,
 * updates the link, phase, voice or channel state it concerns, and then adds a timed line to the
 * list and, if one is open, to the log. The setters and FollowChannels change the same state from
 * outside the stream. Changes to what is shown raise revision_, which a view compares to decide
 * whether to repaint. StatusLines builds its two rows afresh from that state at each call.
 */
#include "ui/StatusBoard.h"

#include "ui/PhaseNames.h"

#include <charconv>
#include <iterator>
#include <ctime>
#include <utility>

namespace crewcall {

namespace {

constexpr std::string_view kNothing = "-";
constexpr std::size_t kNamedMissing = 5;

std::string LocalTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    // std::localtime returns a pointer to storage shared by the whole process, so a call from a
    // second thread could overwrite the result before it is formatted.
    const std::tm* local = std::localtime(&now);  // the window's thread only
    char text[16] = "--:--:--";
    if (local) std::strftime(text, sizeof text, "%H:%M:%S", local);
    return text;
}

// A channel's events carry its name as their kind, so this lookup also tells channel events from
// the rest: no match means the kind is not a channel.
std::optional<ChannelId> ChannelOf(std::string_view kind) {
    for (const ChannelId id : kChannelIds)
        if (ChannelName(id) == kind) return id;
    return std::nullopt;
}

// Changes only a first letter from a to z; an empty word or any other first character comes back
// as it was.
std::string Capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

// An empty timeOfDay falls back to the local clock; passing a function gives the list predictable
// times.
StatusBoard::StatusBoard(EventSink& next, TimeOfDay timeOfDay)
    : next_(next), timeOfDay_(timeOfDay ? std::move(timeOfDay) : TimeOfDay(LocalTimeOfDay)) {
    playing_.fill(std::string(kNothing));
}

void StatusBoard::Event(std::string_view kind, std::string_view detail) {
    // The next sink comes first, so it gets the event as it arrived, and if it throws, nothing on
    // this board has changed.
    next_.Event(kind, detail);
    std::string line = std::string(kind) + " " + std::string(detail);
    std::optional<std::string> logLine;
    if (kind == "link") {
        FollowLink(detail);
    } else if (kind == "phase") {
        std::int32_t phase = 0;
        const auto [end, error] = std::from_chars(detail.data(), detail.data() + detail.size(), phase);
        // The whole detail must be a number: "3" sets the phase, while "3x" stops short of the end
        // and leaves the old phase. The line is listed in either case, only without a phase name.
        if (error == std::errc() && end == detail.data() + detail.size()) {
            phase_ = phase;
            line += ' ';
            line += PhaseName(phase);
        }
    } else if (kind == "heard") {
        voiceText_ = detail == "nothing" ? std::string("Not understood") : "Heard: " + std::string(detail);
        ++revision_;
    } else if (const std::optional<ChannelId> channel = ChannelOf(kind)) {
        FollowChannel(*channel, detail);
        // With known words the two texts part. For kind "crew", detail "a.wav" and words "Gear
        // down", the log gets "crew a.wav: Gear down" and the list "Crew: Gear down". logLine must
        // be built first, because line is replaced next.
        if (const std::string* words = WordsOf(detail)) {
            logLine = line + ": " + *words;
            line = Capitalised(kind) + ": " + *words;
        }
    }
    Say(std::move(line), std::move(logLine));
}

void StatusBoard::SetWords(std::map<std::string, std::string> words) {
    // The comparator of words_ differs from that of the parameter, so this is another map type and
    // the entries are transferred one by one. That comparator lets WordsOf search with a
    // string_view without building a string.
    words_ = {std::make_move_iterator(words.begin()), std::make_move_iterator(words.end())};
    ++revision_;
}

const std::string* StatusBoard::WordsOf(std::string_view name) const {
    const auto found = words_.find(name);
    return found == words_.end() ? nullptr : &found->second;
}

// A detail not named here leaves the state alone. No revision is counted, since Event always goes
// on to Say, which counts one.
void StatusBoard::FollowLink(std::string_view detail) {
    if (detail == "connected" || detail == "keys") link_ = LinkState::Connected;
    else if (detail == "lost") link_ = LinkState::Lost;
    else if (detail == "disconnected") link_ = LinkState::Closed;
}

// "paused" replaces the shown text, so the latest music text is also kept in lastMusic_ for a
// resume to bring back. A stop does not clear it.
void StatusBoard::FollowChannel(ChannelId id, std::string_view detail) {
    if (detail == "pause") SetPlaying(id, "paused");
    else if (detail == "stop") SetPlaying(id, std::string(kNothing));
    else if (detail == "resume") SetPlaying(id, lastMusic_);
    else {
        const std::string* words = WordsOf(detail);
        std::string text = words ? *words : std::string(detail);
        if (id == ChannelId::Music) lastMusic_ = text;
        SetPlaying(id, std::move(text));
    }
}

void StatusBoard::SetPlaying(ChannelId id, std::string text) {
    std::string& now = playing_[std::size_t(id)];
    // An unchanged text counts no revision. FollowChannels relies on this: it can run on every
    // tick over silent channels without causing a repaint.
    if (now == text) return;
    now = std::move(text);
    ++revision_;
}

void StatusBoard::Say(std::string line, std::optional<std::string> logLine) {
    // Read once, so that the list and the log show the same time for the same line.
    const std::string time = timeOfDay_();
    line = time + " " + line;
    if (log_ && !log_->Append(logLine ? time + " " + *logLine : line)) {
        // The message takes its reason and path from log_, so it must be complete before the
        // reset. After the reset no further write is tried, and the notice appears in the list
        // just ahead of the line that failed.
        const std::string why = log_->Problem().empty() ? "" : " (" + log_->Problem() + ")";
        const std::string failed = "the log file " + log_->Path() + " cannot be written" + why + "; the list goes on without it";
        log_.reset();
        said_.push_back(timeOfDay_() + " " + failed);
    }
    said_.push_back(std::move(line));
    while (said_.size() > kSaidLines) said_.pop_front();
    ++revision_;
}

void StatusBoard::SetListening() {
    voiceText_ = "Listening\u2026";
    ++revision_;
}

void StatusBoard::SetModuleVersion(std::uint32_t word) {
    // An empty moduleVersion_ equals no word, so the first word counts as a change even when it is
    // 0.
    if (moduleVersion_ == word) return;
    moduleVersion_ = word;
    ++revision_;
}

void StatusBoard::FollowChannels(const Channels& channels) {
    for (const ChannelId id : kChannelIds) {
        const MciMode mode = channels.Player(id).Mode();
        // A paused channel keeps its text, since its recording can still go on; the other modes
        // show "-".
        if (mode != MciMode::Playing && mode != MciMode::Paused) SetPlaying(id, std::string(kNothing));
    }
}

void StatusBoard::SetMissingSounds(std::size_t count) {
    missingSounds_ = count;
    ++revision_;
}

void StatusBoard::SetNextVoice(std::string name) {
    if (nextVoice_ == name) return;
    nextVoice_ = std::move(name);
    ++revision_;
}

void StatusBoard::OpenLog(std::string path, std::uintmax_t limitBytes) {
    log_ = std::make_unique<SaidLog>(std::move(path), limitBytes);
}

std::string StatusBoard::LinkText() const {
    switch (link_) {
    case LinkState::Waiting: return "waiting for the simulator";
    case LinkState::Connected:
        return moduleVersion_ ? "connected, module " + ModuleVersionText(*moduleVersion_) : "connected";
    case LinkState::Lost: return "lost, waiting for the simulator";
    case LinkState::Closed: return "closed";
    }
    return {};
}

// Before the first valid phase event, the name of phase 0 is shown.
std::string StatusBoard::PhaseText() const { return phase_ ? std::string(PhaseName(*phase_)) : std::string(PhaseName(0)); }

std::string StatusBoard::SoundSetText() const {
    return missingSounds_ == 0 ? std::string() : std::to_string(missingSounds_) + " recordings missing";
}

std::array<std::string, 2> StatusBoard::StatusLines() const {
    std::string first = "Simulator: " + LinkText() + "    Phase: " + PhaseText();
    if (missingSounds_ > 0) first += "    Sound set: " + SoundSetText();
    // What the crew heard stands on its own ("Listening…", "Heard: gear down"): "Voice:" is the pack's.
    if (!voiceText_.empty()) first += "    " + voiceText_;
    if (!nextVoice_.empty()) first += "    Voice: " + nextVoice_ + " from the next start";
    std::string second;
    for (const ChannelId id : kChannelIds) {
        if (!second.empty()) second += "    ";
        second += Capitalised(ChannelName(id)) + ": " + ChannelText(id);
    }
    return {first, second};
}

std::string SoundSetMessage(const std::vector<std::string>& missing, bool none, std::string_view advice) {
    // Having no sound set at all takes precedence, so the list of missing files is then ignored.
    if (none) return "No sound set was found, so the crew and the cabin cannot be heard.\n\n" + std::string(advice);
    return missing.empty() ? std::string() : MissingSoundsMessage(missing);
}

// Reads the top four hexadecimal digits and ignores the lower 16 bits. For 0x34560000, the shift
// by 28 gives 3, then the shifts 24, 20 and 16 give 4, 5 and 6: "3.456".
std::string ModuleVersionText(std::uint32_t word) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text += kDigits[(word >> 28) & 0xF];
    text += '.';
    for (int shift = 24; shift >= 16; shift -= 4) text += kDigits[(word >> shift) & 0xF];
    return text;
}

// With 7 files missing, five are named and "..." stands for the other two; with exactly 5, all are
// named and no dots follow.
std::string MissingSoundsMessage(const std::vector<std::string>& missing) {
    std::string text = std::to_string(missing.size()) + " of the recordings the companion plays " +
                       (missing.size() == 1 ? "is" : "are") + " missing from the sound folder and will not be heard:";
    for (std::size_t i = 0; i < missing.size() && i < kNamedMissing; ++i) text += "\n" + missing[i];
    if (missing.size() > kNamedMissing) text += "\n...";
    return text;
}

}  // namespace crewcall
