// The real sound device over SDL2_mixer, on SDL's dummy output: a device that takes its sound in
// real time and plays it nowhere. These tests check what the mixer does with short files, so they
// take a few hundred milliseconds of real time; they do not measure the system's timing, and where
// they wait for the mixer they wait for the sound it has taken, not for a time.
#include "common/Errors.h"
#include "platform/posix/SdlAudioDevice.h"
#include "ports/EventSink.h"
#include "sound/MediaPlayer.h"
#include "support/Liveness.h"
#include "support/MixerTally.h"
#include "support/Wav.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace crewcall {
namespace {

using namespace std::chrono_literals;
using WallClock = std::chrono::steady_clock;

// The dummy output is chosen before the device opens; the sounds are written once for all tests.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        sounds_ = std::make_unique<TempSoundFolder>(std::vector<std::pair<std::string, int>>{
            {"PA\\Short.wav", 150}, {"Long.wav", 300}, {"Other.wav", 300}, {"Music.wav", 600},
            {"Announcement.wav", 1500}});
        sounds_->AddJunk("Junk.wav");
    }
    static void TearDownTestSuite() { sounds_.reset(); }

    void SetUp() override {
        device_ = std::make_unique<SdlAudioDevice>(sounds_->Path().string());
        ASSERT_TRUE(device_->Available()) << device_->Problem();
    }

    // Polls until done holds; false after the liveness bound.
    static bool Eventually(const std::function<bool()>& done) {
        const auto deadline = WallClock::now() + kLivenessBound;
        while (!done()) {
            if (WallClock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);  // a poll, not a timing
        }
        return true;
    }

    static std::unique_ptr<TempSoundFolder> sounds_;
    std::unique_ptr<SdlAudioDevice> device_;
};

std::unique_ptr<TempSoundFolder> SdlAudioDeviceTest::sounds_;

TEST_F(SdlAudioDeviceTest, AnOpenedFileIsStoppedAtItsStart) {
    const auto stream = device_->OpenFile("pa\\short.WAV");  // letter case as the catalogue may write it
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    EXPECT_FALSE(stream->AtEnd());
}

TEST_F(SdlAudioDeviceTest, TwoStreamsPlayAtOnce) {
    const auto cabin = device_->OpenFile("Long.wav");
    const auto crew = device_->OpenFile("Other.wav");
    cabin->Play(false);
    crew->Play(false);
    EXPECT_EQ(cabin->Mode(), MciMode::Playing);
    EXPECT_EQ(crew->Mode(), MciMode::Playing);
    crew->Stop();
    EXPECT_EQ(cabin->Mode(), MciMode::Playing);
}

// A player opens the next file on its channel by closing what it had: the first sound stops at once.
TEST_F(SdlAudioDeviceTest, ASecondPlayOnAChannelCutsTheFirst) {
    NullEventSink events;
    TMediaPlayer channel(*device_, events, "cabin");
    channel.FileName = "Long.wav";
    channel.Open();
    channel.Play();
    channel.FileName = "PA\\Short.wav";
    channel.Open();
    channel.Play();
    EXPECT_EQ(channel.Mode(), MciMode::Playing);
    EXPECT_EQ(Mix_Playing(-1), 1);  // only the second file sounds
}

