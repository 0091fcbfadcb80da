// The EDIT window class's layout: a multi-line edit wraps its lines as late as they fit, after a blank
// where there is one; and with one long line, laying it out, wrapping it, painting it and finding a point
// in it measure each character a bounded number of times, so a line ten times as long costs about ten
// times the measuring, not a hundred; setting the text measures it once at most.

#include "platform/commctrl/detail/StandardClasses.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include "tests/platform/commctrl/CommCtrlFixture.h"

#include <string>
#include <vector>

namespace commctrltest {
namespace {

class EditWindowTest : public CommCtrlTest {
protected:
    // The characters measured while an edit of the style shows one line made of pattern repeated to
    // length characters, finds the character under a point in it and the place of its last character.
    std::size_t MeasuredFor(win::DWORD style, const std::string& pattern, std::size_t length)
    {
        std::string line;
        while (line.size() < length) {
            line += pattern;
        }
        line.resize(length);
        const win::HWND edit =
            win::CreateWindowEx(0, "EDIT", "", win::WS_POPUP | win::WS_VISIBLE | style, 10, 10, 200, 120, nullptr, nullptr, nullptr, nullptr);
        win::detail::EditMeasuredCharacters() = 0;
        win::SetWindowText(edit, line.c_str());
        win::SendMessage(edit, win::EM_CHARFROMPOS, 0, win::MAKELPARAM(150, 5));
        win::SendMessage(edit, win::EM_POSFROMCHAR, win::WPARAM(length - 1), 0);
        win::InvalidateRect(edit, nullptr, true);
        win::UpdateWindow(edit);
        const std::size_t measured = win::detail::EditMeasuredCharacters();
        win::DestroyWindow(edit);
        return measured;
    }
    // The lines of an edit, each without its line break and whether the next one continues it.
    struct Line {
        std::string text;
        bool wrapped = false;
    };
    static std::vector<Line> LinesOf(win::HWND edit)
    {
        const std::string text = win::GetWindowText(edit);
        const auto count = std::size_t(win::SendMessage(edit, win::EM_GETLINECOUNT, 0, 0));
        std::vector<Line> lines;
        for (std::size_t i = 0; i < count; ++i) {
            const auto start = std::size_t(win::SendMessage(edit, win::EM_LINEINDEX, win::WPARAM(i), 0));
            const auto length = std::size_t(win::SendMessage(edit, win::EM_LINELENGTH, win::WPARAM(start), 0));
            const bool wrapped = i + 1 < count && std::size_t(win::SendMessage(edit, win::EM_LINEINDEX, win::WPARAM(i + 1), 0)) ==
                                                      start + length;
            lines.push_back({text.substr(start, length), wrapped});
        }
        return lines;
    }
    // The width of text drawn from the start of a line in the edit's font, tabs at their stops.
    static int DrawnWidth(win::HWND edit, const std::string& text)
    {
        const win::HDC dc = win::GetDC(edit);
        const win::HGDIOBJ old = win::SelectObject(dc, win::GetStockObject(win::SYSTEM_FONT));
        const int width = win::LOWORD(win::GetTabbedTextExtentA(dc, text.data(), int(text.size()), 0, nullptr));
        win::SelectObject(dc, old);
        win::ReleaseDC(edit, dc);
        return width;
    }
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

TEST_F(EditWindowTest, AWrappedLineBreaksAsLateAsItFitsAfterABlank)
{
    const std::string texts[] = {
        "the quick brown fox jumps over the lazy dog and runs far away into the deep green woods",
        "averyveryverylongwordthatnolinecanholdwhole and short words after it",
        "tabbed\twords\tmove\tto\ttheir\tstops\tfrom\tthe\tstart\tof\teach\twrapped\tline",
        "many blanks     between      words      stay       on       the        line       before",
        "a first line that wraps once or twice\r\nand a second one that wraps as well as the first",
    };
    for (const std::string& text : texts) {
        const win::HWND edit = win::CreateWindowEx(0, "EDIT", text.c_str(), win::WS_POPUP | win::WS_VISIBLE | win::ES_MULTILINE, 10,
                                                   10, 120, 200, nullptr, nullptr, nullptr, nullptr);
        win::RECT format{};
        win::SendMessage(edit, win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&format));
        const int room = format.right - format.left;
        const std::vector<Line> lines = LinesOf(edit);
        ASSERT_GT(lines.size(), 3u) << text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i].text;
            std::string kept = line;
            while (!kept.empty() && IsBlank(kept.back())) {
                kept.pop_back();
            }
            EXPECT_TRUE(kept.size() <= 1 || DrawnWidth(edit, kept) <= room) << "line " << i << " \"" << line << "\" fits";
            if (!lines[i].wrapped) {
                continue;
            }
            const bool hasBlank = line.find_first_of(" \t") != std::string::npos;
            EXPECT_TRUE(IsBlank(line.back()) || !hasBlank) << "line " << i << " \"" << line << "\" breaks after a blank";
            const std::string& next = lines[i + 1].text;
            const std::size_t word = hasBlank ? std::min(next.find_first_of(" \t"), next.size()) : 1;
            EXPECT_GT(DrawnWidth(edit, line + next.substr(0, word)), room)
                << "line " << i << " \"" << line << "\" could not hold \"" << next.substr(0, word) << "\"";
        }
        win::DestroyWindow(edit);
    }
}

