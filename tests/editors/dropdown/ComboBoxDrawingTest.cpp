// The combo box's text area: a fixed list whose items the combo draws shows its current item through the
// same event, marked as the edit part, and a focused fixed list shows its text on a selection bar while its
// list is closed, or, drawn natively on glass, its frame at rest.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/GlassPaints.h"
#include "tests/editors/RecordingTheme.h"
#include "tests/support/ThemeEntryPoints.h"

#include "editors/dropdown/clComboBox.h"
#include "editors/mask/clMaskEdit.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clLookAndFeels.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// The recording handler fills the text area with this colour and the test looks for it in a pixel
// read back, so it has to differ from the highlight and background colours that the area shows
// otherwise.
constexpr gui::TColor kItemColor = gui::TColor(0x00A000);

// What the combo asked to draw in its text area, filled with kItemColor there.
struct TextAreaDrawings {
    // One accepted event. The brush and font hold the canvas colours the handler found on entry,
    // which is how the test sees what the combo set up for it.
    struct Call {
        int index;
        gui::TOwnerDrawState state;
        gui::TColor brush;
        gui::TColor font;
    };
    std::vector<Call> calls;
    void Draw(TclCustomComboBox*, controls::TclCanvas* canvas, int index, const win::RECT& rect,
              gui::TOwnerDrawState state)
    {
        // The state is a set of bits and odComboBoxEdit is a bit's position, hence the shift.
        // Drawings without that bit are dropped, so rows of the list never mix with the text
        // area's record.
        if (!(state & (1 << gui::odComboBoxEdit))) {
            return;
        }
        // The colours are read before the fill, so the record holds what the combo prepared
        // whatever the fill does to the canvas.
        calls.push_back({index, state, canvas->Canvas()->Brush()->Color(), canvas->GetCanvasFont()->Color()});
        canvas->FillRectColor(rect, kItemColor);
    }
};

class ComboBoxDrawingTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        SetWorkArea({0, 0, 800, 600});
        MakeForm(300, 200);
        // A second control gives the focus somewhere to go: FocusCombo(false) moves it here.
        other = new gui::TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 60, 100, 21);
        combo = new TclComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 120, 21);
        for (const char* item : {"apple", "banana", "cherry"}) {
            combo->Properties()->LookupItems()->Add(item);
        }
        // Item 1, banana, is the index that the drawing test expects in the event.
        combo->SetItemIndex(1);
        driver.Pump();
    }
    // A failed ASSERT in here leaves only this helper; the calling test records the failure and
    // runs on. Such an ASSERT also needs the helper to return void.
    void FocusCombo(bool focused)
    {
        if (focused) {
            combo->SetFocus();
        } else {
            other->SetFocus();
        }
        driver.Pump();
        ASSERT_EQ(combo->HasFocusState(), focused);
    }
    // Pumping after the request lets the paint happen before a test reads the recorded calls or a
    // pixel.
    void Repaint()
    {
        combo->Repaint();
        driver.Pump();
    }
    // A point of the text area right of the text and inside the focus rectangle.
    win::POINT TextAreaPoint() const
    {
        const win::RECT r = combo->EditViewInfo()->clientRect;
        // The row is the middle by integer division: a rectangle from 3 to 18 gives row 10.
        return {r.right - 4, (r.top + r.bottom) / 2};
    }
    win::COLORREF TextAreaPixel() const
    {
        const win::POINT p = TextAreaPoint();
        return win::TestDriver::PixelAt(combo->Handle(), p.x, p.y);
    }

    gui::TEdit* other = nullptr;
    TclComboBox* combo = nullptr;
};

