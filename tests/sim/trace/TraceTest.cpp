// Recorded flights: reading the CSV, refusing malformed ones with their line, and playing them into
// the simulator stand-in.
#include "sim/FsuipcModule.h"
#include "sim/trace/Trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace crewcall {
namespace {

// The name passed to Parse is the one the messages start with, which is why the malformed cases
// below look for "flight.csv:" and a line number.
Trace ParseText(const std::string& text) {
    std::istringstream in(text);
    return Trace::Parse(in, "flight.csv");
}

// An empty cell means no change: the row at 500 leaves Altitude at 170, while its 0x0 shows that
// cells may be hexadecimal. One row may press several keys, separated by a space.
TEST(TraceTest, RowsKeepEarlierValuesAndPressKeysWhenTheirTimeComes) {
    const Trace trace = ParseText(
        "# gate\n"
        "ms,Altitude,OnGround,PushbackState,Keys\n"
        "0,170,1,3,\n"
        "500,,,0x0,ShiftC Num4\n"
        "900,-12,,,\n");
    FsuipcModule module;
    // A slot is four bytes, lowest byte first, so the top byte written here as 00 lands at 0x3213.
    // That byte is the slot's pressed flag, and a key press in the trace turns it nonzero. Slot 1
    // has its flag at 0x3217 in the same way.
    module.WriteValue(0x3210, 4, 0x00FF0143);  // Shift+C claimed in slot 0
    module.WriteValue(0x3214, 4, 0x00FF0064);  // keypad 4 in slot 1
    TracePlayer player(trace, module);

    // One millisecond before the second row, so only the row at 0 may have been played and no key
    // is down yet.
    player.AdvanceTo(499);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), 170);
    EXPECT_EQ(module.ReadValue(0x0366, 2, true), 1);
    EXPECT_EQ(module.ReadValue(0x31F0, 4, true), 3);
    EXPECT_EQ(module.ReadValue(0x3213, 1, false), 0);

    // A row counts as due at exactly its own time, not after it.
    player.AdvanceTo(500);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), 170);
    EXPECT_EQ(module.ReadValue(0x31F0, 4, true), 0);
    EXPECT_NE(module.ReadValue(0x3213, 1, false), 0);
    EXPECT_NE(module.ReadValue(0x3217, 1, false), 0);

    // A jump far past the end still plays the remaining rows. EndMs stays at the last row's 900
    // whatever time the player was moved to.
    player.AdvanceTo(10000);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), -12);
    EXPECT_EQ(player.EndMs(), 900);
}

// The tanks do not lie in one run of words. Counting 21 words of 4 bytes from 0x0B74 would give
// 0x0BC8, which the memory test below reads for ParkingBrake, so FuelTanks21 needs its own
// address, 0x1260.
TEST(TraceTest, FuelTanksAreAddressedOneWordAtATime) {
    const Trace trace = ParseText("ms,FuelTanks0,FuelTanks21\n0,8388608,250\n");
    FsuipcModule module;
    TracePlayer player(trace, module);
    player.AdvanceTo(0);
    EXPECT_EQ(module.ReadValue(0x0B74, 4, true), 8388608);
    EXPECT_EQ(module.ReadValue(0x1260, 4, true), 250);
}

struct MalformedCase {
    const char* text;
    const char* expected;  // part of the message
};

TEST(TraceTest, MalformedTracesAreRefusedWithTheirLine) {
    const MalformedCase cases[] = {
        {"", "flight.csv:0: no header line"},
        {"time,Altitude\n", "flight.csv:1: the header must start with 'ms'"},
        {"ms,Altitud\n", "flight.csv:1: unknown column 'Altitud'"},
        {"ms,Altitude,Altitude\n", "column 'Altitude' appears twice"},
        {"ms,Altitude\n0,12\n#\n100,1x\n", "flight.csv:4: Altitude: '1x' is not an integer"},
        {"ms,OnGround\n0,70000\n", "flight.csv:2: OnGround: 70000 does not fit 2 bytes"},
        {"ms,Altitude\n100,1\n50,2\n", "flight.csv:3: time goes backwards"},
        {"ms,Altitude\n-5,1\n", "flight.csv:2: '-5' is not a time in ms"},
        {"ms,Altitude\n0,1,2\n", "flight.csv:2: more cells than the header has columns"},
        {"ms,Keys\n0,ShiftX\n", "flight.csv:2: unknown key 'ShiftX'"},
        {"ms,Altitude\n0,1\n172800001,2\n", "flight.csv:3: '172800001' ms is beyond 48 hours of flight"},
        {"ms,Altitude\n0,\x01\x1b[2J\n", "flight.csv:2: Altitude: '\\x01\\x1B[2J' is not an integer"},
    };
    // ADD_FAILURE does not leave the loop, so one accepted text does not hide the results of the
    // cases after it.
    for (const auto& c : cases) {
        try {
            ParseText(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << "got: " << error.what() << "\nwanted: " << c.expected;
        }
    }
}

// The lines also end in CR LF. Both have to be stripped: with the mark left on, the header would
// not start with 'ms', and with the CR left on, the last column and the last cell would not be
// recognised.
TEST(TraceTest, AByteOrderMarkBeforeTheHeaderIsAccepted) {
    const Trace trace = ParseText("\xEF\xBB\xBFms,Altitude\r\n0,170\r\n");
    FsuipcModule module;
    TracePlayer player(trace, module);
    player.AdvanceTo(0);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), 170);
}

