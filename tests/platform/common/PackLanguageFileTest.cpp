// The language a sound set says it speaks, from the small file the voice-pack generator writes.
#include "platform/common/PackLanguageFile.h"
#include "sound/PackLanguage.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

#include <fstream>

namespace crewcall {
namespace {

// One row of the table below: text as it could stand in the file, and the language expected from
// it, where nullopt means the text names none.
struct LanguageCase {
    const char* text;
    std::optional<PackLanguage> language;
};

// Chains the two steps under test: the file's text is read from the folder, then turned into a
// language and a problem. An empty problem means there is nothing to report.
SoundSetLanguage Read(const std::string& folder) {
    return SoundSetLanguageFrom(ReadPackLanguageFile(folder), PackLanguageFilePath(folder));
}

TEST(PackLanguageTest, TheCodeIsReadWhateverItsCaseAndSurroundingSpace) {
    // With the space around it stripped, the whole text must be the code: "  en \r\n" comes down
    // to "en" and counts, while "english" and "en ru" merely begin with it and give nothing.
    const LanguageCase cases[] = {
        {"en", PackLanguage::English}, {"EN\n", PackLanguage::English}, {"  en \r\n", PackLanguage::English},
        {"ru", PackLanguage::Russian}, {"Ru\n", PackLanguage::Russian}, {"", std::nullopt},
        {"english", std::nullopt},     {"en ru", std::nullopt},          {"e\x00n", std::nullopt},
    };
    for (const LanguageCase& c : cases) EXPECT_EQ(PackLanguageFromText(c.text), c.language) << c.text;
}

TEST(PackLanguageTest, ASetWithoutTheFileIsRussian) {
    const TempSoundFolder sounds({{"Connected.wav", 10}});
    const SoundSetLanguage read = Read(sounds.Path().string());
    EXPECT_EQ(read.language, PackLanguage::Russian);
    EXPECT_EQ(read.problem, "");
}

TEST(PackLanguageTest, TheFileNamesTheLanguage) {
    const TempSoundFolder sounds({{"Connected.wav", 10}});
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before Read opens the file.
    std::ofstream(sounds.Path() / kPackLanguageFileName) << "en\n";
    const SoundSetLanguage read = Read(sounds.Path().string());
    EXPECT_EQ(read.language, PackLanguage::English);
    EXPECT_EQ(read.problem, "");
}

TEST(PackLanguageTest, AFileNamingNoKnownLanguageIsRussianAndSaysWhy) {
    const TempSoundFolder sounds({{"Connected.wav", 10}});
    // 7 letters, a 4-byte escape sequence and 500 x's make 511 bytes, so a message under 300
    // cannot hold the whole text.
    std::ofstream(sounds.Path() / kPackLanguageFileName) << "klingon\x1b[2J" << std::string(500, 'x');
    const SoundSetLanguage read = Read(sounds.Path().string());
    EXPECT_EQ(read.language, PackLanguage::Russian);
    // The escape byte has to appear as the four visible characters \x1B, not as the raw byte.
    EXPECT_NE(read.problem.find("'klingon\\x1B[2J"), std::string::npos) << read.problem;
    EXPECT_LT(read.problem.size(), 300u) << "the file's text is quoted cut short";
}

}  // namespace
}  // namespace crewcall
