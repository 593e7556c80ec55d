/*
 * Plays files on the cabin and crew channels of a simulated audio device and checks which sound is
 * cut off, waited for or heard alongside another. The device and the event log share one virtual
 * clock, which moves when a test advances it or when a waiting play runs to its end. Tests then
 * compare two records: the device's list of plays with their start, stop and offset, and the log
 * of events with their times.
 */
#include "EventLog.h"
#include "common/Errors.h"
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "sound/Channels.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// The order of the members matters: the device needs the clock and the sound folder, and the
// channels need the device and the log. The numbers after the file names are lengths in ms.
class ChannelsTest : public ::testing::Test {
protected:
    TempSoundFolder sounds{{{"PA\\PA_Boarding.wav", 1000}, {"gear_up.wav", 500}, {"Gear_going_up.wav", 300}}};
    VirtualClock clock;
    SimulatedAudioDevice device{clock, sounds.Path().string()};
    EventLog log{&clock};
    Channels channels{device, log};

    // at() throws for a play that was never made, so the test fails instead of reading past the
    // list.
    const SimulatedPlay& PlayOf(std::size_t i) const { return device.Plays().at(i); }
};

TEST_F(ChannelsTest, NeverPlayedChannelsAreNotBusy) {
    EXPECT_FALSE(channels.CabinBusy());
    EXPECT_FALSE(channels.CrewBusy());
    EXPECT_FALSE(channels.MusicBusy());
    EXPECT_EQ(channels.MediaPlayer1.Mode(), mpNotReady);
}

// The first file would last until 500 but stops at 200 when the second opens on the same channel.
// The second lasts 300 ms from there, so the channel is busy up to 499 and free at 500.
TEST_F(ChannelsTest, SecondPlayWithoutWaitCutsOffTheFirst) {
    channels.PlayCrew("gear_up.wav", false);
    clock.Advance(200);
    channels.PlayCrew("Gear_going_up.wav", false);

    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_EQ(PlayOf(0).stopMs, 200);
    EXPECT_EQ(PlayOf(1).startMs, 200);
    EXPECT_EQ(PlayOf(1).offsetMs, 0);
    EXPECT_TRUE(channels.CrewBusy());
    clock.Advance(299);
    EXPECT_TRUE(channels.CrewBusy());
    clock.Advance(1);
    EXPECT_FALSE(channels.CrewBusy());
}

TEST_F(ChannelsTest, WaitingPlayIsHeardToItsEndThenTheNextStarts) {
    channels.PlayCabin("PA\\PA_Boarding.wav", true);
    EXPECT_EQ(clock.NowMs(), 1000);
    EXPECT_FALSE(channels.CabinBusy());  // the busy test right after a waiting play

    channels.PlayCabin("gear_up.wav", false);
    EXPECT_EQ(clock.NowMs(), 1000);
    EXPECT_TRUE(channels.CabinBusy());
    const std::vector<LoggedEvent> expected = {{0, "cabin", "PA\\PA_Boarding.wav"}, {1000, "cabin", "gear_up.wav"}};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(PlayOf(0).stopMs, 1000);
}

// Each channel has its own player, so a play on one neither waits for nor cuts the other.
TEST_F(ChannelsTest, CabinAndCrewPlayTogether) {
    channels.PlayCabin("PA\\PA_Boarding.wav", false);
    channels.PlayCrew("gear_up.wav", true);  // blocks for the crew file only

    EXPECT_EQ(clock.NowMs(), 500);
    EXPECT_TRUE(channels.CabinBusy());
    EXPECT_FALSE(channels.CrewBusy());
    // The clock is only at 500 here: a play's stop time is its expected end until something cuts
    // it short.
    EXPECT_EQ(PlayOf(0).stopMs, 1000);  // the cabin file was not cut
    channels.PlayCrew("Gear_going_up.wav", false);
    EXPECT_TRUE(channels.CabinBusy());
    EXPECT_TRUE(channels.CrewBusy());
    EXPECT_EQ(log.Details("crew"), (std::vector<std::string>{"gear_up.wav", "Gear_going_up.wav"}));
}

TEST_F(ChannelsTest, SameFileAgainStartsFromItsBeginning) {
    channels.PlayCrew("gear_up.wav", false);
    clock.Advance(100);
    channels.PlayCrew("gear_up.wav", false);
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_EQ(PlayOf(1).offsetMs, 0);
    // The second play starts at 100 and the file lasts 500 ms.
    EXPECT_EQ(PlayOf(1).stopMs, 600);
}

// Opening closes the old file before it looks for the new one, so a failure leaves the channel
// empty rather than playing on. The failed play reaches neither the device's list nor the log.
TEST_F(ChannelsTest, MissingFileRaisesFromOpenAndLeavesTheChannelIdle) {
    channels.PlayCrew("gear_up.wav", false);
    clock.Advance(100);
    try {
        channels.PlayCrew("flaps_up.wav", false);
        FAIL() << "no error";
    } catch (const EMCIDeviceError& e) {
        EXPECT_NE(std::string(e.what()).find("flaps_up.wav"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(channels.CrewBusy());
    EXPECT_EQ(channels.MediaPlayer1.Mode(), mpNotReady);
    EXPECT_EQ(PlayOf(0).stopMs, 100);  // the old file was closed by the failed open
    EXPECT_EQ(device.Plays().size(), 1u);
    EXPECT_EQ(log.Details("crew"), std::vector<std::string>{"gear_up.wav"});
}

// With AutoRewind off, a Play at the end of a file stays silent until Rewind is called, so whoever
// drives the music has to rewind it.
TEST_F(ChannelsTest, MusicChannelDoesNotRewindByItself) {
    EXPECT_FALSE(channels.MediaPlayer2.AutoRewind);
    EXPECT_TRUE(channels.MediaPlayerOne.AutoRewind);
    EXPECT_TRUE(channels.MediaPlayer1.AutoRewind);
}

}  // namespace
}  // namespace crewcall
