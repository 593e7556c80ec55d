/*
 * Drives single media players through open, play, pause, stop, rewind and track changes on a
 * simulated audio device. A player has to be opened before its commands have an effect, and Mode
 * tells what state it is in. Time is virtual, so tests step to the exact millisecond at which a
 * sound ends. The event log shows what a player reported, and the device's list of plays shows
 * where in the file or disc each sound began.
 */
#include "EventLog.h"
#include "common/Errors.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "sound/MediaPlayer.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// Both players share the device, the clock and the log; the name given to each becomes the kind of
// its events, so Details("music") leaves the cabin's events out.
class MediaPlayerTest : public ::testing::Test {
protected:
    TempSoundFolder sounds{{{"CD_Music_0.wav", 1000}, {"CD_Music_1.wav", 400}}};
    VirtualClock clock;
    SimulatedAudioDevice device{clock, sounds.Path().string()};
    EventLog log{&clock};
    TMediaPlayer music{device, log, "music", true};
    TMediaPlayer cabin{device, log, "cabin"};

    // Sets the file and the device type before Open, which reads them; it does not start the
    // sound.
    void OpenMusic(const std::string& file) {
        music.FileName = file;
        music.DeviceType = dtAutoSelect;
        music.Open();
    }
};

TEST_F(MediaPlayerTest, OpenedFileIsStoppedAtItsStart) {
    OpenMusic("CD_Music_0.wav");
    EXPECT_EQ(music.Mode(), mpStopped);
    EXPECT_TRUE(log.events.empty());
}

// The file lasts 1000 ms and is paused after 300, so 700 ms are left however long the pause takes:
// 699 still plays and one more ends it. Resuming is a new play on the device, from offset 300.
TEST_F(MediaPlayerTest, PauseKeepsThePlaceAndPauseAgainResumes) {
    OpenMusic("CD_Music_0.wav");
    music.Play();
    clock.Advance(300);
    music.Pause();
    EXPECT_EQ(music.Mode(), mpPaused);
    clock.Advance(5000);
    EXPECT_EQ(music.Mode(), mpPaused);
    music.Pause();
    EXPECT_EQ(music.Mode(), mpPlaying);
    clock.Advance(699);
    EXPECT_EQ(music.Mode(), mpPlaying);
    clock.Advance(1);
    EXPECT_EQ(music.Mode(), mpStopped);

    const std::vector<LoggedEvent> expected = {
        {0, "music", "CD_Music_0.wav"}, {300, "music", "pause"}, {5300, "music", "resume"}};
    EXPECT_EQ(log.events, expected);
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_EQ(device.Plays()[1].offsetMs, 300);
}

