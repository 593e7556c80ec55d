#include "platform/sphinx/SphinxRecogniser.h"

#include "platform/sphinx/CommandPronunciations.h"
#include "voice/CommandGrammar.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fe.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/jsgf.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace crewcall {

namespace {

// Holds a library handle and frees it with the library's own function for it.
template <auto Free>
struct FreedBy {
    template <class T>
    void operator()(T* handle) const {
        Free(handle);
    }
};
using GrammarFree = FreedBy<jsgf_grammar_free>;
using StateGraphFree = FreedBy<fsg_model_free>;
using DecoderFree = FreedBy<ps_free>;
using ConfigFree = FreedBy<cmd_ln_free_r>;
using FrontEndFree = FreedBy<fe_free>;
using NbestFree = FreedBy<ps_nbest_free>;
using SegmentsFree = FreedBy<ps_seg_free>;

// Gives the decoder a search named name over the grammar's public rule. The library's own call
// for a grammar text never frees the parsed grammar, so the grammar is parsed, turned into the
// decoder's state graph and freed here; the decoder keeps its own hold on the graph.
bool SetGrammar(ps_decoder_t* decoder, const char* name, const std::string& text) {
    const std::unique_ptr<jsgf_t, GrammarFree> grammar(jsgf_parse_string(text.c_str(), nullptr));
    jsgf_rule_t* const rule = grammar ? jsgf_get_public_rule(grammar.get()) : nullptr;
    if (!rule) return false;
    const float languageWeight = cmd_ln_float32_r(ps_get_config(decoder), "-lw");
    const std::unique_ptr<fsg_model_t, StateGraphFree> graph(
        jsgf_build_fsg(grammar.get(), rule, ps_get_logmath(decoder), languageWeight));
    return graph && ps_set_fsg(decoder, name, graph.get()) >= 0;
}

// Silence and the model's noises ("<sil>", "[NOISE]", "+NSN+", the phone loop's "SIL"): no speech.
bool IsSpeech(std::string_view unit) {
    return !unit.empty() && unit != "SIL" && unit.front() != '<' && unit.front() != '[' && unit.front() != '+';
}

struct Frames {
    int first = 0, last = -1;  // last below first: none
};

// One unit of a decoder's best path: its frames, and whether it is speech.
struct Segment {
    Frames frames;
    bool speech = false;
};

struct Hypothesis {
    std::optional<std::string> words;
    std::int32_t score = 0;
    int frames = 0;
};

// How many of the grammar's best paths are searched for one naming another command.
constexpr int kRivalsSearched = 200;

// How long the free phone loop heard speech before or after the command's words: a command said
// on its own has none beyond a syllable's worth at its edges; a command's words inside a longer
// sentence, or a sentence the grammar bent into a command, have plenty.
double SpeechBesideS(const std::vector<Segment>& words, const std::vector<Segment>& phones) {
    Frames command{1 << 30, -1};
    for (const Segment& word : words) {
        if (!word.speech) continue;
        command.first = std::min(command.first, word.frames.first);
        command.last = std::max(command.last, word.frames.last);
    }
    int beside = 0;
    for (const Segment& phone : phones) {
        if (!phone.speech) continue;
        for (int frame = phone.frames.first; frame <= phone.frames.last; ++frame)
            if (frame < command.first || frame > command.last) ++beside;
    }
    return beside / 100.0;
}

}  // namespace

