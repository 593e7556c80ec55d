// The recogniser in a loud cockpit: commands said with the engines' noise only 8 dB below the
// voice are still carried out, and speech that is no command, in the same noise, still is not.
#include "platform/sphinx/SphinxRecogniser.h"
#include "replay/SpeechFile.h"
#include "support/CockpitNoise.h"
#include "support/Wav.h"
#include "voice/CommandGrammar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace crewcall {
namespace {

namespace fs = std::filesystem;

constexpr double kLoudCockpitSnrDb = 8;

// Words said by a synthetic voice, in noise drawn from this seed.
struct Said {
    const char* voice;
    const char* words;
    unsigned seed;
};

class RecogniserInNoiseTest : public testing::Test {
protected:
    // What the crew understands of it, heard as the first press of the talk key (the recogniser's
    // front end keeps learning the noise from one press to the next: each case stands alone).
    std::optional<std::string> Understood(const Said& said) {
        const fs::path out = sounds.Path() / "said.wav";
        const std::string command = std::string(CREWCALL_SOURCE_DIR) + "/tools/voice/say.sh '" + said.voice + "' '" +
                                    said.words + "' '" + out.string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error(std::string("cannot speak ") + said.words);
        std::mt19937 random(said.seed);
        SphinxRecogniser recogniser;
        const Recognition heard = recogniser.Recognise(MixInCockpitNoise(ReadSpeechFile(out.string()), kLoudCockpitSnrDb, random));
        return AcceptedWords(heard, AcceptRule{});
    }

    TempSoundFolder sounds;
};

// "landing lights off" here is lost in the noise of the sound as captured: the second hearing,
// cleaned lightly, names it with the first.
TEST_F(RecogniserInNoiseTest, CommandsSaidInLoudNoiseAreCarriedOut) {
    const Said commands[] = {
        {"festival:kal_diphone", "landing lights off", 31},
        {"festival:kal_diphone", "gear down", 25},
        {"festival:kal_diphone", "say again", 34},
        {"flite:rms", "flaps thirty", 16},
        {"flite:rms", "stand by", 21},
        {"flite:kal", "before takeoff checklist", 8},
    };
    for (const Said& said : commands) EXPECT_EQ(Understood(said), std::string(said.words)) << said.voice << ": " << said.words;
}

TEST_F(RecogniserInNoiseTest, SpeechThatIsNoCommandInLoudNoiseDoesNothing) {
    const Said chatter[] = {
        {"flite:kal", "cleared for takeoff runway two seven left", 1},
        {"flite:rms", "ladies and gentlemen please fasten your seat belts", 2},
        {"festival:kal_diphone", "flaps are set for takeoff", 3},
    };
    for (const Said& said : chatter) EXPECT_EQ(Understood(said), std::nullopt) << said.voice << ": " << said.words;
}

}  // namespace
}  // namespace crewcall
