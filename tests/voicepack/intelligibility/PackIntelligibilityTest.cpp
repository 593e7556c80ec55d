// Runs on the generated English pack: every speech file is heard by a general US English speech
// recogniser (pocketsphinx's en-us model) and what it heard is held against the phrase table's
// text. The word error rate of each voice, and of each file of three words or more, stays within
// bounds, so that no role of the crew is unintelligible. Prints the figures per voice.
#include "../PhraseTable.h"

#include <gtest/gtest.h>
#include <pocketsphinx.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace crewcall {
namespace {

constexpr double kMostPerVoice = 0.35;
constexpr double kMostPerFile = 0.50;  // for files of three words or more
const std::string kModel = "/usr/share/pocketsphinx/model/en-us";

// The table and the pack measured: the source tree's English ones, unless the environment names
// others (to measure a candidate voice before it goes into the table).
std::string Setting(const char* variable, const std::string& otherwise) {
    const char* value = std::getenv(variable);
    return value && *value ? value : otherwise;
}

struct DecoderFree {
    void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};
struct ConfigFree {
    void operator()(cmd_ln_t* config) const { cmd_ln_free_r(config); }
};
struct SndfileClose {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The recogniser over the general model; samples at the pack's rate, as the features are taken
// from the same band of frequencies at any rate. Nothing carries from one file into the next, so
// that what a file is heard as does not hang on which file went before it on the same worker
// (which the workers' race decides): the noise estimate is off (the pack's speech is clean), and
// the cepstral mean is each file's own, where the live mean would carry over (heard in reverse
// order, flite:awb's words came out 15.8 % wrong against 16.3 %). The search keeps at most 2000
// sound models alive a frame (the model's default is 30000): on the pack's clean speech it hears
// as well (11.6 % of the words wrong against 11.8 %) in two thirds of the processor time.
class Recogniser {
public:
    explicit Recogniser(int rate) {
        const std::string hmm = kModel + "/en-us", lm = kModel + "/en-us.lm.bin", dict = kModel + "/cmudict-en-us.dict";
        const std::string samprate = std::to_string(rate);
        config_.reset(cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict",
                                  dict.c_str(), "-samprate", samprate.c_str(), "-nfft", "1024", "-remove_noise", "no", "-cmn", "batch",
                                  "-maxhmmpf", "2000",
                                  "-logfn", "/dev/null", nullptr));
        if (!config_) throw std::runtime_error("cannot configure the recogniser");
        decoder_.reset(ps_init(config_.get()));
        if (!decoder_) throw std::runtime_error("cannot load the recogniser's model from " + kModel);
    }

    std::string Hear(const std::vector<short>& samples) {
        ps_start_utt(decoder_.get());
        ps_process_raw(decoder_.get(), samples.data(), samples.size(), FALSE, TRUE);
        ps_end_utt(decoder_.get());
        std::int32_t score = 0;
        const char* heard = ps_get_hyp(decoder_.get(), &score);
        return heard ? heard : "";
    }

private:
    std::unique_ptr<cmd_ln_t, ConfigFree> config_;
    std::unique_ptr<ps_decoder_t, DecoderFree> decoder_;
};

struct Sound {
    int rate = 0;
    std::vector<short> samples;
};

Sound ReadSound(const std::string& path) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileClose> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels != 1) throw std::runtime_error("not a mono sound: " + path);
    Sound sound{info.samplerate, std::vector<short>(static_cast<std::size_t>(info.frames))};
    sound.samples.resize(static_cast<std::size_t>(sf_read_short(file.get(), sound.samples.data(), info.frames)));
    return sound;
}

