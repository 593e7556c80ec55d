/*
 * Checks the cockpit checklists from raw simulator values to the files heard. The first tests call
 * the conversion functions directly on a FlightRecord; the rest go through a fixture that fills
 * the record, runs one reading and compares the crew channel's files, in order, with an expected
 * list. Files pile up in the shared recorder, so a test that reads more than once clears it in
 * between. Later cases change one input of the sampled flight and look at the lines it affects.
 */
#include "common/Errors.h"
#include "crew/Checklists.h"
#include "support/PartRig.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

using Files = std::vector<std::string>;

// Tank levels are fractions of this value, 2^23: the value itself is a full tank, half of it a
// half-full one.
constexpr std::int32_t kFullTank = 8388608;

// Short names: "cl_01_1" is a checklist line, anything else a number word ("0018", "tonn").
Files Heard(std::initializer_list<const char*> words) {
    Files files;
    // Copying each word into a std::string gives the prefix tests and the joining below something
    // to work on.
    for (const std::string word : words)
        files.push_back(word.rfind("cl_", 0) == 0   ? "Checklists\\" + word + ".wav"
                        : word.rfind("en_", 0) == 0 ? "Numbers\\" + word + ".wav"
                                                    : "Numbers\\nm_" + word + ".wav");
    return files;
}

TEST(ChecklistValues, FuelOnBoardToTheNearestTonne) {
    FlightRecord record;
    record.FuelUnitWeight = 7 * 256;  // pounds per gallon
    EXPECT_EQ(FuelTonnes(record), 0);
    record.FuelTanks[0] = kFullTank;
    // 5600 gallons at 7 pounds are 39200 lb, or 17.78 t, which rounds up; the 5500 below give
    // 38500 lb, or 17.46 t, which rounds down.
    record.FuelTanks[1] = 5600;  // 17.78 t
    EXPECT_EQ(FuelTonnes(record), 18);
    record.FuelTanks[1] = 5500;  // 17.46 t
    EXPECT_EQ(FuelTonnes(record), 17);
    // Half of 4000 gallons in the first tank and 3600 in the last of the eleven: 5600 again.
    record.FuelTanks[0] = kFullTank / 2;
    record.FuelTanks[1] = 4000;
    record.FuelTanks[20] = kFullTank;
    record.FuelTanks[21] = 3600;
    EXPECT_EQ(FuelTonnes(record), 18);
}

TEST(ChecklistValues, ZeroFuelWeightTruncatedToTonnes) {
    FlightRecord record;
    // The weight is held in 256ths of a pound, so 120000 lb is stored as 120000 * 256.
    record.ZeroFuelWeight = 120000 * 256;  // 54.43 t
    EXPECT_EQ(ZeroFuelTonnes(record), 54);
    record.ZeroFuelWeight = 0;
    EXPECT_EQ(ZeroFuelTonnes(record), 0);
}

TEST(ChecklistValues, FrequenciesFromTheirDigits) {
    FlightRecord record;
    // Each hex digit is one decimal digit and the leading 1 of the frequency is not stored: 0x1305
    // stands for 113.05, or 11305 hundredths.
    record.Nav1Freq = 0x1305;
    EXPECT_EQ(Nav1Hundredths(record), 11305);
    record.AdfFreq = 0x0234;
    // The extension's high byte holds the thousands and its low byte the tenths: 1, 234 and 5 make
    // 1234.5, or 12345 tenths.
    record.AdfFreqExt = 0x0105;
    EXPECT_EQ(AdfTenths(record), 12345);
    record.AdfFreq = 0x0338;
    record.AdfFreqExt = 0;
    EXPECT_EQ(AdfTenths(record), 3380);
}

