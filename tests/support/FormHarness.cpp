/*
 * Assembles the window with its simulated surroundings and drives it by hand. The constructor
 * fills the sound folder, then creates the audio device, installs the in-process host and builds
 * the form. Start creates the window, and Tick then stands in for the system timer, so time passes
 * only as the virtual clock is moved. Set and Press act on the simulator module rather than on the
 * form, which has to pick the change up over the link.
 */
#include "support/FormHarness.h"

#include "link/FlightFields.h"
#include "link/HotKeys.h"
#include "sound/ComposedNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace crewcall {

namespace {

constexpr std::int64_t kTickMs = 100;
constexpr int kDefaultSoundMs = 100;
// A complete set holds the nine pieces of music a first start can count, whatever number of
// pieces the shipped pack makes.
constexpr int kCompleteSetMusicPieces = 9;


bool Has(const std::vector<std::pair<std::string, int>>& sounds, const std::string& name) {
    return std::any_of(sounds.begin(), sounds.end(), [&](const auto& sound) { return sound.first == name; });
}

}  // namespace

std::vector<std::string> EventRecorder::Of(std::string_view kind) const {
    std::vector<std::string> details;
    for (const auto& event : events)
        if (event.kind == kind) details.push_back(event.detail);
    return details;
}

const std::vector<std::string>& VoicePackNames() {
    // The table is read on the first call and kept; if reading throws, the next call tries again.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        std::ifstream table(std::string(CREWCALL_SOURCE_DIR) + "/data/voicepack/phrases.tsv");
        if (!table) throw std::runtime_error("cannot read the voice pack's phrase table");
        std::string line;
        while (std::getline(table, line)) {
            if (line.empty() || line[0] == '#') continue;
            // The name is the text before the first tab; a line without a tab is taken whole,
            // since find then returns npos.
            result.push_back(line.substr(0, line.find('\t')));
        }
        return result;
    }();
    return names;
}

FormHarness::FormHarness(std::vector<std::pair<std::string, int>> sounds_, std::uint32_t seed, SoundSet set) {
    // sounds_ is the caller's list and sounds the folder on disk. The link sounds join the list,
    // so the last loop writes them even for OnlyListed.
    for (const char* link : {"Connected.wav", "Disconnected.wav"})
        if (!Has(sounds_, link)) sounds_.emplace_back(link, kDefaultSoundMs);
    // Names the caller listed are skipped here, so their files are written once, with the caller's
    // length.
    if (set != SoundSet::OnlyListed)
        for (const std::string& name : VoicePackNames())
            if (!Has(sounds_, name)) sounds.Add(name, kDefaultSoundMs);
    if (set == SoundSet::Complete)
        for (int piece = 0; piece < kCompleteSetMusicPieces; ++piece)
            if (!Has(sounds_, MusicFile(piece))) sounds.Add(MusicFile(piece), kDefaultSoundMs);
    for (const auto& [name, ms] : sounds_) sounds.Add(name, ms);
    audio = std::make_unique<SimulatedAudioDevice>(clock, sounds.Path().string());
    IpcUseHost(host);
    form = std::make_unique<TForm1>(FormServices{*audio, clock, recorder, files, recorder, seed, settingsFile});
}

FormHarness::~FormHarness() {
    // The form goes while the link and the services it refers to still exist; the link is closed
    // after it.
    form.reset();
    IpcClose();
}

void FormHarness::Start() {
    form->FormCreate();
    form->controls.Button1.UserClick();
}

void FormHarness::StartConnected() {
    Start();
    // Virtual time makes the bound a count of ticks: after 20 without a link the test fails rather
    // than loops on.
    for (int i = 0; i < 20 && !(form->link()->Connected() && form->link()->KeysRegistered()); ++i) Tick();
    if (!form->link()->KeysRegistered()) throw std::runtime_error("the link did not come up");
    recorder.Clear();
}

void FormHarness::Tick() {
    clock.SetNow(nextTick_);
    const std::int64_t started = clock.NowMs();
    // With the timer disabled the handler is skipped, but time still moves on.
    if (form->controls.Timer1.Enabled) form->controls.Timer1.OnTimer();
    // A tick started at 500 that takes 30 ms is followed by one at 600; one that takes 250 ms, by
    // one at 750.
    nextTick_ = std::max(started + kTickMs, clock.NowMs());
}

void FormHarness::Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
}

void FormHarness::Set(std::string_view field, std::int64_t value) {
    const FlightFieldInfo* info = FindFlightField(field);
    if (!info) throw std::invalid_argument("no flight field " + std::string(field));
    // The field's own offset and width are used, so the value must fit in info->bytes.
    module.WriteValue(info->offset, info->bytes, value);
}

void FormHarness::WriteSettings(const std::string& contents) const {
    std::ofstream out(settingsFile, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out) throw std::runtime_error("cannot write the settings file " + settingsFile);
}

std::string FormHarness::ReadSettings() const {
    std::ifstream in(settingsFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The key is a position in kHotKeys and must lie within it.
void FormHarness::Press(int key) { module.PressKey(kHotKeys[static_cast<std::size_t>(key)].code, kHotKeys[static_cast<std::size_t>(key)].shift); }

}  // namespace crewcall