// One pocketsphinx decoder with its own search, fed an utterance as it is heard.
class SphinxRecogniser::Decoder {
public:
    // options: the decoder's settings beyond the model's, as "-name", "value" pairs.
    // words: the dictionary the decoder knows, the grammar's words only.
    Decoder(const std::string& modelFolder, const std::vector<Pronunciation>& words,
            const std::vector<std::string>& options, const std::vector<std::string>& frontEnd)
        : arguments_{"crewcall", "-hmm", modelFolder + "/en-us", "-samprate", "16000"} {
        arguments_.insert(arguments_.end(), frontEnd.begin(), frontEnd.end());
        arguments_.insert(arguments_.end(), options.begin(), options.end());
        // The settings keep pointing into the strings: they live as long as the decoder.
        std::vector<char*> argv;
        for (std::string& argument : arguments_) argv.push_back(argument.data());
        config_.reset(cmd_ln_parse_r(nullptr, ps_args(), int(argv.size()), argv.data(), TRUE));
        if (!config_) throw std::runtime_error("the speech model's settings were refused");
        decoder_.reset(ps_init(config_.get()));
        if (!decoder_) throw std::runtime_error("cannot load the speech model from " + modelFolder);
        for (const Pronunciation& word : words)
            if (ps_add_word(decoder_.get(), word.word.c_str(), word.phones.c_str(), FALSE) < 0)
                throw std::runtime_error("the speech model refused the pronunciation of " + word.word);
    }

    // The phone loop's search keeps the last utterance's path until it traces the next one, and
    // does not free it with itself: tracing an empty utterance lets it go.
    ~Decoder() {
        if (started_) ps_end_utt(decoder_.get());
        if (ps_start_utt(decoder_.get()) < 0 || ps_end_utt(decoder_.get()) < 0) return;
        const std::unique_ptr<ps_seg_t, SegmentsFree> none(ps_seg_iter(decoder_.get()));
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    ps_decoder_t* get() const { return decoder_.get(); }

    cmd_ln_t* config() const { return config_.get(); }

    // A new utterance whose cepstra are measured against this mean.
    void Start(const std::vector<mfcc_t>& cepstralMean) {
        if (started_) ps_end_utt(decoder_.get());
        started_ = ps_start_utt(decoder_.get()) >= 0;
        if (started_) cmn_live_set(ps_get_feat(decoder_.get())->cmn_struct, cepstralMean.data());
    }
    void Feed(std::span<const std::int16_t> samples) {
        if (started_ && !samples.empty()) ps_process_raw(decoder_.get(), samples.data(), samples.size(), FALSE, FALSE);
    }
    // The best words so far, while the utterance goes on.
    std::optional<std::string> Partial() {
        const char* words = started_ ? ps_get_hyp(decoder_.get(), nullptr) : nullptr;
        return words && *words ? std::optional<std::string>(words) : std::nullopt;
    }
    Hypothesis Finish() {
        Hypothesis result;
        if (!started_) return result;
        started_ = false;
        ps_end_utt(decoder_.get());
        const char* words = ps_get_hyp(decoder_.get(), &result.score);
        if (words && *words) result.words = words;
        result.frames = ps_get_n_frames(decoder_.get());
        return result;
    }

    // The units of the last utterance's best path (words, or phones for the phone loop), in order.
    std::vector<Segment> Segments() {
        std::vector<Segment> segments;
        std::unique_ptr<ps_seg_t, SegmentsFree> segment(ps_seg_iter(decoder_.get()));
        while (segment) {
            Segment unit;
            const char* name = ps_seg_word(segment.get());
            unit.speech = name && IsSpeech(name);
            ps_seg_frames(segment.get(), &unit.frames.first, &unit.frames.last);
            segments.push_back(unit);
            segment.reset(ps_seg_next(segment.release()));
        }
        return segments;
    }

    // How much the best path through the last utterance's lattice that says these words beats
    // the best one saying other words (another command); none when no other is among the best
    // paths. Both are the lattice's own path scores, so that they compare.
    std::optional<std::int32_t> LeadOverRival(const std::string& words) {
        std::optional<std::int32_t> own, rival;
        std::unique_ptr<ps_nbest_t, NbestFree> nbest(ps_nbest(decoder_.get()));
        for (int i = 0; nbest && i < kRivalsSearched && !(own && rival); ++i) {
            std::int32_t score = 0;
            const char* said = ps_nbest_hyp(nbest.get(), &score);
            if (said && *said) {
                std::optional<std::int32_t>& best = words == said ? own : rival;
                if (!best) best = score;
            }
            nbest.reset(ps_nbest_next(nbest.release()));
        }
        if (!rival) return std::nullopt;
        // The grammar's own answer missing from its lattice's best paths: a lead of none.
        return own ? *own - *rival : 0;
    }

private:
    std::vector<std::string> arguments_;  // the program's name first, as on a command line
    std::unique_ptr<cmd_ln_t, ConfigFree> config_;
    std::unique_ptr<ps_decoder_t, DecoderFree> decoder_;
    bool started_ = false;
};

// The mean of the cepstra of a stretch of sound, as the decoders' front end computes them.
class SphinxRecogniser::CepstralMean {
public:
    explicit CepstralMean(cmd_ln_t* config) : frontEnd_(fe_init_auto_r(config)) {
        if (!frontEnd_) throw std::runtime_error("the speech model's front end was refused");
    }

