#include "platform/win32/WaveInMicrophone.h"

#include "ports/SpeechRecogniser.h"

#include <algorithm>
#include <stdexcept>

namespace crewcall {

namespace {

// Two seconds in all, in buffers short enough that the end of the pilot's speech is heard soon.
constexpr std::size_t kBuffers = 50;
constexpr std::size_t kBufferSamples = SpeechRecogniser::kSampleRate / 25;  // 40 ms each

std::string WaveInProblem(MMRESULT result) {
    char text[MAXERRORLENGTH] = {};
    if (::waveInGetErrorTextA(result, text, sizeof text) != MMSYSERR_NOERROR) return "error " + std::to_string(result);
    return text;
}

}  // namespace

UINT WaveInMicrophone::DeviceId() const {
    if (device_.empty()) return WAVE_MAPPER;
    const UINT count = ::waveInGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        WAVEINCAPSA caps{};
        if (::waveInGetDevCapsA(id, &caps, sizeof caps) == MMSYSERR_NOERROR && device_ == caps.szPname) return id;
    }
    throw std::runtime_error("No microphone named \"" + device_ + "\"");
}

void WaveInMicrophone::Open() {
    if (handle_) return;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = SpeechRecogniser::kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // The default device through the mapper, which converts what the device gives to this format.
    HWAVEIN handle = nullptr;
    const MMRESULT opened = ::waveInOpen(&handle, DeviceId(), &format, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) throw std::runtime_error("No microphone: " + WaveInProblem(opened));
    handle_ = handle;
    heard_.clear();
    buffers_.assign(kBuffers, std::vector<std::int16_t>(kBufferSamples));
    headers_.assign(kBuffers, WAVEHDR{});
    next_ = 0;
    for (std::size_t i = 0; i < kBuffers; ++i) {
        WAVEHDR& header = headers_[i];
        header.lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
        header.dwBufferLength = DWORD(kBufferSamples * sizeof(std::int16_t));
        MMRESULT result = ::waveInPrepareHeader(handle_, &header, sizeof header);
        if (result == MMSYSERR_NOERROR) result = ::waveInAddBuffer(handle_, &header, sizeof header);
        if (result != MMSYSERR_NOERROR) {
            Close();
            throw std::runtime_error("No microphone: " + WaveInProblem(result));
        }
    }
    const MMRESULT started = ::waveInStart(handle_);
    if (started != MMSYSERR_NOERROR) {
        Close();
        throw std::runtime_error("No microphone: " + WaveInProblem(started));
    }
}

// The device fills its buffers in the order they were queued: the filled ones are the first few
// from next_ on.
void WaveInMicrophone::TakeFilledBuffers() {
    while (handle_ && (headers_[next_].dwFlags & WHDR_DONE)) {
        WAVEHDR& header = headers_[next_];
        const std::size_t count = header.dwBytesRecorded / sizeof(std::int16_t);
        heard_.insert(heard_.end(), buffers_[next_].begin(), buffers_[next_].begin() + std::ptrdiff_t(count));
        header.dwFlags &= ~DWORD(WHDR_DONE);
        header.dwBytesRecorded = 0;
        ::waveInAddBuffer(handle_, &header, sizeof header);
        next_ = (next_ + 1) % headers_.size();
    }
}

std::size_t WaveInMicrophone::Read(std::span<std::int16_t> out) {
    TakeFilledBuffers();
    const std::size_t count = std::min(out.size(), heard_.size());
    std::copy_n(heard_.begin(), count, out.begin());
    heard_.erase(heard_.begin(), heard_.begin() + std::ptrdiff_t(count));
    return count;
}

void WaveInMicrophone::Close() {
    if (!handle_) return;
    // Reset hands every queued buffer back, marked done, before the headers may be released.
    ::waveInReset(handle_);
    for (WAVEHDR& header : headers_)
        if (header.dwFlags & WHDR_PREPARED) ::waveInUnprepareHeader(handle_, &header, sizeof header);
    ::waveInClose(handle_);
    handle_ = nullptr;
    headers_.clear();
    buffers_.clear();
    heard_.clear();  // the press is over: what it heard and nobody read is not the next one's
}

}  // namespace crewcall
