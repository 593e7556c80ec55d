// Spoken numbers: any value, decimal part and unit is said in a handful of recorded words, and a
// value of a million or more says nothing.
#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "sound/Channels.h"
#include "sound/SayNumber.h"
#include "support/InstantAudioDevice.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace crewcall::fuzz {

namespace {

class Words final : public EventSink {
public:
    void Event(std::string_view kind, std::string_view detail) override {
        if (kind == "crew") said.emplace_back(detail);
    }
    std::vector<std::string> said;
};

}  // namespace

void SpokenNumbers(std::span<const std::uint8_t> input) {
    FuzzInput in(input);
    const auto value = static_cast<std::int32_t>(in.Word());
    const auto decimals = static_cast<std::int32_t>(in.Word());
    const auto unit = static_cast<NumberUnit>(static_cast<std::int32_t>(in.Word()));
    InstantAudioDevice device;
    Words words;
    Channels channels(device, words);
    SayNumber(channels, value, decimals, unit);
    Require(words.said.size() <= 10, "a number is a handful of words");
    if (std::llabs(value) >= 1000000) Require(words.said.empty(), "a million or more says nothing");
    for (const std::string& word : words.said)
        Require(word.size() > 4 && word.ends_with(".wav"), "each word is a recorded sound");
}

}  // namespace crewcall::fuzz
