/*
 * Reads the spoken-command options from the settings file and writes them back. Loading starts
 * from a default VoiceOptions and passes each stored number through a check that falls back to
 * that default, so a damaged entry affects only itself.
 */
#include "ui/VoiceSettings.h"

#include "voice/CommandGrammar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace crewcall {

namespace {

// A threshold that is no number, or beyond any score, keeps the default.
double ThresholdFrom(const std::string& text, double fallback) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, trailing characters such as "1.5x", and values outside -1000 to 1000.
    // The range test is negated so that a NaN, for which both comparisons are false, is refused
    // too.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= -1000 && value <= 1000)) return fallback;
    return value;
}

std::uint8_t KeyFrom(std::int32_t code, std::uint8_t fallback) {
    // The range is checked before narrowing to 8 bits; otherwise a code of 300 would wrap to 44, a
    // different key.
    return code > 0 && code < 0xFF ? std::uint8_t(code) : fallback;
}

}  // namespace

VoiceOptions LoadVoiceOptions(const IniFile& ini) {
    VoiceOptions options;
    const auto bound = [&](const char* key, double fallback) {
        return ThresholdFrom(ini.ReadString(kCommandsSection, key, ""), fallback);
    };
    options.accept.threshold = bound("Threshold", options.accept.threshold);
    options.accept.thresholdPerDb = bound("ThresholdPerDb", options.accept.thresholdPerDb);
    options.accept.margin = bound("Margin", options.accept.margin);
    options.accept.speechBesideS = bound("SpeechBeside", options.accept.speechBesideS);
    // Here a readable number is limited instead of refused: 2.5 becomes 0.8, whereas 2000 already
    // fails in ThresholdFrom and gives the default.
    options.accept.commandQuietS = std::clamp(bound("CommandQuiet", options.accept.commandQuietS), 0.0, 0.8);
    options.talkKey = KeyFrom(ini.ReadInteger(kCommandsSection, "TalkKey", options.talkKey), options.talkKey);
    options.talkKeyShift = ini.ReadInteger(kCommandsSection, "TalkKeyShift", options.talkKeyShift) != 0 ? 1 : 0;
    options.microphone = ini.ReadString(kCommandsSection, "Microphone", "");
    return options;
}

void SaveVoiceOptions(IniFile& ini, const VoiceOptions& options) {
    // One differing field is enough to write all eight keys.
    if (options == VoiceOptions{}) return;
    const auto writeBound = [&](const char* key, double value) {
        char text[32];
        // Two decimals are kept, so 1.237 is stored as "1.24" and comes back as that.
        std::snprintf(text, sizeof text, "%.2f", value);
        ini.WriteString(kCommandsSection, key, text);
    };
    writeBound("Threshold", options.accept.threshold);
    writeBound("ThresholdPerDb", options.accept.thresholdPerDb);
    writeBound("Margin", options.accept.margin);
    writeBound("SpeechBeside", options.accept.speechBesideS);
    writeBound("CommandQuiet", options.accept.commandQuietS);
    ini.WriteInteger(kCommandsSection, "TalkKey", options.talkKey);
    ini.WriteInteger(kCommandsSection, "TalkKeyShift", options.talkKeyShift);
    ini.WriteString(kCommandsSection, "Microphone", options.microphone);
}

}  // namespace crewcall