    std::vector<mfcc_t> Of(std::span<const std::int16_t> samples) {
        const int size = fe_get_output_size(frontEnd_.get());
        constexpr int kFrames = 64;
        std::vector<mfcc_t> cepstra(std::size_t(kFrames * size));
        std::vector<mfcc_t*> rows;
        for (int i = 0; i < kFrames; ++i) rows.push_back(cepstra.data() + i * size);
        std::vector<double> sum(std::size_t(size), 0.0);
        int counted = 0;
        const auto add = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                if (rows[std::size_t(f)][0] < 0) continue;  // no energy: the decoders leave such frames out too
                for (int j = 0; j < size; ++j) sum[std::size_t(j)] += rows[std::size_t(f)][j];
                ++counted;
            }
        };
        fe_start_utt(frontEnd_.get());
        const std::int16_t* next = samples.data();
        std::size_t left = samples.size();
        while (left > 0) {
            std::int32_t frames = kFrames;
            std::int32_t first = 0;
            if (fe_process_frames(frontEnd_.get(), &next, &left, rows.data(), &frames, &first) < 0) break;
            add(frames);
            if (frames == 0) break;
        }
        std::int32_t last = 0;
        fe_end_utt(frontEnd_.get(), rows[0], &last);
        add(last);
        std::vector<mfcc_t> mean(std::size_t(size), 0);
        if (counted == 0) return mean;
        for (int j = 0; j < size; ++j) mean[std::size_t(j)] = mfcc_t(sum[std::size_t(j)] / counted);
        return mean;
    }

private:
    std::unique_ptr<fe_t, FrontEndFree> frontEnd_;
};

SphinxRecogniser::SphinxRecogniser(const std::string& modelFolder, const SphinxFrontEnd& frontEnd)
    : highPass_(frontEnd.highPassHz, kSampleRate), suppressor_(frontEnd.suppression), witnessSuppressor_(frontEnd.witness),
      cleanWitness_(frontEnd.witness.on) {
    err_set_logfp(nullptr);  // the library's own chatter stays out of the program's output
    const std::vector<std::string>& options = frontEnd.decoderOptions;
    const std::vector<Pronunciation> words = CommandPronunciations(modelFolder + "/cmudict-en-us.dict");
    const auto withGrammar = [&] {
        auto decoder = std::make_unique<Decoder>(modelFolder, words, std::vector<std::string>{}, options);
        if (!SetGrammar(decoder->get(), "commands", CommandGrammar()) || ps_set_search(decoder->get(), "commands") < 0)
            throw std::runtime_error("the speech model refused the command grammar");
        return decoder;
    };
    grammar_ = withGrammar();
    if (frontEnd.crossCheck) witness_ = withGrammar();
    // The phone loop with context-independent phones: as good a yardstick for the confidence, at
    // a fraction of the decoding time.
    phoneLoop_ = std::make_unique<Decoder>(
        modelFolder, std::vector<Pronunciation>{}, std::vector<std::string>{"-allphone", modelFolder + "/en-us-phone.lm.bin", "-allphone_ci", "yes"}, options);
    mean_ = std::make_unique<CepstralMean>(grammar_->config());
}

