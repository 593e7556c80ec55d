// What a WAV file's header says, read without the file's sound: the rule on unplayable sounds for
// a device that reads no header itself.
#include "platform/common/WaveFacts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace crewcall {
namespace {

// Appends the value lowest byte first, the byte order of RIFF files, whatever the order of the
// machine running the test.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
}
void Put16(std::string& out, std::uint16_t v) {
    out += char(v);
    out += char(v >> 8);
}

// Builds one chunk: id, size, body. The size is the body's own unless claimed overrides it, which
// lets a test write a header that lies about its length.
std::string Chunk(const std::string& id, const std::string& body, std::optional<std::uint32_t> claimed = std::nullopt) {
    std::string out = id;
    Put32(out, claimed ? *claimed : std::uint32_t(body.size()));
    out += body;
    // Chunks start at even offsets, so an odd body gets a pad byte that the size does not count:
    // the 11-byte LIST body below takes 12 bytes, and a reader that forgets the pad misses the
    // next chunk.
    if (body.size() % 2) out += '\0';
    return out;
}

// Builds a format chunk whose derived fields agree with its arguments: 44100 Hz, 2 channels and 16
// bits give 176400 bytes a second and 4 bytes a frame. The extra zero bytes lengthen the body past
// its usual 16.
std::string Format(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::size_t extra = 0) {
    std::string body;
    Put16(body, 1);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, std::uint16_t(channels * bits / 8));
    Put16(body, bits);
    body.append(extra, '\0');
    return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    // The size counts what follows it, the 4 bytes of "WAVE" included: one 24-byte format chunk
    // gives 28.
    Put32(out, std::uint32_t(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

std::optional<WaveFacts> Facts(const std::string& file) {
    std::istringstream in(file);
    return ReadWaveFacts(in);
}

// Frames are the data bytes really present divided by the bytes of a frame: 40 bytes of 16-bit
// stereo make 10. The chunk that claims 0xFFFFFFF0 bytes but holds 50 counts as 50 one-byte
// frames. A rate of 1 Hz still yields facts, since reading the header passes no judgement on it.
TEST(WaveFacts, RateAndFramesFromTheHeader) {
    const struct {
        const char* name;
        std::string file;
        std::optional<int> rate;  // nothing: no facts
        std::int64_t frames;
    } cases[] = {
        {"mono 16-bit", Riff(Format(22050, 1, 16) + Chunk("data", std::string(2 * 300, '\0'))), 22050, 300},
        {"stereo 16-bit", Riff(Format(44100, 2, 16) + Chunk("data", std::string(4 * 10, '\0'))), 44100, 10},
        {"one hertz", Riff(Format(1, 1, 16) + Chunk("data", std::string(2 * 1000, '\0'))), 1, 1000},
        {"extended format and a list chunk first",
         Riff(Format(8000, 1, 8, 2) + Chunk("LIST", "INFOISFTabc") + Chunk("data", std::string(77, '\x80'))), 8000,
         77},
        {"data claimed past the file's end", Riff(Format(8000, 1, 8) + Chunk("data", std::string(50, '\x80'), 0xFFFFFFF0u)),
         8000, 50},
        {"not RIFF", "RIFX" + Riff(Format(8000, 1, 8)).substr(4), std::nullopt, 0},
        {"not WAVE", std::string("RIFF\4\0\0\0AVI ", 12), std::nullopt, 0},
        {"no data chunk", Riff(Format(8000, 1, 8)), std::nullopt, 0},
        {"format cut short", Riff(Chunk("fmt ", "abcd")), std::nullopt, 0},
        {"no block size", Riff(Format(8000, 0, 8) + Chunk("data", "ab")), std::nullopt, 0},
        {"empty", "", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const std::optional<WaveFacts> facts = Facts(c.file);
        // Facts must be present exactly when the row expects a rate, so past the next line both
        // optionals hold a value.
        ASSERT_EQ(facts.has_value(), c.rate.has_value()) << c.name;
        if (!facts) continue;
        EXPECT_EQ(facts->rate, *c.rate) << c.name;
        EXPECT_EQ(facts->frames, c.frames) << c.name;
    }
}

TEST(WaveFacts, TheRuleOnUnplayableSoundsHoldsForTheFile) {
    // The reason must quote both the file's rate and the limit it misses.
    std::istringstream slow(Riff(Format(1, 1, 16) + Chunk("data", std::string(2 * 1000, '\0'))));
    const std::optional<std::string> why = WhyWaveIsUnplayable(slow, "Connected.wav");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("1 Hz is under the 4000 Hz"), std::string::npos) << *why;

    // Eleven minutes at 4 kHz, 8-bit: too long for a spoken line, not for music.
    const std::string eleven = Riff(Format(4000, 1, 8) + Chunk("data", std::string(4000 * 60 * 11, '\x80')));
    // Reading uses a stream up, so each check gets its own over the same bytes. Only the name
    // differs, and with it the limit on length.
    std::istringstream speech(eleven), music(eleven);
    EXPECT_TRUE(WhyWaveIsUnplayable(speech, "PA\\PA_Boarding.wav"));
    EXPECT_FALSE(WhyWaveIsUnplayable(music, "CD_Music_1.wav"));

    // A stream that yields no facts yields no reason either, so an empty answer does not prove
    // that the file is a sound.
    std::istringstream junk("not a sound at all");
    EXPECT_FALSE(WhyWaveIsUnplayable(junk, "Connected.wav"));
}

}  // namespace
}  // namespace crewcall
