// The status board on its own: the link, phase and channel texts it derives from the events, the
// list of what was said, its bounded log file, and the one message about missing recordings.
#include "platform/virtual/SimulatedAudioDevice.h"
#include "platform/virtual/VirtualClock.h"
#include "support/FormHarness.h"
#include "support/Wav.h"
#include "ui/MissingSoundReports.h"
#include "ui/PhaseNames.h"
#include "ui/SaidLog.h"
#include "ui/StatusBoard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

// The board sits between the source of the events and a recorder, so a test can compare what the
// board shows with what it passes on.
class StatusBoardTest : public ::testing::Test {
protected:
    // Declared first because the recorder takes the clock and the board takes the recorder;
    // another order would hand over objects not yet built.
    VirtualClock clock;
    EventRecorder passedOn{clock};
    // A fixed time of day makes whole lines comparable, such as "12:00:00 phase 2 Boarding".
    StatusBoard board{passedOn, [] { return std::string("12:00:00"); }};
};

// The events are the details of "link" events, sent in order; expected is the text after the last
// one.
struct LinkCase {
    std::vector<std::string> events;
    std::string expected;
};

TEST_F(StatusBoardTest, LinkStateFollowsTheLinkEvents) {
    const LinkCase cases[] = {
        {{}, "waiting for the simulator"},
        {{"connected"}, "connected, module 3.456"},
        {{"connected", "keys"}, "connected, module 3.456"},
        {{"connected", "keys", "lost"}, "lost, waiting for the simulator"},
        {{"connected", "lost", "connected"}, "connected, module 3.456"},
        {{"connected", "disconnected"}, "closed"},
    };
    for (const LinkCase& c : cases) {
        // A new board for each row, so the link state of one sequence does not leak into the next.
        StatusBoard fresh(passedOn);
        // The version is read from the hexadecimal digits: 3 stands before the point and 456 after
        // it. It is set before any event, yet shows up only in the connected text.
        fresh.SetModuleVersion(0x34560000);
        for (const std::string& detail : c.events) fresh.Event("link", detail);
        EXPECT_EQ(fresh.LinkText(), c.expected) << "after " << c.events.size() << " events";
    }
}

TEST_F(StatusBoardTest, PhaseInWordsAndWhatEachChannelPlays) {
    // Before any phase event the board already has a phase to show.
    EXPECT_EQ(board.PhaseText(), "At the gate");
    // The phase travels as a number in text form, and the board turns 15 into "Taxi out".
    board.Event("phase", "15");
    board.Event("cabin", "PA\\PA_Welcome_0.wav");
    board.Event("music", "CD_Music_2.wav");
    EXPECT_EQ(board.StatusLines()[0], "Simulator: waiting for the simulator    Phase: Taxi out");
    EXPECT_EQ(board.StatusLines()[1], "Cabin: PA\\PA_Welcome_0.wav    Crew: -    Music: CD_Music_2.wav");
    // Pause, resume and stop arrive in the same place as a file name but are not taken for one.
    // The name is remembered through the pause, so resume can show it again, while stop clears it
    // to "-".
    board.Event("music", "pause");
    EXPECT_EQ(board.ChannelText(ChannelId::Music), "paused");
    board.Event("music", "resume");
    EXPECT_EQ(board.ChannelText(ChannelId::Music), "CD_Music_2.wav");
    board.Event("music", "stop");
    EXPECT_EQ(board.ChannelText(ChannelId::Music), "-");
    // The part about missing recordings is appended once there is a count to show; the earlier
    // check of the same line has no such part.
    board.SetMissingSounds(7);
    EXPECT_EQ(board.StatusLines()[0], "Simulator: waiting for the simulator    Phase: Taxi out    Sound set: 7 recordings missing");
}

