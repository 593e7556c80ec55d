/*
 * Checks how a sound name, written with backslashes and in whatever letter case, is turned into
 * the path of a real file below a sound folder, and which names are turned down. The resolving
 * tests build small trees on disk and compare the full path returned. The later tests put the
 * rules on names to bare strings, with no files involved: one function gives the reason for a
 * refusal or nullptr, the other says whether a name stays inside the folder.
 */
#include "platform/common/SoundPath.h"
#include "support/Wav.h"

#include <gtest/gtest.h>

namespace crewcall {
namespace {

// The file outside.wav really exists one level above the sound folder, so the rows that try to
// reach it fail because of the rule, not because the file is missing.
TEST(SoundPath, ResolvesBackslashFoldersAndLetterCase) {
    TempSoundFolder root;
    root.Add("sounds\\PA\\PA_Boarding.wav", 10);
    root.Add("sounds\\numbers\\NM_0001.WAV", 10);
    root.Add("sounds\\Connected.wav", 10);
    root.Add("outside.wav", 10);
    const std::filesystem::path folder = root.Path() / "sounds";

    const std::string absolute = (root.Path() / "outside.wav").string();
    const struct {
        // A std::string and not a C string, since some rows carry a zero byte that would otherwise
        // end the name early.
        std::string name;
        const char* found;  // relative to the folder; nullptr when not found
    } cases[] = {
        {"PA\\PA_Boarding.wav", "PA/PA_Boarding.wav"},
        {"pa\\pa_boarding.WAV", "PA/PA_Boarding.wav"},
        {"Numbers\\nm_0001.wav", "numbers/NM_0001.WAV"},
        {"PA/PA_Boarding.wav", "PA/PA_Boarding.wav"},
        {"CONNECTED.wav", "Connected.wav"},
        {".\\Connected.wav", "Connected.wav"},
        {"PA\\missing.wav", nullptr},
        {"Missing\\Connected.wav", nullptr},
        {"", nullptr},
        {"..\\outside.wav", nullptr},
        {"PA\\..\\..\\outside.wav", nullptr},
        {"\\outside.wav", nullptr},
        {absolute, nullptr},
        {"C:\\outside.wav", nullptr},
        {std::string("Connected.wav\0.txt", 17), nullptr},
        {std::string("Connected.wav\0", 14), nullptr},
        {"PA\\PA_Boarding.wav\n", nullptr},
        {"PA\x7f\\PA_Boarding.wav", nullptr},
    };
    for (const auto& c : cases) {
        const auto path = ResolveSoundPath(folder, c.name);
        if (c.found) {
            // Stops the test before the empty optional would be dereferenced on the next line.
            ASSERT_TRUE(path.has_value()) << c.name;
            EXPECT_EQ(*path, folder / c.found) << c.name;
        } else {
            EXPECT_FALSE(path.has_value()) << c.name;
        }
    }
}

// Needs a file system that tells letter case apart; elsewhere the three names would be one file.
TEST(SoundPath, ExactSpellingWinsOverOtherCases) {
    TempSoundFolder root;
    root.Add("a.WAV", 10);
    root.Add("a.wav", 10);
    root.Add("A.wav", 10);
    EXPECT_EQ(ResolveSoundPath(root.Path(), "a.wav"), root.Path() / "a.wav");
    // Without the exact spelling the choice does not depend on the listing order.
    EXPECT_EQ(ResolveSoundPath(root.Path(), "A.WAV"), root.Path() / "A.wav");
}

TEST(SoundPath, NamesWithControlCharactersAreRefusedBeforeTheFileSystem) {
    EXPECT_EQ(WhySoundNameIsRefused("PA\\PA_Boarding.wav"), nullptr);
    EXPECT_EQ(WhySoundNameIsRefused("Airline\\Aurora Air \xD0\x90.wav"), nullptr);  // not ASCII, not control
    // The explicit lengths keep the zero bytes: "a.wav\0" is passed as 6 bytes, where a plain
    // literal would stop at 5 and look like a good name.
    for (const std::string& name : {std::string("a.wav\0", 6), std::string("\0", 1), std::string("a\tb.wav"),
                                   std::string("a.wav\r"), std::string("\x1b[2Ja.wav")})
        EXPECT_STREQ(WhySoundNameIsRefused(name), "the name holds a control character");
    EXPECT_STREQ(WhySoundNameIsRefused("..\\x.wav"), "the name leads outside the sound folder");
}

TEST(SoundPath, NamesThatStayInTheFolder) {
    EXPECT_TRUE(SoundNameStaysInFolder("Airline\\.wav"));
    EXPECT_TRUE(SoundNameStaysInFolder("Airline\\..wav"));  // a file named "..wav" is a name like any other
    // Airline goes one level down and the two ".." go two up, which ends one level above the
    // folder.
    EXPECT_FALSE(SoundNameStaysInFolder("Airline\\..\\..\\x.wav"));
    EXPECT_FALSE(SoundNameStaysInFolder("d:\\x.wav"));
    // On Windows a drive letter without a slash means that drive's current folder, so this form
    // leaves the sound folder as surely as "d:\".
    EXPECT_FALSE(SoundNameStaysInFolder("d:x.wav"));
}

}  // namespace
}  // namespace crewcall
