/*
 * Checks how IniFile reads, changes and saves settings text, using real files in a temporary
 * folder. A typical test puts exact bytes on disk, builds an IniFile over the same path, and then
 * looks at values, at the text held in memory, or at the bytes left after a save. Writes stay in
 * memory until Save, so tests that check the disk must save first, and some build a second IniFile
 * to prove that a value survived the trip. The recurring rule is that a change disturbs nothing
 * but its own line.
 */
#include "platform/posix/PosixFiles.h"
#include "support/Wav.h"
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace crewcall {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Binary mode keeps \r\n and lone \r as given. The unnamed stream closes at the end of its
    // statement, so the bytes are on disk before the path is returned, and the path can go
    // straight into an IniFile constructor. An earlier file is truncated.
    std::string Write(const std::string& contents) const {
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    // Stream buffer iterators skip no white space and do not stop at NUL, so the result can be
    // compared byte for byte.
    std::string OnDisk() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay above path, whose initializer asks this folder for its location; members are built
    // in declaration order.
    TempSoundFolder folder;
    PosixFiles files;
    std::string path = (folder.Path() / "crewcall.INI").string();
};

TEST_F(IniFileTest, ReadsIntegersByTheProfileRules) {
    // No row stores 7 as a value, so an expected 7 shows that the default came back. For example
    // 0x1F is 16 + 15 = 31, while 99999999999 does not fit 32 bits and gives the default instead
    // of a wrapped number.
    const struct {
        const char* contents;
        const char* section;
        const char* key;
        std::int32_t expected;  // the default is 7
    } cases[] = {
        {"[Common]\r\nRep=5\r\n", "Common", "Rep", 5},
        {"[common]\nREP=5\n", "COMMON", "rep", 5},
        {"[Common]\nRep=0x1F\n", "Common", "Rep", 31},
        {"[Common]\nRep=0X1f\n", "Common", "Rep", 31},
        {"[Common]\nRep=0x\n", "Common", "Rep", 7},
        {"[Common]\nRep=five\n", "Common", "Rep", 7},
        {"[Common]\nRep=\n", "Common", "Rep", 7},
        {"[Common]\nRep=-1\n", "Common", "Rep", -1},
        {"[Common]\n  Rep  =  12  \n", "Common", "Rep", 12},
        {"[Common]\nRep=\"12\"\n", "Common", "Rep", 12},
        {"[Common]\nRep=99999999999\n", "Common", "Rep", 7},
        {"[Common]\nMode=1\n", "Common", "Rep", 7},
        {"[Other]\nRep=5\n", "Common", "Rep", 7},
        {"[Common]\n;Rep=5\n", "Common", "Rep", 7},
        {"[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "k", 1},  // the first section of a name counts
        {"[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j", 7},
        {"[A]\nk=1\nK=2\n", "A", "k", 1},  // and the first key
        {"k=1\n[]\nk=2\n", "", "k", 2},  // lines before the first section belong to none
        {"\xEF\xBB\xBF[A]\r\nk=4\r\n", "A", "k", 4},
        {"[A]\rk=4\r", "A", "k", 7},  // a lone carriage return breaks no line...
        {"[A]\r\nk=4\r", "A", "k", 4},  // ...but ends the last one as a line feed would
        {"[A]\nk=4\r", "A", "k", 4},
        {"", "Common", "Rep", 7},
    };
    for (const auto& c : cases) {
        Write(c.contents);
        // Built anew after each Write, so no row sees text from the one before.
        const IniFile ini(path, files);
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, 7), c.expected) << c.contents;
    }
}

