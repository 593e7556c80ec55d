// What each recording says, read from a pack's phrase table for the window: the first text of a
// line, chimes and music named as such, long announcements cut at a word, and no words at all for
// a pack without a table.
#include "platform/common/PhraseTexts.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace crewcall {
namespace {

TEST(PhraseTextsTest, EachFileNameGetsTheWordsOfItsLine) {
    const std::string table =
        "# comment\n"
        "\n"
        "Gear_going_up.wav\tfestival:cmu_us_slt_arctic_hts\tGear going up\r\n"
        "CapWarn.wav\t@chime\tE5 C5\n"
        "CD_Music_0.wav\t@music\tC 92 I-V-vi-IV pluck 32\n"
        "PA\\PA_Boarding.wav\tru+f3\tУважаемые пассажиры, добро пожаловать на борт. Пожалуйста, занимайте места.\ten\tLadies\n"
        "Empty.wav\ten\t\n";
    const PhraseTexts texts = PhraseTextsFromTable(table);
    EXPECT_EQ(texts.at("Gear_going_up.wav"), "Gear going up");
    EXPECT_EQ(texts.at("CapWarn.wav"), "Chime");
    EXPECT_EQ(texts.at("CD_Music_0.wav"), "Music");
    EXPECT_EQ(texts.count("Empty.wav"), 0u);
    EXPECT_EQ(texts.count("# comment"), 0u);

    // Cut at a space within the first 60 bytes, never inside a character.
    const std::string& boarding = texts.at("PA\\PA_Boarding.wav");
    EXPECT_EQ(boarding, "Уважаемые пассажиры, добро...");
    EXPECT_LE(boarding.size(), 63u);
}

TEST(PhraseTextsTest, APackWithoutATableHasNoWords) {
    TempSoundFolder pack({{"Connected.wav", 10}});
    EXPECT_TRUE(PackPhraseTexts(pack.Path()).empty());
    std::ofstream(pack.Path() / kPackPhraseTable) << "Connected.wav\ten\tConnected to the simulator\n";
    EXPECT_EQ(PackPhraseTexts(pack.Path()).at("Connected.wav"), "Connected to the simulator");
}

}  // namespace
}  // namespace crewcall
