// The tab sheet: its place in a page control, what it copies to its tab, its events, and the page
// background and border it lets the page control's painter draw.

#include "controls/pagecontrol/clPC.h"

#include "controls/pagecontrol/clPCPainters.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <algorithm>

namespace pagecontrol {

// The inherited setter is called by its qualified name, so the first hiding goes past this class's
// own SetVisible with its guard and its OnHide event.
TclTabSheet::TclTabSheet(classes::TComponent* owner) : TCustomControl(owner)
{
    SetAlign(gui::alClient);
    SetControlStyle(ControlStyle() | gui::csAcceptsControls | gui::csClickEvents | gui::csDoubleClicks);
    TCustomControl::SetVisible(false);
}

TclTabSheet::~TclTabSheet()
{
    if (pageControl_) {
        // Leaving also clears the page control's reference to a page being undocked.
        pageControl_->RemovePage(this);
    }
}

const classes::TClassInfo& TclTabSheet::StaticClass()
{
    static const classes::TClassInfo info("TclTabSheet", &TCustomControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclTabSheet>(c)
            // The page control places, orders, shows and hides its pages.
            .Property("Left", &TclTabSheet::Left, &TclTabSheet::SetLeft).Stored(false)
            .Property("Top", &TclTabSheet::Top, &TclTabSheet::SetTop).Stored(false)
            .Property("Width", &TclTabSheet::Width, &TclTabSheet::SetWidth).Stored(false)
            .Property("Height", &TclTabSheet::Height, &TclTabSheet::SetHeight).Stored(false)
            .Property("Align", gui::AlignType(), &TclTabSheet::Align, &TclTabSheet::SetAlign).Stored(false)
            .Property("Visible", &TclTabSheet::Visible, &TclTabSheet::SetVisible).Stored(false)
            .Property("TabOrder", &TclTabSheet::TabOrder, &TclTabSheet::SetTabOrder).Stored(false)
            .Property("BorderWidth", &TclTabSheet::BorderWidth, &TclTabSheet::SetBorderWidth).Default(0)
            .Property("Caption", &TclTabSheet::Caption, &TclTabSheet::SetCaption)
            .Property("Highlighted", &TclTabSheet::Highlighted, &TclTabSheet::SetHighlighted).Default(0)
            .Property("ImageIndex", &TclTabSheet::ImageIndex, &TclTabSheet::SetImageIndex).Default(-1)
            .Property("PageIndex", &TclTabSheet::PageIndex, &TclTabSheet::SetPageIndex)
            .Property("TabVisible", &TclTabSheet::TabVisible, &TclTabSheet::SetTabVisible).Default(1)
            .Property("OnHide", classes::NotifyEventType(), &TclTabSheet::OnHide)
            .Property("OnShow", classes::NotifyEventType(), &TclTabSheet::OnShow);
    });
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// Place in the page control

void TclTabSheet::SetParent(gui::TWinControl* parent)
{
    if (parent == Parent()) {
        return;
    }
    // The cast gives null both for a null parent and for a parent of another class, so the test
    // below needs both variables. A null parent goes on to SetPageControl and takes the sheet out
    // of its page control, while a foreign parent ends in Abort before anything has changed.
    auto* pageControl = dynamic_cast<TclPageControl*>(parent);
    if (parent && !pageControl) {
        rtl::Abort();
    }
    SetPageControl(pageControl);
}

void TclTabSheet::SetPageControl(TclPageControl* value)
{
    if (pageControl_ == value) {
        return;
    }
    // The old page control lets go of the sheet before the new one takes it, so the sheet is not
    // listed in two at once. This method leaves pageControl_ itself unwritten.
    if (pageControl_) {
        pageControl_->RemovePage(this);
    }
    if (value) {
        value->InsertPage(this);
    }
}

// The position is searched for on each call and not stored, so it follows every reordering of the
// page list. Without a page control it is -1.
int TclTabSheet::PageIndex() const
{
    if (!pageControl_) {
        return -1;
    }
    const auto& pages = pageControl_->pages_;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TclTabSheet::SetPageIndex(int value)
{
    if (!pageControl_) {
        return;
    }
    // With three pages the values 0 to 2 are accepted, and 3 raises the error with "between 0 and
    // 2". Without a page control the call has already returned and no error is raised.
    const int count = pageControl_->PageCount();
    if (value < 0 || value >= count) {
        throw rtl::EListError(rtl::Format(
            "%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", {value, count - 1}));
    }
    pageControl_->MovePage(this, value);
}

void TclTabSheet::ReadState(classes::TReader& reader)
{
    auto* parent = dynamic_cast<gui::TWinControl*>(reader.Parent());
    if (parent && parent != this && !dynamic_cast<TclPageControl*>(parent)) {
        // Stored under something else: the sheet stays unplaced, the rest of the window still loads.
        try {
            // HandleException is given only the sender, so the error has to be thrown and caught
            // here to be the current exception when it is reported. It does not leave ReadState,
            // and loading goes on.
            throw rtl::EReadError("Error reading " + Name() + ": a tab sheet must lie on a page control, not on "
                                  + (parent->Name().empty() ? parent->ClassType().Name() : parent->Name()));
        } catch (const rtl::EReadError&) {
            if (gui::Application()) {
                gui::Application()->HandleException(this);
            }
        }
        // Reading goes on at the TComponent level, past the control classes in between, so the
        // sheet's stored data is still read although it gets no place.
        TComponent::ReadState(reader);
        return;
    }
    TCustomControl::ReadState(reader);
}

// ------------------------------------------------------------------------------------------------------------
// What the tab shows

void TclTabSheet::UpdateTab()
{
    if (pageControl_) {
        pageControl_->UpdateTab(this);
    }
}

void TclTabSheet::SetTabVisible(bool value)
{
    if (tabVisible_ == value) {
        return;
    }
    // The flag is set before the page control is told, so that whatever it asks of the sheet
    // during the call already gives the new state.
    tabVisible_ = value;
    if (pageControl_) {
        pageControl_->PageTabVisibleChanged(this);
    }
}

void TclTabSheet::SetImageIndex(int value)
{
    if (imageIndex_ != value) {
        imageIndex_ = value;
        UpdateTab();
    }
}

void TclTabSheet::SetHighlighted(bool value)
{
    if (highlighted_ != value) {
        highlighted_ = value;
        UpdateTab();
    }
}

void TclTabSheet::SetBorderWidth(int value)
{
    // Negative widths count as 0, so setting -3 on a sheet without a border changes nothing.
    value = std::max(value, 0);
    if (borderWidth_ == value) {
        return;
    }
    borderWidth_ = value;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which is where the border is cut
    // from the client area. The other flags keep position, size, order and activation as they are.
    // A sheet without a handle needs no call.
    if (HandleAllocated()) {
        win::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE
                              | win::SWP_FRAMECHANGED);
    }
    Realign();
    Invalidate();
}

// ------------------------------------------------------------------------------------------------------------
// Showing and hiding

void TclTabSheet::SetVisible(bool value)
{
    if (Visible() == value) {
        return;
    }
    // Code that runs during the change may destroy the sheet. The guard then tests false, and no
    // member is touched any more.
    controls::TclObjectLinkHolder guard(this);
    TCustomControl::SetVisible(value);
    // If the visibility was switched back during the change, that nested call has fired its own
    // event, and the event for the outdated value is left out.
    if (guard && Visible() == value) {
        FireVisibilityEvent(value);
    }
}

void TclTabSheet::FireVisibilityEvent(bool shown)
{
    const classes::TNotifyEvent& event = shown ? OnShow : OnHide;
    if (!event || HasState(classes::csLoading)) {
        return;
    }
    // An exception from the handler is reported here and goes no further, so it cannot break off
    // the page change that led to the call. While the sheet is loading, no handler is called.
    try {
        event(this);
    } catch (...) {
        if (gui::Application()) {
            gui::Application()->HandleException(this);
        }
    }
}

// ------------------------------------------------------------------------------------------------------------
// Window and painting

void TclTabSheet::CreateParams(gui::TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // Without these two class styles Windows does not invalidate the whole window on every change
    // of size. The sheet does that itself in WM_WINDOWPOSCHANGED.
    params.windowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

void TclTabSheet::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND:
        EraseBackground(message);
        return;
    case win::WM_NCCALCSIZE:
        TCustomControl::Dispatch(message);
        if (borderWidth_ > 0) {
            // With a nonzero WParam, LParam points to NCCALCSIZE_PARAMS, whose first rectangle is
            // the one to shrink; otherwise it points to a plain RECT.
            win::RECT& rect = message.WParam ? reinterpret_cast<win::NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                             : *reinterpret_cast<win::RECT*>(message.LParam);
            // Half the size is the limit, so the client area can become empty but not inverted: a
            // border of 8 in a sheet 300 wide and 10 high is cut to 5.
            const int width = std::min({borderWidth_, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2});
            win::InflateRect(&rect, -width, -width);
        }
        return;
    case win::WM_NCPAINT:
        TCustomControl::Dispatch(message);
        PaintBorder();
        return;
    case win::WM_WINDOWPOSCHANGED: {
        controls::TclObjectLinkHolder guard(this);
        TCustomControl::Dispatch(message);
        if (guard) {
            Invalidate();
        }
        return;
    }
    case gui::CM_TEXTCHANGED:
    case gui::CM_ENABLEDCHANGED: {
        controls::TclObjectLinkHolder guard(this);
        TCustomControl::Dispatch(message);
        if (guard) {
            UpdateTab();
        }
        return;
    }
    case gui::CM_COLORCHANGED: {
        controls::TclObjectLinkHolder guard(this);
        TCustomControl::Dispatch(message);
        if (!guard) {
            return;
        }
        // A tab that is not among the visible ones has the visible index -1 and nothing to
        // repaint.
        if (pageControl_ && tab_ && tab_->VisibleIndex() != -1) {
            pageControl_->RepaintTab(tab_->VisibleIndex(), clpcrLayout);
        }
        // The border lies outside the client area, which is all that Invalidate covers, so it is
        // drawn separately.
        PaintBorder();
        Invalidate();
        return;
    }
    default:
        TCustomControl::Dispatch(message);
        return;
    }
}

