/*
 * Gathers the sound file names that make up a voice pack in one language, from the sound table,
 * the functions that compose numbered names and the voice command sounds. CatalogueNames joins
 * these sources in a fixed order, neither sorting them nor removing repeats, and builds the list
 * anew at each call. IsCatalogueFamily does not consult that list: it recognises by pattern the
 * names that cannot be listed beforehand.
 */
#include "Catalogue.h"

#include "sound/ComposedNames.h"
#include "sound/SoundTable.h"
#include "voice/VoiceCommands.h"

#include <regex>

namespace crewcall {

namespace {

// Every fixed file name of the sound table but the number words.
std::vector<std::string> FixedNames() {
    // Written out by hand: a field added to the sound table reaches the catalogue only when it is
    // added here too, or to the number words below if it is one of those.
    const SoundTable& s = Sounds();
    return {
        s.Connected, s.Disconnected, s.PA_Boarding, s.PA_BoardingDone, s.PA_CAP_Welcome_M,
        s.PA_CAP_Welcome_A, s.PA_CAP_Welcome_E, s.PA_CAP_Welcome_1, s.PA_CAP_Welcome_2,
        s.PA_CAP_DoorsToAutomatic, s.PA_Welcome_0, s.PA_Welcome_M, s.PA_Welcome_A, s.PA_Welcome_E,
        s.PA_SafetyMessage, s.PA_CAP_PrepforTO, s.PA_CAP_Cruise_0, s.PA_CAP_Cruise_1, s.PA_CAP_Cruise_2,
        s.PA_CAP_Cruise_3, s.PA_Snack, s.PA_Descent, s.PA_CAP_PrepForLND, s.PA_CAP_DoorsToMan,
        s.PA_AfterLand_0, s.PA_AfterLand_1, s.PA_CAP_DepDelay, s.PA_LndDelay, s.CapWarn, s.PB_CallGround_0,
        s.PB_GroundAnswer, s.PB_Ready_0, s.PB_ReleaseBrake, s.PB_BrakeReleased_0, s.PB_PushingBackPlusEngine,
        s.PB_SetParkingBrake, s.PB_ParkingBrakeSet_0, s.PB_ByeBye, s.flaps_up, s.flaps_1, s.flaps_2,
        s.flaps_3, s.flaps_4, s.flaps_5, s.flaps_10, s.flaps_15, s.flaps_20, s.flaps_25, s.flaps_30,
        s.flaps_35, s.flaps_40, s.flaps_trans_up, s.flaps_trans_down, s.Capt_lights_on, s.lights_on,
        s.Capt_lights_off, s.lights_off, s.outer_mkr, s.decision, s.landing, s.H1, s.H2, s.H3, s.H4, s.H5,
        s.H7, s.H10, s.H15, s.H20, s.H30, s.H40, s.H50, s.H60, s.H80, s.H100, s.H150, s.H200, s.H250, s.H300,
        s.H400, s.H500, s.H1000, s.idem, s.higher, s.lower, s.left, s.right, s.capt_takeoff, s.Takeoff,
        s.capt_reverse_on, s.reverse_on, s.capt_reverse_off, s.reverse_off, s.V_rastet, s.rubezh, s.rotate,
        s.bezopasnaya, s.V80, s.V100, s.V120, s.V140, s.V160, s.V180, s.V200, s.V220, s.V240, s.V260,
        s.gear_up, s.gear_down, s.Gear_going_up, s.Gear_going_down,
        s.cl_01_1, s.cl_01_2, s.cl_02_1, s.cl_02_2, s.cl_02_3, s.cl_03_1, s.cl_04_1, s.cl_04_2, s.cl_04_3,
        s.cl_04_4, s.cl_04_5, s.cl_04_6, s.cl_05_1, s.cl_05_2, s.cl_05_3, s.cl_05_4, s.cl_06_1, s.cl_06_2,
        s.cl_06_3, s.cl_06_4, s.cl_07_1, s.cl_07_2, s.cl_08_1, s.cl_08_2};
}

// The number words a sound set in the language reads numbers from.
std::vector<std::string> NumberWordNames(PackLanguage language) {
    const SoundTable& s = Sounds();
    // These are shared by both languages; only the words appended further down differ.
    std::vector<std::string> names = {
        s.nm_0000, s.nm_0001, s.nm_0002, s.nm_0003, s.nm_0004, s.nm_0005, s.nm_0006, s.nm_0007, s.nm_0008,
        s.nm_0009, s.nm_0010, s.nm_0011, s.nm_0012, s.nm_0013, s.nm_0014, s.nm_0015, s.nm_0016, s.nm_0017,
        s.nm_0018, s.nm_0019, s.nm_0020, s.nm_0030, s.nm_0040, s.nm_0050, s.nm_0060, s.nm_0070, s.nm_0080,
        s.nm_0090, s.nm_0100, s.nm_0200, s.nm_0300, s.nm_0400, s.nm_0500, s.nm_0600, s.nm_0700, s.nm_0800,
        s.nm_0900};
    // Russian nouns change their form with the number before them, hence three forms of metre,
    // millimetre and tonne where English needs two.
    const std::vector<std::string> russian = {
        s.nm_0001a, s.nm_0002e, s.nm_1000, s.nm_1000ch, s.nm_1000i, s.nm_dot, s.nm_fut, s.nm_futa, s.nm_futov,
        s.nm_metr, s.nm_metra, s.nm_metrov, s.nm_millimetr, s.nm_millimetra, s.nm_millimetrov, s.nm_tonn,
        s.nm_tonna, s.nm_tonny};
    const std::vector<std::string> english = {
        s.en_thousand, s.en_decimal, s.en_minus, s.en_foot, s.en_feet, s.en_metre, s.en_metres,
        s.en_millimetre, s.en_millimetres, s.en_tonne, s.en_tonnes};
    // Any language other than English gets the Russian words, so a third one would need its own
    // branch here. The reference binds to one of the two lists without copying it.
    const std::vector<std::string>& own = language == PackLanguage::English ? english : russian;
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

// Adds make(n) for n from first to last in steps of step.
template <typename Make>
void AddRange(std::vector<std::string>& names, Make make, int first, int last, int step) {
    // The last value is included when the steps land on it: -65 to 15 by 5 gives 17 names. The
    // step must be positive, as with 0 the loop would never end.
    for (int n = first; n <= last; n += step) names.push_back(make(n));
}

}  // namespace

std::vector<std::string> CatalogueNames(PackLanguage language) {
    std::vector<std::string> names = FixedNames();
    const std::vector<std::string> words = NumberWordNames(language);
    names.insert(names.end(), words.begin(), words.end());
    // With both ends included, the five ranges give 20, 14, 17, 18 and 23 names. A value outside
    // its range or between the steps adds no name.
    AddRange(names, CruiseHeightFile, 45, 140, 5);
    AddRange(names, CruiseSpeedFile, 30, 95, 5);
    AddRange(names, CruiseTempFile, -65, 15, 5);
    AddRange(names, ArrivalTempFile, -35, 50, 5);
    AddRange(names, SpeedFile, 8, 30, 1);
    // Only music file 0 is listed by name; higher numbers are left to the pattern in
    // IsCatalogueFamily.
    names.push_back(MusicFile(0));
    // These are added whatever the language, one for each spoken command's read-back and one for
    // "unable".
    for (const std::string& name : VoiceSoundNames()) names.push_back(name);
    return names;
}

// Looks at the name alone, not at whether such a file exists.
bool IsCatalogueFamily(const std::string& name) {
    // The user's own lists (airlines, aircraft) and the music files, numbered from 0.
    static const std::regex family(R"((Airline|Aircraft)\\[^\\]+\.wav|CD_Music_(0|[1-9][0-9]*)\.wav)");
    // The whole name must match, with exact case and a backslash after the folder. One level of
    // folder is allowed, so "Airline\a.wav" passes and "Airline\a\b.wav" does not;
    // "CD_Music_10.wav" passes, but "CD_Music_07.wav" fails for its leading zero. Being static,
    // the pattern is compiled once, at the first call.
    return std::regex_match(name, family);
}

}  // namespace crewcall
