/*
 * Holds the fixed texts of the sound set as separate constant strings in one struct, with a single
 * shared instance behind Sounds(). Code picks an entry by member name, and RussianNumberWords
 * keeps pointers to entries in its word list rather than copies of the text. Those pointers stay
 * valid because Sounds() hands out the same static table on each call; pointers into a copy of the
 * struct would die with that copy. A new recording needs its own member here and a mention in the
 * code that chooses it, since separate members cannot be looped over.
 */
#pragma once
#include <array>
#include <string>

namespace crewcall {

// Every fixed text of the sound set: the names of the recordings, relative to the working folder
// and written with backslashes exactly as the sound set names them, plus the link's result texts
// and the prefix of the music files. Members are named after their files. Nothing changes the
// table once it is built; each user names the entry it needs.
struct SoundTable {
    // Link.
    const std::string Connected = "Connected.wav";
    const std::string Disconnected = "Disconnected.wav";

    // Descriptions of the simulator link's result codes 0 to 15, in code order. Not file names.
    const std::array<std::string, 16> IpcResultTexts = {
        "Okay",
        "Attempt to Open when already Open",
        "Cannot link to FSUIPC or WideClient",
        "Failed to Register common message with Windows",
        "Failed to create Atom for mapping filename",
        "Failed to create a file mapping object",
        "Failed to open a view to the file map",
        "Incorrect version of FSUIPC, or not FSUIPC",
        "Sim is not version requested",
        "Call cannot execute, link not Open",
        "Call cannot execute: no requests accumulated",
        "IPC timed out all retries",
        "IPC sendmessage failed all retries",
        "IPC request contains bad data",
        "Maybe running on WideClient, but FS not running on Server, or wrong FSUIPC",
        "Read or Write request cannot be added, memory for Process is full",
    };

    // Prefix of the music files; the file number and ".wav" follow it.
    const std::string MusicPrefix = "CD_Music_";

    // Cabin announcements. "CAP" marks the captain's; M, A, E are morning, afternoon, evening.
    const std::string PA_Boarding = "PA\\PA_Boarding.wav";
    const std::string PA_BoardingDone = "PA\\PA_BoardingDone.wav";
    const std::string PA_CAP_Welcome_M = "PA\\PA_CAP_Welcome_M.wav";
    const std::string PA_CAP_Welcome_A = "PA\\PA_CAP_Welcome_A.wav";
    const std::string PA_CAP_Welcome_E = "PA\\PA_CAP_Welcome_E.wav";
    const std::string PA_CAP_Welcome_1 = "PA\\PA_CAP_Welcome_1.wav";
    const std::string PA_CAP_Welcome_2 = "PA\\PA_CAP_Welcome_2.wav";
    const std::string PA_CAP_DoorsToAutomatic = "PA\\PA_CAP_DoorsToAutomatic.wav";
    const std::string PA_Welcome_0 = "PA\\PA_Welcome_0.wav";
    const std::string PA_Welcome_M = "PA\\PA_Welcome_M.wav";
    const std::string PA_Welcome_A = "PA\\PA_Welcome_A.wav";
    const std::string PA_Welcome_E = "PA\\PA_Welcome_E.wav";
    const std::string PA_SafetyMessage = "PA\\PA_SafetyMessage.wav";
    // Spelled with a small f, unlike PA_CAP_PrepForLND below. The text has to match the
    // recording's name, so evening out the spelling here would mean renaming the file too wherever
    // the file system minds letter case.
    const std::string PA_CAP_PrepforTO = "PA\\PA_CAP_PrepforTO.wav";
    const std::string PA_CAP_Cruise_0 = "PA\\PA_CAP_Cruise_0.wav";
    const std::string PA_CAP_Cruise_1 = "PA\\PA_CAP_Cruise_1.wav";
    const std::string PA_CAP_Cruise_2 = "PA\\PA_CAP_Cruise_2.wav";
    const std::string PA_CAP_Cruise_3 = "PA\\PA_CAP_Cruise_3.wav";
    const std::string PA_Snack = "PA\\PA_Snack.wav";
    const std::string PA_Descent = "PA\\PA_Descent.wav";
    const std::string PA_CAP_PrepForLND = "PA\\PA_CAP_PrepForLND.wav";
    const std::string PA_CAP_DoorsToMan = "PA\\PA_CAP_DoorsToMan.wav";
    const std::string PA_AfterLand_0 = "PA\\PA_AfterLand_0.wav";
    const std::string PA_AfterLand_1 = "PA\\PA_AfterLand_1.wav";
    const std::string PA_CAP_DepDelay = "PA\\PA_CAP_DepDelay.wav";
    const std::string PA_LndDelay = "PA\\PA_LndDelay.wav";

