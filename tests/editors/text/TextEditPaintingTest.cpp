// What the text editor paints itself: the text where its inner edit does not show it (as the inner edit
// would, one row cut at the text rectangle), the selection bar of a descendant, the selection, the text
// rectangle's least height, the baseline and the hint of a cut text.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/GlassPaints.h"
#include "tests/editors/MemoryDC.h"
#include "tests/editors/RecordingTheme.h"
#include "tests/editors/RegionHandle.h"
#include "tests/editors/text/StyledTextEdit.h"
#include "tests/support/ThemeEntryPoints.h"

#include "editors/base/clEditStyles.h"
#include "editors/text/clTextEditPainting.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clScreenCanvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/gui/core/Messages.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// A descendant that paints its whole text as a selected bar.
class TSelectionBarViewData : public TclCustomTextEditViewData {
public:
    using TclCustomTextEditViewData::TclCustomTextEditViewData;
    static TclCustomEditViewData* Create(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool inPlace)
    {
        return Made(new TSelectionBarViewData(properties, style, inPlace));
    }
    void Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                   gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent) override
    {
        TclCustomTextEditViewData::Calculate(canvas, bounds, p, button, shift, viewInfo, isMouseEvent);
        static_cast<TclCustomTextEditViewInfo&>(viewInfo).drawSelectionBar = true;
    }
};

class TSelectionBarProperties : public TStyledTextEditProperties {
public:
    using TStyledTextEditProperties::TStyledTextEditProperties;
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TSelectionBarProperties(owner)); }
    static TclCustomEditPropertiesClass Class() { return {&TclCustomTextEditProperties::StaticClass(), &Create}; }
    TclEditViewDataClass GetViewDataClass() const override { return &TSelectionBarViewData::Create; }
};

class TextEditPaintingTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 100);
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(10, 60, 100, 21);
        edit = Make(TStyledTextEditProperties::Class());
    }
    TStyledTextEdit* Make(const TclCustomEditPropertiesClass& properties)
    {
        auto* made = new TStyledTextEdit(form, properties);
        made->SetParent(form);
        made->SetBounds(10, 10, 120, 21);
        driver.Pump();
        return made;
    }
    void SetStyle(TclTextEditingStyle style)
    {
        edit->Styled()->style = style;
        edit->Properties()->Changed();
        driver.Pump();
    }
    TclCustomTextEditViewInfo& Info() const { return static_cast<TclCustomTextEditViewInfo&>(*edit->EditViewInfo()); }
    gui::TFont* Font() const { return edit->ActiveStyle()->DisplayFont(); }
    // The editor as the screen shows it, repainted.
    win::COLORREF Shown(int x, int y)
    {
        return win::TestDriver::PixelAt(edit->Handle(), x, y);
    }
    // The pixels of area that differ from the test's own row: shown written at the text rectangle's corner
    // in the editor's font and the colour given, on background, clipped to area.
    int DifferingFromOwnRow(const std::string& shown, gui::TColor color, gui::TColor background, const win::RECT& area)
    {
        MemoryDC expected(edit->Width(), edit->Height());
        const win::RECT all{0, 0, edit->Width(), edit->Height()};
        const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(background));
        win::FillRect(expected.Handle(), &all, brush);
        win::DeleteObject(brush);
        win::SelectObject(expected.Handle(), Font()->Handle());
        win::SetTextColor(expected.Handle(), gui::ColorToRGB(color));
        win::SetBkMode(expected.Handle(), win::TRANSPARENT);
        win::IntersectClipRect(expected.Handle(), area.left, area.top, area.right, area.bottom);
        const win::RECT& corner = Info().textRect;
        win::TextOutA(expected.Handle(), corner.left, corner.top, shown.data(), int(shown.size()));
        win::SelectClipRgn(expected.Handle(), nullptr);
        int differing = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                differing += Shown(x, y) != expected.Pixel(x, y);
            }
        }
        return differing;
    }
    void Repaint()
    {
        edit->Repaint();
        driver.Pump();
    }

    TStyledTextEdit* edit = nullptr;
    gui::TEdit* next = nullptr;
};

