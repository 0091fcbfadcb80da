// The Tabs style with the native look under a visual-styles library of the test's own, which records
// every part it is asked to draw and paints tab parts as a top tab would look: the page-facing bottom
// line and the row-start column in colours of their own. So the tests see which parts and states are
// chosen, that every turned tab still faces the page, where the pane's content margins go, and which
// parts the navigator buttons use.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/pagecontrol/clPCFlatPainter.h"
#include "controls/pagecontrol/clPCTabsPainter.h"
#include "controls/painters/uxTheme.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// The defaulted comparison lets whole lists of calls be compared, and a single call be searched
// for, by class, part and state together.
struct PartCall {
    std::u16string cls;
    int part;
    int state;
    friend bool operator==(const PartCall&, const PartCall&) = default;
};

// Found by googletest through the namespace of its argument and used in failure messages. Each
// UTF-16 unit is narrowed to a char, which is enough for the ASCII class names compared here.
void PrintTo(const PartCall& call, std::ostream* os)
{
    *os << std::string(call.cls.begin(), call.cls.end()) << " part " << call.part << " state " << call.state;
}

struct FakeTheme {
    std::vector<std::u16string> classes;
    std::vector<PartCall> parts;
    std::vector<win::RECT> rects;
    int texts = 0;
};
// Global because the library's entries are plain functions with no context argument through which
// a fixture could be reached.
FakeTheme fake;

// The pane's content insets: a different one on every side.
constexpr win::RECT paneInsets{2, 3, 5, 7};
// The width is unlike the 17 pixels of the other navigator buttons, so the go-to button's length
// shows that this size was really asked for.
constexpr win::SIZE spinDownSize{15, 9};
// The four colours differ from each other, so one pixel tells which piece of which part was drawn
// there.
const gui::TColor tabFace = gui::TColor(win::RGB(200, 180, 40));
const gui::TColor pageLine = gui::TColor(win::RGB(20, 40, 220));
const gui::TColor startColumn = gui::TColor(win::RGB(230, 60, 200));
const gui::TColor paneFace = gui::TColor(win::RGB(90, 200, 90));

// Handles are positions in fake.classes counted from one. A null handle gives 0 - 1, which wraps
// to the largest size_t, fails the range check and yields an empty name.
std::u16string ClassOf(controls::HTHEME handle)
{
    const auto index = std::size_t(reinterpret_cast<std::uintptr_t>(handle)) - 1;
    return index < fake.classes.size() ? fake.classes[index] : u"";
}

// The handle is the size of the list after the name is added: the first call returns 1, the second
// 2. It is therefore never null, which would mean that the class has no theme. Opening the same
// class twice gives two handles with the same name.
controls::HTHEME Open(win::HWND, const char16_t* list)
{
    fake.classes.emplace_back(list);
    return reinterpret_cast<controls::HTHEME>(std::uintptr_t(fake.classes.size()));
}

// The entry stays in the list, since removing it would shift the positions that later handles
// stand for.
controls::HRESULT Close(controls::HTHEME) { return controls::S_OK; }

win::BOOL Active() { return true; }

void Fill(win::HDC dc, const win::RECT& rect, gui::TColor color)
{
    const win::HBRUSH brush = win::CreateSolidBrush(win::COLORREF(color));
    win::FillRect(dc, &rect, brush);
    win::DeleteObject(brush);
}

// Paints a tab part as if it were upright: for 0, 0, 40, 20 the face fills everything, row 19
// becomes the page line and column 0 the start column from row 0 to row 18. The column stops one
// short so that the corner stays with the page line. Part 9, the pane, is one flat colour. Parts
// of other classes are recorded and leave no pixels.
controls::HRESULT Background(controls::HTHEME handle, win::HDC dc, int part, int state, const win::RECT* rect,
                             const win::RECT*)
{
    const std::u16string cls = ClassOf(handle);
    fake.parts.push_back({cls, part, state});
    fake.rects.push_back(*rect);
    if (cls == u"Tab" && part != 9) {
        Fill(dc, *rect, tabFace);
        Fill(dc, win::RECT{rect->left, rect->bottom - 1, rect->right, rect->bottom}, pageLine);
        Fill(dc, win::RECT{rect->left, rect->top, rect->left + 1, rect->bottom - 1}, startColumn);
    } else if (cls == u"Tab") {
        Fill(dc, *rect, paneFace);
    }
    return controls::S_OK;
}

