#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// What a spoken command does.
enum class CommandKind { Gear, Flaps, LandingLights, Checklist, SayAgain, StandBy };

// One command the crew understands: the phrase it is known by (in the log and the transcript), the
// words the pilot says, what it does and the first officer's read-back. The argument is the
// gear or lights switch (1 down/on, 0 up/off), the flap setting in degrees (0 for up) or the
// checklist's number.
struct VoiceCommand {
    std::string_view phrase;
    std::string_view words;
    CommandKind kind;
    std::int32_t argument;
    std::string_view readBack;
};

// Every command, one row each. Commands are said in aviation English whatever pack plays.
std::span<const VoiceCommand> VoiceCommandTable();
// The row whose words these are; null for anything else.
const VoiceCommand* FindVoiceCommandByWords(std::string_view words);
const VoiceCommand* FindVoiceCommandByPhrase(std::string_view phrase);
// Whether these words are a command once said: a row's words that no longer row's begin with
// ("flaps twenty" is not, "flaps twenty five" may follow).
bool CompletesACommand(std::string_view words);

// Said instead of the read-back when a flap setting is not one of the aircraft's detents.
inline constexpr std::string_view kUnableReadBack = "Voice\\rb_unable.wav";

// Every recording the commands play: the read-backs and "unable".
std::vector<std::string> VoiceSoundNames();

}  // namespace crewcall
