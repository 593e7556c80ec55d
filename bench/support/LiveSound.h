#pragma once
// What the benchmarks that run the companion in real time share: the sound folder, the stand-in's
// flight fields, boxes printed rather than shown, and the moment the mixer first hands sound to
// the device.
#include "link/FlightFields.h"
#include "ports/Reports.h"
#include "sim/FsuipcModule.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace crewcall::bench {

// The voice pack: build/voicepack under the source tree, or the folder CREWCALL_SOUNDS names.
inline std::string SoundFolder() {
    const char* folder = std::getenv("CREWCALL_SOUNDS");
    return std::filesystem::absolute(folder ? folder : "build/voicepack").string();
}

inline void SetField(FsuipcModule& module, std::string_view name, std::int64_t value) {
    const FlightFieldInfo* field = FindFlightField(name);
    if (!field) throw std::logic_error("no flight field " + std::string(name));
    module.WriteValue(field->offset, field->bytes, value);
}

class PrintedReports final : public Reports {
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "box: %s\n", text.c_str()); }
};

// The first moment (steady clock, ns) after Arm at which the mixer hands a buffer holding sound
// to the device; 0 until then. Installed as SDL_mixer's post-mix hook.
class FirstSound {
public:
    static void Arm() {
        moment_ = 0;
        armed_ = true;
    }
    static void Disarm() { armed_ = false; }
    static std::int64_t MomentNs() { return moment_.load(); }
    static void Watch() { Mix_SetPostMix(&Mixed, nullptr); }
    static void Unwatch() { Mix_SetPostMix(nullptr, nullptr); }

private:
    static void Mixed(void*, Uint8* stream, int length) {
        if (!armed_.load()) return;
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        if (std::any_of(samples, samples + length / int(sizeof(Sint16)), [](Sint16 s) { return s != 0; })) {
            moment_ = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
            armed_ = false;
        }
    }
    static inline std::atomic<std::int64_t> moment_{0};
    static inline std::atomic<bool> armed_{false};
};

}  // namespace crewcall::bench
