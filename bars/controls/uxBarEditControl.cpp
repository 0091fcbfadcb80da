/*
 * Puts an edit box into a bar item, in two layers. The custom control divides the item into
 * caption, glyph and edit box, measures them with the item's own font if it has one, and lets the
 * user drag the width while the bar is being customised. The edit control adds a native EDIT
 * window that shows the text only while the item is enabled and focused; otherwise the painter
 * draws it. CalcParts stores the rectangles, and DrawEditText later moves the window to the first
 * of them. A drag runs BeginSizing, DoSizing, EndSizing, in that order, because the frame on the
 * screen is erased by drawing it again.
 */
#include "bars/controls/uxBarEditControl.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "editors/container/clStyles.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Font.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/ControlMessages.h"

#include <algorithm>

namespace bars {

namespace {

constexpr int kSizingBorder = 7;
constexpr int kSizingFrame = 2;

// The edit box's own style is the item's second style slot.
bool EditStyleHasFont(const TuxCustomBarEdit* edit) { return edit->GetStyleValues(1).font != nullptr; }

// The edit box's font on the canvas while it measures; the canvas font comes back afterwards.
class EditFontOnCanvas {
public:
    EditFontOnCanvas(controls::TclCanvas* canvas, editors::TclStyle* style) : font_(canvas->GetCanvasFont())
    {
        // The old font is kept as a description, not as a handle, since assigning another font may
        // replace the handle. The destructor builds a new font from that description.
        win::GetObject(font_->Handle(), sizeof(previous_), &previous_);
        font_->Assign(style->Font());
    }
    ~EditFontOnCanvas() { font_->SetHandle(win::CreateFontIndirect(&previous_)); }
    EditFontOnCanvas(const EditFontOnCanvas&) = delete;
    EditFontOnCanvas& operator=(const EditFontOnCanvas&) = delete;

private:
    gui::TFont* font_;
    win::LOGFONT previous_{};
};

}  // namespace

// The custom edit control.

const classes::TClassInfo& TuxBarCustomEditControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCustomEditControl", &TuxBarWinControl::StaticClass());
    return info;
}

TuxBarCustomEditControl::~TuxBarCustomEditControl() = default;

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarCustomEditControl::CreateDrawParams()
{
    return std::make_unique<TuxBarEditLikeControlDrawParams>(this);
}

// Null when the item is of another type, so callers test the result before using it.
TuxBarEdit* TuxBarCustomEditControl::Edit() const { return dynamic_cast<TuxBarEdit*>(GetItem()); }

gui::TFont* TuxBarCustomEditControl::InnerWindowFont()
{
    TuxBarEdit* edit = Edit();
    if (edit && EditStyleHasFont(edit)) {
        return edit->StyleEdit()->Font();
    }
    return TuxBarWinControl::InnerWindowFont();
}

void TuxBarCustomEditControl::CalcStyleResources()
{
    TuxBarItemControl::CalcStyleResources();
    TuxBarEdit* edit = Edit();
    if (!edit || !EditStyleHasFont(edit)) {
        return;
    }
    const EditFontOnCanvas font(GetCanvas(), edit->StyleEdit());
    // Measured while the edit's font is on the canvas. The field is set only when the style has a
    // font, and CalcHeight reads it under the same condition.
    editTextHeight_ = ParentBarControl()->TextLineHeight();
}

void TuxBarCustomEditControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    GetPainter()->DrawEditControl(DrawParams(), rect);
}

void TuxBarCustomEditControl::CalcDrawParams(bool full)
{
    TuxBarWinControl::CalcDrawParams(full);
    // A partial calculation leaves the focus state of the last full one in place.
    if (full) {
        EditParams().EditFocused = focused_;
        EditParams().EditDrawFlag = false;
    }
}

