#pragma once
// How much sound the mixer has taken, counted in the mixer's own buffers rather than in time, so
// that a wait for the mixer holds on a machine of any speed.
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace crewcall {

// The sound the mixer takes: from the one channel a stream plays on, and in all (every buffer it
// hands the device, whatever plays). Counted in bytes of the mixer's format, which the files are
// decoded to, on the mixer's thread.
class MixerTally {
public:
    MixerTally() { Mix_SetPostMix(&MixerTally::CountMixed, this); }
    ~MixerTally() { Mix_SetPostMix(nullptr, nullptr); }
    MixerTally(const MixerTally&) = delete;
    MixerTally& operator=(const MixerTally&) = delete;

    // Follows the one channel playing now; the stream's end or close lets go of the count.
    bool FollowPlayingChannel() {
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) return Mix_RegisterEffect(channel, &MixerTally::CountTaken, nullptr, this) != 0;
        return false;
    }
    std::int64_t Taken() const { return taken_; }
    std::int64_t Mixed() const { return mixed_; }

    // Bytes of the mixer's format in a stretch of sound.
    static std::int64_t BytesOf(std::chrono::milliseconds length) {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        return std::int64_t(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8) * length.count() / 1000;
    }

private:
    static void CountTaken(int, void*, int length, void* self) { static_cast<MixerTally*>(self)->taken_ += length; }
    static void CountMixed(void* self, Uint8*, int length) { static_cast<MixerTally*>(self)->mixed_ += length; }

    std::atomic<std::int64_t> taken_{0};
    std::atomic<std::int64_t> mixed_{0};
};

}  // namespace crewcall