void TclTabSheet::EraseBackground(win::TMessage& message)
{
    // The message counts as handled on every path, also on the one that draws nothing, so Windows
    // does not erase again.
    message.Result = 1;
    auto* dc = reinterpret_cast<win::HDC>(message.WParam);
    // Double buffered, the window's own erase is skipped: the buffered paint erases its bitmap.
    if (!dc || (DoubleBuffered() && message.WParam != win::WPARAM(message.LParam))) {
        return;
    }
    TclPCCustomPainter* painter = pageControl_ ? pageControl_->Painter() : nullptr;
    // A page control that is being destroyed is not asked to paint; the sheet's own brush fills
    // the area instead.
    if (!painter || pageControl_->IsDestroying()) {
        const win::RECT client = ClientRect();
        win::FillRect(dc, &client, Brush()->Handle());
        return;
    }
    if (painter->IsNativePainting()) {
        painter->DrawNativePageBackground(dc, this);
        return;
    }
    // The painter draws in the page control's coordinates, which the sheet's origin shifts to its own.
    const int saved = win::SaveDC(dc);
    // The shift is added to the origin the DC already has. For a sheet at (4, 24) and an origin of
    // (0, 0), the page control's point (4, 24) lands on the sheet's (0, 0).
    win::POINT origin{};
    win::GetWindowOrgEx(dc, &origin);
    win::SetWindowOrgEx(dc, origin.x + Left(), origin.y + Top(), nullptr);
    gui::TCanvas& canvas = *pageControl_->Canvas();
    canvas.Lock();
    canvas.SetHandle(dc);
    try {
        painter->DrawPageBackground();
    } catch (...) {
        // The same clean-up as on the normal path: the canvas must give up the borrowed DC and its
        // lock before the exception travels on.
        canvas.SetHandle(nullptr);
        canvas.Unlock();
        win::RestoreDC(dc, saved);
        throw;
    }
    canvas.SetHandle(nullptr);
    canvas.Unlock();
    win::RestoreDC(dc, saved);
}

void TclTabSheet::PaintBorder()
{
    if (borderWidth_ <= 0 || !HandleAllocated()) {
        return;
    }
    win::HDC dc = win::GetWindowDC(Handle());
    if (!dc) {
        return;
    }
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    const win::RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
    // The limit follows the one in WM_NCCALCSIZE, so that the painted band fits the band taken
    // from the client area.
    const int width = std::min({borderWidth_, whole.right / 2, whole.bottom / 2});
    // Only the band stays in the clip region: with a border of 5 in a window of 200 by 100, the
    // area from (5, 5) to (195, 95) is left out, and the fill below cannot cover the page.
    win::ExcludeClipRect(dc, width, width, whole.right - width, whole.bottom - width);
    TclPCCustomPainter* painter = pageControl_ ? pageControl_->Painter() : nullptr;
    if (painter && painter->IsNativePainting()) {
        painter->DrawNativePageBackground(dc, this);
    } else {
        win::FillRect(dc, &whole, Brush()->Handle());
    }
    win::ReleaseDC(Handle(), dc);
}

}  // namespace pagecontrol