// A hostile cell is quoted short, so that the message stays readable whatever the trace holds.
TEST(TraceTest, ErrorsQuoteAtMostAFewDozenCharacters) {
    // The cell is a 1, ten thousand sevens and an x, so the message has to cut it in the middle
    // and show the cut with dots.
    const std::string cell(10000, '7');
    try {
        ParseText("ms,OnGround\n0,1\n0,1" + cell + "x\n");
        FAIL();
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_LT(message.size(), 100u) << message;
        EXPECT_NE(message.find("flight.csv:3: OnGround: '1777"), std::string::npos) << message;
        EXPECT_NE(message.find("...' is not an integer"), std::string::npos) << message;
    }
    EXPECT_THROW(ParseText("ms," + std::string(Trace::kLongestLine, 'A') + "\n"), std::runtime_error);
}

// A recorded flight writes every column on every row; only the values that change are kept.
TEST(TraceTest, MemoryFollowsTheChangesNotTheCells) {
    std::string text = "ms,Altitude,OnGround,ParkingBrake,FuelTanks0,FuelTanks21,Keys\n";
    // Rows are 100 ms apart and the altitude is row / 1000, so it takes the values 0 to 19, each
    // for 1000 rows. The other columns never change after the first row.
    for (int row = 0; row < 20000; ++row)
        text += std::to_string(row * 100) + "," + std::to_string(row / 1000) + ",1,32767,8388608,250,\n";
    const Trace trace = ParseText(text);
    // 20 altitude changes and the first row's five values.
    EXPECT_EQ(trace.Changes().size(), 20u + 4u);
    // The first row's values share one moment, and the 19 later altitude steps make one each.
    EXPECT_EQ(trace.Moments().size(), 20u);
    EXPECT_LT(trace.MemoryBytes(), 1024u);
    // The last change comes at row 19000, but the flight lasts to the last row, 19999, even though
    // that row adds nothing.
    EXPECT_EQ(trace.EndMs(), 19999 * 100);

    FsuipcModule module;
    TracePlayer player(trace, module);
    // This is the time of row 1500, where 1500 / 1000 gives altitude 1. The brake value dates from
    // row 0 and still holds.
    player.AdvanceTo(1500 * 100);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), 1);
    EXPECT_EQ(module.ReadValue(0x0BC8, 2, true), 32767);
}

// The three rows at 0 merge: Altitude ends at 3 and OnGround at 0, two changes, and the row at 100
// adds the third. Keys are not merged like values, so both ShiftC and Num1 are kept.
TEST(TraceTest, RowsOfOneTimeAreOneMomentWithTheirLastValues) {
    const Trace trace = ParseText("ms,Altitude,OnGround,Keys\n0,1,1,\n0,2,,ShiftC\n0,3,0,Num1\n100,4,,\n");
    EXPECT_EQ(trace.Moments().size(), 2u);
    EXPECT_EQ(trace.Changes().size(), 3u);
    EXPECT_EQ(trace.Keys().size(), 2u);
    FsuipcModule module;
    TracePlayer player(trace, module);
    player.AdvanceTo(99);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), 3);
    EXPECT_EQ(module.ReadValue(0x0366, 2, true), 0);
    player.AdvanceTo(100);
    EXPECT_EQ(module.ReadValue(0x0574, 4, true), 4);
}

TEST(TraceTest, AMissingFileIsNamed) {
    try {
        Trace::Load("/nonexistent/flight.csv");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/flight.csv"), std::string::npos);
    }
}

}  // namespace
}  // namespace crewcall
