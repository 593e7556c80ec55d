#include "ui/Form1.h"

#include "common/Convert.h"
#include "common/Errors.h"
#include "common/Random.h"
#include "common/ScopeCount.h"
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"
#include "link/IpcClient.h"
#include "ui/BuiltInProfiles.h"
#include "ui/FirstStart.h"
#include "ui/IniFile.h"
#include "ui/SettingsLocation.h"
#include "ui/SettingsTable.h"
#include "ui/StatusBoard.h"
#include "ui/UnitConversions.h"
#include "ui/VolumeSettings.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <exception>
#include <utility>

namespace crewcall {

namespace {

constexpr std::int64_t kCabinPollMs = 10;
// How often the listener is asked between ticks while the crew listens: the sound comes from the
// microphone in blocks of 16 ms (SDL) or 40 ms (waveIn), and the end of the pilot's speech is
// noticed within about a block.
constexpr int kListenPollMs = 20;

// A list item is the file name without the text from its last ".".
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The time of day in whole seconds. The window's clock counts from the program's start, which
// would seed the generator alike on every start and draw the same music each time.
std::uint32_t SecondsNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

// No settings file at all: the window has never been closed with this one.
bool IsFirstStart(const std::string& settingsFile) {
    std::error_code ec;
    return std::filesystem::status(settingsFile, ec).type() == std::filesystem::file_type::not_found;
}

}  // namespace

TForm1::TForm1(FormServices services)
    : status(services.events),
      channels(services.audio, status),
      services_(services),
      boxes_(services.reports),
      reports_(boxes_),
      context_{controls, channels, state, services.clock, services.files},
      music_(context_),
      profiles_(controls, state),
      approach_(context_),
      speeds_(context_),
      gear_(context_),
      flaps_(context_),
      checklists_(context_),
      announcements_(context_),
      sequencer_(context_, checklists_, announcements_),
      tick_(context_, TickParts{music_, approach_, speeds_, gear_, flaps_, sequencer_}, reports_, status),
      spoken_(context_, checklists_, status) {
    controls.Timer1.OnTimer = [this] { Timer1Timer(); };
    controls.ListenTimer.Interval = kListenPollMs;
    controls.ListenTimer.OnTimer = [this] { ListenTimerTimer(); };
    controls.Button1.OnClick = [this] { Button1Click(); };
    controls.Button2.OnClick = [this] { Button2Click(); };
    WireHandlers();
    settingsFile_ = SettingsFileName();
    state.OnPhaseChanged = [this](std::int32_t phase) { status.Event("phase", std::to_string(phase)); };
    // Watchers report an option they cannot read through the gate and carry on with the tick.
    context_.report = [this](const std::string& text) { reports_.Show(text); };
    // A recording missing from a composed announcement is reported and the rest is still said.
    channels.ChainReport = context_.report;
    tick_.OnAircraftTitle([this](const std::string& title) { RunHandler([&] { AircraftTitled(title); }); });
}

TForm1::~TForm1() {
    // A window torn down without its close still releases the simulator link.
    if (link_) link_->Disconnect();
}

void TForm1::WireHandlers() {
    controls.rgCruise.OnClick = Guarded([this] { rgCruiseClick(); });
    controls.cbAircraft.OnChange = Guarded([this] { cbAircraftChange(); });
    controls.RadioGroup1.OnClick = Guarded([this] { profiles_.RadioGroup1Click(); });
    for (TCheckBox* box : controls.FlapBoxes()) box->OnClick = Guarded([this, box] { profiles_.CheckBox1Click(*box); });
    controls.rgSpeed.OnClick = Guarded([this] { profiles_.rgSpeedClick(); });
    controls.rgAltimeter.OnClick = Guarded([this] { profiles_.rgAltimeterClick(); });
    controls.cbSource.OnChange = Guarded([this] { music_.cbSourceChange(); });
    controls.cbMode.OnChange = Guarded([this] { music_.cbModeChange(); });
    controls.Edit6.OnChange = Guarded([this] { music_.Edit6Change(); });
    controls.Edit7.OnChange = Guarded([this] { music_.Edit7Change(); });
    controls.Edit2.OnChange = Guarded([this] { music_.Edit2Change(); });
}

void TForm1::RunHandler(const std::function<void()>& handler) {
    const ScopeCount scope(handlerDepth_);
    try {
        handler();
    } catch (const std::exception& error) {
        if (handlerDepth_ > 1) throw;
        boxes_.ShowError(error.what());
    }
}

std::function<void()> TForm1::Guarded(std::function<void()> handler) {
    return [this, handler = std::move(handler)] { RunHandler(handler); };
}

void TForm1::FormCreate() {
    // Each channel's device is chosen from the file it opens.
    channels.MediaPlayerOne.DeviceType = dtAutoSelect;
    channels.MediaPlayer2.DeviceType = dtAutoSelect;
    channels.MediaPlayer1.DeviceType = dtAutoSelect;

    link_ = std::make_unique<TFsuipc>([this](const std::string& text) { reports_.Show(text); });
    context_.linkObject = link_.get();

    auto phaseObserver = std::move(state.OnPhaseChanged);
    state = FlightState{};
    state.OnPhaseChanged = std::move(phaseObserver);

    PrepareMusicChannel();
    music_.ResetRepeatCount();

    RandomSeed(services_.randomSeed ? *services_.randomSeed : SecondsNow());
    FillLists();
    settingsFile_ = services_.settingsFile ? *services_.settingsFile : ChooseSettingsFile(services_.files, SettingsFileName());
    status.OpenLog(LogFileName());
    LoadCommonSettings();
    if (services_.listener) {
        link_->SetTalkKey(voice.talkKey, voice.talkKeyShift);
        services_.listener->SetRule(voice.accept);
    }
    AddSavedProfiles();
    if (controls.cbMode.ItemIndex() == ItemIndex::kChanging) controls.Edit7.SetEnabled(true);
    if (controls.cbSource.ItemIndex() == ItemIndex::kCd) RunHandler([this] { music_.PrepareCd(); });
    RunHandler([this] { cbAircraftChange(); });
}

// No music until the settings say otherwise; the channel waits on the first music file.
void TForm1::PrepareMusicChannel() {
    controls.cbSource.SetItemIndex(ItemIndex::kNoMusic);
    controls.Edit2.SetEnabled(false);
    RunHandler([this] { music_.OpenFile(MusicFile(0)); });
}

// Each value goes into its control at once, running the handlers a user's change would run. A
// handler that fails (a music file that cannot be opened) is reported and the reading goes on.
void TForm1::LoadCommonSettings() {
    const IniFile ini(settingsFile_, services_.files);
    if (!ini.Refusal().empty())
        boxes_.ShowError("The settings file " + settingsFile_ + " is not read: " + ini.Refusal() +
                         ". The settings start from their defaults and the file is left as it is.");
    for (const SettingRow& row : CommonSettings())
        RunHandler([&] { LoadSetting(ini, kCommonSection, row, controls); });
    if (IsFirstStart(settingsFile_)) RunHandler([this] { ApplyFirstStartSettings(controls, services_.files); });
    LoadVolumes(ini, channels);
    voice = LoadVoiceOptions(ini);
}

void TForm1::FillLists() {
    for (const std::string& name : services_.files.List("Airline\\*.wav")) controls.cbAirline.AddItem(WithoutExtension(name));
    for (const std::string& name : services_.files.List("Aircraft\\*.wav")) controls.cbAircraft.AddItem(WithoutExtension(name));
    controls.cbAirline.SetItemIndex(0);
    controls.cbAircraft.SetItemIndex(0);
}

void TForm1::rgCruiseClick() {
    controls.Edit1.SetText(ConvertHeightText(controls.Edit1.Text(), controls.rgCruise.ItemIndex() == ItemIndex::kFeet));
}

void TForm1::cbAircraftChange() {
    if (!SaveLeftAircraft()) return;
    const IniFile ini(settingsFile_, services_.files);
    profiles_.Load(ini);
}

bool TForm1::SaveLeftAircraft() {
    const std::optional<std::string>& left = profiles_.LoadedSection();
    if (!left || *left == profiles_.SectionName()) return true;
    const auto refuse = [this](const std::string& why) {
        boxes_.ShowError(why);
        return false;
    };
    if (WriteSettings([this](IniFile& ini) { profiles_.SaveLoaded(ini); }, refuse)) return true;
    // The selection goes back to the aircraft whose values the controls still hold.
    const std::vector<std::string>& items = controls.cbAircraft.Items();
    const auto item = std::find(items.begin(), items.end(), *left);
    if (item != items.end()) controls.cbAircraft.SetItemIndex(int(item - items.begin()));
    return false;
}

void TForm1::ChooseVoice(int index) {
    if (!voices.Choose(index)) return;
    status.SetNextVoice(voices.SwitchesAtNextStart() ? voices.Chosen() : std::string());
    WriteSettings([this](IniFile& ini) { ini.WriteString(kVoiceSection, kVoiceKey, voices.Chosen()); },
                  [this](const std::string& why) {
                      boxes_.ShowError(why);
                      return false;
                  });
}

namespace {

constexpr std::string_view kProfileKey = "GearA";  // the first key of every saved profile

int ItemNamed(const TComboBox& box, const std::string& name) {
    const std::vector<std::string>& items = box.Items();
    const std::string wanted = Lowercase(name);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Lowercase(items[i]) == wanted) return int(i);
    return -1;
}

}  // namespace

