// How well the crew understands spoken commands: the project's own utterance set, generated with
// the synthetic voices (every command and a set of phrases that are no command), each mixed with
// cockpit-like noise at 30, 15 and 8 dB SNR, fed to the recogniser in blocks of 0.1 s as the talk
// key hears it. Prints per SNR the commands carried out right, the wrong actions, the
// non-commands accepted and the decoding real-time factor, at the threshold given (default: the
// settings file's default), with both decodes agreeing as the crew requires and, for comparison,
// with the phone-loop confidence alone; how the figures move with the threshold; and what is left
// to decode once the pilot is done (the wait before the read-back).
//
//   VoiceCommandsBench [--threshold X] [--voices N] [--snr DB] [--keep DIR]
#include "platform/sphinx/SphinxRecogniser.h"
#include "replay/SpeechFile.h"
#include "voice/CommandAgreement.h"
#include "voice/CommandGrammar.h"
#include "voice/VoiceCommands.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace crewcall;

namespace {

constexpr int kRate = SpeechRecogniser::kSampleRate;
// Interleaved by engine, so that the first few (--voices N) are already a mixed set.
const std::vector<std::string> kVoices = {"flite:slt",  "en-us",    "festival:kal_diphone", "flite:rms", "en+f3",
                                          "flite:awb",  "en-gb-x-rp", "festival:ked_diphone", "flite:kal", "en-us+m3"};
// Said in a cockpit, and no command: radio calls, the cabin, chatter, near misses.
const std::vector<std::string> kNonCommands = {
    "speedbird two one contact departure one two four decimal five",
    "cleared for takeoff runway two seven left",
    "ladies and gentlemen please fasten your seat belts",
    "can I have a coffee please",
    "good morning captain",
    "what time do we land",
    "the weather looks good today",
    "climb and maintain flight level three five zero",
    "turn left heading two seven zero",
    "check the fuel",
    "hello",
    "yes",
    "thank you very much",
    "the passengers are all seated",
    "gear",
    "flaps",
    // Cockpit talk around the commands' own words.
    "the gear is down and locked",
    "flaps are set for takeoff",
    "the landing lights are off",
    "approach briefing complete",
    "cabin crew prepare for landing",
    "we are number two for landing",
};
std::vector<int> kSnrs = {30, 15, 8};

struct Utterance {
    std::string expected;  // command words, or empty for a non-command
    std::string voice;
    std::vector<std::int16_t> speech;
};

struct Result {
    std::string expected;
    Recognition recognition;
    double finishS = 0;     // what was left to decode once the sound was over, wall time
    double finishCpuS = 0;  // the same in processor time: on a busy machine the wall time waits on others
};

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// As the listener feeds it: 0.1 s at a time while the pilot speaks, then the end.
Result Decode(SpeechRecogniser& recogniser, const std::string& expected, const std::vector<std::int16_t>& heard) {
    constexpr std::size_t kBlock = kRate / 10;
    recogniser.Start();
    for (std::size_t at = 0; at < heard.size(); at += kBlock)
        recogniser.Feed(std::span(heard).subspan(at, std::min(kBlock, heard.size() - at)));
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = CpuSeconds();
    Result result{expected, recogniser.Finish()};
    result.finishS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.finishCpuS = CpuSeconds() - startCpu;
    return result;
}

std::string Slug(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

std::vector<std::int16_t> Speak(const fs::path& folder, const std::string& voice, const std::string& text) {
    const fs::path out = folder / (Slug(voice) + "-" + Slug(text) + ".wav");
    if (!fs::exists(out)) {
        const std::string command = std::string(CREWCALL_SAY) + " '" + voice + "' '" + text + "' '" + out.string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot speak: " + command);
    }
    return ReadSpeechFile(out.string());
}

// Engine and air noise: low-passed noise (a rumble) with a hum at 120 Hz and a whine at 1.4 kHz.
std::vector<double> CockpitNoise(std::size_t n, std::mt19937& random) {
    std::normal_distribution<double> white(0, 1);
    std::vector<double> noise(n);
    double rumble = 0, hiss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double w = white(random);
        rumble += 0.05 * (w - rumble);
        hiss += 0.6 * (w - hiss);
        noise[i] = 3 * rumble + 0.4 * hiss + 0.3 * std::sin(2 * M_PI * 120 * t) + 0.1 * std::sin(2 * M_PI * 1400 * t);
    }
    return noise;
}

double Power(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return to > from ? sum / double(to - from) : 0;
}

// What the talk key captures: a little noise before the speech, the speech, then 0.8 s of noise
// until the silence ends the capture; noise scaled to the SNR against the speech's own power.
std::vector<std::int16_t> Mix(const std::vector<std::int16_t>& speech, int snrDb, std::mt19937& random) {
    const std::size_t before = kRate * 3 / 10, after = kRate * 8 / 10;
    std::vector<double> clean(before + speech.size() + after, 0.0);
    for (std::size_t i = 0; i < speech.size(); ++i) clean[before + i] = speech[i];
    const std::vector<double> noise = CockpitNoise(clean.size(), random);
    const double speechPower = Power(clean, before, before + speech.size());
    const double noisePower = Power(noise, 0, noise.size());
    const double gain = std::sqrt(speechPower / noisePower / std::pow(10.0, snrDb / 10.0));
    std::vector<std::int16_t> mixed(clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i)
        mixed[i] = std::int16_t(std::clamp(std::lround(clean[i] + gain * noise[i]), -32768L, 32767L));
    return mixed;
}

struct Figures {
    int commands = 0, right = 0, wrong = 0, nonCommands = 0, accepted = 0;
};

// How a recognition is judged: the crew's rule; the phone-loop confidence alone; or leniently, the
// open decode vouching for a command or contradicting it, and the confidence deciding when it
// heard no command at all.
enum class Rule { Crew, Alone, Lenient };

std::optional<std::string> Judged(const Recognition& r, double threshold, Rule rule) {
    switch (rule) {
    case Rule::Crew: return AcceptedWords(r, threshold);
    case Rule::Alone: return r.confidence >= threshold ? r.words : std::nullopt;
    case Rule::Lenient:
        if (!r.words) return std::nullopt;
        switch (WitnessOf(*r.words, r.heard)) {
        case Witness::Vouches: return r.words;
        case Witness::Contradicts: return std::nullopt;
        case Witness::Silent: return r.confidence >= threshold ? r.words : std::nullopt;
        }
    }
    return std::nullopt;
}

Figures Score(const std::vector<Result>& results, double threshold, Rule rule = Rule::Crew) {
    Figures f;
    for (const Result& r : results) {
        const std::optional<std::string> words = Judged(r.recognition, threshold, rule);
        if (r.expected.empty()) {
            ++f.nonCommands;
            if (words) ++f.accepted;
        } else {
            ++f.commands;
            if (words && *words == r.expected) ++f.right;
            else if (words) ++f.wrong;
        }
    }
    return f;
}

double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 0; }