// A sampled flight: 18 t of fuel, 54 t zero-fuel weight, NAV1 113.05, ADF 338, 760 mm of mercury,
// course 250, flaps 15, spoilers armed; the window's defaults Vref 135 and decision height 330 ft.
class ChecklistReading : public ::testing::Test {
protected:
    ChecklistReading() {
        FlightRecord& r = rig.link.Record;
        r.FuelTanks[0] = kFullTank;
        r.FuelTanks[1] = 5600;
        r.FuelUnitWeight = 7 * 256;
        r.ZeroFuelWeight = 120000 * 256;
        r.Nav1Freq = 0x1305;
        r.AdfFreq = 0x0338;
        // In sixteenths of a millibar: 1013 mb is about 759.8 mm of mercury, which is read out as
        // 760.
        r.AltimeterSetting = 1013 * 16;
        r.Obs1 = 250;
        r.Spoilers = 0;
        rig.state.FlapsSetting = 15;
    }

    // Returns everything on the crew channel since the recorder was last cleared, not just this
    // reading. Without a Clear between two calls, the second result would begin with the first
    // reading's files.
    Files Read(std::uint32_t n) {
        Checklists(rig.context).ReadChecklist(n);
        return rig.recorder.Of("crew");
    }

    PartRig rig;
};

TEST_F(ChecklistReading, EachChecklistInOrder) {
    // Numbers outside 1 to 8 read nothing. Checklist 5 opens with the total weight, 54 + 18 = 72
    // t, spoken as 70 and 2, and ends with the fuel alone.
    const std::vector<std::pair<std::uint32_t, Files>> readings = {
        {0, {}},
        {1, Heard({"cl_01_1", "0018", "tonn", "cl_01_2"})},
        {2, Heard({"cl_02_1", "0100", "0013", "0000", "0005", "cl_02_2", "0300", "0030", "0008", "cl_02_3"})},
        {3, Heard({"cl_03_1"})},
        {4, Heard({"cl_04_1", "0700", "0060", "millimetrov", "cl_04_2", "0015", "cl_04_3", "cl_04_4", "cl_04_6"})},
        {5, Heard({"cl_05_1", "0070", "0002e", "tonny", "cl_05_2", "0100", "0030", "0005", "cl_05_3", "0300", "0030",
                   "futov", "cl_05_4", "0018", "tonn"})},
        {6, Heard({"cl_06_1", "0700", "0060", "millimetrov", "cl_06_2", "0100", "0013", "0000", "0005", "cl_06_3",
                   "0200", "0050", "cl_02_2", "0300", "0030", "0008", "cl_06_4"})},
        {7, Heard({"cl_07_1", "cl_04_4", "cl_07_2", "0300", "0030", "futov"})},
        {8, Heard({"cl_08_1", "0015", "cl_08_2"})},
        {9, {}},
    };
    for (const auto& [n, heard] : readings) {
        SCOPED_TRACE(n);
        rig.recorder.Clear();
        EXPECT_EQ(Read(n), heard);
    }
}

// A sound set in English: weights, speeds and heights as whole numbers with their unit, the
// frequencies digit by digit with "decimal", the course as three digits.
TEST_F(ChecklistReading, AnEnglishSetReadsValuesAsEnglishCrewsDo) {
    TempSoundFolder english(VoicePackSounds(100));
    for (const char* word : {"en_decimal", "en_tonnes", "en_feet", "en_millimetres"})
        english.Add(std::string("Numbers\\") + word + ".wav", 100);
    SimulatedAudioDevice audio(rig.clock, english.Path().string());
    Channels channels(audio, rig.recorder);
    channels.SetLanguage(PackLanguage::English);
    // Only the sounds and channels are replaced; controls, state, clock and link remain the rig's.
    // The new channels report to the same recorder, so the heard files are still found there.
    PartContext context{rig.controls, channels, rig.state, rig.clock, rig.files, {}, &rig.link};
    const std::vector<std::pair<std::uint32_t, Files>> readings = {
        {2, Heard({"cl_02_1", "0001", "0001", "0003", "en_decimal", "0000", "0005", "cl_02_2", "0003", "0003", "0008",
                   "cl_02_3"})},
        {5, Heard({"cl_05_1", "0070", "0002", "en_tonnes", "cl_05_2", "0100", "0030", "0005", "cl_05_3", "0300",
                   "0030", "en_feet", "cl_05_4", "0018", "en_tonnes"})},
        {6, Heard({"cl_06_1", "0700", "0060", "en_millimetres", "cl_06_2", "0001", "0001", "0003", "en_decimal",
                   "0000", "0005", "cl_06_3", "0002", "0005", "0000", "cl_02_2", "0003", "0003", "0008", "cl_06_4"})},
    };
    for (const auto& [n, heard] : readings) {
        SCOPED_TRACE(n);
        rig.recorder.Clear();
        Checklists(context).ReadChecklist(n);
        EXPECT_EQ(rig.recorder.Of("crew"), heard);
    }
}

