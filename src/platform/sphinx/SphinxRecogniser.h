#pragma once
#include "ports/SpeechRecogniser.h"

#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// The recogniser over pocketsphinx and its US English model. Each utterance is decoded three
// times side by side, each decoder fed as the sound comes: with the command grammar (what was
// said, if a command); with a free phone loop (any sequence of English sounds), whose score the
// grammar's is measured against for the confidence; and with the general English language model,
// whose words must hold the grammar's command for it to count.
class SphinxRecogniser final : public SpeechRecogniser {
public:
    // modelFolder holds "en-us/" (the acoustic model), "cmudict-en-us.dict", "en-us-phone.lm.bin"
    // and "en-us.lm.bin". Throws std::runtime_error when the model cannot be loaded.
    explicit SphinxRecogniser(const std::string& modelFolder = DefaultModelFolder());
    ~SphinxRecogniser() override;
    SphinxRecogniser(const SphinxRecogniser&) = delete;
    SphinxRecogniser& operator=(const SphinxRecogniser&) = delete;

    void Start() override;
    void Feed(std::span<const std::int16_t> samples) override;
    Recognition Finish() override;

    // Where Debian's pocketsphinx-en-us installs the model.
    static std::string DefaultModelFolder();

private:
    class Decoder;
    class CepstralMean;
    void StartDecoding();

    std::unique_ptr<Decoder> grammar_;
    std::unique_ptr<Decoder> phoneLoop_;
    std::unique_ptr<Decoder> open_;
    std::unique_ptr<CepstralMean> mean_;
    std::vector<std::int16_t> waiting_;  // heard before the decoders start
    bool decoding_ = false;
};

}  // namespace crewcall