// Where a number is stored, the default passed is the opposite of the expected answer, so a
// default returned by mistake fails. A value of 2 counts as true, and text that is no number falls
// back to the default.
TEST_F(IniFileTest, BooleansAreIntegers) {
    Write("[A]\nt=1\nf=0\nsome=2\nbad=yes\n");
    const IniFile ini(path, files);
    EXPECT_TRUE(ini.ReadBool("A", "t", false));
    EXPECT_FALSE(ini.ReadBool("A", "f", true));
    EXPECT_TRUE(ini.ReadBool("A", "some", false));
    EXPECT_TRUE(ini.ReadBool("A", "bad", true));
    EXPECT_FALSE(ini.ReadBool("A", "missing", false));
    IniFile out(path, files);
    out.WriteBool("A", "t", false);
    // Reads back without a Save: a write is visible at once in the object that made it.
    EXPECT_EQ(out.ReadString("A", "t", ""), "0");
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsCreatedOnSave) {
    IniFile ini(path, files);
    EXPECT_EQ(ini.ReadInteger("Common", "Altitude", 33000), 33000);
    ini.WriteInteger("Common", "Altitude", 10060);
    ini.WriteBool("Common", "Pushback", true);
    ini.WriteInteger("Tu-154M", "DH", 100);
    ini.Save();
    // With no existing text to take a line ending from, \r\n is used. Sections and keys stand in
    // the order they were first written.
    EXPECT_EQ(OnDisk(), "[Common]\r\nAltitude=10060\r\nPushback=1\r\n[Tu-154M]\r\nDH=100\r\n");
    EXPECT_EQ(IniFile(path, files).ReadInteger("tu-154m", "dh", 0), 100);
}

TEST_F(IniFileTest, EachWriteTouchesOnlyItsOwnLine) {
    Write("; kept\n[Common]\nRep = 5\nodd line\n\n[Other]\nRep=1\n[COMMON]\nMode=3\n");
    IniFile ini(path, files);
    ini.WriteInteger("common", "rep", 7);     // replaced where it stands
    ini.WriteInteger("Common", "Mode", 1);    // added after the section's last key, not in the duplicate
    ini.WriteInteger("Boeing", "DH", 200);    // a new section at the end
    ini.Save();
    // The file's own \n endings are kept. "Rep = 5" becomes "Rep =7" because the text up to the
    // equals sign stays and what follows it is replaced. Mode lands before "odd line", which has
    // no equals sign and so is not taken for a key.
    EXPECT_EQ(OnDisk(), "; kept\n[Common]\nRep =7\nMode=1\nodd line\n\n[Other]\nRep=1\n[COMMON]\nMode=3\n[Boeing]\nDH=200\n");
}

TEST_F(IniFileTest, TruncatedLastLineGetsItsBreakBeforeAnythingFollows) {
    Write("[Common]\nRep=5");
    IniFile ini(path, files);
    EXPECT_EQ(ini.ReadInteger("Common", "Rep", 0), 5);
    ini.WriteInteger("Common", "Mode", 1);
    // Without the added break the new key would run on as "Rep=5Mode=1" and spoil both settings.
    EXPECT_EQ(ini.Contents(), "[Common]\nRep=5\nMode=1\n");
}

TEST_F(IniFileTest, LastLineEndingInACarriageReturnIsKeptAndFollowedCleanly) {
    Write("[Common]\r\nRep=5\r");
    IniFile ini(path, files);
    ini.WriteInteger("Common", "Mode", 1);
    // The lone \r at the end is completed to \r\n by adding just the \n, so no blank line appears
    // between the two keys.
    EXPECT_EQ(ini.Contents(), "[Common]\r\nRep=5\r\nMode=1\r\n");
    // Loading alone completes nothing; the missing \n is added when a line has to follow.
    EXPECT_EQ(IniFile(Write("[Common]\r\nRep=5\r"), files).Contents(), "[Common]\r\nRep=5\r");
}

// A key is the system's own name today; whatever a caller passes, it stays a key of its section.
TEST_F(IniFileTest, KeyHoldingABracketOrALineBreakNeverBecomesASection) {
    Write("[Common]\nRep=5\n");
    IniFile ini(path, files);
    for (const std::string key : {"[Common]", "x\n[Common]", " [Other", "\r[Common]\rRep"}) {
        ini.WriteInteger("Extra", key, 42);
        // The lookup uses the same raw key as the write, so both must alter it in the same way to
        // meet.
        EXPECT_EQ(ini.ReadInteger("Extra", key, 0), 42) << key;
    }
    ini.Save();
    const IniFile again(path, files);
    EXPECT_EQ(again.ReadInteger("Common", "Rep", 0), 5);
    EXPECT_EQ(again.ReadInteger("Extra", "[Common]", 0), 42);
    EXPECT_EQ(again.ReadInteger("Extra", "x\n[Common]", 0), 42);
    // Brackets in a key become parentheses and line breaks become spaces, then outer blanks go:
    // "\r[Common]\rRep" ends up as "(Common) Rep".
    EXPECT_EQ(OnDisk(), "[Common]\nRep=5\n[Extra]\n(Common)=42\nx (Common)=42\n(Other=42\n(Common) Rep=42\n");
}