// Only counts, so captions never cover the pixels the tests probe.
controls::HRESULT Text(controls::HTHEME, win::HDC, int, int, const char16_t*, int, win::DWORD, win::DWORD,
                       const win::RECT*)
{
    ++fake.texts;
    return controls::S_OK;
}

// Answers for the pane alone and fails for other parts. Bounds of 0, 0, 300, 180 give a content of
// 2, 3, 295, 173; as all four insets differ, a margin applied to the wrong side changes the
// result.
controls::HRESULT Content(controls::HTHEME handle, win::HDC, int part, int, const win::RECT* bounds,
                          win::RECT* content)
{
    if (ClassOf(handle) != u"Tab" || part != 9) {
        return controls::E_FAIL;
    }
    *content = {bounds->left + paneInsets.left, bounds->top + paneInsets.top, bounds->right - paneInsets.right,
                bounds->bottom - paneInsets.bottom};
    return controls::S_OK;
}

// Only the down part of the spin class has a size; a caller asking for another one gets a failure
// and has to manage without it.
controls::HRESULT PartSize(controls::HTHEME handle, win::HDC, int part, int, const win::RECT*, int, win::SIZE* size)
{
    if (ClassOf(handle) != u"Spin" || part != 2) {
        return controls::E_FAIL;
    }
    *size = spinDownSize;
    return controls::S_OK;
}

win::BOOL Transparent(controls::HTHEME, int, int) { return false; }

class NativeTabsTest : public SlantedTest {
protected:
    // The recordings are global and would otherwise carry over from the previous test. The table
    // is filled before the base set-up runs, so that it is complete whenever EntryPoints() is
    // first asked for.
    void SetUp() override
    {
        fake = FakeTheme{};
        library_.OpenThemeData = &Open;
        library_.CloseThemeData = &Close;
        library_.IsThemeActive = &Active;
        library_.DrawThemeBackground = &Background;
        library_.DrawThemeText = &Text;
        library_.GetThemeBackgroundContentRect = &Content;
        library_.GetThemePartSize = &PartSize;
        library_.IsThemeBackgroundPartiallyTransparent = &Transparent;
        SlantedTest::SetUp();
    }
    // Keeps the entries of the base fixture and exchanges only the theme library.
    controls::TclEntryPoints EntryPoints() const override
    {
        controls::TclEntryPoints entries = SlantedTest::EntryPoints();
        entries.ThemeLibrary = &library_;
        return entries;
    }

    // Style 1 takes the native look; the last test passes 7 to show a style that does not.
    TclCustomTabControl* MakeNative(int width, int height, const std::vector<std::string>& captions,
                                    int style = 1)
    {
        TclCustomTabControl* made = Make(width, height, captions);
        made->LookAndFeel()->SetNativeStyle(true);
        made->SetStyle(style);
        driver.Pump();
        return made;
    }
    // The tab parts drawn by one painting, in drawing order.
    std::vector<PartCall> PaintedTabParts(TclCustomTabControl* control)
    {
        // Clearing right before the painting drops what earlier repaints recorded. The rects are
        // left alone, so they need not match the parts by index after this call.
        fake.parts.clear();
        Paint(control);
        std::vector<PartCall> tabs;
        for (const PartCall& call : fake.parts) {
            // Leaves out the pane, which is part 9 of the same class, and the parts of other
            // classes.
            if (call.cls == u"Tab" && call.part != 9) {
                tabs.push_back(call);
            }
        }
        return tabs;
    }

    controls::TuxThemeLibrary library_;
};

