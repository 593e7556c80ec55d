#pragma once
#include "ports/EventSink.h"
#include "sound/Channels.h"
#include "ui/SaidLog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

enum class LinkState { Waiting, Connected, Lost, Closed };

// What the window tells the user about the flight: the link, the cabin programme's phase, what
// each channel plays now and what is missing from the sound set, and the list of what was said.
// It is fed by the same events as the headless transcript, passing each one on unchanged, and by
// the form once a tick; both window views render it and ask nothing else.
class StatusBoard final : public EventSink {
public:
    // The time of day as the list shows it ("14:05:09").
    using TimeOfDay = std::function<std::string()>;
    static constexpr std::size_t kSaidLines = 2000;

    explicit StatusBoard(EventSink& next, TimeOfDay timeOfDay = {});

    void Event(std::string_view kind, std::string_view detail) override;

    // The module's version word, told with the connected link.
    void SetModuleVersion(std::uint32_t word);
    // A channel that has gone quiet since its play started shows nothing any more.
    void FollowChannels(const Channels& channels);
    // How many recordings the sound set lacks, found at start.
    void SetMissingSounds(std::size_t count);
    // What each recording says, by file name (from the sound set's phrase table): the strip and
    // the list show these words in place of the file name, the log both. A name without words
    // shows as itself.
    void SetWords(std::map<std::string, std::string> words);
    // The voice pack the next start plays, when another than this one; empty for none.
    void SetNextVoice(std::string name);
    // From now on every line of the list also goes to this file.
    void OpenLog(std::string path, std::uintmax_t limitBytes = SaidLog::kDefaultLimitBytes);

    LinkState Link() const { return link_; }
    std::string LinkText() const;
    std::string PhaseText() const;
    // What the channel plays now, or "-".
    const std::string& ChannelText(ChannelId id) const { return playing_[std::size_t(id)]; }
    // Empty when nothing is missing.
    std::string SoundSetText() const;
    // The spoken commands: "Listening…" while the microphone is open, then "Heard: gear down" or
    // "Not understood"; empty before the first press of the talk key.
    const std::string& VoiceText() const { return voiceText_; }
    void SetListening();
    // The status line in two rows: the link, the phase and the sound set; then the channels.
    std::array<std::string, 2> StatusLines() const;

    // What was said, oldest first, newest last; the oldest lines go beyond kSaidLines.
    const std::deque<std::string>& Said() const { return said_; }
    // Changes whenever anything shown changes, so that a view repaints only then.
    std::uint64_t Revision() const { return revision_; }

private:
    void FollowLink(std::string_view detail);
    void FollowChannel(ChannelId id, std::string_view detail);
    // The line goes to the list; the log takes logLine instead when there is one.
    void Say(std::string line, std::optional<std::string> logLine = std::nullopt);
    // The words of a recording, or nothing when they are not known.
    const std::string* WordsOf(std::string_view name) const;
    void SetPlaying(ChannelId id, std::string text);

    EventSink& next_;
    TimeOfDay timeOfDay_;
    LinkState link_ = LinkState::Waiting;
    std::optional<std::uint32_t> moduleVersion_;
    std::optional<std::int32_t> phase_;
    std::array<std::string, 3> playing_;
    std::string lastMusic_;  // what a resume plays again
    std::size_t missingSounds_ = 0;
    std::string nextVoice_;
    std::map<std::string, std::string, std::less<>> words_;
    std::deque<std::string> said_;
    std::string voiceText_;
    std::unique_ptr<SaidLog> log_;
    std::uint64_t revision_ = 0;
};

// The module's version word as its maker writes it: 0x34560000 is "3.456".
std::string ModuleVersionText(std::uint32_t word);

// The text of the one box about a sound set with missing recordings: how many, and the first few.
std::string MissingSoundsMessage(const std::vector<std::string>& missing);

// The one box at start about the sound set: none at all (what is wrong, then advice: what to do),
// or the recordings it lacks; empty when it is whole.
std::string SoundSetMessage(const std::vector<std::string>& missing, bool none, std::string_view advice);

}  // namespace crewcall
