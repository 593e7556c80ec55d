#include "platform/sphinx/SphinxRecogniser.h"

#include "voice/CommandGrammar.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <stdexcept>

namespace crewcall {

namespace {

constexpr const char* kGrammarSearch = "commands";
constexpr const char* kPhoneLoopSearch = "phones";

struct DecoderFree {
    void operator()(ps_decoder_t* decoder) const { ps_free(decoder); }
};
struct ConfigFree {
    void operator()(cmd_ln_t* config) const { cmd_ln_free_r(config); }
};

struct PathScore {
    std::optional<std::string> words;
    std::int32_t score = 0;
    int frames = 0;
};

}  // namespace

struct SphinxRecogniser::Decoder {
    std::unique_ptr<cmd_ln_t, ConfigFree> config;
    std::unique_ptr<ps_decoder_t, DecoderFree> decoder;

    PathScore Decode(const char* search, std::span<const std::int16_t> samples) {
        ps_decoder_t* ps = decoder.get();
        PathScore result;
        if (ps_set_search(ps, search) < 0 || ps_start_utt(ps) < 0) return result;
        ps_process_raw(ps, samples.data(), samples.size(), FALSE, TRUE);
        ps_end_utt(ps);
        std::int32_t score = 0;
        const char* hypothesis = ps_get_hyp(ps, &score);
        if (hypothesis && *hypothesis) result.words = hypothesis;
        result.score = score;
        result.frames = ps_get_n_frames(ps);
        return result;
    }
};

SphinxRecogniser::SphinxRecogniser(const std::string& modelFolder) : decoder_(std::make_unique<Decoder>()) {
    err_set_logfp(nullptr);  // the library's own chatter stays out of the program's output
    const std::string hmm = modelFolder + "/en-us";
    const std::string dict = modelFolder + "/cmudict-en-us.dict";
    decoder_->config.reset(cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(),
                                       "-samprate", "16000",
                                       // The phone loop with context-independent phones: as good a yardstick for
                                       // the confidence, at a fraction of the decoding time.
                                       "-allphone_ci", "yes", nullptr));
    if (!decoder_->config) throw std::runtime_error("the speech model's settings were refused");
    decoder_->decoder.reset(ps_init(decoder_->config.get()));
    if (!decoder_->decoder) throw std::runtime_error("cannot load the speech model from " + modelFolder);
    ps_decoder_t* ps = decoder_->decoder.get();
    const std::string grammar = CommandGrammar();
    if (ps_set_jsgf_string(ps, kGrammarSearch, grammar.c_str()) < 0)
        throw std::runtime_error("the speech model refused the command grammar");
    const std::string phones = modelFolder + "/en-us-phone.lm.bin";
    if (ps_set_allphone_file(ps, kPhoneLoopSearch, phones.c_str()) < 0)
        throw std::runtime_error("cannot load the phone loop " + phones);
}

SphinxRecogniser::~SphinxRecogniser() = default;

std::string SphinxRecogniser::DefaultModelFolder() { return "/usr/share/pocketsphinx/model/en-us"; }

Recognition SphinxRecogniser::Recognise(std::span<const std::int16_t> samples) {
    const PathScore grammar = decoder_->Decode(kGrammarSearch, samples);
    Recognition recognition;
    recognition.words = grammar.words;
    if (!grammar.words || grammar.frames <= 0) return recognition;
    const PathScore loop = decoder_->Decode(kPhoneLoopSearch, samples);
    // Scores are logarithms in the library's own base; their difference per frame is what matters.
    recognition.confidence = double(grammar.score - loop.score) / grammar.frames;
    return recognition;
}

}  // namespace crewcall