void TuxBarCustomEditControl::CalcParts()
{
    TuxBarWinControl::CalcParts();
    // This is a working copy: the painter changes it from the edit box, and it takes effect only
    // through SetPartRects. The first rectangle must be the text area, as DrawEditText and
    // GetEditAreaRect use it so.
    std::vector<win::RECT> parts = PartRects();
    win::RECT editBox{};
    GetEditAreaRectEx(editBox);
    GetPainter()->CalcEditDrawParts(DrawParams(), editBox, parts);
    SetPartRects(parts);
}

bool TuxBarCustomEditControl::IsHighlighted()
{
    return TuxBarWinControl::IsHighlighted() && !ParentBarControl()->IsCustomizing();
}

bool TuxBarCustomEditControl::ShowsCaption()
{
    TuxBarItem* item = GetItem();
    return item && item->ShowCaption();
}

// The parts chosen here steer the layout, since CalcTextWidth and CalcGlyphAreaWidth return 0 for
// a part that is absent. A glyph needs both a small image and a painter whose caption mode is not
// 0.
ItemContentParts TuxBarCustomEditControl::GetDefaultContentParts()
{
    ItemContentParts parts = ShowsCaption() ? icpText : 0;
    if (HasGlyphAt(ivsSmall) && GetPainter()->EditCaptionMode(DrawParams()) != 0) {
        parts |= icpGlyph;
    }
    return parts;
}

TuxBarItemViewLevels TuxBarCustomEditControl::GetPossibleViewLevels()
{
    return TuxBarWinControl::GetPossibleViewLevels() | ViewLevelBit(ivlControlOnly);
}

int TuxBarCustomEditControl::CalcTextWidth()
{
    if (!(DrawParams().ContentParts & icpText)) {
        return 0;
    }
    int left = 0;
    int right = 0;
    GetContentMargins(left, right);
    // A caption of 40 with margins of 3 on each side takes 46.
    return GetCaptionWidth() + left + right;
}

// The width belongs to the link, not the item, so two links to one item can differ; EndSizing
// stores a dragged width there.
int TuxBarCustomEditControl::GetEditorWidth()
{
    TuxBarItemLink* link = ItemLink();
    return link ? link->EffectiveWidth() : 0;
}

int TuxBarCustomEditControl::CalcGlyphAreaWidth()
{
    if (!(DrawParams().ContentParts & icpGlyph)) {
        return 0;
    }
    TuxBarMargins offsets{};
    GetPainter()->CalcEditCaptionOffsets(DrawParams(), 1, offsets);
    return CalcGlyphSize(ivsSmall).cx + offsets.left + offsets.right;
}

int TuxBarCustomEditControl::CalcHeight()
{
    TuxBarEdit* edit = Edit();
    int height = edit && EditStyleHasFont(edit) ? editTextHeight_ : ParentBarControl()->EditTextSize();
    if (DrawParams().ContentParts & icpText) {
        // The taller of the two wins: an edit line of 16 beside a caption of 19 gives 19. Without
        // a caption only the edit line counts.
        height = std::max(height, GetItemTextSize());
    }
    return height;
}

void TuxBarCustomEditControl::GetContentMargins(int& left, int& right)
{
    TuxBarMargins offsets{};
    GetPainter()->CalcEditCaptionOffsets(DrawParams(), 2, offsets);
    left = offsets.left;
    right = offsets.right;
}

int TuxBarCustomEditControl::GetMinWidth() { return CalcTextWidth() + GetMinEditorWidth(); }

bool TuxBarCustomEditControl::IsInteractive()
{
    if (ParentBarControl()->IsCustomizing() || GetPaintKind() == ipkMenu) {
        return TuxBarWinControl::IsInteractive();
    }
    // In normal use on a bar, the item is not interactive while part 1 or 2 is tracked. While
    // customising or in a menu, the base class alone decides.
    return TuxBarWinControl::IsInteractive() && TrackedPart() != 1 && TrackedPart() != 2;
}

