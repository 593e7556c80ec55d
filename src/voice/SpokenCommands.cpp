#include "voice/SpokenCommands.h"

#include "link/ControlOffsets.h"

#include <algorithm>

namespace crewcall {

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

SpokenCommands::SpokenCommands(PartContext& context, Checklists& checklists, EventSink& events)
    : context_(context), checklists_(checklists), events_(events) {
    context_.channels.OnCrewPlay = [this](const std::string& file) { RememberLine(file); };
}

// A number word alone repeats nothing useful, and a read-back is no callout: "say again" repeats
// the last line itself.
void SpokenCommands::RememberLine(const std::string& file) {
    if (StartsWith(file, "Numbers\\") || StartsWith(file, "Voice\\")) return;
    lastLine_ = file;
}

void SpokenCommands::Hear(const std::optional<std::string>& words) {
    const VoiceCommand* command = words ? FindVoiceCommandByWords(*words) : nullptr;
    if (!command) {
        events_.Event("heard", "nothing");
        return;
    }
    events_.Event("heard", command->phrase);
    Carry(*command);
}

std::optional<std::int32_t> SpokenCommands::FlapLever(std::int32_t degrees) const {
    if (degrees == 0) return 0;
    if (degrees < 0 || degrees > 40) return std::nullopt;
    const std::int32_t detent = context_.state.FlapDetents[degrees];
    const std::int32_t step = context_.link().FlapsIncrement();
    if (detent <= 0 || step <= 0) return std::nullopt;
    return std::min(detent * step, kFlapsControlFull);
}

void SpokenCommands::Carry(const VoiceCommand& command) {
    Channels& channels = context_.channels;
    TFsuipc& link = context_.link();
    const std::string readBack(command.readBack);
    switch (command.kind) {
    case CommandKind::Gear:
        channels.PlayCrew(readBack, false);
        link.SetGearControl(command.argument != 0 ? kGearControlDown : kGearControlUp);
        return;
    case CommandKind::Flaps:
        if (const auto lever = FlapLever(command.argument)) {
            channels.PlayCrew(readBack, false);
            link.SetFlapsControl(*lever);
        } else {
            channels.PlayCrew(std::string(kUnableReadBack), false);
        }
        return;
    case CommandKind::LandingLights:
        channels.PlayCrew(readBack, false);
        link.SetLandingLightsSwitch(command.argument != 0);
        return;
    case CommandKind::Checklist:
        channels.PlayCrew(readBack, true);
        checklists_.ReadChecklist(static_cast<std::uint32_t>(command.argument));
        return;
    case CommandKind::SayAgain: {
        const std::string line = lastLine_;
        channels.PlayCrew(readBack, !line.empty());
        if (!line.empty()) channels.PlayCrew(line, false);
        return;
    }
    case CommandKind::StandBy:
        // The read-back takes the crew channel: whatever the crew was saying stops there.
        channels.PlayCrew(readBack, false);
        return;
    }
}

}  // namespace crewcall