TEST_F(StatusBoardTest, EveryPhaseHasAShortNameOfItsOwn) {
    std::vector<std::string> names;
    // Names are gathered as strings for phases 0 to 27, so the pairs below compare text and not
    // addresses.
    for (int phase = 0; phase < 28; ++phase) names.emplace_back(PhaseName(phase));
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
    EXPECT_EQ(PhaseName(19), "Climb and cruise");
    EXPECT_EQ(PhaseName(23), "Final approach");
    // 28 is the first number past the table and -1 the last before it; both get the fallback name
    // instead of reading outside.
    EXPECT_EQ(PhaseName(28), "Unknown phase");
    EXPECT_EQ(PhaseName(-1), "Unknown phase");
}

TEST_F(StatusBoardTest, AChannelThatHasGoneQuietShowsNothing) {
    // The recording is made with a length of 300, which is the time the clock is moved to below.
    // Reaching the end exactly already counts as quiet.
    TempSoundFolder sounds({{"a.wav", 300}});
    SimulatedAudioDevice device(clock, sounds.Path().string());
    Channels channels(device, board);
    channels.PlayCabin("a.wav", false);
    board.FollowChannels(channels);
    EXPECT_EQ(board.ChannelText(ChannelId::Cabin), "a.wav");
    clock.SetNow(300);
    // No stop event is sent when a recording runs out, so the board has to look at the channels
    // again to notice.
    board.FollowChannels(channels);
    EXPECT_EQ(board.ChannelText(ChannelId::Cabin), "-");
}

TEST_F(StatusBoardTest, SaidListHoldsTheEventsInOrderWithTheTimeOfDayAndPassesThemOn) {
    board.Event("link", "connected");
    board.Event("phase", "2");
    board.Event("crew", "Gear_down.wav");
    // The phase line gains the phase's name after its number; the recorder still gets the bare
    // "2".
    const std::vector<std::string> expected = {"12:00:00 link connected", "12:00:00 phase 2 Boarding",
                                               "12:00:00 crew Gear_down.wav"};
    EXPECT_EQ(std::vector<std::string>(board.Said().begin(), board.Said().end()), expected);
    // The transcript sees the events exactly as before.
    EXPECT_EQ(passedOn.Of("phase"), std::vector<std::string>{"2"});
    EXPECT_EQ(passedOn.Of("crew"), std::vector<std::string>{"Gear_down.wav"});

    // Runs past the bound on purpose. The oldest lines drop out, the size stays at kSaidLines, and
    // the last number sent is kSaidLines + 4 because counting starts at 0.
    for (std::size_t i = 0; i < StatusBoard::kSaidLines + 5; ++i) board.Event("crew", std::to_string(i));
    EXPECT_EQ(board.Said().size(), StatusBoard::kSaidLines);
    EXPECT_EQ(board.Said().back(), "12:00:00 crew " + std::to_string(StatusBoard::kSaidLines + 4));
}

// Copies the whole stream buffer, line ends included; a missing or empty file gives an empty
// string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(StatusBoardTest, LogFileKeepsTheLastTwoFilesOfItsLimit) {
    TempSoundFolder folder;
    const fs::path log = folder.Path() / "crewcall.log";
    board.OpenLog(log.string(), 100);
    // A line takes 20 bytes up to line9 and 21 from line10 on, so four or five fit into 100 and
    // twenty lines force several rotations.
    for (int i = 0; i < 20; ++i) board.Event("crew", "line" + std::to_string(i));  // about 20 bytes a line

    EXPECT_LE(fs::file_size(log), 100u);
    EXPECT_LE(fs::file_size(log.string() + ".1"), 100u);
    // A rotation replaces the earlier .1 file instead of pushing it on to a further name, which
    // keeps the total to two files.
    EXPECT_FALSE(fs::exists(log.string() + ".1.1"));
    const std::string newest = Contents(log);
    EXPECT_NE(newest.find("12:00:00 crew line19\n"), std::string::npos);
    EXPECT_EQ(Contents(log.string() + ".1").find("line0\n"), std::string::npos);  // the oldest is gone
    EXPECT_NE(Contents(log.string() + ".1").find("line15\n"), std::string::npos);
}

