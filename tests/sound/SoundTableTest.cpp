/*
 * Pins the exact text of names and messages that other code looks up as plain strings, so a
 * changed letter, case or separator shows up here. One pair of tests compares the fixed entries of
 * the table returned by Sounds() and the link result texts, which are indexed by result code.
 * Another checks the file names composed from a number or a word at run time. The cases are data,
 * and each loop compares them one by one.
 */
#include "link/IpcResult.h"
#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

TEST(SoundTable, NamesAreWrittenExactlyWithBackslashes) {
    const SoundTable& s = Sounds();
    const struct {
        const std::string& entry;
        // A doubled backslash in the source is one character in the name, so the boarding entry
        // reads PA\PA_Boarding.wav.
        const char* expected;
    } cases[] = {
        {s.Connected, "Connected.wav"},
        {s.MusicPrefix, "CD_Music_"},
        {s.PA_Boarding, "PA\\PA_Boarding.wav"},
        {s.PA_CAP_PrepforTO, "PA\\PA_CAP_PrepforTO.wav"},
        {s.PA_CAP_PrepForLND, "PA\\PA_CAP_PrepForLND.wav"},
        {s.PA_LndDelay, "PA\\PA_LndDelay.wav"},
        {s.CapWarn, "CapWarn.wav"},
        {s.PB_PushingBackPlusEngine, "PB_PushingBackPlusEngine.wav"},
        {s.flaps_trans_down, "flaps_trans_down.wav"},
        {s.Capt_lights_off, "Capt_lights_off.wav"},
        {s.H7, "H7.wav"},
        {s.H1000, "H1000.wav"},
        {s.capt_takeoff, "capt_takeoff.wav"},
        {s.Takeoff, "Takeoff.wav"},
        {s.V260, "V260.wav"},
        {s.Gear_going_up, "Gear_going_up.wav"},
        {s.nm_0001a, "Numbers\\nm_0001a.wav"},
        {s.nm_0020, "Numbers\\nm_0020.wav"},
        {s.nm_1000ch, "Numbers\\nm_1000ch.wav"},
        {s.nm_millimetrov, "Numbers\\nm_millimetrov.wav"},
        {s.cl_04_6, "Checklists\\cl_04_6.wav"},
        {s.cl_08_2, "Checklists\\cl_08_2.wav"},
    };
    // EXPECT rather than ASSERT, so one wrong name does not hide the ones after it.
    for (const auto& c : cases) EXPECT_EQ(c.entry, c.expected);
}

// Indexing by the enumerator ties each text to its code: inserting or swapping a text shifts the
// entries and fails here.
TEST(SoundTable, LinkResultTextsStandInCodeOrder) {
    const auto& texts = Sounds().IpcResultTexts;
    EXPECT_EQ(texts[IpcOk], "Okay");
    EXPECT_EQ(texts[IpcNoSimulator], "Cannot link to FSUIPC or WideClient");
    EXPECT_EQ(texts[IpcWrongVersion], "Incorrect version of FSUIPC, or not FSUIPC");
    EXPECT_EQ(texts[IpcNoRequests], "Call cannot execute: no requests accumulated");
    EXPECT_EQ(texts[IpcTimedOut], "IPC timed out all retries");
    EXPECT_EQ(texts[IpcSendFailed], "IPC sendmessage failed all retries");
    EXPECT_EQ(texts[IpcNoServer], "Maybe running on WideClient, but FS not running on Server, or wrong FSUIPC");
    EXPECT_EQ(texts[IpcBufferFull], "Read or Write request cannot be added, memory for Process is full");
}

TEST(SoundTable, IsOneTableForTheWholeProcess) { EXPECT_EQ(&Sounds(), &Sounds()); }

// The two temperature families mark the sign differently. Cruise names mark plus and leave minus
// bare (5 gives CTP5, -5 gives CT5), while arrival names mark minus and leave plus bare (-35 gives
// STM35, 50 gives ST50). Zero carries no mark in either. A speed is passed in tens: 14 gives V140.
TEST(ComposedNames, NumbersWithoutSignOrLeadingZeros) {
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {AirlineFile(""), "Airline\\.wav"},
        {AirlineFile("Aeroflot"), "Airline\\Aeroflot.wav"},
        {AircraftFile("Tu-154"), "Aircraft\\Tu-154.wav"},
        {CruiseHeightFile(95), "PA\\CH95.wav"},
        {CruiseHeightFile(140), "PA\\CH140.wav"},
        {CruiseSpeedFile(30), "PA\\CV30.wav"},
        {CruiseTempFile(-5), "PA\\CT5.wav"},
        {CruiseTempFile(5), "PA\\CTP5.wav"},
        {CruiseTempFile(0), "PA\\CT0.wav"},
        {CruiseTempFile(-65), "PA\\CT65.wav"},
        {ArrivalTempFile(0), "PA\\ST0.wav"},
        {ArrivalTempFile(50), "PA\\ST50.wav"},
        {ArrivalTempFile(-35), "PA\\STM35.wav"},
        {SpeedFile(14), "V140.wav"},
        {MusicFile(0), "CD_Music_0.wav"},
        {MusicFile(12), "CD_Music_12.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
}  // namespace crewcall