void TuxBarCustomEditControl::GetEditAreaRectEx(win::RECT& rect)
{
    rect = GetItemRect();
    // In this layout the box keeps its own width at the right end and the caption side takes the
    // slack: in an item from 0 to 200, an editor width of 120 starts the box at 80. It is cut off
    // at the item's left edge.
    if (GetEffectiveAlign() == iaClient && !(ParentBarControl()->ControlKind() & 0x10)) {
        rect.left = std::max(rect.left, rect.right - GetEditorWidth());
        return;
    }
    // Otherwise the box gets what caption and glyph leave: with 46 and 20 taken it starts at 66.
    // The limit at the right edge makes a box without room empty instead of turned inside out.
    rect.left = std::min(rect.right, rect.left + CalcTextWidth() + CalcGlyphAreaWidth());
}

win::RECT TuxBarCustomEditControl::GetEditRect()
{
    win::RECT rect{};
    GetEditAreaRectEx(rect);
    return rect;
}

// The brush is made on the first call and kept by the control, so the caller must not delete the
// handle. The colour is asked for on each call, which lets a change of painter or state show; the
// text colour is not used here.
void TuxBarCustomEditControl::GetEditBrush(win::HBRUSH& brush)
{
    if (!editBrush_) {
        editBrush_ = std::make_unique<gui::TBrush>();
    }
    gui::TColor text = gui::clDefault;
    gui::TColor back = gui::clDefault;
    GetPainter()->GetEditColors(this, text, back);
    editBrush_->SetColor(back);
    brush = editBrush_->Handle();
}

// Sizing while customising.

bool TuxBarCustomEditControl::IsSizingPoint(win::POINT point)
{
    if (!ParentBarControl()->IsCustomizing()) {
        return false;
    }
    const win::RECT item = GetItemRect();
    if (!win::PtInRect(&item, point)) {
        return false;
    }
    // For an item from 100 to 200 the grips are 100 to 106 and 193 to 199, as the right edge lies
    // outside the item.
    return point.x < item.left + kSizingBorder || point.x >= item.right - kSizingBorder;
}

void TuxBarCustomEditControl::BeginSizing(win::POINT point)
{
    const win::RECT item = GetItemRect();
    // In an item so narrow that both grips overlap, the right one wins.
    sizingRightBorder_ = point.x >= item.right - kSizingBorder;
    sizingWidth_ = item.right - item.left;
    Invalidate();
    // Pending painting must finish before the frame appears. A later paint would wipe part of the
    // frame, and the next inversion would then leave marks behind.
    win::UpdateWindow(ParentBarControl()->Handle());
    DrawSizingFrame();
}

void TuxBarCustomEditControl::DoSizing(win::POINT point)
{
    const win::RECT item = GetItemRect();
    // The item keeps its size during the drag, so widths count from the edge that stays put. For
    // an item from 100 to 200, the right border pulled to 250 gives 150, and the left one pulled
    // to 80 gives 120.
    const int wanted = sizingRightBorder_ ? point.x - item.left : item.right - point.x;
    const int width = std::max(wanted, GetMinWidth());
    if (width == sizingWidth_) {
        return;
    }
    // Erases the old frame, so it must come before sizingWidth_ changes; the second call draws the
    // new one.
    DrawSizingFrame();
    sizingWidth_ = width;
    DrawSizingFrame();
}

void TuxBarCustomEditControl::EndSizing(bool apply)
{
    DrawSizingFrame();
    // The drag measures the whole item but the link stores only the edit box: 150 less a caption
    // of 46 and a glyph area of 20 gives 84.
    const int editorWidth = sizingWidth_ - CalcTextWidth() - CalcGlyphAreaWidth();
    if (apply && ItemLink() && editorWidth != GetEditorWidth()) {
        ItemLink()->SetUserWidth(editorWidth);
    } else {
        // No new width is stored here, so the item is just repainted.
        Invalidate();
    }
}