TEST_F(ChecklistReading, ReturnsWhenTheLastWordHasBeenHeard) {
    Read(1);
    // Checklist 1 plays four files of 100 ms, so the clock stands at 400 ms only if the reading
    // waits for each of them, the last included.
    EXPECT_EQ(rig.clock.NowMs(), 4 * 100);
    EXPECT_FALSE(rig.channels.CrewBusy());
}

TEST_F(ChecklistReading, SpoilersLineByTheLeverPosition) {
    rig.link.Record.Spoilers = 5999;
    // Index 1 is the spoilers line, right after the opening cl_07_1. The wording changes between
    // 5999 and 6000.
    EXPECT_EQ(Read(7)[1], "Checklists\\cl_04_4.wav");
    rig.recorder.Clear();
    rig.link.Record.Spoilers = 6000;
    EXPECT_EQ(Read(7)[1], "Checklists\\cl_04_5.wav");
}

TEST_F(ChecklistReading, DecisionHeightInTheAltimeterUnit) {
    rig.controls.rgAltimeter.SetItemIndex(1);
    rig.controls.Edit11.SetText("60");
    EXPECT_EQ(Read(7), Heard({"cl_07_1", "cl_04_4", "cl_07_2", "0060", "metrov"}));
    rig.recorder.Clear();
    rig.controls.Edit11.SetText("-60");  // a negative height says the unit word alone
    EXPECT_EQ(Read(7), Heard({"cl_07_1", "cl_04_4", "cl_07_2", "metrov"}));
}

TEST_F(ChecklistReading, AdfTenthsAreSpokenAsDecimals) {
    rig.link.Record.AdfFreq = 0x0234;
    // Together with AdfFreq this is 1234.5: the whole part is split into 1000, 200, 30 and 4, and
    // the tenths follow "dot". With zero tenths, as in the sampled 338, no "dot" is spoken.
    rig.link.Record.AdfFreqExt = 0x0105;
    EXPECT_EQ(Read(2), Heard({"cl_02_1", "0100", "0013", "0000", "0005", "cl_02_2", "1000", "0200", "0030", "0004", "dot",
                              "0005", "cl_02_3"}));
}

TEST_F(ChecklistReading, EmptyTanksAreZeroTonnes) {
    // The capacity stays at 5600 gallons, so the zero comes from the level alone. Zero is spoken
    // as a word of its own, not skipped.
    rig.link.Record.FuelTanks[0] = 0;
    EXPECT_EQ(Read(1), Heard({"cl_01_1", "0000", "tonn", "cl_01_2"}));
}

// The option is converted when the reading reaches it: what came before has been heard.
TEST_F(ChecklistReading, ReferenceSpeedThatIsNoNumberEndsTheReadingThere) {
    rig.controls.Edit10.SetText("fast");
    EXPECT_THROW(Read(5), EConvertError);
    EXPECT_EQ(rig.recorder.Of("crew"), Heard({"cl_05_1", "0070", "0002e", "tonny", "cl_05_2"}));
}

}  // namespace
}  // namespace crewcall