TEST_F(ComboBoxDrawingTest, AFixedListThatDrawsItsItemsDrawsTheCurrentItemInTheTextArea)
{
    TextAreaDrawings drawings;
    combo->Properties()->OnDrawItem = TclEditDrawItemEvent::Of<&TextAreaDrawings::Draw>(&drawings);
    const gui::TOwnerDrawState editPart = 1 << gui::odComboBoxEdit;
    // The state bits a focused fixed list adds to the edit part; without the focus the edit part's
    // bit is expected alone.
    const gui::TOwnerDrawState selected = (1 << gui::odSelected) | (1 << gui::odFocused);
    struct Case {
        const char* what;
        TclEditDropDownListStyle style;
        bool focused;
        bool drawn;
        gui::TOwnerDrawState state;
        bool onSelectionBar;
    };
    const Case cases[] = {
        {"a focused fixed list", lsFixedList, true, true, gui::TOwnerDrawState(editPart | selected), true},
        {"a fixed list without the focus", lsFixedList, false, true, editPart, false},
        {"an edited list", lsEditList, true, false, 0, false},
    };
    for (const Case& c : cases) {
        combo->Properties()->SetDropDownListStyle(c.style);
        FocusCombo(c.focused);
        // Changing the style and the focus may paint too, so those calls are dropped and whatever
        // is left comes from the repaint below.
        drawings.calls.clear();
        Repaint();
        // An edited list must not raise the event for its text area at all, and the checks below
        // need at least one call, so the case ends here.
        if (!c.drawn) {
            EXPECT_TRUE(drawings.calls.empty()) << c.what;
            continue;
        }
        ASSERT_FALSE(drawings.calls.empty()) << c.what;
        // One repaint may draw the area more than once; the last call is the one whose result
        // stays on the screen.
        const TextAreaDrawings::Call& call = drawings.calls.back();
        EXPECT_EQ(call.index, 1) << c.what;
        EXPECT_EQ(call.state, c.state) << c.what;
        const TclCustomEditViewInfo* info = combo->EditViewInfo();
        // On entry the canvas already carries the selection bar's colours for a focused list, and
        // otherwise the colours of the view info.
        EXPECT_EQ(call.brush, c.onSelectionBar ? gui::clHighlight : info->backgroundColor) << c.what;
        EXPECT_EQ(call.font, c.onSelectionBar ? gui::clHighlightText : info->textColor) << c.what;
        // The colour is converted because the pixel comes back as a COLORREF. A match also shows
        // that nothing was painted over the handler's fill at this point.
        EXPECT_EQ(TextAreaPixel(), gui::ColorToRGB(kItemColor)) << c.what << ": the event's drawing shows";
    }
}

// A host painting a value with a combo's settings and no editor (a cell of its own): a fixed list whose
// settings draw the items shows the value's item drawn by them; other lists and unknown values draw none.
TEST_F(ComboBoxDrawingTest, AValuePaintedWithoutAnEditorShowsItsItemDrawnByTheSettings)
{
    TextAreaDrawings drawings;
    TclCustomComboBoxProperties* settings = combo->Properties();
    settings->OnDrawItem = TclEditDrawItemEvent::Of<&TextAreaDrawings::Draw>(&drawings);
    struct Case {
        const char* what;
        TclEditDropDownListStyle style;
        const char* value;
        int item;
    };
    // The combo's own current item is 1, so index 2 for cherry can only come from the value handed
    // in, not from the editor. Where no item applies, the index is -1.
    const Case cases[] = {
        {"a fixed list's item", lsFixedList, "cherry", 2},
        {"a value no item has", lsFixedList, "plum", -1},
        {"an edited list", lsEditList, "cherry", -1},
    };
    for (const Case& c : cases) {
        settings->SetDropDownListStyle(c.style);
        // GetViewInfoClass returns something callable, and the second pair of parentheses creates
        // the view info. The cast below relies on a combo's settings creating a combo's view info.
        auto info = settings->GetViewInfoClass()();
        auto& cell = static_cast<TclCustomComboBoxViewInfo&>(*info);
        std::unique_ptr<TclCustomEditViewData> data = settings->CreateViewData(combo->ActiveStyle(), true);
        gui::TBitmap bitmap;
        bitmap.SetSize(120, 21);
        controls::TclCanvas canvas(bitmap.Canvas());
        // The layout is calculated first, in a cell of 120 by 21 that matches the bitmap, and the
        // value is prepared on it afterwards. The point (-1, -1) lies outside the cell.
        data->Calculate(canvas, {0, 0, 120, 21}, {-1, -1}, 0, 0, cell, false);
        data->PrepareValueForDrawing(canvas, rtl::Variant(c.value), cell);
        EXPECT_EQ(cell.itemIndex, c.item) << c.what;
        // Only the Draw below may count, so anything recorded while the cell was calculated and
        // prepared is dropped.
        drawings.calls.clear();
        cell.Draw(canvas);
        // Exactly one call is required, not just some, and it is an ASSERT because front() below
        // needs an element.
        ASSERT_EQ(drawings.calls.size(), c.item == -1 ? 0u : 1u) << c.what;
        if (c.item != -1) {
            EXPECT_EQ(drawings.calls.front().index, c.item) << c.what;
        }
    }
}

