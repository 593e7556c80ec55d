#include "ui/Form1.h"

#include "common/Random.h"
#include "sound/SoundTable.h"

#include <exception>

namespace crewcall {

namespace {

constexpr std::int64_t kCabinPollMs = 10;

// Clears a flag when the scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

TForm1::TForm1(FormServices services)
    : channels(services.audio, services.events),
      services_(services),
      reports_(services.reports),
      context_{controls, channels, state, services.clock, services.files},
      music_(context_),
      approach_(context_),
      speeds_(context_),
      gear_(context_),
      flaps_(context_),
      sequencer_(context_),
      tick_(context_, TickParts{music_, approach_, speeds_, gear_, flaps_, sequencer_}, reports_, services.events) {
    controls.Timer1.OnTimer = [this] { Timer1Timer(); };
    controls.Button1.OnClick = [this] { Button1Click(); };
    controls.Button2.OnClick = [this] { Button2Click(); };
    state.OnPhaseChanged = [this](std::int32_t phase) { services_.events.Event("phase", std::to_string(phase)); };
}

TForm1::~TForm1() {
    // A window torn down without its close still releases the simulator link.
    if (link_) link_->Disconnect();
    if (FsuipcLink() == link_.get()) SetFsuipcLink(nullptr);
}

void TForm1::FormCreate() {
    link_ = std::make_unique<TFsuipc>([this](const std::string& text) { reports_.Show(text); });
    SetFsuipcLink(link_.get());
    RandomSeed(services_.randomSeed ? *services_.randomSeed
                                    : static_cast<std::uint32_t>(services_.clock.NowMs() / 1000));
}

bool TForm1::FormClose() {
    if (channels.MusicBusy()) channels.MediaPlayer2.Stop();
    if (channels.CrewBusy()) channels.MediaPlayer1.Stop();
    WaitForCabin();
    if (link_) {
        link_->Disconnect();
        services_.events.Event("link", "disconnected");
    }
    try {
        channels.PlayCabin(Sounds().Disconnected, true);
        WaitForCabin();
    } catch (const std::exception& error) {
        services_.reports.ShowError(error.what());
    }
    SetFsuipcLink(nullptr);
    link_.reset();
    return true;
}

// An announcement in progress is finished, not cut off.
void TForm1::WaitForCabin() {
    while (channels.CabinBusy()) services_.clock.SleepMs(kCabinPollMs);
}

void TForm1::Timer1Timer() {
    // A box opened inside a tick must not let the timer run the tick again inside itself.
    if (inTick_ || !link_) return;
    FlagScope running(inTick_);
    try {
        tick_.Run();
    } catch (const std::exception& error) {
        reports_.Show(error.what());
    }
    reports_.TickEnded();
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
