/*
 * Checks a simulated sound device that plays WAV files and a CD in virtual time. Most tests fill a
 * temporary folder, build a clock and a device on both, and open streams by name. Time passes
 * through clock.Advance() or a waiting Play(true), so results are exact to the millisecond. What
 * was heard is read back from device.Plays(), one entry per uninterrupted stretch.
 */
#include "common/Errors.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crewcall {
namespace {

// Turns the outcome of an open into a string, so refusals compare by their full message. Other
// exception types pass through and fail the test.
std::string OpenError(SimulatedAudioDevice& device, const std::string& name) {
    try {
        device.OpenFile(name);
    } catch (const EMCIDeviceError& e) {
        return e.what();
    }
    return "opened";
}

TEST(SimulatedAudioDevice, WaitingPlayLastsExactlyTheFileLength) {
    // The clock starts at 5000 so that the length must be added to the time, not written over it:
    // 250 ms has to end at 5250.
    for (const int lengthMs : {1, 250, 1234, 60000}) {
        TempSoundFolder sounds{{{"a.wav", lengthMs}}};
        VirtualClock clock(5000);
        SimulatedAudioDevice device(clock, sounds.Path().string());
        auto stream = device.OpenFile("a.wav");
        stream->Play(true);
        EXPECT_EQ(clock.NowMs(), 5000 + lengthMs);
        EXPECT_EQ(stream->Mode(), MciMode::Stopped);
        EXPECT_TRUE(stream->AtEnd());
    }
}

TEST(SimulatedAudioDevice, PlaysAgainstTheClock) {
    TempSoundFolder sounds{{{"a.wav", 1000}}};
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    auto stream = device.OpenFile("a.wav");
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    stream->Play(false);
    // At 999 of 1000 ms the stream still plays; one more millisecond ends it without a call on the
    // stream.
    clock.Advance(999);
    EXPECT_EQ(stream->Mode(), MciMode::Playing);
    EXPECT_FALSE(stream->AtEnd());
    clock.Advance(1);
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
}

TEST(SimulatedAudioDevice, RecordsEveryStretchPlayed) {
    TempSoundFolder sounds{{{"PA\\PA_Boarding.wav", 1000}}};
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    {
        auto stream = device.OpenFile("PA\\PA_Boarding.wav");
        stream->Play(false);
        // Play runs from 0 to 200, the pause takes 50, and the resumed stretch runs from 250 to
        // 350. Its offset is 200, because a pause moves the clock but not the place in the file.
        clock.Advance(200);
        stream->Pause();
        clock.Advance(50);
        stream->Resume();
        clock.Advance(100);
    }  // closing cuts it off
    ASSERT_EQ(device.Plays().size(), 2u);
    const SimulatedPlay& first = device.Plays()[0];
    const SimulatedPlay& second = device.Plays()[1];
    EXPECT_EQ(first.name, "PA\\PA_Boarding.wav");
    EXPECT_EQ(first.path, sounds.PathOf("PA\\PA_Boarding.wav").string());
    EXPECT_EQ(first.startMs, 0);
    EXPECT_EQ(first.stopMs, 200);
    EXPECT_EQ(first.offsetMs, 0);
    EXPECT_EQ(second.startMs, 250);
    EXPECT_EQ(second.stopMs, 350);
    EXPECT_EQ(second.offsetMs, 200);
}

TEST(SimulatedAudioDevice, FindsNamesInAnotherLetterCase) {
    TempSoundFolder sounds{{{"pa\\pa_boarding.WAV", 700}}};
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    device.OpenFile("PA\\PA_Boarding.wav")->Play(true);
    EXPECT_EQ(clock.NowMs(), 700);
    ASSERT_EQ(device.Plays().size(), 1u);
    // The entry keeps the name as it was asked for, while its path has the letter case found on
    // disk.
    EXPECT_EQ(device.Plays()[0].name, "PA\\PA_Boarding.wav");
    EXPECT_EQ(device.Plays()[0].path, sounds.PathOf("pa\\pa_boarding.WAV").string());
}

TEST(SimulatedAudioDevice, RefusalsNameTheFileAsTheSystemNamedIt) {
    TempSoundFolder sounds;
    sounds.AddJunk("PA\\junk.wav");
    sounds.Add("Inside.wav", 100);
    VirtualClock clock;
    // The device is rooted in PA, one level below Inside.wav. That file exists, so its refusal has
    // to come from the name, not from a failed lookup.
    SimulatedAudioDevice device(clock, (sounds.Path() / "PA").string());
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"PA\\PA_Boarding.wav", "Cannot open sound file PA\\PA_Boarding.wav: file not found"},
        {"junk.wav", "Cannot open sound file junk.wav: not a playable WAV file"},
        {"..\\Inside.wav", "Cannot open sound file ..\\Inside.wav: the name leads outside the sound folder"},
        {"/etc/passwd", "Cannot open sound file /etc/passwd: the name leads outside the sound folder"},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenError(device, c.name), c.error);
    EXPECT_TRUE(device.Plays().empty());
}

TEST(SimulatedAudioDevice, FileRemovedAfterItsFirstPlayIsMissing) {
    TempSoundFolder sounds{{{"a.wav", 100}}};
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    device.OpenFile("a.wav");
    std::filesystem::remove(sounds.PathOf("a.wav"));
    EXPECT_EQ(OpenError(device, "a.wav"), "Cannot open sound file a.wav: file not found");
}

TEST(SimulatedAudioDevice, StopKeepsThePlaceRewindGoesToTheStart) {
    TempSoundFolder sounds{{{"a.wav", 1000}}};
    VirtualClock clock;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    auto stream = device.OpenFile("a.wav");
    stream->Play(false);
    clock.Advance(300);
    stream->Stop();
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    stream->Play(false);
    EXPECT_EQ(device.Plays().back().offsetMs, 300);
    stream->Rewind();
    EXPECT_EQ(stream->Mode(), MciMode::Stopped);
    stream->Play(true);
    // 300 ms before the stop plus the whole 1000 ms after the rewind; going on from the old place
    // would give 300 + 700 = 1000.
    EXPECT_EQ(clock.NowMs(), 1300);
}

TEST(SimulatedAudioDevice, DiscComesAndGoes) {
    VirtualClock clock;
    TempSoundFolder sounds;
    SimulatedAudioDevice device(clock, sounds.Path().string());
    EXPECT_THROW(device.OpenCd(), EMCIDeviceError);
    device.SetCd(3, 1000);
    auto disc = device.OpenCd();
    disc->Play(true);
    // Three tracks of 1000 ms, played through by one waiting Play.
    EXPECT_EQ(clock.NowMs(), 3000);
    device.SetCd(0, 0);
    EXPECT_THROW(device.OpenCd(), EMCIDeviceError);
}

}  // namespace
}  // namespace crewcall