TEST_F(SdlAudioDeviceTest, PauseAndResumeKeepThePosition) {
    const std::int64_t whole = MixerTally::BytesOf(600ms);  // Music.wav
    MixerTally tally;
    const auto music = device_->OpenFile("Music.wav");
    music->Play(false);
    ASSERT_TRUE(tally.FollowPlayingChannel());
    // Paused some way into the file, long before its end.
    ASSERT_TRUE(Eventually([&] { return tally.Taken() >= whole / 6; }));
    music->Pause();
    ASSERT_EQ(music->Mode(), MciMode::Paused);
    const std::int64_t beforePause = tally.Taken();
    // The mixer goes on handing the device more than the whole file's length; the paused channel
    // gives none of it.
    const std::int64_t mixedAtPause = tally.Mixed();
    ASSERT_TRUE(Eventually([&] { return tally.Mixed() > mixedAtPause + whole; }));
    EXPECT_EQ(tally.Taken(), beforePause);
    EXPECT_EQ(music->Mode(), MciMode::Paused);
    EXPECT_FALSE(music->AtEnd());
    music->Resume();
    EXPECT_EQ(music->Mode(), MciMode::Playing);
    ASSERT_TRUE(Eventually([&] { return music->Mode() != MciMode::Playing; }));
    // What was left after the pause, not the whole file again: the file once in all (the count
    // may have missed the first buffer, taken before it followed the channel).
    EXPECT_GT(tally.Taken(), beforePause);
    EXPECT_LE(tally.Taken(), whole);
    EXPECT_TRUE(music->AtEnd());
    EXPECT_EQ(music->Mode(), MciMode::Stopped);
}

TEST_F(SdlAudioDeviceTest, StopKeepsThePositionAndRewindGoesBackToTheStart) {
    const auto music = device_->OpenFile("PA\\Short.wav");
    music->Play(true);
    EXPECT_TRUE(music->AtEnd());
    music->Play(false);  // at the end there is nothing left to play
    EXPECT_EQ(music->Mode(), MciMode::Stopped);
    music->Rewind();
    EXPECT_FALSE(music->AtEnd());
    music->Play(false);
    EXPECT_EQ(music->Mode(), MciMode::Playing);
    music->Stop();
    EXPECT_EQ(music->Mode(), MciMode::Stopped);
    EXPECT_FALSE(music->AtEnd());
}

TEST_F(SdlAudioDeviceTest, AWaitingPlayReturnsAtTheEndOfTheFileAndKeepsTheHookRunning) {
    MixerTally tally;
    // Where the sound was at each call of the hook: it runs throughout the play, not only before
    // and after it (how often depends on the machine: every wait step of 5 ms on a quiet one).
    std::vector<std::int64_t> seenAt;
    device_->SetWaitHook([&] {
        if (seenAt.empty()) tally.FollowPlayingChannel();
        seenAt.push_back(tally.Taken());
    });
    const auto cabin = device_->OpenFile("Announcement.wav");
    const auto started = WallClock::now();
    cabin->Play(true);
    // The mixer takes the sound a buffer (about 23 ms) at a time, so the end may come a buffer or
    // two before the file's length, never long before it.
    EXPECT_GE(WallClock::now() - started, 1450ms);
    EXPECT_EQ(cabin->Mode(), MciMode::Stopped);
    EXPECT_TRUE(cabin->AtEnd());
    seenAt.erase(std::unique(seenAt.begin(), seenAt.end()), seenAt.end());
    EXPECT_GE(seenAt.size(), 3u);
}

TEST_F(SdlAudioDeviceTest, FilesThatCannotBePlayedAreRefusedByName) {
    const char* const names[] = {"Missing.wav", "Junk.wav", "..\\Long.wav"};
    for (const char* name : names) {
        try {
            device_->OpenFile(name);
            ADD_FAILURE() << name << " was opened";
        } catch (const EMCIDeviceError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

TEST_F(SdlAudioDeviceTest, ThereIsNoCdDrive) { EXPECT_THROW(device_->OpenCd(), EMCIDeviceError); }

// Without any output the device is still made, and says why nothing can be opened.
TEST(SdlAudioDeviceWithoutOutput, EveryOpenNamesTheMissingDevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device(".");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(device.Available());
    EXPECT_EQ(device.Problem().rfind("no sound device: ", 0), 0u) << device.Problem();
    for (int i = 0; i < 2; ++i) {
        try {
            device.OpenFile("Connected.wav");
            ADD_FAILURE() << "opened without a device";
        } catch (const EMCIDeviceError& error) {
            EXPECT_EQ(error.what(), device.Problem());
        }
    }
    EXPECT_THROW(device.OpenCd(), EMCIDeviceError);
}

}  // namespace
}  // namespace crewcall
