#pragma once
#include "controls/WindowControls.h"
#include "parts/FlightState.h"
#include "ui/BuiltInProfiles.h"
#include "ui/IniFile.h"

#include <optional>
#include <string>

namespace crewcall {

// The options of the left pane kept per aircraft, in a section named after the aircraft selected
// in cbAircraft, and the handlers of the profile's controls.
class AircraftProfiles {
public:
    AircraftProfiles(WindowControls& controls, FlightState& state) : controls_(controls), state_(state) {}

    // The selected aircraft's section; empty when no item is selected.
    std::string SectionName() const;

    // Reads the selected aircraft's keys in order, putting each into its control at once, so the
    // controls' handlers run as the values change. An error raised by a handler ends the load. A
    // key the section lacks takes the aircraft's built-in value, when the program has a profile
    // for it, else the table's default.
    void Load(const IniFile& ini);
    // Puts a built-in profile's values into the controls, in the keys' order, as the selected
    // aircraft's: its profile starts from them.
    void LoadBuiltIn(const BuiltInProfile& profile);
    // Writes the selected aircraft's keys in order. An edit that holds no integer throws
    // EConvertError, the keys before it written.
    void Save(IniFile& ini);
    // The same for the aircraft whose values the controls hold: the one loaded last, which the
    // selection has left when the user has just picked another.
    void SaveLoaded(IniFile& ini);
    // The section loaded last; none before the first load.
    const std::optional<std::string>& LoadedSection() const { return loaded_; }

    // Flaps type: "FS 2002 flaps" uses the maximum flap setting, the old style uses the detent boxes.
    void RadioGroup1Click();
    // A detent box changed: FlapDetents[d] becomes the rank of d among the checked boxes' degrees.
    void CheckBox1Click(const TCheckBox& sender);
    // Converts the four speed edits to the unit just selected.
    void rgSpeedClick();
    // Converts the decision height to the unit just selected.
    void rgAltimeterClick();

private:
    WindowControls& controls_;
    FlightState& state_;
    std::optional<std::string> loaded_;
};

}  // namespace crewcall
