// The decoders' dictionary: the grammar's words with every way the model's dictionary says them,
// and a clear error for a dictionary that cannot serve the grammar.
#include "platform/sphinx/CommandPronunciations.h"
#include "platform/sphinx/SphinxRecogniser.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace crewcall {
namespace {

// Tests how the decoders' word list is drawn from a pronunciation dictionary. The fixture's
// Dictionary method writes a small file into a temporary folder and returns its path for
// PronunciationsOf, which must pick out the wanted words or throw. The last test uses the model's
// own dictionary instead and needs no fixture.
class PronunciationsTest : public testing::Test {
protected:
    std::string Dictionary(const std::string& text) {
        const std::string path = (folder.Path() / "words.dict").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    TempSoundFolder folder;
};

TEST_F(PronunciationsTest, TakesEveryPronunciationOfTheWordsAndNoOtherWord) {
    // "flap", "gears" and "gear's" are there to catch matching by prefix. The lines for "the" end
    // in CR LF, and the CR must not end up in the phones.
    const std::string path = Dictionary(
        "flap F L AE P\nflaps F L AE P S\ngear G IH R\ngear's G IH R Z\ngears G IH R Z\n"
        "the DH AH\r\nthe(2) DH IY\r\nthe(3) DH IH\r\n");
    // The result does not follow the order asked for, and the numbered variants keep their "(2)"
    // and "(3)" as part of the word.
    const std::vector<Pronunciation> expected = {
        {"flaps", "F L AE P S"}, {"gear", "G IH R"}, {"the", "DH AH"}, {"the(2)", "DH IY"}, {"the(3)", "DH IH"}};
    EXPECT_EQ(PronunciationsOf({"the", "gear", "flaps"}, path), expected);
}

TEST_F(PronunciationsTest, AWordTheDictionaryLacksIsNamed) {
    const std::string path = Dictionary("gear G IH R\ngears G IH R Z\n");
    try {
        PronunciationsOf({"gear", "flaps"}, path);
        // Reached only if nothing was thrown, so a silent success counts as a failure.
        FAIL() << "a missing word was let through";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"flaps\""), std::string::npos) << error.what();
    }
}

TEST_F(PronunciationsTest, AnUnreadableDictionaryIsAnError) {
    EXPECT_THROW(PronunciationsOf({"gear"}, (folder.Path() / "none.dict").string()), std::runtime_error);
}

// The model the product loads can say every word of the grammar.
TEST(CommandPronunciations, TheModelsDictionaryHasEveryCommandWord) {
    const std::vector<Pronunciation> words =
        CommandPronunciations(SphinxRecogniser::DefaultModelFolder() + "/cmudict-en-us.dict");
    // A sample of the grammar's words; that the call returns without throwing covers the rest.
    for (const char* word : {"gear", "flaps", "twenty", "checklist", "again"}) {
        const bool present = std::any_of(words.begin(), words.end(), [&](const Pronunciation& p) { return p.word == word; });
        EXPECT_TRUE(present) << word;
    }
}

}  // namespace
}  // namespace crewcall