TEST_F(NativeTabsTest, EachTabTakesThePartOfItsPlaceInTheRowAndTheStateOfItsTab)
{
    TclCustomTabControl* control = MakeNative(400, 200, {"First", "Second", "Third"});
    // Without a current tab the parts depend on place alone: 2 for the first tab, 1 for the middle
    // one and 3 for the last, all in the normal state 1.
    control->SetTabIndex(-1);
    driver.Pump();
    ASSERT_TRUE(control->Painter()->IsNativePainting());
    EXPECT_EQ(PaintedTabParts(control),
              (std::vector<PartCall>{{u"Tab", 2, 1}, {u"Tab", 1, 1}, {u"Tab", 3, 1}}));

    // The current tab is drawn first; the mouse over the last one makes it hot.
    control->SetTabIndex(1);
    driver.Pump();
    const win::RECT third = control->VisibleTabs().Tab(2)->VisibleRect();
    driver.MouseMove(control->Handle(), (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    driver.Pump();
    // The current middle tab comes first as part 5 in state 3. The others follow in row order: the
    // first as before, the last still part 3 but in the hot state 2.
    EXPECT_EQ(PaintedTabParts(control),
              (std::vector<PartCall>{{u"Tab", 5, 3}, {u"Tab", 2, 1}, {u"Tab", 3, 2}}));

    // A current tab ending a single row is no right edge.
    control->SetTabIndex(2);
    driver.Pump();
    // The mouse has not moved since the hot check, yet the third tab shows state 3: being current
    // goes before being hot. The middle tab keeps part 1, although it is now the last of those
    // that are not current.
    EXPECT_EQ(PaintedTabParts(control),
              (std::vector<PartCall>{{u"Tab", 5, 3}, {u"Tab", 2, 1}, {u"Tab", 1, 1}}));

    // The same control has to change over while it lives, after which no tab part may be asked
    // for.
    control->LookAndFeel()->SetNativeStyle(false);
    driver.Pump();
    EXPECT_FALSE(control->Painter()->IsNativePainting());
    EXPECT_TRUE(PaintedTabParts(control).empty());
}

TEST_F(NativeTabsTest, StretchedRowsEndEachRowWithARightEdge)
{
    // Two rows of two; stretched rows end at the control's edge, each with a right edge part.
    TclCustomTabControl* control = MakeNative(120, 200, {"", "", "", ""});
    // With two tabs to a row there is no middle tab, so part 1 must not appear and the pair 2, 3
    // comes once for each row.
    control->SetMultiLine(true);
    control->SetTabIndex(-1);
    driver.Pump();
    // The expected list only makes sense for two rows, so a different layout stops the test here.
    ASSERT_EQ(control->RowCount(), 2);
    EXPECT_EQ(PaintedTabParts(control),
              (std::vector<PartCall>{{u"Tab", 2, 1}, {u"Tab", 3, 1}, {u"Tab", 2, 1}, {u"Tab", 3, 1}}));
}

// The fake library knows only upright tabs, so the page line can reach the right side only if the
// painter turns or mirrors the bitmap. Four sides, two rotations and two text directions make
// sixteen cases.
TEST_F(NativeTabsTest, EveryTurnedTabFacesThePageWithItsRowStartWhereTheRowStarts)
{
    struct Case {
        TclTabPosition position;
        bool rotate;
        bool topToBottom;
    };
    std::vector<Case> cases;
    for (TclTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
        for (bool rotate : {false, true}) {
            for (bool topToBottom : {false, true}) {
                cases.push_back({position, rotate, topToBottom});
            }
        }
    }
    for (const Case& c : cases) {
        // Empty captions leave the middle of each tab free to show the face colour.
        TclCustomTabControl* control = MakeNative(300, 300, {"", "", ""});
        control->SetTabPosition(c.position);
        control->SetRotate(c.rotate);
        if (c.topToBottom) {
            control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoTopToBottomText)));
        }
        // The current tab overlaps its neighbours; the first one keeps both its ends clear of it.
        control->SetTabIndex(2);
        driver.Pump();
        Paint(control);
        // The middle tab is left out because the current third one overlaps it.
        for (int i : {0, 2}) {
            TclTab* tab = control->VisibleTabs().Tab(i);
            win::RECT f = tab->FullRect();
            // The current tab's bitmap reaches one pixel further into the page.
            if (tab->IsCurrent()) {
                // For a top tab of 0, 0, 40, 20 the bitmap ends at 21, so the page line is
                // expected in row 20 and not in row 19. The other sides grow by the same pixel
                // towards their own page.
                f = c.position == tpTop      ? win::RECT{f.left, f.top, f.right, f.bottom + 1}
                    : c.position == tpBottom ? win::RECT{f.left, f.top - 1, f.right, f.bottom}
                    : c.position == tpLeft   ? win::RECT{f.left, f.top, f.right + 1, f.bottom}
                                             : win::RECT{f.left - 1, f.top, f.right, f.bottom};
            }
            const int midX = (f.left + f.right) / 2;
            const int midY = (f.top + f.bottom) / 2;
            const bool vertical = c.position == tpLeft || c.position == tpRight;
            // The middle of the edge that touches the page: the bottom of a top tab, the top of a
            // bottom tab, the right of a left tab and the left of a right tab. Right and bottom
            // edges need the - 1 because the rectangle excludes them.
            const win::POINT page = c.position == tpTop      ? win::POINT{midX, f.bottom - 1}
                                    : c.position == tpBottom ? win::POINT{midX, f.top}
                                    : c.position == tpLeft   ? win::POINT{f.right - 1, midY}
                                                             : win::POINT{f.left, midY};
            // Rows start at the top when they run downwards and at the left otherwise, whatever
            // the rotation or the text direction.
            const win::POINT start = vertical ? win::POINT{midX, f.top} : win::POINT{f.left, midY};
            // Names the full combination, as a failing pixel alone would not tell which of the
            // sixteen cases it came from.
            const std::string where = "side " + std::to_string(int(c.position)) + " rotate "
                                      + std::to_string(c.rotate) + " top-to-bottom " + std::to_string(c.topToBottom)
                                      + " code " + std::to_string(tab->ContentOrientationCode()) + " tab "
                                      + std::to_string(i);
            EXPECT_EQ(At(page.x, page.y), pageLine) << where;
            EXPECT_EQ(At(start.x, start.y), startColumn) << where;
            EXPECT_EQ(At(midX, midY), tabFace) << where;
        }
        delete control;
    }
}