TEST_F(StatusBoardTest, WordsInPlaceOfFileNamesOnScreenAndBothInTheLog) {
    TempSoundFolder folder;
    const fs::path log = folder.Path() / "crewcall.log";
    board.OpenLog(log.string());
    // Maps a file name to the words shown for it. Users_own.wav is left out on purpose, to show
    // that a name without words appears unchanged.
    board.SetWords({{"Gear_going_up.wav", "Gear going up"}, {"CD_Music_2.wav", "Music"}});
    board.Event("crew", "Gear_going_up.wav");
    board.Event("music", "CD_Music_2.wav");
    board.Event("music", "pause");
    board.Event("music", "resume");
    board.Event("cabin", "Users_own.wav");

    // Music is back to its words after pause and resume, not to the file name.
    EXPECT_EQ(board.StatusLines()[1], "Cabin: Users_own.wav    Crew: Gear going up    Music: Music");
    ASSERT_EQ(board.Said().size(), 5u);
    // With words the list line takes the form "Crew: ..."; without them it keeps the plain event
    // form, as the last line shows.
    EXPECT_EQ(board.Said()[0], "12:00:00 Crew: Gear going up");
    EXPECT_EQ(board.Said()[4], "12:00:00 cabin Users_own.wav");
    const std::string written = Contents(log);
    // The log keeps the file name in front of the words, so a line can still be traced to its
    // recording.
    EXPECT_NE(written.find("12:00:00 crew Gear_going_up.wav: Gear going up\n"), std::string::npos) << written;
    EXPECT_NE(written.find("12:00:00 cabin Users_own.wav\n"), std::string::npos) << written;
    // The transcript's consumers still get the file names.
    EXPECT_EQ(passedOn.Of("crew"), std::vector<std::string>{"Gear_going_up.wav"});
}

TEST_F(StatusBoardTest, ALogFileThatCannotBeWrittenIsSaidOnceAndTheListGoesOn) {
    board.OpenLog("/nonexistent-folder/crewcall.log");
    board.Event("crew", "a.wav");
    board.Event("crew", "b.wav");
    // Three lines for two events: the notice about the log comes first and is not repeated for the
    // second event. ASSERT stops here if the list is shorter, before it is indexed below.
    ASSERT_EQ(board.Said().size(), 3u);
    EXPECT_NE(board.Said()[0].find("cannot be written"), std::string::npos);
    EXPECT_EQ(board.Said()[2], "12:00:00 crew b.wav");
}

TEST(MissingSoundsTest, OneMessageNamesHowManyAndTheFirstFew) {
    const std::string text = MissingSoundsMessage({"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav"});
    // rfind with position 0 can match just at the start, so this checks how the message begins.
    EXPECT_EQ(text.rfind("7 of the recordings", 0), 0u);
    EXPECT_NE(text.find("\ne.wav"), std::string::npos);
    // Of the seven names five are listed, each on its own line, and dots stand for f.wav and
    // g.wav.
    EXPECT_EQ(text.find("f.wav"), std::string::npos);
    EXPECT_NE(text.find("..."), std::string::npos);
}

// Keeps the texts in order instead of opening boxes.
class RecordedBoxes final : public Reports {
public:
    void ShowError(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

TEST(MissingSoundsTest, APlayOfAKnownMissingRecordingShowsNoBoxOfItsOwn) {
    RecordedBoxes boxes;
    MissingSoundReports reports(boxes);
    // The names given here are matched against the error text. The first message below is held
    // back; another recording's error and one about something else still pass through.
    reports.SetMissing({"PA\\PA_Snack.wav"});
    reports.ShowError("Cannot open sound file PA\\PA_Snack.wav: file not found");
    reports.ShowError("Cannot open sound file PA\\PA_Descent.wav: file not found");
    reports.ShowError("'x' is not a valid integer value");
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Cannot open sound file PA\\PA_Descent.wav: file not found",
                                                     "'x' is not a valid integer value"}));
}

}  // namespace
}  // namespace crewcall
