#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace crewcall {

// What a recogniser made of one utterance: the command words that fit it best (none when it fit
// none at all), and how sure it is of them:
// - confidence: how much better the words explain the whole sound than free speech (a loop of
//   any English sounds) does, per frame of 10 ms;
// - margin: how much better per frame the command's best path through the grammar scores than
//   the best one naming another command (kNoRival when none does);
// - speechBesideS: how long, in seconds, speech went on before or after the command's words (a
//   command said inside a longer sentence, or a sentence bent into a command);
// - snrDb: how far the speech stood above the noise, in dB (in noise every score is lower);
// - bothHeard: whether a second hearing of the sound, its noise taken out more lightly, names the
//   same words (taking the noise out mends most words, but may bend one into another).
struct Recognition {
    static constexpr double kNoRival = 1e9;
    std::optional<std::string> words;
    double confidence = 0;
    double margin = kNoRival;
    double speechBesideS = 0;
    double snrDb = 0;
    bool bothHeard = true;
    // Why nothing could be recognised at all (the speech model would not load); empty otherwise.
    std::string problem = {};
};

// Turns what the microphone heard during one press of the talk key into command words: 16-bit
// mono samples at 16 kHz. The sound is fed as it is captured, so that once the pilot is done only
// the end of the decoding remains.
class SpeechRecogniser {
public:
    static constexpr int kSampleRate = 16000;
    virtual ~SpeechRecogniser() = default;
    // A new utterance begins; whatever was fed before and not finished is dropped.
    virtual void Start() = 0;
    virtual void Feed(std::span<const std::int16_t> samples) = 0;
    // The command words that fit best what was fed so far, while the utterance goes on; none when
    // it cannot tell yet.
    virtual std::optional<std::string> Partial() { return std::nullopt; }
    // Whether Finish answers at once: a recogniser still loading its model does not yet.
    virtual bool Ready() { return true; }
    // The utterance is over: what was said.
    virtual Recognition Finish() = 0;

    // One whole utterance at once.
    Recognition Recognise(std::span<const std::int16_t> samples) {
        Start();
        Feed(samples);
        return Finish();
    }
};

}  // namespace crewcall