void TForm1::AddSavedProfiles() {
    const IniFile ini(settingsFile_, services_.files);
    for (const std::string& section : ini.Sections())
        if (!section.empty() && ini.HasKey(section, kProfileKey) && ItemNamed(controls.cbAircraft, section) < 0)
            controls.cbAircraft.AddItem(section);
}

void TForm1::AircraftTitled(const std::string& title) {
    int item = ItemNamed(controls.cbAircraft, title);
    // A profile that comes with the program joins the list when its aircraft shows up.
    if (const BuiltInProfile* builtIn = FindBuiltInProfile(title); item < 0 && builtIn) {
        controls.cbAircraft.AddItem(std::string(builtIn->name));
        item = int(controls.cbAircraft.Items().size()) - 1;
    }
    if (item >= 0) {
        if (item == controls.cbAircraft.ItemIndex()) return;
        controls.cbAircraft.SetItemIndex(item);
        cbAircraftChange();
        return;
    }
    if (!offeredTitles_.insert(Lowercase(title)).second) return;
    const BuiltInProfile& closest = ClosestBuiltInProfile(title);
    const std::string question = "The simulator flies \"" + title + "\", which has no profile.\n\nCreate a profile \"" +
                                 title + "\" from the one of \"" + std::string(closest.name) + "\"?";
    if (services_.reports.AskYesNo(question)) CreateProfile(title);
}