// The text of an unfocused editor, echoed or cut, shows as one row written at the text rectangle and
// clipped to it, whether the inner edit shows it or, in a style where it does not, the editor paints it.
TEST_F(TextEditPaintingTest, TheTextShowsAsOneRowWrittenAtTheTextRectangle)
{
    struct Case {
        const char* name;
        TclTextEditingStyle style;
        TclEditEchoMode echo;
        std::string text;
        std::string shown;
    };
    const std::string wide = "a text much wider than the editor it is typed into, so cut";
    const Case cases[] = {
        {"password, inner edit", tesEdit, eemPassword, "hello", "*****"},
        {"password, painted", tesNoEdit, eemPassword, "hello", "*****"},
        {"wide, inner edit", tesEdit, eemNormal, wide, wide},
        {"wide, painted", tesNoEdit, eemNormal, wide, wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->Properties()->SetEchoMode(c.echo);
        SetStyle(c.style);
        edit->SetText(c.text);
        next->SetFocus();
        Repaint();
        const TclCustomTextEditViewInfo& info = Info();
        // The text rectangle of a list style reaches a pixel into the frame, which the frame covers.
        win::RECT r{};
        win::IntersectRect(&r, &info.textRect, &info.clientRect);
        ASSERT_FALSE(win::IsRectEmpty(&r));
        EXPECT_EQ(DifferingFromOwnRow(c.shown, info.textColor, info.backgroundColor, r), 0);
    }
}

// The whole text is the hint over the text rectangle where it is cut, and there only.
TEST_F(TextEditPaintingTest, ACutTextIsItsOwnHintOverTheTextRectangle)
{
    struct Case {
        std::string text;
        bool hinted;
    };
    const Case cases[] = {
        {"short", false},
        {"a text much wider than the editor it is typed into, so cut", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->SetText(c.text);
        next->SetFocus();
        Repaint();
        const TclCustomTextEditViewInfo& info = Info();
        const win::POINT inside{(info.textRect.left + info.textRect.right) / 2, (info.textRect.top + info.textRect.bottom) / 2};
        std::string hint;
        bool multiLine = true;
        win::RECT rect{};
        EXPECT_EQ(info.QueryTextHint({}, inside, hint, multiLine, rect), c.hinted);
        if (c.hinted) {
            EXPECT_EQ(hint, c.text);
            EXPECT_FALSE(multiLine);
            EXPECT_TRUE(win::EqualRect(&rect, &info.textRect));
            std::string shown;
            EXPECT_TRUE(info.GetHintAt(inside, shown));
            EXPECT_EQ(shown, c.text) << "the editor's hint";
        }
        const win::POINT outside{info.textRect.left, info.textRect.bottom + 1};
        EXPECT_FALSE(info.QueryTextHint({}, outside, hint, multiLine, rect)) << "below the text rectangle";
        const win::RECT wholeVisible{0, 0, 1000, 1000};
        EXPECT_EQ(info.QueryTextHint(wholeVisible, inside, hint, multiLine, rect), c.hinted);
    }
}

// A descendant that draws the selection bar fills the text rectangle with the highlight and writes the
// text in the highlight's text colour.
TEST_F(TextEditPaintingTest, TheSelectionBarFillsTheTextRectangleAndWritesInTheHighlightTextColour)
{
    delete edit;
    edit = Make(TSelectionBarProperties::Class());
    edit->Properties()->LookupItems()->Add("WWW");
    SetStyle(tesFixedList);
    edit->SetText("WWW");
    ASSERT_EQ(edit->Text(), "WWW");
    next->SetFocus();
    Repaint();
    const TclCustomTextEditViewInfo& info = Info();
    ASSERT_TRUE(info.drawSelectionBar);
    // Inside the one-pixel surround in the background colour.
    const win::RECT inner{info.clientRect.left + 1, info.clientRect.top + 1, info.clientRect.right - 1,
                          info.clientRect.bottom - 1};
    win::RECT r{};
    win::IntersectRect(&r, &info.textRect, &inner);
    EXPECT_EQ(Shown(r.right - 3, (r.top + r.bottom) / 2), gui::ColorToRGB(gui::clHighlight)) << "right of the text";
    EXPECT_EQ(Shown(inner.left - 1, (r.top + r.bottom) / 2), gui::ColorToRGB(info.backgroundColor)) << "the surround";
    EXPECT_EQ(DifferingFromOwnRow("WWW", gui::clHighlightText, gui::clHighlight, r), 0);
}

// The selection the view data hands the view info paints in the selection colours; a start at the text's
// end, or before its start, paints none, and a length beyond the end stops there.
TEST_F(TextEditPaintingTest, TheSelectionPaintsOnlyWithinTheText)
{
    struct Case {
        int start;
        int length;
        bool highlighted;
    };
    const std::string text = "WWWW";
    const Case cases[] = {
        {0, 2, true},
        {4, 2, false},
        {3, 9, true},
        {-1, 2, false},
    };
    SetStyle(tesNoEdit);
    edit->SetText(text);
    next->SetFocus();
    Repaint();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.length));
        auto info = TclCustomTextEditViewInfo::Create();
        auto& textInfo = static_cast<TclCustomTextEditViewInfo&>(*info);
        textInfo.edit = edit;
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        auto& textData = static_cast<TclCustomTextEditViewData&>(*data);
        textData.selStart = c.start;
        textData.selLength = c.length;
        MemoryDC dc(edit->Width(), edit->Height());
        gui::TCanvas canvas;
        canvas.SetHandle(dc.Handle());
        controls::TclCanvas clCanvas(&canvas);
        data->Calculate(clCanvas, {0, 0, edit->Width(), edit->Height()}, {-1, -1}, 0, 0, textInfo, false);
        textInfo.PaintText(clCanvas);
        int highlighted = 0;
        for (int y = textInfo.textRect.top; y < textInfo.textRect.bottom; ++y) {
            for (int x = textInfo.textRect.left; x < textInfo.textRect.right; ++x) {
                highlighted += dc.Pixel(x, y) == gui::ColorToRGB(gui::clHighlight);
            }
        }
        EXPECT_EQ(highlighted > 0, c.highlighted);
        canvas.SetHandle(nullptr);
    }
}