void PrintFigures(const char* label, const Figures& f) {
    std::printf("  %-40s commands right %5.1f %% (%d/%d), wrong actions %d, non-commands accepted %4.1f %% (%d/%d)\n",
                label, Percent(f.right, f.commands), f.right, f.commands, f.wrong, Percent(f.accepted, f.nonCommands),
                f.accepted, f.nonCommands);
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // lines as they come: a full run is long
    double threshold = kDefaultAcceptThreshold;
    std::size_t voices = kVoices.size();
    fs::path keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--threshold") threshold = std::stod(argv[i + 1]);
        else if (option == "--voices") voices = std::min<std::size_t>(std::stoul(argv[i + 1]), kVoices.size());
        else if (option == "--keep") keep = argv[i + 1];
        else if (option == "--snr") kSnrs = {std::stoi(argv[i + 1])};
    }
    const fs::path folder = keep.empty() ? fs::temp_directory_path() / ("crewcall-utterances-" + std::to_string(::getpid())) : keep;
    fs::create_directories(folder);

    std::vector<Utterance> set;
    for (std::size_t v = 0; v < voices; ++v) {
        for (const VoiceCommand& command : VoiceCommandTable())
            set.push_back({std::string(command.words), kVoices[v], Speak(folder, kVoices[v], std::string(command.words))});
        for (const std::string& text : kNonCommands) set.push_back({"", kVoices[v], Speak(folder, kVoices[v], text)});
    }
    if (keep.empty()) fs::remove_all(folder);

    SphinxRecogniser recogniser;
    std::mt19937 random(19);
    std::printf("utterances: %zu (%zu voices, %zu commands, %zu non-commands each), threshold %.2f\n", set.size(),
                voices, VoiceCommandTable().size(), kNonCommands.size(), threshold);
    std::printf("goals at 8 dB: >= 97 %% of commands right, 0 wrong actions, <= 3 %% of non-commands accepted\n");
    for (const int snr : kSnrs) {
        std::vector<Result> results;
        std::vector<double> finishes, finishesCpu;
        double audioS = 0, decodeS = 0, decodeCpuS = 0;
        for (const Utterance& u : set) {
            const std::vector<std::int16_t> heard = Mix(u.speech, snr, random);
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = CpuSeconds();
            results.push_back(Decode(recogniser, u.expected, heard));
            decodeS += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            decodeCpuS += CpuSeconds() - startCpu;
            finishes.push_back(results.back().finishS);
            finishesCpu.push_back(results.back().finishCpuS);
            audioS += double(heard.size()) / kRate;
        }
        std::printf("snr %2d dB: real-time factor %.3f (processor time %.3f); left to decode at the end: median %.0f ms, "
                    "99 %% %.0f ms, slowest %.0f ms (processor time: median %.0f ms, 99 %% %.0f ms, slowest %.0f ms)\n",
                    snr, decodeS / audioS, decodeCpuS / audioS, Quantile(finishes, 0.5) * 1000,
                    Quantile(finishes, 0.99) * 1000, Quantile(finishes, 1.0) * 1000, Quantile(finishesCpu, 0.5) * 1000,
                    Quantile(finishesCpu, 0.99) * 1000, Quantile(finishesCpu, 1.0) * 1000);
        PrintFigures("the crew's rule:", Score(results, threshold));
        PrintFigures("phone-loop confidence alone:", Score(results, threshold, Rule::Alone));
        PrintFigures("lenient (no command heard: confidence):", Score(results, threshold, Rule::Lenient));
        for (double t = -4.0; t <= 12.01; t += 1.0) {
            std::printf("    threshold %6.2f:", t);
            for (const Rule rule : {Rule::Crew, Rule::Alone, Rule::Lenient}) {
                const Figures g = Score(results, t, rule);
                std::printf("   right %5.1f %%, wrong %d, non-commands %4.1f %%;", Percent(g.right, g.commands), g.wrong,
                            Percent(g.accepted, g.nonCommands));
            }
            std::printf("   (crew's rule; alone; lenient)\n");
        }
        if (std::getenv("CREWCALL_BENCH_VERBOSE"))
            for (std::size_t i = 0; i < results.size(); ++i) {
                const Result& r = results[i];
                std::printf("      %-12s %-28s -> %-28s %7.3f | %s\n", set[i].voice.c_str(), r.expected.c_str(),
                            r.recognition.words.value_or("-").c_str(), r.recognition.confidence,
                            r.recognition.heard.c_str());
            }
    }
    return 0;
}