void TForm1::CreateProfile(const std::string& title) {
    controls.cbAircraft.AddItem(title);
    controls.cbAircraft.SetItemIndex(int(controls.cbAircraft.Items().size()) - 1);
    if (!SaveLeftAircraft()) return;
    profiles_.LoadBuiltIn(ClosestBuiltInProfile(title));
}

void TForm1::KnowMissingSounds(const std::vector<std::string>& names) {
    boxes_.SetMissing(names);
    status.SetMissingSounds(names.size());
}

std::vector<std::string> TForm1::TakeSoundSet(const SoundSetLanguage& language, const std::vector<std::string>& missing,
                                             bool none, std::string_view noSetAdvice) {
    channels.SetLanguage(language.language);
    KnowMissingSounds(missing);
    std::vector<std::string> tell;
    if (!language.problem.empty()) tell.push_back(language.problem);
    if (std::string message = SoundSetMessage(missing, none, noSetAdvice); !message.empty())
        tell.push_back(std::move(message));
    return tell;
}

std::string TForm1::LogFileName() const { return WithExtension(settingsFile_, ".log"); }

std::string TForm1::SettingsFileName() const {
    if (services_.settingsFile) return *services_.settingsFile;
    return SettingsBesideExecutable(services_.files);
}

// The keys are written in order, each from its control, as if one by one: an edit that holds no
// integer stops the writing there, with the keys before it kept. All of it reaches the file in one
// step, so a failure leaves the old file whole.
bool TForm1::SaveSettings(bool unattended) {
    const auto writeAll = [this](IniFile& ini) {
        try {
            for (const SettingRow& row : CommonSettings()) SaveSetting(ini, kCommonSection, row, controls);
            profiles_.Save(ini);
        } catch (const EConvertError&) {
            // The volumes are no edits: they are kept whatever an edit holds.
            SaveVolumes(ini, channels);
            SaveVoiceOptions(ini, voice);
            throw;
        }
        SaveVolumes(ini, channels);
        SaveVoiceOptions(ini, voice);
    };
    if (unattended) {
        // Nobody is there to answer: what stops the save is said where it stays, and the close
        // goes on with what could be written.
        WriteSettings(writeAll, [this](const std::string& why) {
            status.Event("settings", why + "; closed without saving them");
            return true;
        }, true);
        return true;
    }
    return WriteSettings(writeAll, [this](const std::string& why) {
        // The window may still close: the user is asked whether to go without the settings.
        return services_.reports.AskYesNo(why + ".\n\nClose without saving the settings?");
    });
}

