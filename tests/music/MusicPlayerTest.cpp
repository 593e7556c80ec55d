/*
 * Drives the music player in virtual time and compares the files started, the pauses and the disc
 * positions with the expected ones. Control changes reach the player through its handlers,
 * UpdateMusic runs once per 100 ms tick and starts, pauses or resumes the channel as state.MusicOn
 * asks, and the recorder and the simulated device keep the results. The random generator is
 * shared, so a test predicts the files by seeding it, drawing the same numbers and seeding it
 * again before the player draws.
 */
#include "common/Errors.h"
#include "common/Random.h"
#include "music/MusicPlayer.h"
#include "sound/ComposedNames.h"
#include "support/FormHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewcall {
namespace {

constexpr std::int64_t kFileMs = 1000;
constexpr std::int64_t kTrackMs = 60000;
constexpr std::uint32_t kSeed = 42;
constexpr int kFileSource = 0, kCdSource = 1, kNoMusic = 2;

// The music player on its own channel, with nine music files and a five-track disc, driven tick
// by tick in virtual time. The music controls are wired to its handlers as in the window.
class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayerTest() {
        for (int i = 0; i < 9; ++i) sounds.Add(MusicFile(i), kFileMs);
        audio.SetCd(5, kTrackMs);
        controls.cbSource.OnChange = [this] { music.cbSourceChange(); };
        controls.cbMode.OnChange = [this] { music.cbModeChange(); };
        controls.Edit6.OnChange = [this] { music.Edit6Change(); };
        controls.Edit7.OnChange = [this] { music.Edit7Change(); };
        controls.Edit2.OnChange = [this] { music.Edit2Change(); };
    }

    // The window after start-up: the channel waits on the first music file.
    void StartOnFiles(int mode, const char* rep, const char* quantity = "9") {
        controls.cbMode.SetItemIndex(mode);
        controls.Edit7.SetText(rep);
        controls.Edit6.SetText(quantity);
        music.OpenFile(MusicFile(0));
        // Seeding comes after the controls are set, because their change handlers can draw from
        // the generator; seeded earlier, the player would be out of step with Draws.
        RandomSeed(kSeed);
        state.MusicOn = true;
    }
    void Tick() {
        music.UpdateMusic();
        clock.Advance(100);
    }
    // Ticks until count plays have started on the music channel.
    std::vector<std::string> Plays(std::size_t count) {
        // The recorder keeps the events of earlier calls, so Plays(12) after Plays(4) returns
        // twelve in all, the first four included. The bound ends the loop if the music does not
        // start.
        for (int i = 0; i < 100000 && recorder.Of("music").size() < count; ++i) Tick();
        std::vector<std::string> plays;
        for (const std::string& detail : recorder.Of("music"))
            if (detail.ends_with(".wav")) plays.push_back(detail);
        return plays;
    }
    static std::vector<std::string> Repeat(const std::string& name, int times) { return std::vector<std::string>(times, name); }
    static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The files the generator will draw from quantity, in order.
    static std::vector<std::string> Draws(int count, int quantity) {
        RandomSeed(kSeed);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(MusicFile(RandomBelow(quantity)));
        // Rewinds the generator, so the player gets the very numbers just drawn.
        RandomSeed(kSeed);
        return names;
    }

    // Later members are built from earlier ones, down to the context and the player that takes it,
    // so reordering them would hand out references to objects not yet built.
    VirtualClock clock;
    EventRecorder recorder{clock};
    TempSoundFolder sounds;
    SimulatedAudioDevice audio{clock, sounds.Path().string()};
    Channels channels{audio, recorder};
    WindowControls controls;
    FlightState state;
    PosixFiles files{sounds.Path().string()};
    PartContext context{controls, channels, state, clock, files};
    MusicPlayer music{context};
};

// The count starts at 1 and goes up before each play. Four plays take it to 5; the next would make
// it 6, past the limit, so it falls back to 1 and a new file is drawn, which then lasts for counts
// 1 to 5.
TEST_F(MusicPlayerTest, ChangingModePlaysTheFirstFileOneTimeLessThanTheOthers) {
    StartOnFiles(1, "5");
    const std::vector<std::string> drawn = Draws(2, 9);
    EXPECT_EQ(Plays(14), Join({Repeat("CD_Music_0.wav", 4), Repeat(drawn[0], 5), Repeat(drawn[1], 5)}));
}

TEST_F(MusicPlayerTest, ContinuousModeKeepsOneFileWhileTheCountGoesRound) {
    StartOnFiles(0, "5");
    EXPECT_EQ(Plays(4), Repeat("CD_Music_0.wav", 4));
    EXPECT_EQ(music.MusicRepeatCount(), 5);
    EXPECT_EQ(Plays(12), Repeat("CD_Music_0.wav", 12));
    EXPECT_EQ(music.MusicRepeatCount(), 3);  // fell back to 1 at the 5th play, then counted on
}

// The count goes from 1 to 2 and past the limit at once, so the file opened at the start is
// replaced before it plays.
TEST_F(MusicPlayerTest, RepeatCountOfOneDrawsBeforeEveryPlay) {
    StartOnFiles(1, "1");
    EXPECT_EQ(Plays(6), Draws(6, 9));
}

