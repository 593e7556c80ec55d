// How well the crew understands spoken commands: the project's own utterance set, generated with
// the synthetic voices (every command and a set of phrases that are no command), each mixed with
// cockpit-like noise at 30, 15 and 8 dB SNR, fed to the recogniser in blocks of 0.1 s as the talk
// key hears it. Prints per SNR the commands carried out right, the wrong actions, the
// non-commands accepted and the decoding real-time factor, at the threshold given (default: the
// settings file's default), by the crew's acceptance rule, per voice, and for comparison by the
// grammar's forced choice alone; how the figures move with the threshold; and what is left to
// decode once the pilot is done (the wait before the read-back).
//
//   VoiceCommandsBench [--threshold X] [--per-db X] [--margin X] [--beside S] [--voices N | --voice V ...]
//                      [--snr DB] [--highpass HZ] [--suppress 0|1] [--crosscheck 0|1] [--oversub X] [--floor G] [--smoothing S]
//                      [--witness-suppress 0|1] [--witness-oversub X] [--witness-floor G]
//                      [--decoder -OPTION --decoder VALUE ...]
//                      [--keep DIR] [--dump FILE.tsv] [--early-end 0|1] [--command-quiet MS] [--pause MS]
//
// --early-end 1: each utterance ended where a listener with a CommandQuiet setting ends it (a whole
// command and a short quiet, of --command-quiet MS, 200 by default); by default, as the crew
// listens out of the box, every utterance is heard to its end. --pause MS adds, for each voice,
// sentences that go on after a command's words past a pause of MS (no commands: "gear down", a
// pause, "and call the tower").
#include "platform/sphinx/SphinxRecogniser.h"
#include "replay/SpeechFile.h"
#include "support/CockpitNoise.h"
#include "voice/CommandGrammar.h"
#include "voice/CommandUtterance.h"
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
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace crewcall;

