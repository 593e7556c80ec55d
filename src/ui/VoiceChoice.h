#pragma once
#include "ports/Files.h"

#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// The settings file's section and key of the voice pack chosen in the window.
inline constexpr std::string_view kVoiceSection = "Voice";
inline constexpr std::string_view kVoiceKey = "Name";

// The pack chosen in the window before, read from the settings file the window will use; empty
// when none was chosen.
std::string SavedVoice(Files& files);

// The choice of voice in the window: the packs the program comes with, the one it plays from now
// and the one chosen for the next start. The sounds of a running flight stay those it started
// with; the choice takes the next start's sound set.
class VoiceChoice {
public:
    void SetPacks(std::vector<std::string> names, std::string playing);

    const std::vector<std::string>& Names() const { return names_; }
    // The chosen pack's place in Names(); -1 when the sound set is none of them (a user's own).
    int Index() const;
    const std::string& Playing() const { return playing_; }
    const std::string& Chosen() const { return chosen_; }
    // The user's choice; false for an index that names no pack.
    bool Choose(int index);
    // Whether the next start plays another pack than this one.
    bool SwitchesAtNextStart() const { return !chosen_.empty() && chosen_ != playing_; }

private:
    std::vector<std::string> names_;
    std::string playing_;
    std::string chosen_;
};

}  // namespace crewcall