TEST_F(ComboBoxDrawingTest, AFocusedFixedListShowsItsTextOnASelectionBarWhileItsListIsClosed)
{
    struct Case {
        const char* what;
        TclEditDropDownListStyle style;
        bool focused;
        bool open;
        bool bar;
    };
    const Case cases[] = {
        {"a focused fixed list", lsFixedList, true, false, true},
        {"a fixed list without the focus", lsFixedList, false, false, false},
        {"a fixed list with its list open", lsFixedList, true, true, false},
        {"an edited list", lsEditList, true, false, false},
    };
    for (const Case& c : cases) {
        combo->Properties()->SetDropDownListStyle(c.style);
        FocusCombo(c.focused);
        // The list is switched after the focus is settled, so the open case has both the focus and
        // an open list, and the missing bar can only be due to the list.
        combo->SwitchDropDown(c.open);
        driver.Pump();
        ASSERT_EQ(combo->DroppedDown(), c.open) << c.what;
        Repaint();
        const auto* info = dynamic_cast<const TclCustomTextEditViewInfo*>(combo->EditViewInfo());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->drawSelectionBar, c.bar) << c.what;
        // The flag alone would not prove that the bar is painted, so a pixel right of the text is
        // compared too; it must be the highlight colour exactly when a bar is expected.
        EXPECT_EQ(TextAreaPixel() == gui::ColorToRGB(gui::clHighlight), c.bar) << c.what;
        // The next case changes the style and the focus on this same combo, so it has to start
        // with the list closed.
        combo->SwitchDropDown(false);
        driver.Pump();
    }
}

// Runs the same window and helpers with a recording theme library behind the theme calls and the
// combo switched to the native look.
class NativeComboBoxDrawingTest : public ComboBoxDrawingTest {
protected:
    void SetUp() override
    {
        // Filled before the base SetUp, so that a request for EntryPoints() while the window is
        // being built finds the library ready.
        library_ = RecordingThemeLibrary();
        ComboBoxDrawingTest::SetUp();
        combo->Style()->LookAndFeel()->SetNativeStyle(true);
        driver.Pump();
    }
    // Hands out the address of the member, which therefore has to live as long as the entry points
    // are in use.
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    controls::TuxThemeLibrary library_;
};

TEST_F(NativeComboBoxDrawingTest, OnGlassAFocusedFixedListWithItsListClosedHasItsFrameAtRest)
{
    ComposedDesktop desktop;
    struct Case {
        const char* what;
        TclEditDropDownListStyle style;
        bool open;
        int state;  // the theme's edit state: 1 at rest, 3 focused on glass
    };
    // The combo has the focus in all three cases, so the resting frame of the first comes from the
    // fixed style together with the closed list: changing either one gives state 3.
    const Case cases[] = {
        {"a closed fixed list", lsFixedList, false, 1},
        {"a fixed list with its list open", lsFixedList, true, 3},
        {"an edited list", lsEditList, false, 3},
    };
    for (const Case& c : cases) {
        combo->Properties()->SetDropDownListStyle(c.style);
        FocusCombo(true);
        combo->SwitchDropDown(c.open);
        driver.Pump();
        ASSERT_EQ(combo->DroppedDown(), c.open) << c.what;
        Repaint();
        // The native state is compared only once the view info is known to be native.
        ASSERT_TRUE(combo->EditViewInfo()->nativeStyle) << c.what;
        EXPECT_EQ(combo->EditViewInfo()->nativeState, c.state) << c.what;
        combo->SwitchDropDown(false);
        driver.Pump();
    }
}

// Natively a standalone combo's text area reaches one pixel under its button; a text editor's with the
// same button, or a combo's without the native look, stops at the button.
TEST_F(NativeComboBoxDrawingTest, ANativeCombosTextAreaReachesOnePixelUnderItsButton)
{
    auto* masked = new TclMaskEdit(form);
    masked->SetParent(form);
    masked->SetBounds(10, 100, 120, 21);
    masked->Style()->LookAndFeel()->SetNativeStyle(true);
    // One button gives the text editor the same shape as the combo, so a difference in overlap
    // comes from the kind of editor.
    masked->Properties()->Buttons()->Add();
    driver.Pump();
    struct Case {
        const char* what;
        TclCustomEdit* edit;
        bool native;
        int overlap;
    };
    // The first two cases share one combo, which the loop switches from native to classic.
    const Case cases[] = {
        {"a native combo", combo, true, 1},
        {"a combo drawn classic", combo, false, 0},
        {"a native text editor with a button", masked, true, 0},
    };
    for (const Case& c : cases) {
        c.edit->Style()->LookAndFeel()->SetNativeStyle(c.native);
        driver.Pump();
        const TclCustomEditViewInfo& info = *c.edit->EditViewInfo();
        ASSERT_EQ(info.nativeStyle, c.native) << c.what;
        ASSERT_EQ(info.buttons.size(), 1u) << c.what;
        // With a button whose visible part starts at 101, the native combo's text area ends at 102
        // and the other two end at 101.
        EXPECT_EQ(info.clientRect.right, info.buttons[0]->visibleBounds.left + c.overlap) << c.what;
    }
}

}  // namespace
}  // namespace editorstest