    // The signal that opens each flight.
    const std::string CapWarn = "CapWarn.wav";

    // Pushback dialogue with the ground crew.
    const std::string PB_CallGround_0 = "PB_CallGround_0.wav";
    // These dialogue names carry no folder, so they are relative to the working folder itself, not
    // to a subfolder as the PA entries are.
    const std::string PB_GroundAnswer = "PB_GroundAnswer.wav";
    const std::string PB_Ready_0 = "PB_Ready_0.wav";
    const std::string PB_ReleaseBrake = "PB_ReleaseBrake.wav";
    const std::string PB_BrakeReleased_0 = "PB_BrakeReleased_0.wav";
    const std::string PB_PushingBackPlusEngine = "PB_PushingBackPlusEngine.wav";
    const std::string PB_SetParkingBrake = "PB_SetParkingBrake.wav";
    const std::string PB_ParkingBrakeSet_0 = "PB_ParkingBrakeSet_0.wav";
    const std::string PB_ByeBye = "PB_ByeBye.wav";

    // Flaps.
    const std::string flaps_up = "flaps_up.wav";
    // Entries exist for 1 to 5 and then for 10 to 40 in steps of five. A setting between those,
    // such as 7, has no recording here, so a name cannot simply be built from any degree value.
    const std::string flaps_1 = "flaps_1.wav";
    const std::string flaps_2 = "flaps_2.wav";
    const std::string flaps_3 = "flaps_3.wav";
    const std::string flaps_4 = "flaps_4.wav";
    const std::string flaps_5 = "flaps_5.wav";
    const std::string flaps_10 = "flaps_10.wav";
    const std::string flaps_15 = "flaps_15.wav";
    const std::string flaps_20 = "flaps_20.wav";
    const std::string flaps_25 = "flaps_25.wav";
    const std::string flaps_30 = "flaps_30.wav";
    const std::string flaps_35 = "flaps_35.wav";
    const std::string flaps_40 = "flaps_40.wav";
    const std::string flaps_trans_up = "flaps_trans_up.wav";
    const std::string flaps_trans_down = "flaps_trans_down.wav";

    // Lights, markers and touchdown.
    const std::string Capt_lights_on = "Capt_lights_on.wav";
    const std::string lights_on = "lights_on.wav";
    const std::string Capt_lights_off = "Capt_lights_off.wav";
    const std::string lights_off = "lights_off.wav";
    const std::string outer_mkr = "outer_mkr.wav";
    const std::string decision = "decision.wav";
    const std::string landing = "landing.wav";