TEST_F(MediaPlayerTest, PauseOnAStoppedPlayerDoesNothing) {
    OpenMusic("CD_Music_0.wav");
    music.Pause();
    EXPECT_EQ(music.Mode(), mpStopped);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(MediaPlayerTest, StopIsReportedOnlyWhenSoundStops) {
    music.Stop();  // nothing open
    OpenMusic("CD_Music_0.wav");
    music.Stop();  // open but silent
    EXPECT_TRUE(log.Details("music").empty());
    music.Play();
    clock.Advance(100);
    music.Stop();
    EXPECT_EQ(music.Mode(), mpStopped);
    EXPECT_EQ(log.Details("music"), (std::vector<std::string>{"CD_Music_0.wav", "stop"}));
}

TEST_F(MediaPlayerTest, AtTheEndAutoRewindPlaysAgainFromTheStart) {
    cabin.FileName = "CD_Music_1.wav";
    cabin.Open();
    // Wait lasts for one command, so the first Play blocks until 400 and the second returns at
    // once, which is why the player is still playing afterwards.
    cabin.Wait = true;
    cabin.Play();
    EXPECT_EQ(clock.NowMs(), 400);
    cabin.Play();
    EXPECT_EQ(cabin.Mode(), mpPlaying);
    EXPECT_EQ(device.Plays().back().offsetMs, 0);
    EXPECT_EQ(log.Details("cabin").size(), 2u);
}

// The Play at the end makes no sound and so logs no event. After Rewind the file is played and
// logged again.
TEST_F(MediaPlayerTest, WithoutAutoRewindAPlayAtTheEndStaysSilentUntilRewound) {
    music.AutoRewind = false;
    OpenMusic("CD_Music_1.wav");
    music.Play();
    clock.Advance(400);
    music.Play();
    EXPECT_EQ(music.Mode(), mpStopped);
    EXPECT_EQ(log.Details("music").size(), 1u);
    music.Rewind();
    music.Play();
    EXPECT_EQ(music.Mode(), mpPlaying);
    EXPECT_EQ(log.Details("music").size(), 2u);
}

// Any command uses up the flag, even one such as Rewind that makes no sound, so Wait has to be set
// right before the command that should block.
TEST_F(MediaPlayerTest, WaitAppliesToTheNextCommandOnly) {
    OpenMusic("CD_Music_0.wav");
    music.Wait = true;
    music.Rewind();
    EXPECT_FALSE(music.Wait);
    music.Play();  // does not wait: the flag went with the rewind
    EXPECT_EQ(clock.NowMs(), 0);
    EXPECT_EQ(music.Mode(), mpPlaying);
}

TEST_F(MediaPlayerTest, PlayWithNothingOpenDoesNothing) {
    cabin.Play();
    EXPECT_EQ(cabin.Mode(), mpNotReady);
    EXPECT_TRUE(log.events.empty());
}

// The failed open has already closed the playing file, so the Play after it finds nothing open and
// logs nothing.
TEST_F(MediaPlayerTest, FailedOpenClosesWhatWasOpen) {
    OpenMusic("CD_Music_0.wav");
    music.Play();
    EXPECT_THROW(OpenMusic("CD_Music_7.wav"), EMCIDeviceError);
    EXPECT_EQ(music.Mode(), mpNotReady);
    music.Play();
    EXPECT_EQ(log.Details("music"), std::vector<std::string>{"CD_Music_0.wav"});
}

TEST_F(MediaPlayerTest, NoDiscInTheDrive) {
    music.FileName = "";
    music.DeviceType = dtCDAudio;
    // FAIL() covers an Open that succeeds without a disc; the message is compared whole, not in
    // part.
    try {
        music.Open();
        FAIL() << "no error";
    } catch (const EMCIDeviceError& e) {
        EXPECT_STREQ(e.what(), "There is no audio CD in the drive");
    }
    EXPECT_EQ(music.Mode(), mpNotReady);
}

// The disc has four tracks of 1000 ms. Two moves from the first track lead to offset 2000, and the
// play runs on through tracks 3 and 4, so it ends 2000 ms later.
TEST_F(MediaPlayerTest, DiscPlaysOnFromTheTrackNextMovesTo) {
    device.SetCd(4, 1000);
    music.FileName = "";
    music.DeviceType = dtCDAudio;
    music.Open();
    music.Rewind();
    music.Play();
    for (int i = 0; i < 2; ++i) {  // start at track 3
        // The move takes the flag, so the Play after it does not block and the clock stays where
        // it is.
        music.Wait = true;
        music.Next();
        music.Play();
    }
    music.Wait = false;
    // The disc is reported once, although Play is called three times.
    EXPECT_EQ(log.Details("music"), std::vector<std::string>{"cd"});
    EXPECT_EQ(device.Plays().back().offsetMs, 2000);
    clock.Advance(1999);
    EXPECT_EQ(music.Mode(), mpPlaying);
    clock.Advance(1);
    EXPECT_EQ(music.Mode(), mpStopped);
}

// Three moves on a disc of two tracks stop at the second, whose offset is 1000.
TEST_F(MediaPlayerTest, NextOnTheLastTrackStaysThere) {
    device.SetCd(2, 1000);
    music.DeviceType = dtCDAudio;
    music.Open();
    for (int i = 0; i < 3; ++i) music.Next();
    music.Play();
    EXPECT_EQ(device.Plays().back().offsetMs, 1000);
}

}  // namespace
}  // namespace crewcall
