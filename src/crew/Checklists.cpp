#include "crew/Checklists.h"

#include "common/Convert.h"
#include "link/RecordEncoding.h"
#include "sound/SoundTable.h"

#include <array>

namespace crewcall {

namespace {

constexpr int kFuelTanks = 11;
constexpr double kKilogramsPerPound = 0.45359;
// A raw weight in thousands of pounds: 1/256000.
constexpr double kThousandPoundsPerRawWeight = 1.0 / (kWeightScale * 1000.0);
constexpr std::int32_t kSpoilersArmed = 6000;  // below it the spoilers count as armed

// The low four bits of the nibble at position (0 is the lowest) of a BCD word.
std::int32_t Digit(std::int32_t word, int position) { return (word >> (4 * position)) & 0xF; }

}  // namespace

std::int32_t FuelTonnes(const FlightRecord& record) {
    double gallons = 0;
    for (int k = 0; k < kFuelTanks; ++k)
        gallons += static_cast<double>(record.FuelTanks[2 * k]) / kFullTankLevel * record.FuelTanks[2 * k + 1];
    const double tonnes = gallons * record.FuelUnitWeight / kWeightScale * kKilogramsPerPound * 0.001;
    // To the nearest whole tonne, halves up.
    const auto whole = static_cast<std::int32_t>(tonnes);
    return whole + static_cast<std::int32_t>(2 * (tonnes - whole));
}

std::int32_t ZeroFuelTonnes(const FlightRecord& record) {
    // The 100 is added to the raw value.
    return static_cast<std::int32_t>((static_cast<double>(record.ZeroFuelWeight) + 100) * kKilogramsPerPound *
                                     kThousandPoundsPerRawWeight);
}

std::int32_t Nav1Hundredths(const FlightRecord& record) {
    const std::int32_t word = static_cast<std::uint16_t>(record.Nav1Freq);
    return 10000 + Digit(word, 3) * 1000 + Digit(word, 2) * 100 + Digit(word, 1) * 10 + Digit(word, 0);
}

std::int32_t AdfTenths(const FlightRecord& record) {
    const std::int32_t main = static_cast<std::uint16_t>(record.AdfFreq);
    const std::int32_t ext = static_cast<std::uint16_t>(record.AdfFreqExt);
    return Digit(ext, 2) * 10000 + Digit(main, 2) * 1000 + Digit(main, 1) * 100 + Digit(main, 0) * 10 + Digit(ext, 0);
}

// Everything a reading may quote, worked out once at the start of each call.
struct Checklists::Values {
    std::int32_t fuelTonnes;
    std::int32_t grossTonnes;
    std::int32_t nav1Whole;
    std::int32_t nav1Decimals;
    std::int32_t adfWhole;
    std::int32_t adfDecimals;  // always a whole ten: the tenths digit spoken as a decimal
    NumberUnit heightUnit;
    std::int32_t altimeterMmHg;
    std::int32_t obs1;
    std::int32_t spoilers;
};

void Checklists::ReadChecklist(std::uint32_t n) {
    const TFsuipc& link = context_.link();
    const FlightRecord& record = link.Record;
    Values values{};
    values.fuelTonnes = FuelTonnes(record);
    values.grossTonnes = values.fuelTonnes + ZeroFuelTonnes(record);
    const std::int32_t nav1 = Nav1Hundredths(record);
    values.nav1Whole = nav1 / 100;
    values.nav1Decimals = nav1 - 100 * values.nav1Whole;
    const std::int32_t adf = AdfTenths(record);
    values.adfWhole = adf / 10;
    values.adfDecimals = (adf - 10 * values.adfWhole) * 10;
    values.heightUnit = context_.controls.rgAltimeter.ItemIndex() == 1 ? Metres : Feet;
    values.altimeterMmHg = link.AltimeterMmHg();
    values.obs1 = link.Obs1();
    values.spoilers = link.Spoilers();

    using Reading = void (Checklists::*)(const Values&);
    static constexpr std::array<Reading, 8> kReadings = {
        &Checklists::Checklist1, &Checklists::Checklist2, &Checklists::Checklist3, &Checklists::Checklist4,
        &Checklists::Checklist5, &Checklists::Checklist6, &Checklists::Checklist7, &Checklists::Checklist8,
    };
    if (n < 1 || n > kReadings.size()) return;
    (this->*kReadings[n - 1])(values);
}

// Fuel on board.
void Checklists::Checklist1(const Values& values) {
    const SoundTable& s = Sounds();
    Line(s.cl_01_1);
    Say(values.fuelTonnes, Tonnes);
    Line(s.cl_01_2);
}

// NAV1 and ADF frequencies.
void Checklists::Checklist2(const Values& values) {
    const SoundTable& s = Sounds();
    Line(s.cl_02_1);
    SayFrequency(context_.channels, values.nav1Whole, values.nav1Decimals, Radio::Nav);
    Line(s.cl_02_2);
    SayFrequency(context_.channels, values.adfWhole, values.adfDecimals, Radio::Adf);
    Line(s.cl_02_3);
}

void Checklists::Checklist3(const Values&) { Line(Sounds().cl_03_1); }

// Altimeter setting, flaps and spoilers.
void Checklists::Checklist4(const Values& values) {
    const SoundTable& s = Sounds();
    Line(s.cl_04_1);
    Say(values.altimeterMmHg, Millimetres);
    Line(s.cl_04_2);
    Say(context_.state.FlapsSetting, NoUnit);
    Line(s.cl_04_3);
    SpoilersLine(values);
    Line(s.cl_04_6);
}

// Gross weight, landing reference speed, decision height and fuel; ends on the fuel.
void Checklists::Checklist5(const Values& values) {
    const SoundTable& s = Sounds();
    Line(s.cl_05_1);
    Say(values.grossTonnes, Tonnes);
    Line(s.cl_05_2);
    Say(OptionNumber(context_.controls.Edit10), NoUnit);
    Line(s.cl_05_3);
    Say(OptionNumber(context_.controls.Edit11), values.heightUnit);
    Line(s.cl_05_4);
    Say(values.fuelTonnes, Tonnes);
}

// Altimeter setting, NAV1 with its course, and ADF.
void Checklists::Checklist6(const Values& values) {
    const SoundTable& s = Sounds();
    Line(s.cl_06_1);
    Say(values.altimeterMmHg, Millimetres);
    Line(s.cl_06_2);
    SayFrequency(context_.channels, values.nav1Whole, values.nav1Decimals, Radio::Nav);
    Line(s.cl_06_3);
    SayCourse(context_.channels, values.obs1);
    Line(s.cl_02_2);
    SayFrequency(context_.channels, values.adfWhole, values.adfDecimals, Radio::Adf);
    Line(s.cl_06_4);
}

// Spoilers and decision height; ends on the height.
void Checklists::Checklist7(const Values& values) {
    const SoundTable& s = Sounds();
    Line(s.cl_07_1);
    SpoilersLine(values);
    Line(s.cl_07_2);
    Say(OptionNumber(context_.controls.Edit11), values.heightUnit);
}

// Flaps for landing.
void Checklists::Checklist8(const Values&) {
    const SoundTable& s = Sounds();
    Line(s.cl_08_1);
    Say(context_.state.FlapsSetting, NoUnit);
    Line(s.cl_08_2);
}

void Checklists::Line(const std::string& file) { context_.channels.PlayCrewInChain(file, true); }

void Checklists::SpoilersLine(const Values& values) {
    Line(values.spoilers < kSpoilersArmed ? Sounds().cl_04_4 : Sounds().cl_04_5);
}

void Checklists::Say(std::int32_t value, NumberUnit unit) { SayNumber(context_.channels, value, 0, unit); }

std::int32_t Checklists::OptionNumber(const TEdit& edit) const { return StrToInt(edit.Text()); }

}  // namespace crewcall
