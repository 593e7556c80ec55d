// The box that shows a program's usage on Windows: in letters of one width, so that the column of
// descriptions starts at the same place on every line, and the whole text in view.

#include "cli/CommandLine.h"
#include "platform/win32/FixedTextBox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace crewcall {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Where a line's description starts: after the option and a gap of at least two spaces; npos for
// a line that has no such column.
std::size_t DescriptionColumn(const std::string& line) {
    if (line.rfind("  -", 0) != 0) return std::string::npos;
    const std::size_t gap = line.find("  ", 2);
    return gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
}

struct Measure {
    explicit Measure(HWND field) : field(field), dc(::GetDC(field)) {
        old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(field, WM_GETFONT, 0, 0)));
    }
    ~Measure() {
        ::SelectObject(dc, old);
        ::ReleaseDC(field, dc);
    }
    SIZE Of(const std::string& text) const {
        SIZE size{};
        ::GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
        return size;
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    HWND field;
    HDC dc;
    HGDIOBJ old;
};

std::string Usage() {
    CommandLine command("crewcall", "crewcall [--sounds DIR]", "The sound set is the working folder.");
    command.Value("--sounds", "DIR", "the sound set to play", [](const std::string&) {});
    command.Flag("-q", "a short one", [] {});
    command.Value("--a-much-longer-option", "FILE", "a long one", [](const std::string&) {});
    return command.Usage();
}

TEST(FixedTextBoxTest, TheUsageColumnsLineUp) {
    const std::string usage = Usage();
    FixedTextBox box("crewcall", usage);
    const Measure measure(box.Text());
    std::vector<LONG> columns;
    for (const std::string& line : Lines(usage)) {
        const std::size_t column = DescriptionColumn(line);
        if (column != std::string::npos) columns.push_back(measure.Of(line.substr(0, column)).cx);
    }
    ASSERT_GE(columns.size(), 4u) << usage;
    for (const LONG x : columns) EXPECT_EQ(x, columns.front()) << usage;
    // Letters of one width: a narrow and a wide one take the same room.
    EXPECT_EQ(measure.Of("i").cx, measure.Of("W").cx);
}

TEST(FixedTextBoxTest, TheWholeTextIsInView) {
    const std::string usage = Usage();
    FixedTextBox box("crewcall", usage);
    const Measure measure(box.Text());
    RECT field{};
    ::SendMessageA(box.Text(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&field));
    const std::vector<std::string> lines = Lines(usage);
    for (const std::string& line : lines)
        EXPECT_LE(measure.Of(line).cx, field.right - field.left) << "cut off: " << line;
    EXPECT_LE(LONG(lines.size()) * measure.Of("X").cy, field.bottom - field.top);
    // The field shows the text as given, line for line.
    EXPECT_EQ(::SendMessageA(box.Text(), EM_GETLINECOUNT, 0, 0), LRESULT(lines.size() + 1));
    // The button below the field, inside the box.
    RECT client{}, text{}, ok{};
    ::GetClientRect(box.Window(), &client);
    ::GetWindowRect(box.Text(), &text);
    ::GetWindowRect(box.OkButton(), &ok);
    ::MapWindowPoints(nullptr, box.Window(), reinterpret_cast<POINT*>(&text), 2);
    ::MapWindowPoints(nullptr, box.Window(), reinterpret_cast<POINT*>(&ok), 2);
    EXPECT_GE(ok.top, text.bottom);
    EXPECT_LE(ok.bottom, client.bottom);
    EXPECT_LE(text.right, client.right);
}

TEST(FixedTextBoxTest, OkClosesTheBox) {
    FixedTextBox box("crewcall", "usage: crewcall\n");
    ::PostMessageA(box.Window(), WM_COMMAND, IDOK, 0);
    box.RunModal();
    EXPECT_FALSE(::IsWindow(box.Window()));
}

}  // namespace
}  // namespace crewcall