TEST_F(IniFileTest, SectionNameFromAFileNameCannotReachAnotherSection) {
    Write("[Common]\r\nRep=5\r\n");
    IniFile ini(path, files);
    // Written as it stands, this name would close its own header and open a second [Common].
    const std::string hostile = "B737]\r\n[Common";
    ini.WriteInteger(hostile, "Rep", 99);
    EXPECT_EQ(ini.ReadInteger("Common", "Rep", 0), 5);
    EXPECT_EQ(ini.ReadInteger(hostile, "Rep", 0), 99);
    ini.WriteString("Common", "Note", "a\r\n[Common]\r\nRep=1");  // values stay on their line too
    ini.Save();
    // In the section name \r and \n each become a space, hence the two spaces in "B737)  (Common".
    // The value loses its line breaks in the same way but keeps its brackets, which open no
    // section in the middle of a line.
    EXPECT_EQ(OnDisk(), "[Common]\r\nRep=5\r\nNote=a  [Common]  Rep=1\r\n[B737)  (Common]\r\nRep=99\r\n");
    EXPECT_EQ(SafeSectionName("[x]\n"), "(x) ");
}

TEST_F(IniFileTest, BinaryJunkIsReadWithoutHarmAndKeptByteForByte) {
    std::string junk;
    // A fixed seed gives the same junk on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the top byte is used because the low bits of such a
    // generator repeat quickly.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        junk += static_cast<char>(seed >> 24);
    }
    // The length is given because a plain C string would end at the first NUL: 1 + 8 + 1 + 5 = 15
    // bytes.
    junk += std::string("\0[Common]\0Rep=3", 15);  // NUL bytes around a header do not make one
    Write(junk);
    IniFile ini(path, files);
    EXPECT_EQ(ini.ReadInteger("Common", "Rep", 5), 5);
    ini.WriteInteger("Common", "Rep", 9);
    ini.Save();
    const std::string after = OnDisk();
    // The new section may only come after the junk, so the old bytes must be an exact prefix of
    // the new file.
    EXPECT_EQ(after.substr(0, junk.size()), junk);
    EXPECT_EQ(IniFile(path, files).ReadInteger("Common", "Rep", 5), 9);
}

TEST_F(IniFileTest, HugeFileIsReadAndRewrittenWhole) {
    std::string big = "[Big]\n";
    for (int i = 0; i < 100000; ++i) big += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    big += std::string(4 << 20, 'x') + "\n";  // one line of 4 MiB
    big += "[Common]\nRep=4\n";
    Write(big);
    IniFile ini(path, files);
    EXPECT_EQ(ini.ReadInteger("Common", "Rep", 0), 4);
    EXPECT_EQ(ini.ReadInteger("Big", "key99999", 0), 99999);
    ini.WriteInteger("Common", "Rep", 6);
    ini.Save();
    const std::string after = OnDisk();
    EXPECT_EQ(after.size(), big.size());
    // 4 and 6 are both one digit, so the size stays the same and just the last two bytes, the
    // digit and its line feed, are left out of the comparison.
    EXPECT_EQ(after.substr(0, big.size() - 2), big.substr(0, big.size() - 2));
    EXPECT_EQ(IniFile(path, files).ReadInteger("Common", "Rep", 0), 6);
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNeverSavedOver) {
    std::filesystem::create_directory(path);  // something is there, but not a readable file
    IniFile ini(path, files);
    EXPECT_EQ(ini.ReadInteger("Common", "Rep", 5), 5);
    // The write is accepted in memory; the refusal comes at Save.
    ini.WriteInteger("Common", "Rep", 6);
    try {
        ini.Save();
        FAIL() << "saved over a folder";
    } catch (const EIniFileException& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path + ": it is not a regular file, so it is kept as it is");
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(IniFileTest, SaveLeavesNoTemporaryFileBehind) {
    Write("[Common]\nRep=5\n");
    // 0640 differs from 0600 and 0644, two common modes for a newly made file, so a mode that was
    // not carried over would show.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    IniFile ini(path, files);
    ini.WriteInteger("Common", "Rep", 6);
    ini.Save();
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));  // kept
}

}  // namespace
}  // namespace crewcall
