// Start-up and close of the main window: the common settings, the lists, the music preset and
// the close order.
#include "common/Random.h"
#include "support/FormHarness.h"
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace crewcall {
namespace {

// A first start over the whole voice pack: music from its nine files, checklists read.
std::string CommonFirstStart() {
    // FormClose writes the keys in this order, including Track and Rep, whose edits are disabled
    // on a first start.
    return "[Common]\r\nPushback=1\r\nPassenger=1\r\nAirline=0\r\nAltitudeE=0\r\nAltitude=33000\r\nMusicS=0\r\n"
           "QtyFiles=9\r\nTrack=1\r\nMode=0\r\nRep=5\r\nChecklists=1\r\nAttendant=1\r\n";
}

constexpr const char* kFullVolumes = "[Volume]\r\nCabin=100\r\nCrew=100\r\nMusic=100\r\n";

// The section FormClose writes for an aircraft whose values were never changed. The whole file is
// compared as text, so the order of the keys and the line ends count as much as the values.
std::string AircraftDefaults(const std::string& name) {
    return "[" + name + "]\r\nGearA=1\r\nFlapsA=1\r\nFlapsT=0\r\nFlapsM=40\r\nF1=0\r\nF2=0\r\nF3=0\r\nF4=0\r\nF5=0\r\n"
           "F6=0\r\nF7=0\r\nF8=0\r\nF9=0\r\nF10=0\r\nF11=0\r\nF12=0\r\nAltimeter=1\r\nAltimeterE=0\r\nSpeeds=1\r\n"
           "SpeedsE=0\r\nSpeeds1=125\r\nSpeedsR=140\r\nSpeeds2=165\r\nSpeedsREF=135\r\nDH=330\r\n";
}

TEST(FormCreate, FirstStartWithoutSettingsFile) {
    FormHarness h;
    h.Start();
    const WindowControls& c = h.form->controls;
    EXPECT_TRUE(c.cbPB.Checked());
    EXPECT_TRUE(c.cbPA.Checked());
    EXPECT_TRUE(c.cbAttendant.Checked());
    EXPECT_TRUE(c.cbCL.Checked());  // fits the sound set: its checklists are heard
    EXPECT_EQ(c.cbAirline.ItemIndex(), 0);
    EXPECT_EQ(c.cbAirline.Items().size(), 3u);
    EXPECT_EQ(c.rgCruise.ItemIndex(), 0);
    EXPECT_EQ(c.Edit1.Text(), "33000");
    EXPECT_EQ(c.cbSource.ItemIndex(), 0);  // music from the set's files, all nine of them
    EXPECT_EQ(c.Edit6.Text(), "9");
    EXPECT_EQ(c.Edit2.Text(), "1");
    // The track number is open to editing only with the CD as source, and the repeat count below
    // only once the mode has left 0.
    EXPECT_FALSE(c.Edit2.Enabled());
    EXPECT_EQ(c.cbMode.ItemIndex(), 0);
    EXPECT_EQ(c.Edit7.Text(), "5");
    EXPECT_FALSE(c.Edit7.Enabled());
    EXPECT_TRUE(c.cbGA.Checked());
    EXPECT_EQ(c.Edit3.Text(), "125");
    EXPECT_EQ(c.Edit11.Text(), "330");
    EXPECT_TRUE(h.recorder.Of("box").empty());
    // The quantity changed from the design text: a music file is drawn from the nine.
    const std::string& music = h.form->channels.MediaPlayer2.FileName;
    // rfind with position 0 can match only at the start of the name, so this tests the prefix.
    EXPECT_EQ(music.rfind("CD_Music_", 0), 0u) << music;
    // Skips the nine characters of the prefix; stoi then stops at the dot, so "CD_Music_4.wav"
    // gives 4. Nine files are numbered 0 to 8.
    EXPECT_LT(std::stoi(music.substr(9)), 9) << music;
    // Stopped, not mpNotReady: the drawn file was opened but is not playing yet.
    EXPECT_EQ(h.form->channels.MediaPlayer2.Mode(), mpStopped);
    EXPECT_EQ(h.form->music().MusicRepeatCount(), 1);
}

// Without a chosen seed, every start draws from another sequence: the generator is seeded with the
// time of day in seconds, not with the window clock, which starts at 0 with every run.
TEST(FormCreate, SeedsTheGeneratorWithTheTimeOfDay) {
    const auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    FormHarness h;
    // A draw during start-up would move the generator on, and the number taken below would no
    // longer be the first after the seeding.
    h.WriteSettings("[Common]\r\nQtyFiles=9\r\n");  // the design quantity: start-up draws nothing
    // A second window over the harness's services, with no seed given; the harness's own window is
    // not started here.
    TForm1 form(FormServices{*h.audio, h.clock, h.recorder, h.files, h.recorder, std::nullopt, h.settingsFile});
    const auto before = seconds();
    form.FormCreate();
    const auto after = seconds();
    // Has to be drawn before the loop reseeds the same generator. The wide range makes a chance
    // match with a wrong seed very unlikely.
    const std::int32_t drawn = RandomBelow(1 << 30);

    bool fromTheTime = false;
    // The clock may pass into the next second while FormCreate runs, so each second from before to
    // after, both included, is tried as the seed.
    for (auto second = before; second <= after; ++second) {
        RandomSeed(static_cast<std::uint32_t>(second));
        fromTheTime = fromTheTime || RandomBelow(1 << 30) == drawn;
    }
    EXPECT_TRUE(fromTheTime);
}

TEST(FormClose, WritesTheCommonKeysThenTheProfileInOrder) {
    FormHarness h;
    h.Start();
    // The selected aircraft depends on the listing order, so its name is asked for. An empty one
    // would mean that no aircraft was listed.
    const std::string aircraft = h.form->controls.cbAircraft.SelectedItem();
    ASSERT_FALSE(aircraft.empty());
    EXPECT_TRUE(h.form->FormClose());
    EXPECT_EQ(h.ReadSettings(), CommonFirstStart() + AircraftDefaults(aircraft) + kFullVolumes);
}

TEST(FormCreate, StoredValuesGoIntoTheirControls) {
    // Text that is no number gives the default, while "0x" without digits clears the box instead
    // of leaving it at its default of checked. A list index outside the items becomes -1, no
    // selection, but any unit such as AltitudeE=5 that is neither 0 nor 1 still selects item 1
    // here.
    const struct {
        const char* line;
        const char* control;
        std::string expected;  // text of an edit, index of a list, "1"/"0" for a box
    } cases[] = {
        {"Altitude=0x1F", "Edit1", "31"},
        {"Altitude=high", "Edit1", "33000"},
        {"Rep=abc", "Edit7", "5"},
        {"Airline=7", "cbAirline", "-1"},
        {"Airline=-4", "cbAirline", "-1"},
        {"AltitudeE=5", "rgCruise", "1"},
        {"Attendant=0", "cbAttendant", "0"},
        {"Checklists=0x", "cbCL", "0"},
        {"Mode=2", "cbMode", "-1"},
    };
    for (const auto& c : cases) {
        FormHarness h;
        // The lower-case section name and the bare line feeds are deliberate input too: both have
        // to be accepted for a case to pass.
        h.WriteSettings(std::string("[common]\n") + c.line + "\n");
        h.Start();
        TControl* control = h.form->controls.Find(c.control);
        // Stays empty if the name finds no control of the four kinds below, and as no case expects
        // an empty text, a misspelt name fails.
        std::string value;
        if (auto* edit = dynamic_cast<TEdit*>(control)) value = edit->Text();
        if (auto* combo = dynamic_cast<TComboBox*>(control)) value = std::to_string(combo->ItemIndex());
        if (auto* group = dynamic_cast<TRadioGroup*>(control)) value = std::to_string(group->ItemIndex());
        if (auto* box = dynamic_cast<TCheckBox*>(control)) value = box->Checked() ? "1" : "0";
        EXPECT_EQ(value, c.expected) << c.line;
    }
}

TEST(FormCreate, AirlineOutOfRangeIsWrittenBackAsNone) {
    FormHarness h;
    h.WriteSettings("[Common]\r\nAirline=7\r\n");
    h.Start();
    EXPECT_EQ(h.form->controls.cbAirline.ItemIndex(), -1);
    ASSERT_TRUE(h.form->FormClose());
    // The fallback is 0, so a missing key cannot pass for the -1 expected.
    EXPECT_EQ(IniFile(h.settingsFile, h.files).ReadInteger("Common", "Airline", 0), -1);
}

TEST(FormCreate, MetresStoredWithTheirAltitude) {
    FormHarness h;
    // The unit has to be applied before the altitude is filled in: the other way round, 9500 would
    // be taken for feet and converted to 2896.
    h.WriteSettings("[Common]\r\nAltitudeE=1\r\nAltitude=9500\r\n");
    h.Start();
    EXPECT_EQ(h.form->controls.rgCruise.ItemIndex(), 1);
    EXPECT_EQ(h.form->controls.Edit1.Text(), "9500");  // the converted design text was replaced
}

TEST(FormCreate, ChangingModeEnablesTheRepeatCount) {
    FormHarness h;
    // Mode 0 is the default and leaves the edit disabled, so only a stored 1 brings about the
    // change.
    h.WriteSettings("[Common]\r\nMode=1\r\n");
    h.Start();
    EXPECT_TRUE(h.form->controls.Edit7.Enabled());
}

TEST(FormCreate, CdSourceOpensTheDisc) {
    FormHarness h;
    // The disc has to be in the drive before Start, because the source is opened while the
    // settings are read.
    h.audio->SetCd(4, 60000);
    h.WriteSettings("[Common]\r\nMusicS=1\r\nTrack=3\r\n");
    h.Start();
    const TMediaPlayer& music = h.form->channels.MediaPlayer2;
    EXPECT_EQ(h.form->controls.cbSource.Text(), "CD");
    EXPECT_TRUE(h.form->controls.Edit2.Enabled());
    EXPECT_EQ(music.DeviceType, dtCDAudio);
    EXPECT_EQ(music.FileName, "");
    EXPECT_EQ(music.Mode(), mpStopped);
    EXPECT_TRUE(h.recorder.Of("box").empty());
}

TEST(FormCreate, MusicThatCannotBeOpenedIsReportedAndStartUpGoesOn) {
    // Start-up tries a music file first and the CD once MusicS is read. Both attempts fail, which
    // gives two boxes in that order.
    FormHarness h({{"Aircraft\\Tu-154M.wav", 100}}, 1, SoundSet::OnlyListed);  // no music files, no CD
    // Attendant=0 and DH=200 differ from their defaults, 1 and 330, so finding them in the
    // controls proves that reading went on.
    h.WriteSettings("[Common]\r\nMusicS=1\r\nAttendant=0\r\n[Tu-154M]\r\nDH=200\r\n");
    h.Start();
    EXPECT_EQ(h.recorder.Of("box"),
              (std::vector<std::string>{"Cannot open sound file CD_Music_0.wav: file not found",
                                        "There is no audio CD in the drive"}));
    EXPECT_FALSE(h.form->controls.cbAttendant.Checked());  // the keys after the failure were read
    EXPECT_EQ(h.form->controls.Edit11.Text(), "200");      // and the profile loaded
    EXPECT_EQ(h.form->channels.MediaPlayer2.Mode(), mpNotReady);
}

TEST(FillLists, ItemsAreTheFileNamesInListingOrder) {
    // Only the last extension is cut, so "X.1.wav" is listed as "X.1". The upper-case ".WAV"
    // counts as a sound and the text file does not.
    FormHarness h({{"Airline\\X.1.wav", 100}, {"Airline\\KLM.WAV", 100}, {"Airline\\notes.txt", 100}},
                  1, SoundSet::OnlyListed);
    std::vector<std::string> expected;
    // Taken from the same listing the window uses, as the order is the folder's and not sorted
    // here.
    for (const std::string& name : h.files.List("Airline\\*.wav")) expected.push_back(name.substr(0, name.rfind('.')));
    h.Start();
    EXPECT_EQ(h.form->controls.cbAirline.Items(), expected);
    EXPECT_EQ(expected.size(), 2u);
    EXPECT_EQ(h.form->controls.cbAirline.ItemIndex(), 0);
    // No aircraft: nothing selected, and the profile lives in the section with the empty name.
    EXPECT_TRUE(h.form->controls.cbAircraft.Items().empty());
    EXPECT_EQ(h.form->controls.cbAircraft.ItemIndex(), -1);
    ASSERT_TRUE(h.form->FormClose());
    EXPECT_NE(h.ReadSettings().find("\r\n[]\r\nGearA=1\r\n"), std::string::npos);
}

TEST(FormClose, WaitsForTheCabinThenSaysGoodbye) {
    FormHarness h({{"PA\\PA_Boarding.wav", 3000}, {"Disconnected.wav", 700}, {"CD_Music_0.wav", 60000}});
    h.WriteSettings("[Common]\r\nMusicS=0\r\n");
    h.StartConnected();
    h.form->state.MusicOn = true;
    h.form->controls.cbPA.SetChecked(false);  // keeps the cabin programme quiet
    h.Tick();
    // If the music were not playing, the close would have nothing to stop and the first expected
    // event would be missing.
    ASSERT_TRUE(h.form->channels.MusicBusy());
    h.form->channels.PlayCrew("PA\\PA_Boarding.wav", false);
    h.form->channels.PlayCabin("PA\\PA_Boarding.wav", false);
    // Drops the events of the start and of the sounds just begun, so that only those of the close
    // are compared.
    h.recorder.Clear();
    const std::int64_t closedAt = h.clock.NowMs();

    ASSERT_TRUE(h.form->FormClose());
    // The music stops at once, the 3000 ms cabin sound plays to its end, and only then does the
    // link close and the goodbye start.
    const std::vector<RecordedEvent> expected = {
        {closedAt, "music", "stop"},
        {closedAt + 3000, "link", "disconnected"},
        {closedAt + 3000, "cabin", "Disconnected.wav"},
    };
    // An assertion that ends the test, since the loop below indexes events by the expected count.
    ASSERT_EQ(h.recorder.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(h.recorder.events[i].ms, expected[i].ms) << i;
        EXPECT_EQ(h.recorder.events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(h.recorder.events[i].detail, expected[i].detail) << i;
    }
    // FormClose returns after the goodbye has played out: 3000 ms of waiting and 700 ms of
    // goodbye.
    EXPECT_EQ(h.clock.NowMs(), closedAt + 3700);
    EXPECT_FALSE(h.form->channels.CrewBusy());
    EXPECT_EQ(h.form->link(), nullptr);
}

// A goodbye that cannot be played is reported; the link is still closed and the window closes, so
// that a missing recording never keeps the program from ending.
TEST(FormClose, GoodbyeThatCannotBePlayedIsReportedAndTheCloseEnds) {
    FormHarness h;
    h.StartConnected();
    // Removed after the start, so it is the close that meets the missing file.
    std::filesystem::remove(h.sounds.Path() / "Disconnected.wav");
    EXPECT_TRUE(h.form->FormClose());
    ASSERT_EQ(h.recorder.Of("box").size(), 1u);
    EXPECT_NE(h.recorder.Of("box")[0].find("Disconnected.wav"), std::string::npos);
    EXPECT_EQ(h.recorder.Of("link"), std::vector<std::string>{"disconnected"});
    EXPECT_EQ(h.form->link(), nullptr);
}

TEST(FormClose, EditThatIsNoNumberKeepsTheWindowOpen) {
    const struct {
        const char* edit;
        const char* lastKeyWritten;
        const char* firstKeyNotWritten;
    } cases[] = {{"Edit1", "AltitudeE=0", "Altitude="}, {"Edit4", "Speeds1=125", "SpeedsR="}};
    // One bad edit belongs to the common section and one to the aircraft's. Keys are written one
    // at a time, so the file ends just before the bad one.
    for (const auto& c : cases) {
        FormHarness h;
        h.StartConnected();
        // The name has to be that of a TEdit: for another kind of control the cast gives null,
        // which is dereferenced here.
        dynamic_cast<TEdit*>(h.form->controls.Find(c.edit))->SetText("12x");
        EXPECT_FALSE(h.form->FormClose());
        EXPECT_EQ(h.recorder.Of("box"), std::vector<std::string>{"'12x' is not a valid integer value"});
        const std::string saved = h.ReadSettings();
        EXPECT_NE(saved.find(c.lastKeyWritten), std::string::npos) << c.edit;
        // The equals sign keeps the search exact: "Altitude=" is not found in "AltitudeE=0", nor
        // would "SpeedsR=" be found in "SpeedsREF=135".
        EXPECT_EQ(saved.find(c.firstKeyNotWritten), std::string::npos) << c.edit;
        EXPECT_NE(h.form->link(), nullptr);  // nothing else of the close ran
        EXPECT_TRUE(h.recorder.Of("link").empty());
    }
}

// The box says why and asks; No keeps the window open, Yes closes without saving.
TEST(FormClose, SettingsFileThatCannotBeWrittenAsksWhetherToCloseWithoutSaving) {
    for (const bool closeWithoutSaving : {false, true}) {
        FormHarness h;
        h.WriteSettings("[Common]\r\nRep=7\r\n");
        h.Start();
        std::filesystem::remove(h.settingsFile);
        // A folder in the file's place makes the save fail whatever rights the tests run with; a
        // read-only file would not stop root from writing.
        std::filesystem::create_directory(h.settingsFile);
        h.recorder.answerYes = closeWithoutSaving;
        EXPECT_EQ(h.form->FormClose(), closeWithoutSaving);
        EXPECT_EQ(h.recorder.Of("box"),
                  std::vector<std::string>{"Unable to write to " + h.settingsFile +
                                           ": it is not a regular file, so it is kept as it is.\n\nClose without saving the settings?"});
        // The link object shows how far the close went: it is still there after No and gone after
        // Yes.
        EXPECT_EQ(h.form->link() == nullptr, closeWithoutSaving);
        EXPECT_TRUE(std::filesystem::is_directory(h.settingsFile));
    }
}

TEST(SettingsFile, BesideTheExecutableWithTheExtensionIni) {
    FormHarness h;
    // No settings path is given, so the name is derived: ".INI" is added to the whole executable
    // path, not put in place of an extension. The harness's window was given a path and uses that
    // one.
    TForm1 form(FormServices{*h.audio, h.clock, h.recorder, h.files, h.recorder, 1, std::nullopt});
    EXPECT_EQ(form.SettingsFileName(), h.files.ExecutablePath() + ".INI");
    EXPECT_EQ(h.form->SettingsFileName(), h.settingsFile);
}

}  // namespace
}  // namespace crewcall
