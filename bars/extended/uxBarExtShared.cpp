/*
 * Holds what the extended bar items share: two dialogs made at first use, two font glyphs loaded
 * on request, text and date helpers, a host form that continues the bar's background, and the
 * building blocks of the item dialogs. The dialogs and glyphs live in one state object that owns
 * them, and callers get plain pointers into it. Loading or freeing replaces that object as a
 * whole, so pointers obtained earlier do not outlive either call.
 */
#include "bars/extended/uxBarExtCombos.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "controls/graphics/clCanvas.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Variant.h"
#include "platform/text/DrawText.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>
#include <memory>

namespace bars {

inline constexpr classes::TResStringRec SuxBarTodayText{"SuxBarTodayText", "Today"};
inline constexpr classes::TResStringRec SuxBarClearText{"SuxBarClearText", "Clear"};

namespace {

struct ExtItemsState {
    std::unique_ptr<gui::TColorDialog> colorDialog;
    std::unique_ptr<gui::TFontDialog> fontDialog;
    std::unique_ptr<gui::TBitmap> trueTypeGlyph;
    std::unique_ptr<gui::TBitmap> nonTrueTypeGlyph;
};

ExtItemsState state;

std::unique_ptr<gui::TBitmap> GlyphFromResource(const char* name)
{
    auto glyph = std::make_unique<gui::TBitmap>();
    glyph->LoadFromResourceName(nullptr, name);
    glyph->SetTransparent(true);
    return glyph;
}

}  // namespace

// The one dialog is shared by all callers and keeps its settings between uses, so a caller sets
// what it depends on before executing it.
gui::TColorDialog* uxBarColorDialog()
{
    if (!state.colorDialog) {
        state.colorDialog = std::make_unique<gui::TColorDialog>(nullptr);
    }
    return state.colorDialog.get();
}

gui::TFontDialog* uxBarFontDialog()
{
    if (!state.fontDialog) {
        state.fontDialog = std::make_unique<gui::TFontDialog>(nullptr);
    }
    return state.fontDialog.get();
}

// Null until LoadExtItemGlyphs has run and again after FreeExtItemObjects; callers test for it
// before drawing.
gui::TBitmap* uxBarTrueTypeGlyph() { return state.trueTypeGlyph.get(); }
gui::TBitmap* uxBarNonTrueTypeGlyph() { return state.nonTrueTypeGlyph.get(); }

std::string uxBarTodayText() { return classes::LoadResString(SuxBarTodayText); }
std::string uxBarClearText() { return classes::LoadResString(SuxBarClearText); }

std::string uxBarShortenPath(const std::string& text)
{
    // The whole text is fitted, however long a path the system allows: the copy keeps the four
    // characters the shortened text may need beyond the original.
    std::string fitted = text;
    // DrawText writes the shortened path back into this buffer, so the room must exist before the
    // call.
    fitted.append(4, '\0');
    win::RECT rect{0, 0, 300, 100};
    const win::HDC dc = win::GetDC(nullptr);
    const rtl::ScopeExit release([dc] { win::ReleaseDC(nullptr, dc); });
    // With DT_CALCRECT nothing is drawn on the screen context; it only supplies the font metrics
    // for fitting the path into 300 units of width. DT_NOPREFIX keeps an ampersand in a file name
    // as an ordinary character.
    win::DrawTextA(dc, fitted.data(), -1, &rect,
                   win::DT_CALCRECT | win::DT_SINGLELINE | win::DT_NOPREFIX | win::DT_PATH_ELLIPSIS
                       | win::DT_MODIFYSTRING);
    // Going through c_str() ends the result at the first terminator, which drops the padding and
    // anything left behind a shortened path.
    return fitted.c_str();
}

// Dots become spaces before the conversion, so "1.2.2024" is parsed as "1 2 2024". Text that the
// variant conversion rejects gives uxBarNullDate instead of an exception.
double uxBarStrToDate(const std::string& text)
{
    std::string blanked = text;
    std::ranges::replace(blanked, '.', ' ');
    try {
        return rtl::Variant(blanked).AsType(rtl::varDate).ToDouble();
    } catch (const rtl::Exception&) {
        return uxBarNullDate;
    }
}

// The host form.

TPlaceForm::TPlaceForm(classes::TComponent* owner) : TCustomForm(owner) {}

const classes::TClassInfo& TPlaceForm::StaticClass()
{
    static const classes::TClassInfo info("TPlaceForm", &gui::TCustomForm::StaticClass());
    return info;
}

void TPlaceForm::WndProc(win::TMessage& message)
{
    if (message.Msg != win::WM_ERASEBKGND) {
        gui::TCustomForm::WndProc(message);
        return;
    }
    EraseBackground(reinterpret_cast<win::HDC>(message.WParam));
    // A nonzero result tells Windows that the background has been erased.
    message.Result = 1;
}

void TPlaceForm::EraseBackground(win::HDC dc)
{
    win::RECT client = ClientRect();
    TCustomuxBarControl* bar = itemControl_ ? itemControl_->ParentBarControl() : nullptr;
    // Without a bar that has a window there is no background to continue, so the form's own brush
    // fills the client area.
    if (!bar || !bar->HandleAllocated() || !HandleAllocated()) {
        win::FillRect(dc, &client, Brush()->Handle());
        return;
    }
    // The form's corner stands where it sits on the bar, so the bar's background continues under it.
    win::POINT previous{};
    uxBarOffsetWindowOrgForParent(bar, this, dc, previous, client);
    const rtl::ScopeExit restoreOrigin([dc, previous] { uxBarRestoreWindowOrg(dc, previous); });
    TuxBarCanvas* canvas = uxBarCanvasInstance();
    canvas->PushDC(dc);
    // Scope exits run in reverse order: the canvas lets go of the context first, then the window
    // origin is put back.
    const rtl::ScopeExit pop([canvas] { canvas->PopTarget(); });
    itemControl_->GetPainter()->FillContainerBackground(itemControl_, canvas, client, Brush()->Handle());
}

namespace detail {

void LoadExtItemGlyphs()
{
    // The reset also destroys the shared dialogs; they are made again at the next request.
    state = ExtItemsState{};
    state.trueTypeGlyph = GlyphFromResource("UXBARTRUETYPEFONT");
    state.nonTrueTypeGlyph = GlyphFromResource("UXBARNONTRUETYPEFONT");
}

void FreeExtItemObjects() { state = ExtItemsState{}; }

// The form has no owner, so the returned pointer alone keeps it alive. The manager's font is
// copied in before the caller measures its buttons with it.
std::unique_ptr<gui::TForm> NewItemDialog(const TuxBarItem& item, const std::string& caption)
{
    auto form = std::make_unique<gui::TForm>(nullptr);
    form->SetCaption(caption);
    if (TuxBarManager* manager = item.OwningBarManager()) {
        form->Font()->Assign(manager->Font());
    }
    form->SetPosition(gui::poScreenCenter);
    return form;
}

// The form owns both buttons and frees them. They come back without bounds, which the caller sets;
// Enter presses OK and Escape presses Cancel.
std::pair<gui::TButton*, gui::TButton*> AddOkCancelButtons(gui::TForm& form)
{
    auto* ok = new gui::TButton(&form);
    ok->SetParent(&form);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(gui::mrOk);
    auto* cancel = new gui::TButton(&form);
    cancel->SetParent(&form);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(gui::mrCancel);
    return {ok, cancel};
}

void DrawFaceAsListEntry(TuxBarCustomCombo& combo, TuxBarEditControl* control, controls::TclCanvas* canvas,
                         const win::RECT& rect)
{
    auto* comboControl = dynamic_cast<TuxBarComboControl*>(control);
    // During editing the face follows the entry selected in the control, which the item takes over
    // only later; otherwise it shows the item's own index. Either may be -1, so PaintListItem must
    // cope with no entry.
    const int index = comboControl && comboControl->IsEditing() ? comboControl->ListItemIndex() : combo.ItemIndex();
    // PaintListItem draws on the list canvas, so the face's canvas stands in for it during this
    // call only.
    combo.SetListCanvas(canvas->Canvas());
    const rtl::ScopeExit restore([&combo] { combo.SetListCanvas(nullptr); });
    combo.PaintListItem(control->GetPainter(), index, 0, rect);
}

// Sizes follow the form's font, so that must be set beforehand. A "0" of 7 by 15 pixels gives a
// width of 84, a height of 25 and a gap of 6.
void DialogButtonMetrics(gui::TForm& form, int& w, int& h, int& g)
{
    gui::TCanvas* canvas = form.Canvas();
    canvas->Font()->Assign(form.Font());
    const win::SIZE zero = canvas->TextExtent("0");
    w = zero.cx * 12;
    h = win::MulDiv(zero.cy, 5, 3);
    g = h / 4;
}

}  // namespace detail
}  // namespace bars