SphinxRecogniser::~SphinxRecogniser() = default;

std::string SphinxRecogniser::DefaultModelFolder() { return "/usr/share/pocketsphinx/model/en-us"; }

void SphinxRecogniser::Start() {
    highPass_.Reset();
    level_.Reset();
    waiting_.clear();
    decoding_ = false;
}

// The decoders measure the sound against the mean of its cepstra, which the model expects taken
// over the whole utterance. Fed as it comes, an utterance has no whole yet: its first second
// stands in for it (the mean of earlier utterances would carry another microphone level and
// another noise), and decoding starts once that second is heard.
void SphinxRecogniser::Feed(std::span<const std::int16_t> heard) {
    std::vector<std::int16_t> samples(heard.begin(), heard.end());
    highPass_.Apply(samples);
    level_.Add(samples);
    if (decoding_) {
        if (witness_) witness_->Feed(Witnessed(samples));
        Decode(suppressor_.Process(samples));
        return;
    }
    waiting_.insert(waiting_.end(), samples.begin(), samples.end());
    if (waiting_.size() >= std::size_t(kSampleRate)) StartDecoding();
}

// The first second also teaches the noise suppressor the cockpit's noise.
void SphinxRecogniser::StartDecoding() {
    const std::vector<std::int16_t> cleaned = suppressor_.Start(waiting_);
    const std::vector<mfcc_t> mean = mean_->Of(cleaned);
    for (Decoder* decoder : {grammar_.get(), phoneLoop_.get()}) decoder->Start(mean);
    Decode(cleaned);
    if (witness_) {
        const std::vector<std::int16_t> witnessed = cleanWitness_ ? witnessSuppressor_.Start(waiting_) : waiting_;
        witness_->Start(mean_->Of(witnessed));
        witness_->Feed(witnessed);
    }
    waiting_.clear();
    decoding_ = true;
}

// The witness's sound: cleaned its own way, or as heard.
std::vector<std::int16_t> SphinxRecogniser::Witnessed(std::span<const std::int16_t> samples) {
    if (!cleanWitness_) return {samples.begin(), samples.end()};
    return witnessSuppressor_.Process(samples);
}

// The sound with its noise taken out, to the grammar and the phone loop.
void SphinxRecogniser::Decode(std::span<const std::int16_t> samples) {
    for (Decoder* decoder : {grammar_.get(), phoneLoop_.get()}) decoder->Feed(samples);
}

// Asked before the first second is heard, the decoding starts on what there is, as it does for an
// utterance shorter than a second.
std::optional<std::string> SphinxRecogniser::Partial() {
    if (!decoding_) StartDecoding();
    return grammar_->Partial();
}

Recognition SphinxRecogniser::Finish() {
    if (!decoding_) StartDecoding();  // shorter than a second
    Decode(suppressor_.Flush());
    if (witness_ && cleanWitness_) witness_->Feed(witnessSuppressor_.Flush());
    decoding_ = false;
    const Hypothesis grammar = grammar_->Finish();
    const Hypothesis loop = phoneLoop_->Finish();
    const std::optional<Hypothesis> witness =
        witness_ ? std::optional<Hypothesis>(witness_->Finish()) : std::nullopt;
    Recognition recognition;
    recognition.words = grammar.words;
    // Scores are logarithms in the library's own base; their difference per frame is what matters.
    recognition.snrDb = level_.Db();
    recognition.bothHeard = !witness || witness->words == grammar.words;
    if (!grammar.words || grammar.frames <= 0) return recognition;
    recognition.confidence = double(grammar.score - loop.score) / grammar.frames;
    if (const std::optional<std::int32_t> lead = grammar_->LeadOverRival(*grammar.words))
        recognition.margin = double(*lead) / grammar.frames;
    recognition.speechBesideS = SpeechBesideS(grammar_->Segments(), phoneLoop_->Segments());
    return recognition;
}

}  // namespace crewcall
