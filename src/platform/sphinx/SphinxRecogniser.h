#pragma once
#include "ports/SpeechRecogniser.h"
#include "voice/HighPassFilter.h"
#include "voice/NoiseSuppressor.h"
#include "voice/SpeechToNoise.h"

#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// How the sound is prepared before decoding: the high-pass filter's cutoff (0: none), the noise
// suppression, and any further decoder options as "-name", "value" pairs (front-end settings the
// benchmark compares).
struct SphinxFrontEnd {
    double highPassHz = 200;
    NoiseSuppression suppression;
    // The grammar also hears the sound cleaned another way, as a witness: a command counts only
    // when both name it.
    bool crossCheck = true;
    // How the witness's sound is cleaned: more lightly than the grammar's (a lighter suppression
    // bends words less, and still takes out enough noise to hear them in a loud cockpit); the
    // sound as heard, its noise in, when off.
    NoiseSuppression witness{.on = true, .overSubtraction = 0.5, .floor = 0.6};
    std::vector<std::string> decoderOptions;
};

// The recogniser over pocketsphinx and its US English model. The sound is high-passed (the
// cockpit's rumble cut) and its steady noise suppressed, then decoded side by side as it comes:
// with the command grammar (what was said, if a command, its lead over the best path naming
// another command, and where its words lie), with the grammar again on the sound with its noise
// suppressed more lightly (a command counts only when both name it), and with a free phone loop
// (any sequence of English sounds), whose score the grammar's is measured against for the
// confidence and which tells whether speech went on around the command's words.
class SphinxRecogniser final : public SpeechRecogniser {
public:
    // modelFolder holds "en-us/" (the acoustic model), "cmudict-en-us.dict" and
    // "en-us-phone.lm.bin". Throws std::runtime_error when the model cannot be loaded.
    explicit SphinxRecogniser(const std::string& modelFolder = DefaultModelFolder(),
                              const SphinxFrontEnd& frontEnd = SphinxFrontEnd());
    ~SphinxRecogniser() override;
    SphinxRecogniser(const SphinxRecogniser&) = delete;
    SphinxRecogniser& operator=(const SphinxRecogniser&) = delete;

    void Start() override;
    void Feed(std::span<const std::int16_t> samples) override;
    std::optional<std::string> Partial() override;
    Recognition Finish() override;

    // Where Debian's pocketsphinx-en-us installs the model.
    static std::string DefaultModelFolder();

private:
    class Decoder;
    class CepstralMean;
    void StartDecoding();
    void Decode(std::span<const std::int16_t> samples);
    std::vector<std::int16_t> Witnessed(std::span<const std::int16_t> samples);

    std::unique_ptr<Decoder> grammar_;
    std::unique_ptr<Decoder> witness_;  // the grammar again, on the witness's sound
    std::unique_ptr<Decoder> phoneLoop_;
    std::unique_ptr<CepstralMean> mean_;
    HighPassFilter highPass_;
    NoiseSuppressor suppressor_;
    NoiseSuppressor witnessSuppressor_;
    bool cleanWitness_;
    SpeechToNoise level_;  // of the high-passed sound, as the decoders hear it
    std::vector<std::int16_t> waiting_;  // heard before the decoders start
    bool decoding_ = false;
};

}  // namespace crewcall