namespace {

constexpr int kRate = SpeechRecogniser::kSampleRate;
// Interleaved by engine, so that the first few (--voices N) are already a mixed set.
const std::vector<std::string> kVoices = {"festival:cmu_us_slt_arctic_hts", "flite:rms", "festival:kal_diphone",
                                          "flite:slt", "festival:ked_diphone", "flite:kal", "flite:awb"};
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
// A command's words, then more after a pause: no command (--pause).
const std::vector<std::pair<std::string, std::string>> kCommandsGoingOn = {
    {"gear down", "and call the tower"},
    {"flaps fifteen", "when we pass the marker"},
    {"landing lights on", "once we are cleared"},
    {"gear up", "is what I would not do yet"},
};
bool gEarlyEnd = false;  // as the crew listens unless the settings name a CommandQuiet
std::int64_t gCommandQuietSamples = CommandUtterance::kCommandQuietSamples;

struct Utterance {
    std::string expected;  // command words, or empty for a non-command
    std::string voice;
    std::string text;
    std::vector<std::int16_t> speech;
};

struct Result {
    std::string expected;
    std::string voice;
    Recognition recognition;
    double finishS = 0;     // what was left to decode once the sound was over, wall time
    double finishCpuS = 0;  // the same in processor time: on a busy machine the wall time waits on others
};

double CpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// As the listener feeds it: 0.1 s at a time while the pilot speaks, until the listener takes him
// to be done (with --early-end 1; else to the end), then the end.
Result Decode(SpeechRecogniser& recogniser, const Utterance& said, const std::vector<std::int16_t>& heard) {
    constexpr std::size_t kBlock = kRate / 10;
    CommandUtterance utterance(recogniser, gCommandQuietSamples);
    utterance.Start();
    for (std::size_t at = 0; at < heard.size() && !utterance.Over(); at += kBlock) {
        const std::span block = std::span(heard).subspan(at, std::min(kBlock, heard.size() - at));
        if (gEarlyEnd)
            utterance.Add(block, false);
        else
            recogniser.Feed(block);
    }
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = CpuSeconds();
    Result result{said.expected, said.voice, recogniser.Finish()};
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

struct Figures {
    int commands = 0, right = 0, wrong = 0, nonCommands = 0, accepted = 0;
};

// How a recognition is judged: by the crew's rule, or (none) the grammar's forced choice alone.
std::optional<std::string> Judged(const Recognition& r, const std::optional<AcceptRule>& rule) {
    return rule ? AcceptedWords(r, *rule) : r.words;
}

// The figures of the results, of one voice only when given.
Figures Score(const std::vector<Result>& results, const std::optional<AcceptRule>& rule, const std::string& voice = "") {
    Figures f;
    for (const Result& r : results) {
        if (!voice.empty() && r.voice != voice) continue;
        const std::optional<std::string> words = Judged(r.recognition, rule);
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
    AcceptRule rule;
    std::size_t voices = kVoices.size();
    fs::path keep, dump;
    SphinxFrontEnd frontEnd;
    std::vector<std::string> only;
    int pauseMs = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--highpass") frontEnd.highPassHz = std::stod(argv[i + 1]);
        else if (option == "--suppress") frontEnd.suppression.on = std::stoi(argv[i + 1]) != 0;
        else if (option == "--crosscheck") frontEnd.crossCheck = std::stoi(argv[i + 1]) != 0;
        else if (option == "--oversub") frontEnd.suppression.overSubtraction = std::stod(argv[i + 1]);
        else if (option == "--floor") frontEnd.suppression.floor = std::stod(argv[i + 1]);
        else if (option == "--smoothing") frontEnd.suppression.smoothing = std::stod(argv[i + 1]);
        else if (option == "--witness-suppress") frontEnd.witness.on = std::stoi(argv[i + 1]) != 0;
        else if (option == "--witness-oversub") frontEnd.witness.overSubtraction = std::stod(argv[i + 1]);
        else if (option == "--witness-floor") frontEnd.witness.floor = std::stod(argv[i + 1]);
        else if (option == "--decoder") frontEnd.decoderOptions.push_back(argv[i + 1]);
        else if (option == "--dump") dump = argv[i + 1];
        else if (option == "--voice") only.push_back(argv[i + 1]);
        else if (option == "--threshold") rule.threshold = std::stod(argv[i + 1]);
        else if (option == "--per-db") rule.thresholdPerDb = std::stod(argv[i + 1]);
        else if (option == "--margin") rule.margin = std::stod(argv[i + 1]);
        else if (option == "--beside") rule.speechBesideS = std::stod(argv[i + 1]);
        else if (option == "--voices") voices = std::min<std::size_t>(std::stoul(argv[i + 1]), kVoices.size());
        else if (option == "--keep") keep = argv[i + 1];
        else if (option == "--snr") kSnrs = {std::stoi(argv[i + 1])};
        else if (option == "--early-end") gEarlyEnd = std::stoi(argv[i + 1]) != 0;
        else if (option == "--pause") pauseMs = std::stoi(argv[i + 1]);
        else if (option == "--command-quiet") gCommandQuietSamples = std::stoi(argv[i + 1]) * kRate / 1000;
    }
    const fs::path folder = keep.empty() ? fs::temp_directory_path() / ("crewcall-utterances-" + std::to_string(::getpid())) : keep;
    fs::create_directories(folder);

    std::vector<Utterance> set;
    const std::vector<std::string> chosen =
        only.empty() ? std::vector<std::string>(kVoices.begin(), kVoices.begin() + std::ptrdiff_t(voices)) : only;
    for (const std::string& voice : chosen) {
        for (const VoiceCommand& command : VoiceCommandTable())
            set.push_back({std::string(command.words), voice, std::string(command.words),
                           Speak(folder, voice, std::string(command.words))});
        for (const std::string& text : kNonCommands) set.push_back({"", voice, text, Speak(folder, voice, text)});
        for (const auto& [words, more] : kCommandsGoingOn) {
            if (pauseMs < 0) break;
            std::vector<std::int16_t> speech = Speak(folder, voice, words);
            speech.resize(speech.size() + std::size_t(pauseMs) * kRate / 1000, 0);
            const std::vector<std::int16_t> rest = Speak(folder, voice, more);
            speech.insert(speech.end(), rest.begin(), rest.end());
            set.push_back({"", voice, words + " ... " + more, std::move(speech)});
        }
    }
    if (keep.empty()) fs::remove_all(folder);

    SphinxRecogniser recogniser(SphinxRecogniser::DefaultModelFolder(), frontEnd);
    std::FILE* table = dump.empty() ? nullptr : std::fopen(dump.c_str(), "w");
    std::mt19937 random(19);
    std::printf("utterances: %zu (%zu voices, %zu commands, %zu non-commands each); the crew's rule: threshold %.2f "
                "less %.2f a dB below %.0f dB, margin %.2f, speech beside at most %.2f s\n",
                set.size(), chosen.size(), VoiceCommandTable().size(), kNonCommands.size(), rule.threshold,
                rule.thresholdPerDb, AcceptRule::kClearSnrDb, rule.margin, rule.speechBesideS);
    std::printf("goals at 8 dB: >= 97 %% of commands right, 0 wrong actions, <= 3 %% of non-commands accepted\n");
    for (const int snr : kSnrs) {
        std::vector<Result> results;
        std::vector<double> finishes, finishesCpu;
        double audioS = 0, decodeS = 0, decodeCpuS = 0;
        for (const Utterance& u : set) {
            const std::vector<std::int16_t> heard = MixInCockpitNoise(u.speech, snr, random);
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = CpuSeconds();
            results.push_back(Decode(recogniser, u, heard));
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
        PrintFigures("the crew's rule:", Score(results, rule));
        PrintFigures("the grammar alone (forced choice):", Score(results, std::nullopt));
        for (const std::string& voice : chosen) PrintFigures(("  " + voice + ":").c_str(), Score(results, rule, voice));
        for (double t = rule.threshold - 4; t <= rule.threshold + 4.01; t += 1.0) {
            AcceptRule other = rule;
            other.threshold = t;
            const Figures g = Score(results, other);
            std::printf("    threshold %6.2f: right %5.1f %%, wrong %d, non-commands %4.1f %%\n", t,
                        Percent(g.right, g.commands), g.wrong, Percent(g.accepted, g.nonCommands));
        }
        for (std::size_t i = 0; table && i < results.size(); ++i) {
            const Result& r = results[i];
            std::fprintf(table, "%d\t%s\t%s\t%s\t%.4f\t%.4f\t%.2f\t%.1f\t%s\t%d\n", snr, set[i].voice.c_str(),
                         r.expected.c_str(), r.recognition.words.value_or("").c_str(), r.recognition.confidence,
                         r.recognition.margin, r.recognition.speechBesideS, r.recognition.snrDb,
                         set[i].text.c_str(), int(r.recognition.bothHeard));
        }
    }
    if (table) std::fclose(table);
    return 0;
}