// A focused fixed list paints the tail its search completed as selected; unfocused, or with the
// selection not kept to the list, it paints none.
TEST_F(TextEditPaintingTest, AFocusedFixedListPaintsItsCompletedTailSelected)
{
    struct Case {
        const char* name;
        bool focused;
        bool listOnlySelection;
        bool highlighted;
    };
    const Case cases[] = {
        {"focused", true, true, true},
        {"unfocused", false, true, false},
        {"not only the list", true, false, false},
    };
    edit->Properties()->LookupItems()->Add("Apple");
    edit->Properties()->LookupItems()->Add("apricot");
    SetStyle(tesFixedList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->Properties()->SetListOnlySelection(c.listOnlySelection);
        edit->SetFocus();
        driver.Pump();
        driver.TypeText("a");
        driver.Pump();
        ASSERT_EQ(edit->Text(), "Apple");
        if (!c.focused) {
            next->SetFocus();
        }
        Repaint();
        const TclCustomTextEditViewInfo& info = Info();
        int highlighted = 0;
        for (int y = info.textRect.top; y < std::min(info.textRect.bottom, info.clientRect.bottom); ++y) {
            for (int x = info.textRect.left; x < info.textRect.right; ++x) {
                highlighted += Shown(x, y) == gui::ColorToRGB(gui::clHighlight);
            }
        }
        EXPECT_EQ(highlighted > 0, c.highlighted) << highlighted;
        edit->SetText("");
    }
}

// A text rectangle that the content offsets make lower than "Zg" grows to that height, down to the client
// rectangle's bottom at most.
TEST_F(TextEditPaintingTest, ATextRectangleLowerThanOneRowGrowsToItWithinTheClientRectangle)
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(Font());
    const int row = screen->MeasureTextHeight("Zg");
    struct Case {
        int top, bottom;
        // What the text rectangle's bottom is, from the client rectangle's top, -1 for the client's bottom.
        int expectedBottom;
    };
    const int height = 3 * row + 4;
    const Case cases[] = {
        {0, 0, -1},
        {row, row + row / 2, 2 * row},
        {2 * row + 4, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        auto info = TclCustomTextEditViewInfo::Create();
        auto& textInfo = static_cast<TclCustomTextEditViewInfo&>(*info);
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        data->contentOffsets = {0, c.top, 0, c.bottom};
        data->Calculate(*screen, {0, 0, 100, height}, {-1, -1}, 0, 0, textInfo, false);
        const win::RECT client = textInfo.clientRect;
        ASSERT_GT(client.bottom - client.top, row) << "room for a row";
        EXPECT_EQ(textInfo.textRect.top, client.top + c.top);
        EXPECT_EQ(textInfo.textRect.bottom, c.expectedBottom < 0 ? client.bottom : client.top + c.expectedBottom);
    }
}

