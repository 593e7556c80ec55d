#pragma once
#include "ui/IniFile.h"
#include "voice/CommandGrammar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace crewcall {

// The spoken commands' options, in a section of their own, "Commands": how sure the recogniser must
// be before a command is carried out ("Threshold", its confidence per frame in clear speech;
// "ThresholdPerDb", how much lower for each dB of noise closer to the speech; "Margin", its lead
// per frame over another command; "SpeechBeside", the seconds of speech allowed around the
// command's words: decimal numbers),
// the talk key claimed in the simulator ("TalkKey", a Windows virtual-key code, with
// Shift when "TalkKeyShift" is 1) and the capture device ("Microphone", empty for the default).
// A file of an earlier version lacks the section: the defaults hold.
inline constexpr std::string_view kCommandsSection = "Commands";

struct VoiceOptions {
    AcceptRule accept;
    std::uint8_t talkKey = 0x54;  // T
    std::uint8_t talkKeyShift = 1;
    std::string microphone;
    bool operator==(const VoiceOptions&) const = default;
};

VoiceOptions LoadVoiceOptions(const IniFile& ini);
// Writes the section when any option differs from its default; a file that never had it stays
// as it was.
void SaveVoiceOptions(IniFile& ini, const VoiceOptions& options);

}  // namespace crewcall