// The recogniser's dictionary: each word with the ways it may be said ("for" as F AO R or F ER).
const std::map<std::string, std::set<std::string>>& Pronunciations() {
    static const std::map<std::string, std::set<std::string>> words = [] {
        std::map<std::string, std::set<std::string>> known;
        std::ifstream dict(kModel + "/cmudict-en-us.dict");
        for (std::string line; std::getline(dict, line);) {
            const std::size_t space = line.find(' ');
            if (space == std::string::npos) continue;
            const std::string entry = line.substr(0, space);
            known[entry.substr(0, entry.find('('))].insert(line.substr(space + 1));  // "for(2)": another way
        }
        return known;
    }();
    return words;
}

const std::set<std::string>& Dictionary() {
    static const std::set<std::string> words = [] {
        std::set<std::string> known;
        for (const auto& [word, ways] : Pronunciations()) known.insert(word);
        return known;
    }();
    return words;
}

// Whether a word heard sounds as the word said may: the same word, or one that can be said with
// the same sounds ("for" and "four", "to" and "two"), which no listener can tell apart.
bool SoundsAlike(const std::string& said, const std::string& heard) {
    if (said == heard) return true;
    const auto a = Pronunciations().find(said), b = Pronunciations().find(heard);
    if (a == Pronunciations().end() || b == Pronunciations().end()) return false;
    return std::any_of(a->second.begin(), a->second.end(), [&](const std::string& way) { return b->second.count(way) != 0; });
}

// The words of a text as a listener takes them, for what was said and what was heard alike:
// letters, digits and apostrophes make words; a hyphen, a full stop or any other mark breaks
// them ("Take-off" and "take off" are the same two words); case is not heard.
std::vector<std::string> SpokenWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    const auto end = [&] {
        const std::size_t first = word.find_first_not_of('\'');
        if (first != std::string::npos) words.push_back(word.substr(first, word.find_last_not_of('\'') + 1 - first));
        word.clear();
    };
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'')
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else
            end();
    }
    end();
    return words;
}

// What was said, in words the recogniser can write: a compound it lacks but whose two halves it
// knows is heard as them ("pushback" as "push back").
std::vector<std::string> Recognisable(const std::vector<std::string>& said) {
    std::vector<std::string> words;
    for (const std::string& word : said) {
        std::size_t cut = 2;
        while (!Dictionary().count(word) && cut + 2 <= word.size() &&
               !(Dictionary().count(word.substr(0, cut)) && Dictionary().count(word.substr(cut))))
            ++cut;
        if (!Dictionary().count(word) && cut + 2 <= word.size()) {
            words.push_back(word.substr(0, cut));
            words.push_back(word.substr(cut));
        } else {
            words.push_back(word);
        }
    }
    return words;
}

// What was heard, spaced as what was said: where one side writes as one word what the other writes
// as two ("checklist", "check list"; "take off", "takeoff"), the heard words take the said form.
// Only words of what was said are formed, so a word that was not said is never made to match.
std::vector<std::string> SpacedAsSaid(const std::vector<std::string>& said, const std::vector<std::string>& heard) {
    const std::set<std::string> words(said.begin(), said.end());
    std::map<std::string, std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < said.size(); ++i) pairs[said[i] + said[i + 1]] = {said[i], said[i + 1]};
    std::vector<std::string> spaced;
    for (std::size_t j = 0; j < heard.size(); ++j) {
        const auto pair = pairs.find(heard[j]);
        if (j + 1 < heard.size() && !words.count(heard[j]) && words.count(heard[j] + heard[j + 1])) {
            spaced.push_back(heard[j] + heard[j + 1]);
            ++j;
        } else if (!words.count(heard[j]) && pair != pairs.end()) {
            spaced.push_back(pair->second.first);
            spaced.push_back(pair->second.second);
        } else {
            spaced.push_back(heard[j]);
        }
    }
    return spaced;
}

// Whether the recogniser has every word of the phrase: one it lacks (a name such as "Tupolev")
// can never be heard right, so such a phrase is not judged on its own, only counted in its voice.
bool AllKnown(const std::vector<std::string>& words) {
    return std::all_of(words.begin(), words.end(), [](const std::string& w) { return Dictionary().count(w) != 0; });
}