// The baseline of each vertical alignment, from the font's own metrics.
TEST_F(TextEditPaintingTest, TheBaselineFollowsTheVerticalAlignment)
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(Font());
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(screen->GetDCHandle(), &metrics);
    SetStyle(tesNoEdit);
    edit->SetBounds(10, 10, 120, 40);
    driver.Pump();
    const TclEditVertAlignment alignments[] = {taTopJustify, taBottomJustify, taVCenter};
    for (const TclEditVertAlignment alignment : alignments) {
        SCOPED_TRACE(int(alignment));
        edit->Properties()->Alignment()->SetVert(alignment);
        Repaint();
        const win::RECT r = Info().textRect;
        const int expected = alignment == taTopJustify      ? r.top + metrics.tmAscent + 1
                             : alignment == taBottomJustify ? r.bottom - metrics.tmDescent + 1
                                                            : r.top + (r.bottom - r.top - metrics.tmHeight) / 2 + metrics.tmAscent + 1;
        EXPECT_EQ(edit->TextBaseline(), expected);
    }
}

// A host's paint options: words wrapped into rows when the text needs more than one (and, rows that
// overflow the text rectangle, at its top), the end ellipsis; the rows are what the view info paints.
TEST_F(TextEditPaintingTest, AHostsPaintOptionsWrapTheTextIntoRowsAndCutItWithAnEllipsis)
{
    struct Case {
        const char* name;
        std::uint8_t options;
        const char* text;
        int rowsHigh;  // the editor's height in rows of "Zg"
        bool rows;
        bool keepsCentre;
        bool ellipsis;
    };
    const Case cases[] = {
        {"no options", 0, "alpha beta gamma delta epsilon", 4, false, true, false},
        {"wrapped", clEditPaintWordWrap, "alpha beta gamma delta epsilon", 4, true, true, false},
        {"wrapped, overflowing", clEditPaintWordWrap, "alpha beta gamma delta epsilon zeta eta theta", 1, true, false,
         false},
        {"wrapped, one row enough", clEditPaintWordWrap, "alpha", 4, false, true, false},
        {"end ellipsis", clEditPaintEndEllipsis, "alpha beta gamma delta epsilon", 4, false, true, true},
    };
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(Font());
    const int row = screen->MeasureTextHeight("Zg");
    SetStyle(tesNoEdit);
    edit->Properties()->Alignment()->SetVert(taVCenter);
    next->SetFocus();
    driver.Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetText(c.text);
        const int height = c.rowsHigh * row + 6;
        auto info = TclCustomTextEditViewInfo::Create();
        auto& textInfo = static_cast<TclCustomTextEditViewInfo&>(*info);
        textInfo.edit = edit;
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        data->paintOptionBits = c.options;
        MemoryDC dc(100, height);
        gui::TCanvas canvas;
        canvas.SetHandle(dc.Handle());
        controls::TclCanvas clCanvas(&canvas);
        data->Calculate(clCanvas, {0, 0, 100, height}, {-1, -1}, 0, 0, textInfo, false);
        const std::uint32_t flags = textInfo.textFlags;
        EXPECT_EQ((flags & cltlSingleLine) == 0, c.rows);
        EXPECT_EQ((flags & cltlWordBreak) != 0, c.rows);
        EXPECT_EQ((flags & cltlVerticalMask) == cltlVCenter, c.keepsCentre);
        EXPECT_EQ((flags & cltlEndEllipsis) != 0, c.ellipsis);
        textInfo.PaintText(clCanvas);
        canvas.SetHandle(nullptr);
        if (c.rowsHigh == 1) {
            continue;
        }
        // Ink well below the first row's band (a centred one row, the top one of rows): only a text laid out
        // in rows reaches there.
        const win::RECT& r = textInfo.textRect;
        const int firstRowTop = c.rows ? r.top : r.top + (r.bottom - r.top - row) / 2;
        int below = 0;
        for (int y = firstRowTop + row + row / 4; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                below += dc.Pixel(x, y) != win::COLORREF(0xFFFFFF);
            }
        }
        EXPECT_EQ(below > 0, c.rows) << below;
    }
}

