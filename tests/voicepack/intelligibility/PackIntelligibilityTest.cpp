// Runs on the generated English pack: every speech file is heard by a general US English speech
// recogniser (pocketsphinx's en-us model) and what it heard is held against the phrase table's
// text. The word error rate of each voice, and of each file of three words or more, stays within
// bounds, so that no role of the crew is unintelligible. Prints the figures per voice.
#include "../PhraseTable.h"

#include <gtest/gtest.h>
#include <pocketsphinx.h>
#include <sndfile.h>

#include <algorithm>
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
// from the same band of frequencies at any rate.
class Recogniser {
public:
    explicit Recogniser(int rate) {
        const std::string hmm = kModel + "/en-us", lm = kModel + "/en-us.lm.bin", dict = kModel + "/cmudict-en-us.dict";
        const std::string samprate = std::to_string(rate);
        config_.reset(cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict",
                                  dict.c_str(), "-samprate", samprate.c_str(), "-nfft", "1024", "-logfn", "/dev/null",
                                  nullptr));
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

// The recogniser's dictionary: a hyphenated word it knows whole stays whole ("takeoff").
const std::set<std::string>& Dictionary() {
    static const std::set<std::string> words = [] {
        std::set<std::string> known;
        std::ifstream dict(kModel + "/cmudict-en-us.dict");
        for (std::string line; std::getline(dict, line);) known.insert(line.substr(0, line.find(' ')));
        return known;
    }();
    return words;
}

// Lower-case words without punctuation; "take-off" as the dictionary writes it.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        std::string word;
        for (char c : token)
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '-')
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string joined = word;
        joined.erase(std::remove(joined.begin(), joined.end(), '-'), joined.end());
        if (word.find('-') != std::string::npos && !Dictionary().count(word)) {
            if (Dictionary().count(joined)) {
                word = joined;
            } else {
                std::replace(word.begin(), word.end(), '-', ' ');
                std::istringstream parts(word);
                for (std::string part; parts >> part;) words.push_back(part);
                continue;
            }
        }
        if (word.empty()) continue;
        // A compound the dictionary lacks but whose two halves it knows is heard as them ("pushback").
        for (std::size_t cut = 2; !Dictionary().count(word) && cut + 2 <= word.size(); ++cut) {
            if (Dictionary().count(word.substr(0, cut)) && Dictionary().count(word.substr(cut))) {
                words.push_back(word.substr(0, cut));
                word = word.substr(cut);
                break;
            }
        }
        words.push_back(word);
    }
    return words;
}

// Whether the recogniser has every word of the phrase: one it lacks (a name such as "Tupolev")
// can never be heard right, so such a phrase is not judged on its own, only counted in its voice.
bool AllKnown(const std::vector<std::string>& words) {
    return std::all_of(words.begin(), words.end(), [](const std::string& w) { return Dictionary().count(w) != 0; });
}

// Substitutions, insertions and deletions turning the reference into what was heard.
std::size_t Errors(const std::vector<std::string>& reference, const std::vector<std::string>& heard) {
    std::vector<std::size_t> row(heard.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= reference.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= heard.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (reference[i - 1] == heard[j - 1] ? 0 : 1)});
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

TEST(PackIntelligibility, EveryEnglishVoiceIsUnderstood) {
    const std::string table = Setting("CREWCALL_INTELLIGIBILITY_TABLE", "phrases-en.tsv");
    const std::string pack = Setting("CREWCALL_INTELLIGIBILITY_PACK", CREWCALL_VOICEPACK_EN_DIR);
    std::map<std::string, Tally> byVoice;
    std::unique_ptr<Recogniser> recogniser;
    int rate = 0;
    for (const PhraseLine& line : ReadPhraseTable(table)) {
        if (!IsSpeech(line)) continue;
        std::string path = line.name;
        std::replace(path.begin(), path.end(), '\\', '/');
        const Sound sound = ReadSound(pack + "/" + path);
        if (!recogniser || sound.rate != rate) recogniser = std::make_unique<Recogniser>(rate = sound.rate);
        std::string text;
        for (const std::string& part : line.texts) text += part + " ";
        const std::vector<std::string> reference = Words(text);
        const std::string heard = recogniser->Hear(sound.samples);
        const std::size_t errors = Errors(reference, Words(heard));
        Tally& tally = byVoice[VoicesOf(line)];
        ++tally.files;
        tally.words += reference.size();
        tally.errors += errors;
        if (reference.size() >= 3 && AllKnown(reference)) {
            EXPECT_LE(double(errors), kMostPerFile * double(reference.size()))
                << line.name << " (" << VoicesOf(line) << "): said \"" << text << "\", heard \"" << heard << "\"";
        }
    }
    ASSERT_FALSE(byVoice.empty()) << "no speech in " << table;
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
}

}  // namespace
}  // namespace crewcall
