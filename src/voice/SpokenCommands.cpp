#include "voice/SpokenCommands.h"

#include "common/Convert.h"
#include "common/Errors.h"
#include "link/ControlOffsets.h"
#include "link/RecordEncoding.h"

#include <algorithm>
#include <cmath>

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
    if (context_.controls.RadioGroup1.ItemIndex() == ItemIndex::kFs2002Flaps) return AngleLever(degrees);
    const std::int32_t detent = context_.state.FlapDetents[degrees];
    const std::int32_t step = context_.link().FlapsIncrement();
    if (detent <= 0 || step <= 0) return std::nullopt;
    return std::min(detent * step, kFlapsControlFull);
}

// Flaps set by angle: the lever's full travel is the profile's largest angle, any setting up to
// it a share of the travel, as the flap callouts read the angle back.
std::optional<std::int32_t> SpokenCommands::AngleLever(std::int32_t degrees) const {
    long double maxFlaps = 0;
    try {
        maxFlaps = StrToFloat(context_.controls.eMaxFlaps.Text());
    } catch (const EConvertError&) {
        return std::nullopt;  // no largest angle to go by: nothing moves
    }
    if (maxFlaps <= 0 || degrees > maxFlaps) return std::nullopt;
    return std::int32_t(std::lround(double(degrees / maxFlaps * kFullTravel)));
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