// A host may align what it paints otherwise than the settings: the text goes where the view data's
// alignment puts it, and the settings stay as they were.
TEST_F(TextEditPaintingTest, AHostsAlignmentPlacesThePaintedTextWhateverTheSettingsSay)
{
    struct Case {
        const char* name;
        gui::TAlignment horz;
        TclEditVertAlignment vert;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {"as the settings", gui::taLeftJustify, taTopJustify, 0},
        {"right and at the bottom", gui::taRightJustify, taBottomJustify, cltlRight | cltlBottom},
        {"centred both ways", gui::taCenter, taVCenter, cltlCenter | cltlVCenter},
    };
    SetStyle(tesNoEdit);
    edit->SetText("WW");
    next->SetFocus();
    driver.Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = TclCustomTextEditViewInfo::Create();
        auto& textInfo = static_cast<TclCustomTextEditViewInfo&>(*info);
        textInfo.edit = edit;
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        EXPECT_EQ(data->horzAlignment, gui::taLeftJustify) << "taken from the settings";
        data->horzAlignment = c.horz;
        data->vertAlignment = c.vert;
        MemoryDC dc(100, 40);
        gui::TCanvas canvas;
        canvas.SetHandle(dc.Handle());
        controls::TclCanvas clCanvas(&canvas);
        data->Calculate(clCanvas, {0, 0, 100, 40}, {-1, -1}, 0, 0, textInfo, false);
        EXPECT_EQ(textInfo.textFlags & (cltlHorizontalMask | cltlVerticalMask), c.flags);
        textInfo.PaintText(clCanvas);
        canvas.SetHandle(nullptr);
        // The ink's leftmost and lowest columns and rows tell where the text went.
        const win::RECT& r = textInfo.textRect;
        int left = r.right;
        int bottom = r.top;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (dc.Pixel(x, y) != win::COLORREF(0xFFFFFF)) {
                    left = std::min(left, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const int width = r.right - r.left;
        const int height = r.bottom - r.top;
        EXPECT_EQ(left - r.left > width / 4, c.horz != gui::taLeftJustify) << left;
        EXPECT_EQ(bottom - r.top > height * 3 / 4, c.vert == taBottomJustify) << bottom;
        EXPECT_EQ(edit->Properties()->Alignment()->Horz(), gui::taLeftJustify);
    }
}

// The size auto-sizing asks of a text: rows when the host wraps words (as wide as the widest, a row per line
// given), one line otherwise; an empty text is no row high when the host asks for no height.
TEST_F(TextEditPaintingTest, TheContentSizeFollowsTheHostsRowsAndEmptyTextOptions)
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(Font());
    const int row = screen->MeasureTextHeight("Zg");
    const std::string longRow = "a much longer second row";
    const std::string text = "short\n" + longRow;
    const int longWidth = screen->MeasureTextWidth(longRow);
    const int wholeWidth = screen->MeasureTextWidth(text);
    ASSERT_GT(wholeWidth, longWidth);
    struct Case {
        const char* name;
        std::uint8_t options;
        std::string value;
        TclEditSizeParams params;
        win::SIZE expected;
    };
    const Case cases[] = {
        {"one line", 0, text, {-1, 0, -1}, {wholeWidth + 1, row}},
        {"rows", clEditPaintWordWrap, text, {-1, 0, -1}, {longWidth + 1, row}},
        {"rows, two lines given", clEditPaintWordWrap, text, {-1, 2, -1}, {longWidth + 1, 2 * row}},
        {"rows, one line given", clEditPaintWordWrap, text, {-1, 1, -1}, {screen->MeasureTextWidth("short") + 1, row}},
        {"empty in a width", 0, "", {-1, 0, 80}, {80, row}},
        {"empty in a width, no height", clEditPaintNoHeightForEmptyText, "", {-1, 0, 80}, {80, 0}},
        {"empty in no width, no height", clEditPaintNoHeightForEmptyText, "", {-1, 0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        data->paintOptionBits = c.options;
        const win::SIZE size = data->GetEditContentSize(*screen, rtl::Variant(c.value), c.params);
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
    }
}

// A host may change the text a value shows: the size and the text the view info paints are the host's.
TEST_F(TextEditPaintingTest, AHostsDisplayTextIsTheOneMeasuredAndPainted)
{
    struct Host {
        void Text(classes::TObject*, std::string& text) { text = "[" + text + "]"; }
    };
    Host host;
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(Font());
    std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
    data->OnPrepareDisplayText = TclEditDisplayTextEvent::Of<&Host::Text>(&host);
    const win::SIZE size = data->GetEditContentSize(*screen, rtl::Variant(std::string("shown")), {-1, 0, -1});
    EXPECT_EQ(size.cx, screen->MeasureTextWidth("[shown]") + 1);
    EXPECT_EQ(data->PrepareDisplayText(rtl::Variant(std::string("shown"))), "[shown]");
}

// A focused editor's inner edit shows within the client rectangle; in a themed frame it keeps off the
// frame's inner edge at the right (the list styles paint their text themselves and show no inner edit).
class NativeTextEditTest : public TextEditPaintingTest {
protected:
    void SetUp() override
    {
        library_ = RecordingThemeLibrary();
        TextEditPaintingTest::SetUp();
    }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    controls::TuxThemeLibrary library_;
};

TEST_F(NativeTextEditTest, TheInnerEditShowsWithinTheClientAndOffAThemedFramesInnerEdge)
{
    struct Case {
        bool native;
        TclTextEditingStyle style;
        int offRight;  // pixels of the client rectangle's right the inner edit does not show in
    };
    const Case cases[] = {
        {false, tesEdit, 0},
        {true, tesEdit, 1},
        {true, tesEditList, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.native ? "native " : "classic ") + std::to_string(int(c.style)));
        edit->Style()->LookAndFeel()->SetNativeStyle(c.native);
        SetStyle(c.style);
        edit->SetFocus();
        driver.Pump();
        ASSERT_EQ(edit->EditViewInfo()->nativeStyle, c.native);
        gui::TWinControl* inner = edit->InnerControl();
        const win::RECT client = edit->EditViewInfo()->clientRect;
        ASSERT_GT(inner->Left() + inner->Width(), client.right) << "the inner edit reaches past the client";
        Region shown;
        ASSERT_NE(win::GetWindowRgn(inner->Handle(), shown.Handle()), win::ERROR);
        win::RECT box{};
        win::GetRgnBox(shown.Handle(), &box);
        EXPECT_EQ(inner->Left() + box.right, client.right - c.offRight);
        next->SetFocus();
        driver.Pump();
    }
}

class TGlassTextEdit : public TStyledTextEdit {
public:
    using TStyledTextEdit::TStyledTextEdit;
    using TStyledTextEdit::SetOnGlass;
};

// On a composed desktop an editor on glass has its inner edit painted through a buffer, and the colour
// requests of one paint of the edit ask for one buffered repaint.
class GlassTextEditTest : public EditorsTest {
protected:
    void SetUp() override
    {
        RecordBufferedPaints(library_);
        EditorsTest::SetUp();
        desktop_ = std::make_unique<ComposedDesktop>();
        MakeForm(300, 100);
        edit = new TGlassTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        edit->SetOnGlass(true);
        driver.Pump();
        paints = BufferedPaints();
    }
    void TearDown() override
    {
        desktop_.reset();
        EditorsTest::TearDown();
    }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    TGlassTextEdit* edit = nullptr;
    controls::TuxThemeLibrary library_;
    std::unique_ptr<ComposedDesktop> desktop_;
};

TEST_F(GlassTextEditTest, TheInnerEditPaintsThroughABufferAndItsColourRequestsRepaintOnce)
{
    gui::TWinControl* inner = edit->InnerControl();
    const std::vector<std::string> round{"begin 2", "alpha 255", "end update"};
    win::InvalidateRect(inner->Handle(), nullptr, false);
    driver.Pump();
    ASSERT_GE(paints.calls.size(), round.size());
    EXPECT_EQ(std::vector<std::string>(paints.calls.begin(), paints.calls.begin() + 3), round);
    EXPECT_EQ(paints.rects.front(), (win::RECT{0, 0, inner->Width(), inner->Height()})) << "the inner edit's client area";

    paints = BufferedPaints();
    win::SendMessage(inner->Handle(), gui::CN_CTLCOLOREDIT, 0, 0);
    win::SendMessage(inner->Handle(), gui::CN_CTLCOLORSTATIC, 0, 0);
    driver.Pump();
    EXPECT_EQ(paints.calls, round) << "one repaint for both";
}

}  // namespace
}  // namespace editorstest
