/*
 * Chooses the word composer for the sound set's language, then plays the words it returns one
 * after another on the crew channel. An empty list plays nothing.
 */
#include "sound/SayNumber.h"

#include "sound/EnglishNumbers.h"
#include "sound/RussianNumbers.h"

namespace crewcall {

namespace {

void Say(Channels& channels, const NumberWords& words) {
    for (const std::string* word : words) channels.PlayCrewInChain(*word, true);
}

bool English(const Channels& channels) { return channels.Language() == PackLanguage::English; }

}  // namespace

void SayNumber(Channels& channels, std::int32_t value, std::int32_t decimals, NumberUnit unit) {
    Say(channels, English(channels) ? EnglishNumberWords(value, decimals, unit)
                                    : RussianNumberWords(value, decimals, unit));
}

void SayFrequency(Channels& channels, std::int32_t whole, std::int32_t decimals, Radio radio) {
    // The Russian reading has no use for radio: both kinds sound the same.
    Say(channels, English(channels) ? EnglishFrequencyWords(whole, decimals, radio)
                                    : RussianNumberWords(whole, decimals, NoUnit));
}

void SayCourse(Channels& channels, std::int32_t degrees) {
    // Decimals of 0 add no words, so in Russian course 90 is nm_0090 alone.
    Say(channels, English(channels) ? EnglishCourseWords(degrees) : RussianNumberWords(degrees, 0, NoUnit));
}

}  // namespace crewcall