    // Radio heights.
    const std::string H1 = "H1.wav";
    // The heights are listed unevenly: each one from 1 to 5, then 7, 10, 15 and 20, with wider
    // gaps above. The entry states no unit of height.
    const std::string H2 = "H2.wav";
    const std::string H3 = "H3.wav";
    const std::string H4 = "H4.wav";
    const std::string H5 = "H5.wav";
    const std::string H7 = "H7.wav";
    const std::string H10 = "H10.wav";
    const std::string H15 = "H15.wav";
    const std::string H20 = "H20.wav";
    const std::string H30 = "H30.wav";
    const std::string H40 = "H40.wav";
    const std::string H50 = "H50.wav";
    const std::string H60 = "H60.wav";
    const std::string H80 = "H80.wav";
    const std::string H100 = "H100.wav";
    const std::string H150 = "H150.wav";
    const std::string H200 = "H200.wav";
    const std::string H250 = "H250.wav";
    const std::string H300 = "H300.wav";
    const std::string H400 = "H400.wav";
    const std::string H500 = "H500.wav";
    const std::string H1000 = "H1000.wav";

    // Approach deviation.
    const std::string idem = "idem.wav";
    const std::string higher = "higher.wav";
    const std::string lower = "lower.wav";
    const std::string left = "left.wav";
    const std::string right = "right.wav";

    // Takeoff, reversers and speeds.
    const std::string capt_takeoff = "capt_takeoff.wav";
    const std::string Takeoff = "Takeoff.wav";
    const std::string capt_reverse_on = "capt_reverse_on.wav";
    const std::string reverse_on = "reverse_on.wav";
    const std::string capt_reverse_off = "capt_reverse_off.wav";
    const std::string reverse_off = "reverse_off.wav";
    const std::string V_rastet = "V_rastet.wav";
    const std::string rubezh = "rubezh.wav";
    const std::string rotate = "rotate.wav";
    const std::string bezopasnaya = "bezopasnaya.wav";
    // Ten speeds run from 80 to 260 in steps of 20, so the entry at position i, counted from 0, is
    // for 80 + 20 * i: position 3 gives V140.
    const std::string V80 = "V80.wav";
    const std::string V100 = "V100.wav";
    const std::string V120 = "V120.wav";
    const std::string V140 = "V140.wav";
    const std::string V160 = "V160.wav";
    const std::string V180 = "V180.wav";
    const std::string V200 = "V200.wav";
    const std::string V220 = "V220.wav";
    const std::string V240 = "V240.wav";
    const std::string V260 = "V260.wav";

    // Gear.
    const std::string gear_up = "gear_up.wav";
    const std::string gear_down = "gear_down.wav";
    const std::string Gear_going_up = "Gear_going_up.wav";
    const std::string Gear_going_down = "Gear_going_down.wav";

