#pragma once
// The whole window in virtual time, for tests: the simulator stand-in answers in-process, the
// sound channels play silent WAV files of chosen lengths against a virtual clock, and every event
// (plays, phase changes, boxes, the link) is recorded with its time.
#include "link/IpcClient.h"
#include "platform/inproc/InprocIpcHost.h"
#include "platform/posix/PosixFiles.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "ports/EventSink.h"
#include "ports/Reports.h"
#include "sim/FsuipcModule.h"
#include "support/Wav.h"
#include "ui/Form1.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crewcall {

struct RecordedEvent {
    std::int64_t ms;
    std::string kind;
    std::string detail;
};

// Records events and boxes with the time they happened.
class EventRecorder final : public EventSink, public Reports {
public:
    explicit EventRecorder(const Clock& clock) : clock_(clock) {}
    void Event(std::string_view kind, std::string_view detail) override {
        events.push_back({clock_.NowMs(), std::string(kind), std::string(detail)});
    }
    void ShowError(const std::string& text) override { Event("box", text); }
    // Records the question as a box and gives the answer the test chose.
    bool AskYesNo(const std::string& text) override {
        Event("box", text);
        return answerYes;
    }
    bool answerYes = false;

    // The details of the events of one kind, in order.
    std::vector<std::string> Of(std::string_view kind) const;
    // Forgets what was recorded so far.
    void Clear() { events.clear(); }

    std::vector<RecordedEvent> events;

private:
    const Clock& clock_;
};

// Which sounds the harness's sound folder holds besides the ones a test names.
enum class SoundSet {
    Complete,     // every name of the voice pack's phrase table and nine pieces of music, 100 ms each
    ShippedPack,  // every name of the voice pack's phrase table, 100 ms each: the music the pack makes
    OnlyListed,   // only the ones named (and the two link sounds), to test missing files
};

// Every sound name of the voice pack's phrase table, in table order.
const std::vector<std::string>& VoicePackNames();

class FormHarness {
public:
    // sounds: files of the sound folder with their lengths in ms, overriding the defaults of set.
    // "Connected.wav" and "Disconnected.wav" are always there (100 ms unless given).
    explicit FormHarness(std::vector<std::pair<std::string, int>> sounds = {}, std::uint32_t seed = 1,
                         SoundSet set = SoundSet::Complete);
    ~FormHarness();

    // Creates the window (FormCreate) and presses "Enable Timer".
    void Start();
    // Runs ticks until the link is connected and the hot keys are claimed; then forgets the events.
    void StartConnected();
    // Runs one tick at the current time, then moves the clock to the next tick (100 ms after the
    // tick started, or at once if the tick took longer).
    void Tick();
    void Ticks(int count);

    // Sets a flight value in the simulator by its field name ("Altitude", "FuelTanks3", ...).
    void Set(std::string_view field, std::int64_t value);
    // Presses a hot key in the simulator: 0 Shift+C, 1..5 keypad 0..4.
    void Press(int key);

    // The settings file of the window (none until written or closed into): give it contents
    // before Start to start from them, read it after a close.
    void WriteSettings(const std::string& contents) const;
    std::string ReadSettings() const;

    VirtualClock clock;
    EventRecorder recorder{clock};
    FsuipcModule module;
    InprocIpcHost host{module, clock};
    TempSoundFolder sounds;
    std::unique_ptr<SimulatedAudioDevice> audio;
    // The airline and aircraft lists come from the sound folder, as from a real run's working folder.
    PosixFiles files{sounds.Path().string()};
    // A private settings file beside the sounds, so that no test reads what another one closed into.
    std::string settingsFile = (sounds.Path() / "crewcall.INI").string();
    std::unique_ptr<TForm1> form;

private:
    std::int64_t nextTick_ = 0;
};

}  // namespace crewcall