win::RECT TuxBarCustomEditControl::SizingScreenRect()
{
    win::RECT rect = GetItemRect();
    if (sizingRightBorder_) {
        rect.right = rect.left + sizingWidth_;
    } else {
        rect.left = rect.right - sizingWidth_;
    }
    // The null target means screen coordinates, and the rectangle is converted as two points.
    win::MapWindowPoints(ParentBarControl()->Handle(), nullptr, reinterpret_cast<win::POINT*>(&rect), 2);
    return rect;
}

// Inverts the pixels below the frame, so a second call with the same width restores them. It draws
// on the screen's DC because the frame may reach beyond the bar's window.
void TuxBarCustomEditControl::DrawSizingFrame()
{
    if (!ParentBarControl()->HandleAllocated()) {
        return;
    }
    const win::RECT r = SizingScreenRect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const win::HDC dc = win::GetDC(nullptr);
    win::PatBlt(dc, r.left, r.top, width, kSizingFrame, win::DSTINVERT);
    win::PatBlt(dc, r.left, r.bottom - kSizingFrame, width, kSizingFrame, win::DSTINVERT);
    // The sides leave out the rows already covered by top and bottom; inverting the corners twice
    // would make them vanish. A height of 22 leaves 18.
    const int side = height - 2 * kSizingFrame;
    win::PatBlt(dc, r.left, r.top + kSizingFrame, kSizingFrame, side, win::DSTINVERT);
    win::PatBlt(dc, r.right - kSizingFrame, r.top + kSizingFrame, kSizingFrame, side, win::DSTINVERT);
    win::ReleaseDC(nullptr, dc);
}

// The edit control.

TuxBarEditControl::TuxBarEditControl(TuxBarItemLink* link) : TuxBarCustomEditControl(link) { CreateEditWindow(); }

TuxBarEditControl::~TuxBarEditControl() { DestroyEditWindow(); }

const classes::TClassInfo& TuxBarEditControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarEditControl", &TuxBarCustomEditControl::StaticClass());
    return info;
}

// May be called repeatedly: it does nothing once a window exists or while the bar has no handle.
// ShowEditWindow calls it again, so a control made before its bar's window still gets one.
void TuxBarEditControl::CreateEditWindow()
{
    TCustomuxBarControl* bar = ParentBarControl();
    if (editWindow_ || !bar || !bar->HandleAllocated()) {
        return;
    }
    const win::DWORD style = win::WS_CHILD | GetPainter()->InPlaceEditStyle();
    // Created without a size; DrawEditText gives the window its place once it shows the text.
    editWindow_ = win::CreateWindowEx(win::WS_EX_LEFT, "EDIT", "", style, 0, 0, 0, 0, bar->Handle(), nullptr, nullptr,
                                      nullptr);
    if (!editWindow_) {
        return;
    }
    InstallWndProc();
    LoadItemText();
    TuxBarEdit* edit = Edit();
    // A limit of 0 tells the EDIT window to use its own maximum, so an item without a limit needs
    // no special case.
    win::SendMessage(editWindow_, win::EM_LIMITTEXT, win::WPARAM(edit ? edit->MaxLength() : 0), 0);
}

void TuxBarEditControl::DestroyEditWindow()
{
    if (!editWindow_) {
        return;
    }
    const win::HWND wnd = editWindow_;
    // The window procedure is taken off and the handle cleared before the window goes, so that
    // messages sent during its destruction do not come back to this control.
    RemoveWndProc();
    editWindow_ = nullptr;
    // The window may already have gone along with its parent.
    if (win::IsWindow(wnd)) {
        win::DestroyWindow(wnd);
    }
}

void TuxBarEditControl::BarWindowDestroying()
{
    // Focus is given up first, while the edit window still exists.
    SetFocused(false);
    DestroyEditWindow();
}

void TuxBarEditControl::WndProc(win::TMessage& message)
{
    if (message.Msg == win::WM_DESTROY) {
        TuxBarCustomEditControl::WndProc(message);
        // The window is being destroyed from outside, for example with its parent. Forgetting the
        // handle keeps DestroyEditWindow from using it and lets CreateEditWindow make a new one.
        editWindow_ = nullptr;
        return;
    }
    TuxBarCustomEditControl::WndProc(message);
}

