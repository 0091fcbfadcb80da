/*
 * Shows the bars' hints and screen tips in one shared window, while a separate view object
 * measures and paints the content. ActivateHintFor takes that view from the manager's hint object,
 * or makes a plain text view if none comes back, then prepares the window, measures, finds a
 * position and shows it. Preparation must precede measuring, because it may recreate the window
 * and sets the font that plain text is measured in. Paint relies on the rectangles left by the
 * measuring. The shared window exists only between uxBarCreateHintWindow and uxBarFreeHintWindow.
 */
#include "bars/controls/uxBarHintWindow.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/DrawText.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowClass.h"
#include "platform/wintypes/Messages.h"

namespace bars {
namespace {

// Null before creation and after release. uxBarHintWindow hands out a bare pointer, which must not
// be kept past uxBarFreeHintWindow.
std::unique_ptr<TuxBarHintWindow> sharedHintWindow;

// A length of the screen-tip layout at the screen's resolution.
int S(int value)
{
    // Lengths are written for 96 dpi: at 144 dpi, 6 becomes 9.
    return uxBarScaleByScreenDPI(value, 96);
}

}  // namespace

void TuxBarCustomHintViewInfo::PrepareHintWindow(TuxBarHintWindow* window)
{
    // The mode goes first because a change of it destroys and recreates the window. HandleNeeded
    // then covers the case where the mode was already right but no window existed yet.
    window->SetScreenTipMode(KindFlag());
    window->HandleNeeded();
}

void TuxBarHintViewInfo::MeasureBounds(gui::TCanvas* canvas)
{
    bounds_ = {};
    // Empty text leaves the bounds empty, which ActivateHintFor takes as nothing to show.
    if (text_.empty()) {
        return;
    }
    const win::RECT workArea = uxBarWorkAreaAt(position_);
    win::RECT rect{0, 0, workArea.right - workArea.left, 0};
    // With DT_CALCRECT nothing is drawn: the width of the work area is the wrapping limit, and the
    // rectangle comes back fitted to the text.
    win::DrawTextA(canvas->Handle(), text_.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_CALCRECT | win::DT_WORDBREAK);
    win::SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    AdjustSize(size);
    bounds_ = {0, 0, size.cx, size.cy};
}

void TuxBarHintViewInfo::AdjustSize(win::SIZE& size) const
{
    size.cx += 6;
    size.cy += 6;
}

win::RECT TuxBarHintViewInfo::GetTextRect() const
{
    // Text measured at 100 by 13 gives bounds of 106 by 19 and a text rectangle of 102 by 15. It
    // must not be narrower than the measured text, or lines would wrap differently when drawn.
    return {bounds_.left + 3, bounds_.top + 3, bounds_.right - 1, bounds_.bottom - 1};
}

void TuxBarHintViewInfo::Paint(gui::TCanvas* canvas)
{
    win::RECT edge = bounds_;
    win::DrawEdge(canvas->Handle(), &edge, win::BDR_RAISEDOUTER, win::BF_RECT);
    DrawHintText(canvas);
}

void TuxBarHintViewInfo::DrawHintText(gui::TCanvas* canvas) const
{
    win::RECT rect = GetTextRect();
    // A clear brush lets the background already painted show between the letters.
    canvas->Brush()->SetStyle(gui::bsClear);
    win::DrawTextA(canvas->Handle(), text_.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_WORDBREAK | win::DT_NOCLIP);
}

void TuxBarHintViewInfo::PrepareHintWindow(TuxBarHintWindow* window)
{
    // The base goes first, since it may replace the window whose caption, font and colour are set
    // here.
    TuxBarCustomHintViewInfo::PrepareHintWindow(window);
    window->SetCaption(text_);
    PrepareFont(window);
    if (gui::Application()) {
        window->SetColor(gui::Application()->HintColor());
    }
}

void TuxBarHintViewInfo::PrepareFont(TuxBarHintWindow* window) const
{
    gui::TFont* font = window->Canvas()->Font();
    // The manager's own font is used only when it doesn't follow the system font. Otherwise, and
    // also without a manager, the system's status font applies, with size 8 as the fallback if the
    // metrics can't be read.
    if (Manager() && !Manager()->UseSystemFont()) {
        font->Assign(Manager()->Font());
    } else {
        win::NONCLIENTMETRICS metrics;
        // Windows reads the structure's size from this field, so it must be set before the call.
        metrics.cbSize = sizeof metrics;
        if (win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
            font->SetHandle(win::CreateFontIndirect(&metrics.lfStatusFont));
        } else {
            font->SetSize(8);
        }
    }
    if (gui::Screen()) {
        // Set last, because assigning the manager's font brings that font's colour along.
        font->SetColor(gui::Screen()->HintFont()->Color());
    }
}

TuxBarHintWindow::TuxBarHintWindow(classes::TComponent* owner) : TclBaseHintWindow(owner)
{
    SetColor(gui::clInfoBk);
    SetEraseBackground(true);
    SetAnimationStyle(controls::cxhaNone);
}

TuxBarHintWindow::~TuxBarHintWindow() = default;

const classes::TClassInfo& TuxBarHintWindow::StaticClass()
{
    static const classes::TClassInfo info("TuxBarHintWindow", &TclBaseHintWindow::StaticClass());
    return info;
}

void TuxBarHintWindow::ApplyWindowKind()
{
    // The window class keeps the parameters it was first registered with (a shadow for screen tips, none
    // for plain hints): the class goes with the window and is registered anew by the next one.
    gui::TCreateParams params;
    // Only the class name is taken from these parameters, to find the registration below.
    CreateParams(params);
    // Windows refuses to unregister a class while a window of it exists, so the window has to go
    // first.
    DestroyHandle();
    win::WNDCLASS registered;
    const win::HINSTANCE instance = win::GetModuleHandle(nullptr);
    if (win::GetClassInfo(instance, params.winClassName.c_str(), &registered)) {
        win::UnregisterClass(params.winClassName.c_str(), instance);
    }
    HandleNeeded();
}

void TuxBarHintWindow::SetScreenTipMode(bool value)
{
    // Recreating the window is costly, so it happens only when the kind really changes.
    if (screenTipMode_ == value) {
        return;
    }
    if (HandleAllocated()) {
        win::ShowWindow(Handle(), win::SW_HIDE);
    }
    screenTipMode_ = value;
    ApplyWindowKind();
}

bool TuxBarHintWindow::IsHintShowing() const
{
    return uxBarIsWindowShowing(const_cast<TuxBarHintWindow*>(this));
}

void TuxBarHintWindow::HideHint() { win::ShowWindow(Handle(), win::SW_HIDE); }

// Returns false when the view measures to nothing, in which case the window is neither placed nor
// activated.
bool TuxBarHintWindow::ActivateHintFor(TuxBarManager* manager, const std::string& text, const std::string& shortCutText)
{
    viewInfo_.reset();
    const win::POINT cursor = uxBarCursorPos();
    classes::TObject* hintObject = manager ? manager->HintObject() : nullptr;
    IuxBarHintSource* source = classes::Supports<IuxBarHintSource>(hintObject);
    // The bar control is looked for only when the object is no hint source, so at most one of the
    // two is set. The same pair decides the position further down.
    TCustomuxBarControl* barControl = source ? nullptr : dynamic_cast<TCustomuxBarControl*>(hintObject);
    if (source) {
        // The source returns a bare pointer, and viewInfo_ takes ownership of it.
        viewInfo_.reset(source->CreateHintViewInfo(text, shortCutText));
    } else if (barControl) {
        viewInfo_ = barControl->CreateHintViewInfo(text, shortCutText, nullptr);
    }
    // Reached without a manager, with a hint object of another kind, or when the object asked gave
    // no view.
    if (!viewInfo_) {
        viewInfo_ = std::make_unique<TuxBarHintViewInfo>(manager, cursor, text + shortCutText);
    }
    viewInfo_->PrepareHintWindow(this);
    viewInfo_->MeasureBounds(Canvas());
    const win::RECT bounds = viewInfo_->Bounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The cursor position stands unless a source or bar control works out another. A source is
    // told only the height, a bar control the full size.
    win::POINT position = cursor;
    if (source) {
        source->CalcHintPosition(cursor, height, position);
    } else if (barControl) {
        position = barControl->CalcHintPosition(cursor, {width, height});
    }
    uxBarSetWindowZOrder(Handle(), win::HWND_TOPMOST, false, 0);
    ActivateHint({position.x, position.y, position.x + width, position.y + height}, text + shortCutText);
    return true;
}

void TuxBarHintWindow::Paint()
{
    // A paint request can arrive when no view is held, for instance after the hint was hidden.
    if (!viewInfo_) {
        return;
    }
    viewInfo_->Paint(Canvas());
}

void TuxBarHintWindow::Dispatch(win::TMessage& message)
{
    TclBaseHintWindow::Dispatch(message);
    // Hiding sends WM_SHOWWINDOW with a zero WParam. The view is dropped then, after the base has
    // handled the message.
    if (message.Msg == win::WM_SHOWWINDOW && message.WParam == 0) {
        viewInfo_.reset();
    } else if (message.Msg == win::WM_SIZE && screenTipMode_ && HandleAllocated()) {
        // A region leaves out its right and bottom edges, hence the extra pixel: a 200 by 50
        // window gets a region up to 201 and 51. Once set, the region belongs to the system and
        // must not be deleted here.
        win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2), true);
    }
}

