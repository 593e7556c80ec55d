#pragma once
#include "crew/Checklists.h"
#include "parts/PartContext.h"
#include "ports/EventSink.h"
#include "voice/VoiceCommands.h"

#include <cstdint>
#include <optional>
#include <string>

namespace crewcall {

// The first officer carrying out what the pilot said: each command is read back on the crew
// channel, then done: gear, flaps and landing lights through the link (the simulator moves them,
// and the crew's own callouts follow as it does), a checklist read now as at its scheduled point,
// the last callout or checklist line said again, or the crew falling silent.
class SpokenCommands {
public:
    SpokenCommands(PartContext& context, Checklists& checklists, EventSink& events);

    // What the recogniser made of one press of the talk key: a command's words, or nothing
    // understood. Tells "heard <phrase>" or "heard nothing", then carries the command out.
    void Hear(const std::optional<std::string>& words);

    // The lever position of a flap setting for the aircraft of the profile: up is 0. With flaps by
    // detent, a setting is one of the aircraft's detents when its "Flaps N" box is ticked, its
    // lever that detent's number times the simulator's lever step; with flaps by angle, any
    // setting up to the profile's largest angle, its lever that share of the full travel. Empty
    // when the aircraft has no such setting.
    std::optional<std::int32_t> FlapLever(std::int32_t degrees) const;

    // The crew's last callout or checklist line, what "say again" repeats; empty before the first.
    const std::string& LastLine() const { return lastLine_; }

private:
    void Carry(const VoiceCommand& command);
    std::optional<std::int32_t> AngleLever(std::int32_t degrees) const;
    void RememberLine(const std::string& file);

    PartContext& context_;
    Checklists& checklists_;
    EventSink& events_;
    std::string lastLine_;
};

}  // namespace crewcall
