/*
 * A fixed table holds what the pilot can say, and the functions below search it or gather names
 * from it. Lookups compare whole strings exactly, so another case, an extra space or a partial
 * phrase finds nothing. The pointers and the span handed out lead into the table itself, which
 * lasts as long as the program, so callers may keep them.
 */
#include "voice/VoiceCommands.h"

#include <algorithm>
#include <array>
#include <set>

namespace crewcall {

namespace {

using enum CommandKind;

// The size must follow the rows: a row too many does not compile, a row too few leaves an empty
// one that an empty string would match. Words and phrases must stay distinct, since the first
// match wins.
constexpr std::array<VoiceCommand, 27> kCommands{{
    {"gear up", "gear up", Gear, 0, "Voice\\rb_gear_up.wav"},
    {"gear down", "gear down", Gear, 1, "Voice\\rb_gear_down.wav"},
    {"flaps up", "flaps up", Flaps, 0, "Voice\\rb_flaps_up.wav"},
    {"flaps 1", "flaps one", Flaps, 1, "Voice\\rb_flaps_1.wav"},
    {"flaps 2", "flaps two", Flaps, 2, "Voice\\rb_flaps_2.wav"},
    {"flaps 3", "flaps three", Flaps, 3, "Voice\\rb_flaps_3.wav"},
    {"flaps 4", "flaps four", Flaps, 4, "Voice\\rb_flaps_4.wav"},
    {"flaps 5", "flaps five", Flaps, 5, "Voice\\rb_flaps_5.wav"},
    {"flaps 10", "flaps ten", Flaps, 10, "Voice\\rb_flaps_10.wav"},
    {"flaps 15", "flaps fifteen", Flaps, 15, "Voice\\rb_flaps_15.wav"},
    {"flaps 20", "flaps twenty", Flaps, 20, "Voice\\rb_flaps_20.wav"},
    {"flaps 25", "flaps twenty five", Flaps, 25, "Voice\\rb_flaps_25.wav"},
    {"flaps 30", "flaps thirty", Flaps, 30, "Voice\\rb_flaps_30.wav"},
    {"flaps 35", "flaps thirty five", Flaps, 35, "Voice\\rb_flaps_35.wav"},
    {"flaps 40", "flaps forty", Flaps, 40, "Voice\\rb_flaps_40.wav"},
    {"landing lights on", "landing lights on", LandingLights, 1, "Voice\\rb_lights_on.wav"},
    {"landing lights off", "landing lights off", LandingLights, 0, "Voice\\rb_lights_off.wav"},
    {"before start checklist", "before start checklist", Checklist, 1, "Voice\\rb_cl_01.wav"},
    {"before taxi checklist", "before taxi checklist", Checklist, 2, "Voice\\rb_cl_02.wav"},
    {"before takeoff checklist", "before takeoff checklist", Checklist, 3, "Voice\\rb_cl_03.wav"},
    {"line up checklist", "line up checklist", Checklist, 4, "Voice\\rb_cl_04.wav"},
    {"descent checklist", "descent checklist", Checklist, 5, "Voice\\rb_cl_05.wav"},
    {"approach checklist", "approach checklist", Checklist, 6, "Voice\\rb_cl_06.wav"},
    {"landing checklist", "landing checklist", Checklist, 7, "Voice\\rb_cl_07.wav"},
    {"final approach checklist", "final approach checklist", Checklist, 8, "Voice\\rb_cl_08.wav"},
    {"say again", "say again", SayAgain, 0, "Voice\\rb_say_again.wav"},
    {"stand by", "stand by", StandBy, 0, "Voice\\rb_stand_by.wav"},
}};

}  // namespace

std::span<const VoiceCommand> VoiceCommandTable() { return kCommands; }

const VoiceCommand* FindVoiceCommandByWords(std::string_view words) {
    const auto& rows = kCommands;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const VoiceCommand& c) { return c.words == words; });
    return row == rows.end() ? nullptr : &*row;
}

// Phrase and words differ where a number is spoken: "flaps 25" is found here, "flaps twenty five"
// by FindVoiceCommandByWords.
const VoiceCommand* FindVoiceCommandByPhrase(std::string_view phrase) {
    const auto& rows = kCommands;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const VoiceCommand& c) { return c.phrase == phrase; });
    return row == rows.end() ? nullptr : &*row;
}

bool CompletesACommand(std::string_view words) {
    const auto longer = [&](const VoiceCommand& c) {
        // The length test comes first to keep the index inside c.words. "flaps thirty" has 12
        // characters and "flaps thirty five" has its space at index 12, so the shorter one may
        // still go on.
        return c.words.size() > words.size() && c.words.starts_with(words) && c.words[words.size()] == ' ';
    };
    return FindVoiceCommandByWords(words) && std::none_of(kCommands.begin(), kCommands.end(), longer);
}

// The set drops repeated names and sorts the rest, so the result is not in table order.
std::vector<std::string> VoiceSoundNames() {
    std::set<std::string> names{std::string(kUnableReadBack)};
    for (const VoiceCommand& command : kCommands) names.emplace(command.readBack);
    return {names.begin(), names.end()};
}

}  // namespace crewcall
