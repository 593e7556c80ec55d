// How well the crew understands spoken commands: the project's own utterance set, generated with
// the synthetic voices (every command and a set of phrases that are no command), each mixed with
// cockpit-like noise at 30, 15 and 8 dB SNR, decoded by the recogniser as the talk key hears it.
// Prints per SNR the commands carried out right, the wrong actions, the non-commands accepted and
// the decoding real-time factor, at the threshold given (default: the settings file's default),
// and how the figures move with the threshold.
//
//   VoiceCommandsBench [--threshold X] [--voices N] [--snr DB] [--keep DIR]
#include "platform/sphinx/SphinxRecogniser.h"
#include "replay/SpeechFile.h"
#include "voice/CommandGrammar.h"
#include "voice/VoiceCommands.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace crewcall;

namespace {

constexpr int kRate = SpeechRecogniser::kSampleRate;
const std::vector<std::string> kVoices = {"flite:slt", "flite:rms", "flite:awb", "flite:kal",
                                          "en-us",     "en+f3",     "en-gb-x-rp", "en-us+m3"};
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
};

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

Figures Score(const std::vector<Result>& results, double threshold) {
    Figures f;
    for (const Result& r : results) {
        const std::optional<std::string> words = AcceptedWords(r.recognition, threshold);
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

}  // namespace

int main(int argc, char** argv) {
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
        double audioS = 0, decodeS = 0, slowestS = 0;
        for (const Utterance& u : set) {
            const std::vector<std::int16_t> heard = Mix(u.speech, snr, random);
            const auto start = std::chrono::steady_clock::now();
            results.push_back({u.expected, recogniser.Recognise(heard)});
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            decodeS += took;
            slowestS = std::max(slowestS, took);
            audioS += double(heard.size()) / kRate;
        }
        const Figures f = Score(results, threshold);
        std::printf("snr %2d dB: commands right %5.1f %% (%d/%d), wrong actions %d, non-commands accepted %4.1f %% (%d/%d), "
                    "real-time factor %.3f, slowest decode %.0f ms\n",
                    snr, Percent(f.right, f.commands), f.right, f.commands, f.wrong, Percent(f.accepted, f.nonCommands),
                    f.accepted, f.nonCommands, decodeS / audioS, slowestS * 1000);
        for (double t = -5.0; t <= 15.01; t += 1.0) {
            const Figures g = Score(results, t);
            std::printf("    threshold %5.2f: right %5.1f %%, wrong %d, non-commands accepted %4.1f %%\n", t,
                        Percent(g.right, g.commands), g.wrong, Percent(g.accepted, g.nonCommands));
        }
        if (std::getenv("CREWCALL_BENCH_VERBOSE"))
            for (const Result& r : results)
                std::printf("      %-28s -> %-28s %.3f\n", r.expected.c_str(),
                            r.recognition.words.value_or("-").c_str(), r.recognition.confidence);
    }
    return 0;
}
