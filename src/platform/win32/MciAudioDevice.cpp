#include "platform/win32/MciAudioDevice.h"

#include "common/Errors.h"
#include "platform/common/SoundPath.h"
#include "platform/common/WaveFacts.h"

#include "platform/win32/WindowsApi.h"
#include <mmsystem.h>

#include <fstream>
#include <optional>
#include <string>

namespace crewcall {

namespace {

constexpr DWORD kWaitStepMs = 5;

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(std::size_t(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(std::size_t(length - 1));
    return narrow;
}

std::string ErrorText(MCIERROR error) {
    wchar_t text[256] = {};
    if (!::mciGetErrorStringW(error, text, 256)) return "MCI error " + std::to_string(error);
    return Narrow(text);
}

// Sends one command string; the device's answer, or the error when it failed.
struct Answer {
    MCIERROR error = 0;
    std::string text;
    explicit operator bool() const { return error == 0; }
};

Answer Send(const std::string& command) {
    wchar_t reply[128] = {};
    Answer answer;
    answer.error = ::mciSendStringW(Wide(command).c_str(), reply, 128, nullptr);
    if (!answer.error) answer.text = Narrow(reply);
    return answer;
}

std::optional<long> Number(const std::string& command) {
    const Answer answer = Send(command);
    if (!answer) return std::nullopt;
    try {
        return std::stol(answer.text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Mode words as the device reports them.
MciMode ModeFromWord(const std::string& word) {
    if (word == "playing") return MciMode::Playing;
    if (word == "stopped") return MciMode::Stopped;
    if (word == "paused") return MciMode::Paused;
    if (word == "seeking") return MciMode::Seeking;
    if (word == "recording") return MciMode::Recording;
    if (word == "open") return MciMode::Open;
    return MciMode::NotReady;
}

[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
    throw EMCIDeviceError("Cannot open sound file " + name + ": " + why);
}

std::string WorkingFolder() {
    const DWORD length = ::GetCurrentDirectoryA(0, nullptr);
    std::string folder(length, '\0');
    const DWORD used = ::GetCurrentDirectoryA(length, folder.data());
    folder.resize(used);
    return folder;
}

// One open device instance. Commands go to its alias; its time is counted in milliseconds, the
// disc's in tracks between commands.
class MciStream final : public AudioStream {
public:
    MciStream(MciAudioDevice& device, std::string alias, bool cd) : device_(device), alias_(std::move(alias)), cd_(cd) {}

    ~MciStream() override { Send("close " + alias_); }

    MciStream(const MciStream&) = delete;
    MciStream& operator=(const MciStream&) = delete;

    // A waiting play polls the mode so that the window's paint messages are handled meanwhile.
    void Play(bool wait) override {
        if (!Send("play " + alias_)) return;
        while (wait && Mode() == MciMode::Playing) device_.WaitStep();
    }

    void Stop() override { Send("stop " + alias_); }
    void Pause() override { Send("pause " + alias_); }
    void Resume() override { Send("resume " + alias_); }
    void Rewind() override { Send("seek " + alias_ + " to start wait"); }

    // The start of the next track, staying on the last; a disc that was playing goes on playing.
    void Next() override {
        if (!cd_) return;
        const std::optional<long> track = Number("status " + alias_ + " current track");
        const std::optional<long> tracks = Number("status " + alias_ + " number of tracks");
        if (!track || !tracks) return;
        const bool playing = Mode() == MciMode::Playing;
        const long next = *track < *tracks ? *track + 1 : *tracks;
        if (!Send("seek " + alias_ + " to " + std::to_string(next) + " wait")) return;
        if (playing) Send("play " + alias_);
    }

    bool AtEnd() const override {
        if (cd_) Send("set " + alias_ + " time format milliseconds");
        const std::optional<long> position = Number("status " + alias_ + " position");
        const std::optional<long> length = Number("status " + alias_ + " length");
        if (cd_) Send("set " + alias_ + " time format tmsf");
        return position && length && *position >= *length;
    }

    // The device's own volume runs from 0 to 1000. A device that has none (the CD) plays on as
    // it is.
    void SetVolume(int percent) override { Send("setaudio " + alias_ + " volume to " + std::to_string(percent * 10)); }

    MciMode Mode() const override {
        const Answer answer = Send("status " + alias_ + " mode");
        return answer ? ModeFromWord(answer.text) : MciMode::NotReady;
    }

private:
    MciAudioDevice& device_;
    std::string alias_;
    bool cd_;
};

// Opens a device instance; on failure throws what is given, followed by the device's text.
void OpenDevice(const std::string& command, const std::string& failure) {
    const Answer answer = Send(command);
    if (!answer) throw EMCIDeviceError(failure + ": " + ErrorText(answer.error));
}

}  // namespace

std::string MciAudioDevice::NextAlias() { return "crewcall" + std::to_string(++opened_); }

std::unique_ptr<AudioStream> MciAudioDevice::OpenFile(const std::string& name) {
    if (const char* why = WhySoundNameIsRefused(name)) Refuse(name, why);
    // A quote would end the name inside the command and let the rest of it be read as words of
    // the command.
    if (name.find('"') != std::string::npos) Refuse(name, "the name holds a quotation mark");
    // The device is given the full name: it would otherwise look along the search path too.
    const std::string path = WorkingFolder() + "\\" + name;
    // The header is read before the device opens the file: a rate or length absurd for the sound
    // would otherwise play for hours and hold up every call after it, as the device plays what it
    // is given.
    if (std::ifstream file(path, std::ios::binary); file)
        if (const std::optional<std::string> why = WhyWaveIsUnplayable(file, name)) Refuse(name, *why);
    const std::string alias = NextAlias();
    OpenDevice("open \"" + path + "\" type waveaudio alias " + alias + " wait", "Cannot open sound file " + name);
    auto stream = std::make_unique<MciStream>(*this, alias, false);
    if (!Send("set " + alias + " time format milliseconds")) Refuse(name, "the device cannot tell its position");
    return stream;
}

std::unique_ptr<AudioStream> MciAudioDevice::OpenCd() {
    const std::string alias = NextAlias();
    OpenDevice("open cdaudio alias " + alias + " shareable wait", "Cannot open the audio CD");
    auto stream = std::make_unique<MciStream>(*this, alias, true);
    Send("set " + alias + " time format tmsf");
    return stream;
}

void MciAudioDevice::WaitStep() {
    if (waitHook_) waitHook_();
    ::Sleep(kWaitStepMs);
}

}  // namespace crewcall