bool TForm1::WriteSettings(const std::function<void(IniFile&)>& write,
                           const std::function<bool(const std::string&)>& onSaveFailure, bool unattended) {
    IniFile ini(settingsFile_, services_.files);
    const std::string before = ini.Contents();
    std::optional<std::string> badEdit;
    try {
        write(ini);
    } catch (const EConvertError& error) {
        badEdit = error.what();
    }
    if (!badEdit || ini.Contents() != before) {
        try {
            ini.Save();
        } catch (const EIniFileException& error) {
            return onSaveFailure(error.what());
        }
    }
    if (badEdit) {
        if (unattended) status.Event("settings", *badEdit);
        else boxes_.ShowError(*badEdit);
        return false;
    }
    return true;
}

bool TForm1::FormClose(bool unattended) {
    if (!SaveSettings(unattended)) return false;
    if (channels.MusicBusy()) channels.MediaPlayer2.Stop();
    if (channels.CrewBusy()) channels.MediaPlayer1.Stop();
    WaitForCabin();
    if (link_) {
        link_->Disconnect();
        status.Event("link", "disconnected");
    }
    try {
        channels.PlayCabin(Sounds().Disconnected, true);
        WaitForCabin();
    } catch (const std::exception& error) {
        boxes_.ShowError(error.what());
    }
    context_.linkObject = nullptr;
    link_.reset();
    return true;
}

// An announcement in progress is finished, not cut off.
void TForm1::WaitForCabin() {
    while (channels.CabinBusy()) services_.clock.SleepMs(kCabinPollMs);
}

void TForm1::Timer1Timer() {
    // A box opened inside a tick must not let the timer run the tick again inside itself.
    if (ticking_ > 0 || !link_) return;
    const ScopeCount running(ticking_);
    try {
        tick_.Run();
    } catch (const std::exception& error) {
        reports_.Show(error.what());
    }
    reports_.TickEnded();
    FollowListener();
    status.FollowChannels(channels);
    if (link_->Connected()) status.SetModuleVersion(IpcModuleVersion());
}

// Between ticks, while the crew listens.
void TForm1::ListenTimerTimer() {
    if (ticking_ > 0 || !link_) return;
    const ScopeCount running(ticking_);
    PollListener();
    status.FollowChannels(channels);
}

void TForm1::TalkClick() {
    if (!services_.listener || services_.listener->Listening()) return;
    RunHandler([this] { services_.listener->Press(); });
    if (!services_.listener->Listening()) return;
    status.SetListening();
    controls.ListenTimer.Enabled = true;
}

void TForm1::FollowListener() {
    if (!services_.listener) return;
    if (link_->TalkKeyPressed()) TalkClick();
    PollListener();
}

void TForm1::PollListener() {
    std::optional<std::optional<std::string>> outcome;
    RunHandler([&] { outcome = services_.listener->Poll(CrewSpeaking()); });
    controls.ListenTimer.Enabled = services_.listener->Listening();
    if (!outcome) return;
    // Why nothing could be heard at all (a speech model that would not load) goes to the log.
    if (const std::string& problem = services_.listener->Problem(); !problem.empty()) status.Event("listener", problem);
    Heard(*outcome);
}

void TForm1::Heard(const std::optional<std::string>& words) {
    if (!link_) return;  // no link object outside the window's life
    RunHandler([&] { spoken_.Hear(words); });
}

void TForm1::Button1Click() {
    controls.Timer1.Enabled = true;
    controls.Button2.SetEnabled(true);
    controls.Button1.SetEnabled(false);
}

void TForm1::Button2Click() {
    controls.Timer1.Enabled = false;
    controls.Button2.SetEnabled(false);
    controls.Button1.SetEnabled(true);
}

}  // namespace crewcall