    // Number words: units, teens, feminine one and two, tens, hundreds, the three thousand forms,
    // the decimal separator, and the three forms of each unit word.
    const std::string nm_0000 = "Numbers\\nm_0000.wav";
    // Masculine one, used before feet, metres and millimetres: 1 with Feet gives nm_0001, nm_fut.
    // It also speaks a decimal part of .10, whose tens digit is said alone.
    const std::string nm_0001 = "Numbers\\nm_0001.wav";
    // Feminine one, for tonnes and for thousand groups above 1 that end in one: 21000 gives
    // nm_0020, nm_0001a, nm_1000, while 1000 gives nm_1000 with no one before it.
    const std::string nm_0001a = "Numbers\\nm_0001a.wav";
    const std::string nm_0002 = "Numbers\\nm_0002.wav";
    // 2000 gives nm_0002e, nm_1000i, and 2 with Tonnes gives nm_0002e, nm_tonny. 12 does not use
    // it, because 10 to 19 are kept whole as units.
    const std::string nm_0002e = "Numbers\\nm_0002e.wav";
    const std::string nm_0003 = "Numbers\\nm_0003.wav";
    const std::string nm_0004 = "Numbers\\nm_0004.wav";
    const std::string nm_0005 = "Numbers\\nm_0005.wav";
    const std::string nm_0006 = "Numbers\\nm_0006.wav";
    const std::string nm_0007 = "Numbers\\nm_0007.wav";
    const std::string nm_0008 = "Numbers\\nm_0008.wav";
    const std::string nm_0009 = "Numbers\\nm_0009.wav";
    // Said for a whole 10 but not for the decimal part .10, which AddDecimals splits into tens
    // digit 1 and units 0 and speaks as nm_0001.
    const std::string nm_0010 = "Numbers\\nm_0010.wav";
    // Eleven to nineteen ask for the Many form even where the last digit is 1 to 4: 11 with Metres
    // gives nm_0011, nm_metrov, as FormAfter sees 11 and not 1.
    const std::string nm_0011 = "Numbers\\nm_0011.wav";
    const std::string nm_0012 = "Numbers\\nm_0012.wav";
    const std::string nm_0013 = "Numbers\\nm_0013.wav";
    const std::string nm_0014 = "Numbers\\nm_0014.wav";
    const std::string nm_0015 = "Numbers\\nm_0015.wav";
    const std::string nm_0016 = "Numbers\\nm_0016.wav";
    const std::string nm_0017 = "Numbers\\nm_0017.wav";
    const std::string nm_0018 = "Numbers\\nm_0018.wav";
    // Last of the twenty words that UnitsWord indexes; from 20 on a number is said as tens plus
    // units, 25 as nm_0020, nm_0005.
    const std::string nm_0019 = "Numbers\\nm_0019.wav";
    const std::string nm_0020 = "Numbers\\nm_0020.wav";
    const std::string nm_0030 = "Numbers\\nm_0030.wav";
    const std::string nm_0040 = "Numbers\\nm_0040.wav";
    const std::string nm_0050 = "Numbers\\nm_0050.wav";
    const std::string nm_0060 = "Numbers\\nm_0060.wav";
    const std::string nm_0070 = "Numbers\\nm_0070.wav";
    const std::string nm_0080 = "Numbers\\nm_0080.wav";
    const std::string nm_0090 = "Numbers\\nm_0090.wav";
    const std::string nm_0100 = "Numbers\\nm_0100.wav";
    const std::string nm_0200 = "Numbers\\nm_0200.wav";
    const std::string nm_0300 = "Numbers\\nm_0300.wav";
    const std::string nm_0400 = "Numbers\\nm_0400.wav";
    const std::string nm_0500 = "Numbers\\nm_0500.wav";
    const std::string nm_0600 = "Numbers\\nm_0600.wav";
    const std::string nm_0700 = "Numbers\\nm_0700.wav";
    const std::string nm_0800 = "Numbers\\nm_0800.wav";
    const std::string nm_0900 = "Numbers\\nm_0900.wav";
    // Form One: said after a group whose units are exactly 1, such as 1000, 21000 or 101000.
    const std::string nm_1000 = "Numbers\\nm_1000.wav";
    // Form Many: said after a group whose units are 0 or 5 to 19. 10000 and 100000 both end in it,
    // the second because its group of 100 leaves units 0.
    const std::string nm_1000ch = "Numbers\\nm_1000ch.wav";
    // Form Few: for groups with units 2 to 4, so 22000 uses it but 12000 does not.
    const std::string nm_1000i = "Numbers\\nm_1000i.wav";
    // Left out when the whole number is 0 or the decimal part is 1 to 9. 118 with decimals 50
    // gives nm_0100, nm_0018, nm_dot, nm_0005; 5 with decimals 5 gives nm_0005, nm_0000, nm_0005.
    const std::string nm_dot = "Numbers\\nm_dot.wav";
    // UnitWord's table lists the forms as one, few, many, and its rows follow NumberUnit less one,
    // so Feet, value 1, picks row 0.
    const std::string nm_fut = "Numbers\\nm_fut.wav";
    const std::string nm_futa = "Numbers\\nm_futa.wav";
    const std::string nm_futov = "Numbers\\nm_futov.wav";
    const std::string nm_metr = "Numbers\\nm_metr.wav";
    const std::string nm_metra = "Numbers\\nm_metra.wav";
    const std::string nm_metrov = "Numbers\\nm_metrov.wav";
    const std::string nm_millimetr = "Numbers\\nm_millimetr.wav";
    const std::string nm_millimetra = "Numbers\\nm_millimetra.wav";
    const std::string nm_millimetrov = "Numbers\\nm_millimetrov.wav";
    // The many form stands first here, whereas UnitWord's table needs nm_tonna, nm_tonny, nm_tonn;
    // that table must not be filled in this order.
    const std::string nm_tonn = "Numbers\\nm_tonn.wav";
    // The form after one, which itself turns feminine: 1 with Tonnes gives nm_0001a, nm_tonna.
    const std::string nm_tonna = "Numbers\\nm_tonna.wav";
    const std::string nm_tonny = "Numbers\\nm_tonny.wav";