// Substitutions, insertions and deletions turning the reference into what was heard; a word
// heard as one that sounds the same is no error.
std::size_t Errors(const std::vector<std::string>& reference, const std::vector<std::string>& heard) {
    std::vector<std::size_t> row(heard.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= reference.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= heard.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (SoundsAlike(reference[i - 1], heard[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

bool IsSpeech(const PhraseLine& line) {
    return std::none_of(line.voices.begin(), line.voices.end(), [](const std::string& v) { return v[0] == '@'; });
}

std::string VoicesOf(const PhraseLine& line) {
    std::set<std::string> voices(line.voices.begin(), line.voices.end());
    std::string joined;
    for (const std::string& voice : voices) joined += (joined.empty() ? "" : " + ") + voice;
    return joined;
}

struct Tally {
    std::size_t files = 0, words = 0, errors = 0;
    double Rate() const { return words ? double(errors) / double(words) : 0; }
};

// One speech file of the pack: what it says, and what the recogniser heard in it.
struct Hearing {
    const PhraseLine* line = nullptr;
    Sound sound;
    std::string said;
    std::string heard;
    std::vector<std::string> reference;
    std::size_t errors = 0;
    double Rate() const { return reference.empty() ? 0 : double(errors) / double(reference.size()); }
};

std::vector<Hearing> SpeechOf(const std::vector<PhraseLine>& lines, const std::string& pack) {
    std::vector<Hearing> files;
    for (const PhraseLine& line : lines) {
        if (!IsSpeech(line)) continue;
        std::string path = line.name;
        std::replace(path.begin(), path.end(), '\\', '/');
        Hearing file{&line, ReadSound(pack + "/" + path), {}, {}, {}, 0};
        for (const std::string& part : line.texts) file.said += (file.said.empty() ? "" : " ") + part;
        file.reference = Recognisable(SpokenWords(file.said));
        files.push_back(std::move(file));
    }
    return files;
}

// Every file heard, the files shared among a few workers, each with recognisers of its own (one a
// sample rate). The recognisers are made here, one after another, as the library's set-up is not
// safe to run side by side; decoding is.
void HearAll(std::vector<Hearing>& files) {
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    std::vector<std::map<int, std::unique_ptr<Recogniser>>> recognisers(workers);
    for (auto& own : recognisers)
        for (const Hearing& file : files)
            if (!own.count(file.sound.rate)) own[file.sound.rate] = std::make_unique<Recogniser>(file.sound.rate);
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::map<int, std::unique_ptr<Recogniser>>& own) {
        for (std::size_t at = next++; at < files.size(); at = next++) {
            Hearing& file = files[at];
            file.heard = own.at(file.sound.rate)->Hear(file.sound.samples);
            file.errors = Errors(file.reference, SpacedAsSaid(file.reference, SpokenWords(file.heard)));
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work, std::ref(recognisers[i]));
    work(recognisers[0]);
    for (std::thread& thread : threads) thread.join();
}

void PrintWorst(std::vector<const Hearing*> files, std::size_t count) {
    std::stable_sort(files.begin(), files.end(), [](const Hearing* a, const Hearing* b) { return a->Rate() > b->Rate(); });
    std::cout << "least understood files:\n";
    for (std::size_t i = 0; i < std::min(count, files.size()) && files[i]->errors > 0; ++i)
        std::cout << "  " << std::fixed << std::setprecision(0) << std::setw(4) << 100 * files[i]->Rate() << " %  "
                  << files[i]->line->name << ": said \"" << files[i]->said << "\", heard \"" << files[i]->heard << "\"\n";
}

TEST(PackIntelligibility, WordsAreTakenAsAListenerTakesThem) {
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Take-off thrust set.", {"take", "off", "thrust", "set"}},
        {"take off thrust set", {"take", "off", "thrust", "set"}},
        {"Line-up checklist. Altimeter", {"line", "up", "checklist", "altimeter"}},
        {"Cabin crew, doors to manual and cross-check.", {"cabin", "crew", "doors", "to", "manual", "and", "cross", "check"}},
        {"A D F frequency", {"a", "d", "f", "frequency"}},
        {"Hand signal on your left; have a good flight!", {"hand", "signal", "on", "your", "left", "have", "a", "good", "flight"}},
        {"we'll 'go' V1", {"we'll", "go", "v1"}},
        {" -- . ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SpokenWords(c.text), c.words) << c.text;
    // A compound the recogniser cannot write is judged as its halves; a word it knows stays whole.
    EXPECT_EQ(Recognisable({"ready", "for", "pushback"}), (std::vector<std::string>{"ready", "for", "push", "back"}));
    EXPECT_EQ(Recognisable({"checklist", "takeoff"}), (std::vector<std::string>{"checklist", "takeoff"}));
    // Spacing is not heard; a word that was not said stays a miss however it is spaced.
    const std::vector<std::string> said = {"checklist", "complete", "ready", "for", "take", "off"};
    EXPECT_EQ(SpacedAsSaid(said, {"check", "list", "complete", "ready", "for", "takeoff"}), said);
    EXPECT_EQ(SpacedAsSaid(said, {"check", "less", "complete", "ready", "for", "take", "of"}),
              (std::vector<std::string>{"check", "less", "complete", "ready", "for", "take", "of"}));
    EXPECT_EQ(SpacedAsSaid({"gear", "is", "up"}, {"gearis", "up"}), (std::vector<std::string>{"gear", "is", "up"}));
    // Words that can be said with the same sounds are not told apart; others are.
    EXPECT_EQ(Errors({"flaps", "four", "selecting"}, {"flat", "for", "selecting"}), 1u);
    EXPECT_EQ(Errors({"flaps", "two", "selecting"}, {"flaps", "to", "selecting"}), 0u);
    EXPECT_EQ(Errors({"gear", "down"}, {"good", "on"}), 2u);
}

TEST(PackIntelligibility, EveryEnglishVoiceIsUnderstood) {
    const std::string table = Setting("CREWCALL_INTELLIGIBILITY_TABLE", "phrases-en.tsv");
    const std::string pack = Setting("CREWCALL_INTELLIGIBILITY_PACK", CREWCALL_VOICEPACK_EN_DIR);
    const std::vector<PhraseLine> lines = ReadPhraseTable(table);
    std::vector<Hearing> files = SpeechOf(lines, pack);
    ASSERT_FALSE(files.empty()) << "no speech in " << table;
    HearAll(files);

    std::map<std::string, Tally> byVoice;
    std::vector<const Hearing*> judged;
    for (const Hearing& file : files) {
        Tally& tally = byVoice[VoicesOf(*file.line)];
        ++tally.files;
        tally.words += file.reference.size();
        tally.errors += file.errors;
        if (file.reference.size() < 3 || !AllKnown(file.reference)) continue;
        judged.push_back(&file);
        EXPECT_LE(double(file.errors), kMostPerFile * double(file.reference.size()))
            << file.line->name << " (" << VoicesOf(*file.line) << "): said \"" << file.said << "\", heard \""
            << file.heard << "\"";
    }
    Tally all;
    std::cout << "word error rate by voice (" << pack << "):\n";
    for (const auto& [voice, tally] : byVoice) {
        std::cout << "  " << std::left << std::setw(44) << voice << std::right << std::setw(4) << tally.files
                  << " files " << std::setw(5) << tally.words << " words  " << std::fixed << std::setprecision(1)
                  << 100 * tally.Rate() << " %\n";
        all.files += tally.files;
        all.words += tally.words;
        all.errors += tally.errors;
        EXPECT_LE(tally.Rate(), kMostPerVoice) << voice;
    }
    std::cout << "  all: " << all.files << " files, " << all.words << " words, " << 100 * all.Rate() << " %\n";
    PrintWorst(judged, 12);
}

}  // namespace
}  // namespace crewcall