bool TuxBarEditControl::ShowsTextByPainter() { return !(IsEnabled() && focused_); }

// Empty while the painter shows the text, because the window then has no area to cover.
win::RECT TuxBarEditControl::GetEditAreaRect()
{
    if (ShowsTextByPainter()) {
        return {};
    }
    return PartRectCount() > 0 ? PartRects()[0] : win::RECT{};
}

void TuxBarEditControl::DrawEditText()
{
    const win::RECT area = PartRectCount() > 0 ? PartRects()[0] : GetItemRect();
    // Only a window that shows its text follows the text area: one the painter draws for (a combo
    // without editor) stays empty, so that clicks reach the bar.
    if (editWindow_ && win::IsWindowVisible(editWindow_) && !ShowsTextByPainter()
        && !win::EqualRect(&area, &windowRect_)) {
        // Remembered so that repeated painting does not move the window again, and set before
        // WindowResized, which hands this rectangle to the painter.
        windowRect_ = area;
        win::SetWindowPos(editWindow_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                          win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        WindowResized();
    }
    if (!ShowsTextByPainter()) {
        return;
    }
    controls::TclCanvas* canvas = GetCanvas();
    TuxBarEdit* edit = Edit();
    if (edit && EditStyleHasFont(edit)) {
        const EditFontOnCanvas font(canvas, edit->StyleEdit());
        GetPainter()->DrawEditTextArea(this, canvas, area);
    } else {
        canvas->GetCanvasFont()->Assign(ParentBarControl()->GetEditFont());
        GetPainter()->DrawEditTextArea(this, canvas, area);
    }
}

void TuxBarEditControl::ShowEditWindow()
{
    CreateEditWindow();
    TuxBarCustomEditControl::ShowEditWindow();
}

void TuxBarEditControl::EndEdit(bool storeText)
{
    if (editWindow_) {
        // Hidden, not destroyed, so the same window serves the next edit.
        win::ShowWindow(editWindow_, win::SW_HIDE);
    }
    if (storeText) {
        StoreText();
    }
}

void TuxBarEditControl::SetFocused(bool value)
{
    if (value && !focused_ && editWindow_) {
        TuxBarEdit* edit = Edit();
        // Worked out each time the focus arrives, so a change of the item's setting applies from
        // the next focus on. A control that shows no editor counts as read-only.
        const bool readOnly = !edit || edit->ReadOnly() || !ShowsEditor();
        win::SendMessage(editWindow_, win::EM_SETREADONLY, win::WPARAM(readOnly), 0);
    }
    // A focus change may run code that destroys this control, so it is checked before the repaint.
    controls::TclObjectLinkHolder alive(this);
    TuxBarCustomEditControl::SetFocused(value);
    if (alive) {
        Invalidate();
    }
}

void TuxBarEditControl::SetWindowText(const std::string& text)
{
    if (!editWindow_) {
        return;
    }
    // Compared before the base class replaces the text, as afterwards both would be equal; the
    // painter gets the result when it sets the selection.
    const bool changed = GetWindowText() != text;
    TuxBarCustomEditControl::SetWindowText(text);
    GetPainter()->SelectInPlaceEditText(this, editWindow_, changed);
}

void TuxBarEditControl::WindowResized()
{
    if (editWindow_) {
        GetPainter()->SetInPlaceEditRect(this, editWindow_, windowRect_);
    }
}

void TuxBarEditControl::Press(bool byMouse, win::WORD key)
{
    controls::TclObjectLinkHolder alive(this);
    TuxBarCustomEditControl::Press(byMouse, key);
    if (alive && focused_ && editWindow_) {
        // The range 0 to -1 selects the whole text, so typing replaces it. This waits until the
        // press has really brought the focus.
        win::SendMessage(editWindow_, win::EM_SETSEL, 0, -1);
    }
}

}  // namespace bars
