#pragma once
#include "ports/SpeechRecogniser.h"

#include <memory>
#include <string>

namespace crewcall {

// The recogniser over pocketsphinx and its US English model. Each utterance is decoded twice: with
// the command grammar, and with a free phone loop (any sequence of English sounds). The
// confidence is the difference of the two scores per frame: speech that is a command scores
// about as well in the grammar as in the loop, anything else much worse.
class SphinxRecogniser final : public SpeechRecogniser {
public:
    // modelFolder holds "en-us/" (the acoustic model), "cmudict-en-us.dict" and
    // "en-us-phone.lm.bin". Throws std::runtime_error when the model cannot be loaded.
    explicit SphinxRecogniser(const std::string& modelFolder = DefaultModelFolder());
    ~SphinxRecogniser() override;
    SphinxRecogniser(const SphinxRecogniser&) = delete;
    SphinxRecogniser& operator=(const SphinxRecogniser&) = delete;

    Recognition Recognise(std::span<const std::int16_t> samples) override;

    // Where Debian's pocketsphinx-en-us installs the model.
    static std::string DefaultModelFolder();

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace crewcall