TEST_F(MusicPlayerTest, NoMusicFilesToCountDrawsTheFirstFile) {
    StartOnFiles(1, "1", "0");
    EXPECT_EQ(Plays(3), Repeat("CD_Music_0.wav", 3));
}

TEST_F(MusicPlayerTest, DiscSkipsToTheTrack) {
    // Track 3 takes one Play and two Next, hence three stretches, and starts at 120000 ms. Track 9
    // on a five-track disc takes eight Next but stays on the last track at 240000 ms; 1 and below
    // take none.
    const struct {
        const char* track;
        std::int64_t startsAt;  // where the disc plays on from
        std::size_t stretches;  // Play, then one more stretch per Next
    } cases[] = {{"3", 2 * kTrackMs, 3}, {"1", 0, 1}, {"0", 0, 1}, {"-5", 0, 1}, {"9", 4 * kTrackMs, 9}};
    for (const auto& c : cases) {
        const std::size_t before = audio.Plays().size();
        controls.Edit2.SetText(c.track);
        controls.cbSource.UserSelect(kCdSource);
        state.MusicOn = true;
        Tick();
        const auto& plays = audio.Plays();
        EXPECT_EQ(plays.size() - before, c.stretches) << c.track;
        EXPECT_EQ(plays.back().offsetMs, c.startsAt) << c.track;
        EXPECT_EQ(channels.MediaPlayer2.Mode(), mpPlaying) << c.track;
        controls.cbSource.UserSelect(kNoMusic);
    }
    EXPECT_EQ(recorder.Of("music").front(), "cd");
}

TEST_F(MusicPlayerTest, PausedWhileNotWantedAndResumedWhereItStopped) {
    StartOnFiles(0, "5");
    Tick();
    Tick();
    state.MusicOn = false;
    Tick();
    EXPECT_EQ(channels.MediaPlayer2.Mode(), mpPaused);
    for (int i = 0; i < 30; ++i) Tick();  // paused for three seconds
    state.MusicOn = true;
    Tick();
    EXPECT_EQ(recorder.Of("music"), (std::vector<std::string>{"CD_Music_0.wav", "pause", "resume"}));
    EXPECT_EQ(channels.MediaPlayer2.Mode(), mpPlaying);
    // Two ticks have played 200 ms; the three seconds of pause do not count.
    EXPECT_EQ(audio.Plays().back().offsetMs, 200);  // on from where it paused, not from the start
}

TEST_F(MusicPlayerTest, NoMusicStopsAtOnceAndStaysQuiet) {
    StartOnFiles(0, "5");
    Tick();
    recorder.Clear();
    controls.cbSource.UserSelect(kNoMusic);
    EXPECT_EQ(recorder.Of("music"), std::vector<std::string>{"stop"});
    for (int i = 0; i < 50; ++i) Tick();
    EXPECT_EQ(recorder.Of("music"), std::vector<std::string>{"stop"});
    EXPECT_EQ(channels.MediaPlayer2.Mode(), mpStopped);
}

TEST_F(MusicPlayerTest, NewTrackStopsTheDiscUntilTheNextTick) {
    controls.cbSource.UserSelect(kCdSource);
    state.MusicOn = true;
    Tick();
    ASSERT_EQ(channels.MediaPlayer2.Mode(), mpPlaying);
    // The new text stops the disc through Edit2Change; the next tick finds it stopped and starts
    // again at track 4, 180000 ms in.
    controls.Edit2.UserSetText("4");
    EXPECT_EQ(channels.MediaPlayer2.Mode(), mpStopped);
    Tick();
    EXPECT_EQ(audio.Plays().back().offsetMs, 3 * kTrackMs);
    EXPECT_EQ(channels.MediaPlayer2.Mode(), mpPlaying);
}

TEST_F(MusicPlayerTest, RepeatCountThatIsNoNumberKeepsTheMusicStopped) {
    StartOnFiles(1, "5");
    controls.Edit7.SetText("x");  // the change prepares a new file but plays nothing
    const std::string prepared = channels.MediaPlayer2.FileName;
    // Two rounds show that the failure repeats: UpdateMusic raises the count from 1 to 2 and then
    // to 3 before it reads the text, and throws before it plays.
    for (int i = 0; i < 2; ++i) {
        try {
            music.UpdateMusic();
            FAIL() << "the repeat count was read";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), "'x' is not a valid integer value");
        }
    }
    EXPECT_EQ(music.MusicRepeatCount(), 3);  // raised before the count was read, each time
    EXPECT_EQ(channels.MediaPlayer2.Mode(), mpStopped);
    EXPECT_EQ(channels.MediaPlayer2.FileName, prepared);
    EXPECT_TRUE(recorder.Of("music").empty());
}

TEST_F(MusicPlayerTest, ModeChangeEnablesTheRepeatCountAndPreparesAFile) {
    StartOnFiles(0, "5");
    controls.cbMode.UserSelect(1);
    EXPECT_TRUE(controls.Edit7.Enabled());
    // StartOnFiles seeded the generator and the mode change drew once, so the first predicted
    // number names the prepared file.
    EXPECT_EQ(channels.MediaPlayer2.FileName, Draws(1, 9)[0]);
    controls.cbMode.UserSelect(0);
    EXPECT_FALSE(controls.Edit7.Enabled());
}

}  // namespace
}  // namespace crewcall