TEST_F(EditWindowTest, MeasuringGrowsWithTheLineNotItsSquare)
{
    struct Case {
        const char* name;
        win::DWORD style;
        std::string pattern;
    };
    const Case cases[] = {
        {"wrapped at blanks", win::ES_MULTILINE, "word "},
        {"wrapped between characters", win::ES_MULTILINE, "x"},
        {"wrapped with tabs", win::ES_MULTILINE, "ab\tcd "},
        {"scrolled with tabs", win::ES_MULTILINE | win::ES_AUTOHSCROLL | win::WS_HSCROLL, "ab\tcd "},
        {"single line", win::ES_AUTOHSCROLL, "word "},
        {"password", win::ES_AUTOHSCROLL | win::ES_PASSWORD, "word"},
    };
    for (const Case& c : cases) {
        const std::size_t shortLine = MeasuredFor(c.style, c.pattern, 2000);
        const std::size_t longLine = MeasuredFor(c.style, c.pattern, 20000);
        EXPECT_GT(shortLine, 0u) << c.name;
        EXPECT_LE(longLine, 12 * shortLine) << c.name << ": " << shortLine << " characters measured for 2,000, " << longLine
                                            << " for 20,000";
    }
}

// Setting the text lays it out once, scroll bars and caret included: the fields of a window filled from
// stored settings each pay for it. Where nothing asks for a width (a line neither wrapped, aligned nor
// scrolled sideways, the caret at its start) the text is not measured at all: a long text given to such
// a field costs nothing until it is shown selected or edited.
TEST_F(EditWindowTest, SettingTheTextMeasuresItOnceAtMost)
{
    struct Case {
        const char* name;
        win::DWORD style;
        bool measured;
    };
    const Case cases[] = {
        {"single line", win::ES_AUTOHSCROLL, false},
        {"single line aligned right", win::ES_AUTOHSCROLL | win::ES_RIGHT, true},
        {"single line centred", win::ES_CENTER, true},
        {"multi-line", win::ES_MULTILINE, true},
        {"multi-line unwrapped", win::ES_MULTILINE | win::ES_AUTOHSCROLL, false},
        {"scroll bars", win::ES_MULTILINE | win::ES_AUTOHSCROLL | win::WS_HSCROLL | win::WS_VSCROLL, true},
    };
    const std::string text = "0.85 of the flow";
    for (const Case& c : cases) {
        const win::HWND edit =
            win::CreateWindowEx(0, "EDIT", "", win::WS_POPUP | win::WS_VISIBLE | c.style, 10, 10, 200, 120, nullptr, nullptr, nullptr, nullptr);
        win::detail::EditMeasuredCharacters() = 0;
        win::SetWindowText(edit, text.c_str());
        EXPECT_EQ(win::detail::EditMeasuredCharacters(), c.measured ? text.size() : 0u) << c.name;
        win::DestroyWindow(edit);
    }
}

}  // namespace
}  // namespace commctrltest