TEST_F(NativeTabsTest, ThePaneIsDrawnOverTheFrameAndItsContentMarginsLieOnTheirOwnSides)
{
    for (TclTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
        TclCustomTabControl* control = MakeNative(300, 200, {"A", "B"});
        control->SetTabPosition(position);
        driver.Pump();
        TclPCCustomPainter* painter = control->Painter();
        const win::RECT frame = painter->GetPageFrameRect();
        // The expected margins are the same for all four tab positions: unlike the tabs, the pane
        // is not turned, so its left inset stays on the left.
        EXPECT_EQ(painter->GetPageClientRect(),
                  (win::RECT{frame.left + paneInsets.left, frame.top + paneInsets.top,
                             frame.right - paneInsets.right, frame.bottom - paneInsets.bottom}))
            << int(position);
        // Both lists are emptied together because the loop below pairs a part with its rectangle
        // by index.
        fake.parts.clear();
        fake.rects.clear();
        Paint(control);
        bool paneDrawn = false;
        for (std::size_t i = 0; i < fake.parts.size(); ++i) {
            // The pane is looked for among all the calls, since the tabs are recorded in the same
            // list.
            if (fake.parts[i] == PartCall{u"Tab", 9, 0}) {
                paneDrawn = true;
                EXPECT_EQ(fake.rects[i], frame) << int(position);
            }
        }
        EXPECT_TRUE(paneDrawn) << int(position);
        EXPECT_EQ(At((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2), paneFace) << int(position);
        delete control;
    }
}

TEST_F(NativeTabsTest, APageErasesItsBackgroundWithThePaneAroundIt)
{
    // Built by hand because this test needs real sheets, whose own windows cover the inside of the
    // pane.
    auto* pages = new TclPageControl(form);
    pages->SetParent(form);
    pages->SetBounds(0, 0, 300, 200);
    pages->LookAndFeel()->SetNativeStyle(true);
    pages->SetStyle(1);
    for (const char* caption : {"Fan", "Pump"}) {
        auto* sheet = new TclTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    pages->SetActivePageIndex(0);
    driver.Pump();
    ASSERT_TRUE(pages->Painter()->IsNativePainting());
    TclTabSheet* sheet = pages->ActivePage();
    // Forgets what was drawn while the control was set up, so that only the sheet's own repaint is
    // recorded.
    fake.parts.clear();
    fake.rects.clear();
    sheet->Repaint();
    // The pane two pixels larger than the page frame, in the sheet's own coordinates.
    const win::RECT frame = pages->Painter()->GetPageFrameRect();
    // The frame is in the control's coordinates, so the sheet's position is taken off. A frame of
    // 0, 20, 300, 200 and a sheet at 2, 23 give -4, -5, 300, 179: the pane starts outside the
    // sheet, which shows just the piece lying behind it.
    const win::RECT expected{frame.left - 2 - sheet->Left(), frame.top - 2 - sheet->Top(),
                             frame.right + 2 - sheet->Left(), frame.bottom + 2 - sheet->Top()};
    // Exactly one call is required, which also makes sure that rects[0] exists.
    ASSERT_EQ(fake.parts, (std::vector<PartCall>{{u"Tab", 9, 0}}));
    EXPECT_EQ(fake.rects[0], expected);
    EXPECT_EQ(gui::TColor(win::TestDriver::PixelAt(sheet->Handle(), sheet->Width() / 2, sheet->Height() / 2)),
              paneFace);
}

TEST_F(NativeTabsTest, NavigatorButtonsAreSpinAndClosePartsByGlyphDirectionAndState)
{
    struct Case {
        // The arrows follow the direction of the row: parts 4 and 3 of the spin class where it
        // runs sideways, 1 and 2 where it runs downwards.
        TclTabPosition position;
        int backPart;
        int forwardPart;
    };
    for (const Case c : {Case{tpTop, 4, 3}, Case{tpBottom, 4, 3}, Case{tpLeft, 1, 2}, Case{tpRight, 1, 2}}) {
        TclCustomTabControl* control =
            MakeNative(200, 200, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
        control->SetTabPosition(c.position);
        control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGoDialog)
                                         | clPCOptionBit(pcoAlwaysShowGoDialogButton)
                                         | clPCOptionBit(pcoCloseButton)));
        driver.Pump();
        auto& painter = dynamic_cast<TclPCStandardPainter&>(*control->Painter());
        const bool vertical = c.position == tpLeft || c.position == tpRight;
        for (TclPCNavigatorButton button : {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}) {
            const win::RECT b = painter.NavigatorButtonBounds(button);
            const int along = vertical ? b.bottom - b.top : b.right - b.left;
            const int across = vertical ? b.right - b.left : b.bottom - b.top;
            // The go-to button takes its length along the row from the theme's down part, 15
            // pixels, on vertical rows too; across the row it is 17 like the others.
            EXPECT_EQ(along, button == nbGoDialog ? spinDownSize.cx : 17) << int(c.position) << " " << int(button);
            EXPECT_EQ(across, 17) << int(c.position) << " " << int(button);
        }
        // One arrow is disabled at the end the tabs start from; the other one is hovered and pressed.
        const bool backDisabled = control->NavigatorButtonState(nbTopLeft) == nbsDisabled;
        // Exactly one of the two arrows must be disabled; with both or neither the choice of the
        // active one below would be meaningless.
        ASSERT_NE(backDisabled, control->NavigatorButtonState(nbBottomRight) == nbsDisabled) << int(c.position);
        const TclPCNavigatorButton active = backDisabled ? nbBottomRight : nbTopLeft;
        const int activePart = backDisabled ? c.forwardPart : c.backPart;
        const int disabledPart = backDisabled ? c.backPart : c.forwardPart;
        const win::RECT bounds = painter.NavigatorButtonBounds(active);
        const int x = (bounds.left + bounds.right) / 2;
        const int y = (bounds.top + bounds.bottom) / 2;
        driver.MouseMove(control->Handle(), x, y);
        driver.Pump();
        ASSERT_EQ(control->NavigatorButtonState(active), nbsHotTrack) << int(c.position);
        fake.parts.clear();
        Paint(control);
        // Looks into the global list at the time of the call, so the same lambda serves again
        // after the list is cleared for the pressed state.
        auto drawn = [](const PartCall& call) {
            return std::find(fake.parts.begin(), fake.parts.end(), call) != fake.parts.end();
        };
        EXPECT_TRUE(drawn({u"Spin", disabledPart, 4})) << int(c.position);
        EXPECT_TRUE(drawn({u"Spin", activePart, 2})) << int(c.position);
        // With tabs on the left or right the forward arrow is part 2 as well. The state keeps them
        // apart: the go-to button is normal, 1, while the arrow is either hot, 2, or disabled, 4.
        EXPECT_TRUE(drawn({u"Spin", 2, 1})) << int(c.position) << " the go-to button points down";
        EXPECT_TRUE(drawn({u"Window", 19, 1})) << int(c.position);
        driver.MouseDown(control->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
        fake.parts.clear();
        Paint(control);
        // Only the state changes on pressing, from 2 to 3; the part stays that of the same arrow.
        EXPECT_TRUE(drawn({u"Spin", activePart, 3})) << int(c.position);
        // The press is ended before the control is deleted, so the next case starts with the
        // button up.
        driver.MouseUp(control->Handle(), win::TestDriver::Button::Left, x, y);
        driver.Pump();
        delete control;
    }
}

TEST_F(NativeTabsTest, TheFlatStyleNeverAsksTheTheme)
{
    // The native look is switched on by MakeNative(), so the style alone has to keep the theme
    // out.
    TclCustomTabControl* control = MakeNative(300, 200, {"One", "Two"}, 7);
    control->LookAndFeel()->SetKind(controls::lfFlat);
    control->SetTabIndex(0);
    driver.Pump();
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "Flat");
    // Whatever was drawn while the control was being set up does not count; both recordings start
    // again for this one painting.
    fake.parts.clear();
    fake.texts = 0;
    Paint(control);
    EXPECT_TRUE(fake.parts.empty());
    EXPECT_EQ(fake.texts, 0);
}

}  // namespace
}  // namespace pctest