TuxBarHintWindow* uxBarHintWindow()
{
    return sharedHintWindow.get();
}

void uxBarCreateHintWindow()
{
    // A second call keeps the existing window, so pointers already handed out stay valid.
    if (!sharedHintWindow) {
        sharedHintWindow = std::make_unique<TuxBarHintWindow>(nullptr);
    }
}

void uxBarFreeHintWindow()
{
    sharedHintWindow.reset();
}

}  // namespace bars

namespace bars {

// --- Screen-tip views ---

void TuxBarLikeHintScreenTipViewInfo::AdjustSize(win::SIZE& size) const
{
    TuxBarHintViewInfo::AdjustSize(size);
    // Together with the base this adds 11 each way. GetTextRect takes off the same 11 (5 and 6
    // across, 6 and 5 down), so text of 100 by 13 gets bounds of 111 by 24 and exactly its own
    // size back.
    size.cx += 5;
    size.cy += 5;
}

win::RECT TuxBarLikeHintScreenTipViewInfo::GetTextRect() const
{
    return {bounds_.left + 5, bounds_.top + 6, bounds_.right - 6, bounds_.bottom - 5};
}

void TuxBarLikeHintScreenTipViewInfo::Paint(gui::TCanvas* canvas)
{
    if (painter_) {
        controls::TclCanvas target(canvas);
        painter_->DrawScreenTipBackground(&target, bounds_);
        // On a skin's screen-tip ground the window's own hint colour may not show: take the skin's.
        const gui::TColor color = painter_->ScreenTipDescriptionColor();
        // clDefault means the skin has no colour of its own, so the one set by PrepareFont stays.
        if (color != gui::clDefault) {
            canvas->Font()->SetColor(color);
        }
    }
    DrawHintText(canvas);
}

// The hint text is kept only if the tip uses it as its header. An empty hintText_ later means that
// the header band shows its own text. screenTip must not be null, as it is read right here.
TuxBarScreenTipViewInfo::TuxBarScreenTipViewInfo(TuxBarManager* manager, TuxBarScreenTip* screenTip,
                                                 const std::string& hintText, const std::string& shortCutText,
                                                 const TuxBarPainter* painter)
    : TuxBarCustomHintViewInfo(manager),
      screenTip_(screenTip),
      painter_(painter),
      hintText_(screenTip->UseHintAsHeader() ? hintText : std::string()),
      shortCutText_(shortCutText)
{
}

void TuxBarScreenTipViewInfo::MeasureBounds(gui::TCanvas* canvas)
{
    const int width = screenTip_->EffectiveWidth();
    // Measuring starts afresh each time; without this a second call would add the bands again.
    bands_.clear();
    int top = 0;
    for (TuxBarCustomScreenTipBand* band :
         {static_cast<TuxBarCustomScreenTipBand*>(screenTip_->Header()),
          static_cast<TuxBarCustomScreenTipBand*>(screenTip_->Description()), screenTip_->EffectiveFooter()}) {
        // The hint can fill a header band that has no content of its own, so such a band must not
        // be skipped.
        const bool headerByHint = band->Kind() == stbHeader && !hintText_.empty();
        if (band->HasContent() || headerByHint) {
            LayOutBand(canvas, band, width, top);
        }
    }
    // The width is fixed by the tip and the height is the sum of the bands. With no band laid out
    // the bounds stay empty and nothing is shown.
    bounds_ = top > 0 ? win::RECT{0, 0, width, top} : win::RECT{};
}

// Places one band at top, then moves top down by the band's height so that the next one follows
// directly.
void TuxBarScreenTipViewInfo::LayOutBand(gui::TCanvas* canvas, TuxBarCustomScreenTipBand* band, int width, int& top)
{
    const bool description = band->Kind() == stbDescription;
    const int indent = S(description ? 14 : 6);
    // At 96 dpi a description's picture column is 94 wide (108 less the indent of 14), that of the
    // other bands 16.
    const int glyphColumn = description ? S(108) - S(14) : S(16);
    const int footerLine = painter_ ? painter_->ScreenTipFooterLineHeight() : 3;
    // The footer's margin also makes room for its dividing line: a line of 3 gives 9 at 96 dpi,
    // applied both above and below.
    const int margin = band->Kind() == stbFooter ? S(footerLine + 6) : S(6);
    TuxBarScreenTipBandViewInfo info;
    info.band = band;
    info.text = band->Kind() == stbHeader && !hintText_.empty() ? hintText_ : band->Text();
    if (band->Kind() == stbHeader) {
        info.text += shortCutText_;
    }
    gui::TBitmap* glyph = band->Glyph();
    const bool hasGlyph = !glyph->Empty();
    if (hasGlyph) {
        info.glyphSize = {glyph->Width(), glyph->Height()};
        if (info.glyphSize.cx >= glyphColumn) {
            // A picture too wide for its column is shrunk in proportion, with the height rounded:
            // 188 by 100 in a column of 94 becomes 94 by 50. Narrower pictures keep their size.
            info.glyphSize = {glyphColumn, int(double(glyph->Height()) * glyphColumn / glyph->Width() + 0.5)};
        }
    }
    if (!info.text.empty()) {
        if (gui::TFont* font = band->GetFont()) {
            canvas->SetFont(font);
        }
        // The limit leaves out both indents and, with a picture, its column and one more indent:
        // for a description of width 210, 210 - 28 - 108 = 74. Only descriptions wrap at it; other
        // bands are measured as a single line.
        win::RECT rect{0, 0, width - 2 * indent - (hasGlyph ? glyphColumn + indent : 0), 0};
        win::DrawTextA(canvas->Handle(), info.text.c_str(), -1, &rect,
                       win::DT_CALCRECT | win::DT_NOPREFIX | (description ? win::DT_WORDBREAK : 0));
        info.textSize = {rect.right - rect.left, rect.bottom - rect.top};
    }
    // The taller of picture and text decides: 16 and 13 with a margin of 6 give 28.
    info.height = std::max(info.glyphSize.cy, info.textSize.cy) + 2 * margin;
    info.top = top;
    // The text: beside the picture's column on the left (right-aligned bands), or from the indent.
    const int textTop = top + margin;
    if (band->TextAlign() == stbtaRight) {
        const int left = indent + (hasGlyph ? glyphColumn + indent : 0);
        info.textBounds = {left, textTop, width - indent, textTop + info.textSize.cy};
    } else {
        info.textBounds = {indent, textTop, indent + info.textSize.cx, textTop + info.textSize.cy};
    }
    if (hasGlyph) {
        // A description's picture starts level with its text, while in the other bands it is
        // centred over the height.
        const int glyphTop = description ? top + margin : top + (info.height - info.glyphSize.cy) / 2;
        // The picture's column lies on the side opposite the text, and a narrower picture is
        // centred in it: 10 wide in a column of 16 starts 3 in.
        const int columnLeft = band->TextAlign() == stbtaRight ? indent : width - indent - glyphColumn;
        const int glyphLeft = columnLeft + (glyphColumn - info.glyphSize.cx) / 2;
        info.glyphBounds = {glyphLeft, glyphTop, glyphLeft + info.glyphSize.cx, glyphTop + info.glyphSize.cy};
    }
    top += info.height;
    bands_.push_back(info);
}

// Draws from the rectangles LayOutBand stored, so MeasureBounds must have run before.
void TuxBarScreenTipViewInfo::Paint(gui::TCanvas* canvas)
{
    controls::TclCanvas target(canvas);
    if (painter_) {
        painter_->DrawScreenTipBackground(&target, bounds_);
    }
    canvas->Brush()->SetStyle(gui::bsClear);
    for (const TuxBarScreenTipBandViewInfo& info : bands_) {
        if (gui::TFont* font = info.band->GetFont()) {
            canvas->SetFont(font);
        }
        const gui::TColor color = !painter_                          ? gui::clDefault
                                  : info.band->Kind() == stbDescription ? painter_->ScreenTipDescriptionColor()
                                                                        : painter_->ScreenTipTitleColor();
        // Applied after SetFont, which would otherwise replace the colour with the font's own.
        if (color != gui::clDefault) {
            canvas->Font()->SetColor(color);
        }
        win::RECT rect = info.textBounds;
        win::DrawTextA(canvas->Handle(), info.text.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_WORDBREAK);
        if (!info.band->Glyph()->Empty()) {
            canvas->StretchDraw(info.glyphBounds, info.band->Glyph());
        }
        if (info.band->Kind() == stbFooter && painter_) {
            // The line lies at the band's top edge, inside the margin widened for it, and stops 5
            // pixels short of either side.
            painter_->DrawScreenTipFooterLine(
                &target, {5, info.top, bounds_.right - 5, info.top + painter_->ScreenTipFooterLineHeight()});
        }
    }
}

// The caller owns the returned object. The full screen tip needs a repository that shows
// descriptions; a missing tip or repository leads to the single-text view.
TuxBarCustomHintViewInfo* uxBarCreateHintViewInfo(TuxBarManager* manager, const std::string& text,
                                                  const std::string& shortCutText, const TuxBarPainter* painter,
                                                  TuxBarScreenTip* screenTip)
{
    TuxBarScreenTipRepository* repository = screenTip ? screenTip->Repository() : nullptr;
    if (repository && repository->ShowDescription()) {
        return new TuxBarScreenTipViewInfo(manager, screenTip, text, shortCutText, painter);
    }
    // Without descriptions the tip still names the command by its header, unless the hint is its header.
    const std::string& shown = screenTip && !screenTip->UseHintAsHeader() ? screenTip->Header()->Text() : text;
    return new TuxBarLikeHintScreenTipViewInfo(manager, uxBarCursorPos(), shown + shortCutText, painter);
}

}  // namespace bars