    // English number words, for a sound set in English: the thousand word, the decimal word of
    // radio frequencies, minus, and each unit in the singular (after exactly one) and the plural.
    const std::string en_thousand = "Numbers\\en_thousand.wav";
    const std::string en_decimal = "Numbers\\en_decimal.wav";
    const std::string en_minus = "Numbers\\en_minus.wav";
    const std::string en_foot = "Numbers\\en_foot.wav";
    // Two forms per unit are enough here, where the Russian words need three: 2 and 5 take
    // different nouns in Russian but both take feet in English.
    const std::string en_feet = "Numbers\\en_feet.wav";
    const std::string en_metre = "Numbers\\en_metre.wav";
    const std::string en_metres = "Numbers\\en_metres.wav";
    const std::string en_millimetre = "Numbers\\en_millimetre.wav";
    const std::string en_millimetres = "Numbers\\en_millimetres.wav";
    const std::string en_tonne = "Numbers\\en_tonne.wav";
    const std::string en_tonnes = "Numbers\\en_tonnes.wav";

    // Checklist lines: "cl_", the checklist number, the line number.
    const std::string cl_01_1 = "Checklists\\cl_01_1.wav";
    const std::string cl_01_2 = "Checklists\\cl_01_2.wav";
    const std::string cl_02_1 = "Checklists\\cl_02_1.wav";
    const std::string cl_02_2 = "Checklists\\cl_02_2.wav";
    const std::string cl_02_3 = "Checklists\\cl_02_3.wav";
    // Checklist 3 has a single line, while the others have two to six, so code stepping through a
    // checklist needs that list's own line count.
    const std::string cl_03_1 = "Checklists\\cl_03_1.wav";
    const std::string cl_04_1 = "Checklists\\cl_04_1.wav";
    const std::string cl_04_2 = "Checklists\\cl_04_2.wav";
    const std::string cl_04_3 = "Checklists\\cl_04_3.wav";
    const std::string cl_04_4 = "Checklists\\cl_04_4.wav";
    const std::string cl_04_5 = "Checklists\\cl_04_5.wav";
    const std::string cl_04_6 = "Checklists\\cl_04_6.wav";
    const std::string cl_05_1 = "Checklists\\cl_05_1.wav";
    const std::string cl_05_2 = "Checklists\\cl_05_2.wav";
    const std::string cl_05_3 = "Checklists\\cl_05_3.wav";
    const std::string cl_05_4 = "Checklists\\cl_05_4.wav";
    const std::string cl_06_1 = "Checklists\\cl_06_1.wav";
    const std::string cl_06_2 = "Checklists\\cl_06_2.wav";
    const std::string cl_06_3 = "Checklists\\cl_06_3.wav";
    const std::string cl_06_4 = "Checklists\\cl_06_4.wav";
    const std::string cl_07_1 = "Checklists\\cl_07_1.wav";
    const std::string cl_07_2 = "Checklists\\cl_07_2.wav";
    const std::string cl_08_1 = "Checklists\\cl_08_1.wav";
    const std::string cl_08_2 = "Checklists\\cl_08_2.wav";
};

// The process's one sound table: built on the first call (the program makes that call before its
// window exists) and released when the program ends.
const SoundTable& Sounds();

}  // namespace crewcall
