#pragma once
#include "common/ReportGate.h"
#include "controls/WindowControls.h"
#include "crew/ApproachCallouts.h"
#include "crew/Checklists.h"
#include "crew/FlapsCallouts.h"
#include "crew/GearCallouts.h"
#include "crew/SpeedCallouts.h"
#include "flight/CaptainAnnouncements.h"
#include "flight/MainTick.h"
#include "flight/PhaseSequencer.h"
#include "link/Fsuipc_fs.h"
#include "music/MusicPlayer.h"
#include "parts/FlightState.h"
#include "parts/PartContext.h"
#include "ports/AudioDevice.h"
#include "ports/Clock.h"
#include "ports/EventSink.h"
#include "ports/Files.h"
#include "ports/Reports.h"
#include "sound/Channels.h"
#include "ui/AircraftProfiles.h"
#include "ui/MissingSoundReports.h"
#include "ui/StatusBoard.h"
#include "ui/VoiceChoice.h"
#include "ui/VoiceSettings.h"
#include "voice/Listener.h"
#include "voice/SpokenCommands.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace crewcall {

// The outside world the window works with.
struct FormServices {
    AudioDevice& audio;
    Clock& clock;
    Reports& reports;
    Files& files;
    EventSink& events;
    // Seeds the random generator instead of the time of day, for reproducible runs.
    std::optional<std::uint32_t> randomSeed;
    // The settings file to use instead of the one beside the executable (headless runs, tests).
    std::optional<std::string> settingsFile{};
    // The microphone and recogniser of the spoken commands; without one the crew does not listen
    // and only the six hot keys are claimed.
    Listener* listener = nullptr;
};

// The main window: owns the controls, the sound channels, the link object, the flight state and
// every part, and wires the timer and the buttons to them.
class TForm1 {
public:
    explicit TForm1(FormServices services);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void FormCreate();
    // Saves, lets the cabin finish, disconnects and says goodbye. False when the close was stopped
    // (the window then stays open). A close nobody watches (a stop signal) asks nothing and always
    // closes: settings that cannot be saved are said in the list and the log.
    bool FormClose(bool unattended = false);

    void Timer1Timer();
    void ListenTimerTimer();
    void Button1Click();
    void Button2Click();

    // Fills the airline and aircraft lists from the sound folders.
    void FillLists();
    // Converts the cruise altitude to the unit just selected.
    void rgCruiseClick();
    // Loads the profile of the aircraft now selected.
    void cbAircraftChange();
    // The simulator flies an aircraft of that title (letter case aside): its profile, saved or
    // built in, is chosen as the user would choose it, the one left saved; for a title without a
    // profile the user is offered one, named after it and starting from the closest built-in
    // profile (asked once a title while the window is open).
    void AircraftTitled(const std::string& title);
    // The executable's path with the extension ".INI", unless the services name another file.
    std::string SettingsFileName() const;
    // The file of what was said, beside the settings file: its name with the extension ".log".
    std::string LogFileName() const;
    // The settings file in use: chosen at start-up (beside the executable, or in the user's own
    // folder when the executable's folder takes no writes); SettingsFileName() before.
    const std::string& SettingsFile() const { return settingsFile_; }

    // The recordings the sound set lacks, found at start and told in one box by the program: the
    // status line counts them, and a play that fails for one of them shows no box of its own.
    void KnowMissingSounds(const std::vector<std::string>& names);
    // What the program found of its sound set at start: the language it speaks (numbers are composed
    // in it), the recordings it lacks against that language's catalogue, and whether it found no
    // set at all. Returns what to tell the user once the window shows, one box each: a language
    // file it cannot follow; the missing recordings, or that there is no set and what to do
    // (noSetAdvice); nothing when all is well.
    std::vector<std::string> TakeSoundSet(const SoundSetLanguage& language, const std::vector<std::string>& missing,
                                          bool none, std::string_view noSetAdvice);

    // The user chooses another voice pack in the window: saved in the settings file at once, it
    // takes the sound set of the next start. A box says why when it cannot be saved.
    void ChooseVoice(int index);

    // What the recogniser made of one press of the talk key (a command's words, or nothing
    // understood): the first officer reads it back and carries it out, as a handler of the window.
    void Heard(const std::optional<std::string>& words);
    // The talk key, from the simulator or the window's "Talk" button: the crew listens.
    void TalkClick();
    bool CanListen() const { return services_.listener != nullptr; }
    // The crew is speaking: what the microphone picks up now is the crew's own voice.
    bool CrewSpeaking() const { return channels.CrewBusy(); }

    // A channel's volume, 0 to 100 %, changed live.
    void SetChannelVolume(ChannelId id, int percent) { channels.Player(id).SetVolume(percent); }
    int ChannelVolume(ChannelId id) const { return channels.Player(id).Volume(); }

    // What the window shows of the flight; every event of the form passes through it.
    StatusBoard status;
    // The voice packs the window offers; the program tells it which there are and which plays.
    VoiceChoice voices;
    WindowControls controls;
    // The spoken commands' options, read from the settings file at start, written back at close.
    VoiceOptions voice;
    Channels channels;
    FlightState state;

    TFsuipc* link() const { return link_.get(); }
    const MainTick& tick() const { return tick_; }
    const MusicPlayer& music() const { return music_; }

private:
    void WaitForCabin();
    // After each tick: the talk key pressed in the simulator, and the outcome of listening.
    void FollowListener();
    void PollListener();
    void WireHandlers();
    // Runs a handler of the window. What it throws ends it and is shown in a box, unless it runs
    // inside another handler (a profile load running a click handler): then it ends that one too.
    void RunHandler(const std::function<void()>& handler);
    std::function<void()> Guarded(std::function<void()> handler);
    void PrepareMusicChannel();
    void LoadCommonSettings();
    // Writes the common keys and the aircraft profile in one step; false (after a box) when an
    // edit holds no integer, or when the file cannot be written and the user keeps the window
    // open rather than close without saving. Unattended: true, the failures said in the list.
    bool SaveSettings(bool unattended);
    // Writes into the settings file in one step what write puts in. An edit that holds no integer
    // ends the writing with the keys before it kept; a box says so (unattended: the list and the
    // log), and the result is false. When the file cannot be written, onSaveFailure is told why
    // and gives the result.
    bool WriteSettings(const std::function<void(IniFile&)>& write,
                       const std::function<bool(const std::string&)>& onSaveFailure, bool unattended = false);
    // The aircraft just left keeps the values it was shown with: they go to its section before the
    // next one's are read. False (after a box) when they could not be written.
    bool SaveLeftAircraft();
    // Profiles saved for aircraft the sound set does not list (made for a simulator's title) join
    // the aircraft list after its own.
    void AddSavedProfiles();
    void CreateProfile(const std::string& title);

    FormServices services_;
    MissingSoundReports boxes_;
    ReportGate reports_;
    std::unique_ptr<TFsuipc> link_;
    PartContext context_;
    MusicPlayer music_;
    AircraftProfiles profiles_;
    ApproachCallouts approach_;
    SpeedCallouts speeds_;
    GearCallouts gear_;
    FlapsCallouts flaps_;
    Checklists checklists_;
    CaptainAnnouncements announcements_;
    PhaseSequencer sequencer_;
    MainTick tick_;
    SpokenCommands spoken_;
    std::string settingsFile_;
    int ticking_ = 0;
    int handlerDepth_ = 0;
    std::set<std::string> offeredTitles_;
};

}  // namespace crewcall
