/*
 * Runs the repaint, paint and input cycle that the instrument components share. A setter stores
 * its value and asks for a repaint, which either invalidates the control at once or leaves a
 * pending flag for later; InvalidateNow clears the flags and notes the time. Paint then chooses
 * direct or buffered drawing, and both call the descendant's PaintContent between Lock and Unlock.
 * Input comes in through Dispatch and the overridden handlers, which pass it to hooks that are
 * empty here. Guarded keeps errors on the paint, key and mouse button paths from leaving the
 * control.
 */
#include "components/iComponent.h"

#include "components/InstrumentProperties.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Clock.h"
#include "platform/text/DrawText.h"

namespace components {

namespace {

// rtl::Now counts in days, so frame times in seconds are divided by this.
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

// lastRepaint_ starts at the time of creation, so with AutoFrameRate on, a request within the
// first frame interval is already held back.
TinComponent::TinComponent(classes::TComponent* owner)
    : gui::TCustomControl(owner), backColor_(gui::clBtnFace), lastRepaint_(rtl::Now())
{
    SetControlStyle(gui::csCaptureMouse | gui::csClickEvents | gui::csOpaque | gui::csDoubleClicks |
                    gui::csReplicatable);
}

TinComponent::~TinComponent() = default;

const classes::TClassInfo& TinComponent::StaticClass()
{
    static const classes::TClassInfo info("TinComponent", &gui::TCustomControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TinComponent>(c)
            .Property("UpdateFrameRate", &TinComponent::UpdateFrameRate, &TinComponent::SetUpdateFrameRate)
            .Default(60)
            .Property("AutoFrameRate", &TinComponent::AutoFrameRate, &TinComponent::SetAutoFrameRate)
            .Default(0)
            .Property("OptionSaveAllProperties", &TinComponent::OptionSaveAllProperties,
                      &TinComponent::SetOptionSaveAllProperties)
            .Default(0);
    });
    return info;
}

void TinComponent::SetUpdateFrameRate(std::int32_t value)
{
    if (updateFrameRate_ == value)
        return;
    updateFrameRate_ = value;
    RequestFullRepaint();
}

void TinComponent::SetAutoFrameRate(bool value)
{
    if (autoFrameRate_ == value)
        return;
    // Must be stored before the calls below, as both read it: switching off goes through
    // EndUpdate, which then finds no frame limit and lets held requests out at once.
    autoFrameRate_ = value;
    if (value)
        RequestFullRepaint();
    else
        EndUpdate();
}

void TinComponent::SetErrorActive(bool value)
{
    if (errorActive_ == value)
        return;
    errorActive_ = value;
    RequestFullRepaint();
}

win::POINT TinComponent::CenterPoint()
{
    // Whole pixels: a width of 101 with an offset of 5 gives 101 / 2 + 5 = 55.
    return {Width() / 2 + offsetX_, Height() / 2 + offsetY_};
}

void TinComponent::SetCachedDrawing(bool value)
{
    if (cachedDrawing_ == value)
        return;
    cachedDrawing_ = value;
    // The cache is dropped at once to free its memory; CacheBitmap makes a new one when it is next
    // asked for.
    if (!value)
        FreeCacheBitmap();
    RequestFullRepaint();
}

void TinComponent::SetFrameStyle(TinFrameStyle value)
{
    if (frameStyle_ == value)
        return;
    frameStyle_ = value;
    RequestFullRepaint();
}

void TinComponent::SetBackColor(gui::TColor value)
{
    if (backColor_ == value)
        return;
    backColor_ = value;
    RequestFullRepaint();
}

void TinComponent::PaintBackground(gui::TCanvas* canvas, gui::TColor color)
{
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect({0, 0, Width(), Height()});
    // Drawn after the fill, which covers the whole control and would wipe out the edge.
    PaintFrame(canvas);
}

void TinComponent::PaintFrame(gui::TCanvas* canvas)
{
    if (frameStyle_ == ifsNone)
        return;
    win::RECT rect{0, 0, Width(), Height()};
    win::DrawEdge(canvas->Handle(), &rect, frameStyle_ == ifsRaised ? win::EDGE_RAISED : win::EDGE_SUNKEN,
                  win::BF_RECT);
}

bool TinComponent::SendPropertyValue(const std::string&, const rtl::Variant&)
{
    return false;
}

void TinComponent::EnterFocus()
{
    focused_ = true;
    Invalidate();
}

void TinComponent::LeaveFocus()
{
    focused_ = false;
    // The real button release may go to another window once the focus is gone, so a descendant in
    // the middle of a left drag gets one here, at 0, 0. It is guarded so that the repaint below
    // follows even if the hook raises.
    Guarded([this] { MouseUpHook(gui::mbLeft, 0, 0, 0); });
    Invalidate();
}

void TinComponent::SpecialKeyHook(int&, win::LRESULT&) {}
void TinComponent::KeyUpHook(win::WORD&, gui::TShiftState) {}
void TinComponent::KeyDownHook(win::WORD&, gui::TShiftState) {}
void TinComponent::KeyPressHook(char&) {}
void TinComponent::MouseDownHook(gui::TMouseButton, gui::TShiftState, int, int) {}
void TinComponent::MouseUpHook(gui::TMouseButton, gui::TShiftState, int, int) {}
void TinComponent::MouseMoveHook(gui::TShiftState, int, int) {}
void TinComponent::DoubleClickHook() {}

bool TinComponent::MouseWheelHook(int, gui::TShiftState, win::POINT)
{
    return false;
}

void TinComponent::RefreshAll()
{
    RequestFullRepaint();
}

void TinComponent::BeginUpdate()
{
    // A flag and not a count: the first EndUpdate ends the bracket, however many BeginUpdate calls
    // came before it.
    updating_ = true;
}

void TinComponent::EndUpdate()
{
    updating_ = false;
    // Many requests inside the bracket end in one invalidation. With AutoFrameRate on, even that
    // one can be held back, and the flags then stay set.
    if (pendingRepaint_ || pendingFullRepaint_)
        InvalidateThrottled();
}

void TinComponent::SavePropertiesToFile(const std::string& fileName)
{
    try {
        SaveInstrumentProperties(*this, fileName, optionSaveAllProperties_);
    } catch (const std::exception& error) {
        throw rtl::Exception("Error Saving Properties - " + std::string(error.what()));
    }
}

void TinComponent::LoadPropertiesFromFile(const std::string& fileName)
{
    BeginUpdate();
    std::string failure;
    try {
        LoadInstrumentProperties(*this, fileName);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Ended on failure too: a bracket left open would hold every later repaint request.
    EndUpdate();
    if (!failure.empty())
        throw rtl::Exception("Error Loading Properties - " + failure);
}

void TinComponent::RequestFullRepaint()
{
    // Tells descendants, through BackgroundChanged, that the background must be drawn anew as
    // well. It is set even while the repaint is held, and stays set until the next Paint has
    // ended.
    backgroundChanged_ = true;
    if (updating_) {
        pendingFullRepaint_ = true;
    } else if (autoFrameRate_) {
        pendingFullRepaint_ = true;
        InvalidateThrottled();
    } else {
        InvalidateNow();
    }
}

void TinComponent::RequestRepaint()
{
    // Unlike RequestFullRepaint, this leaves backgroundChanged_ alone, so a descendant may keep a
    // background it has already drawn.
    if (updating_) {
        pendingRepaint_ = true;
    } else if (autoFrameRate_) {
        pendingRepaint_ = true;
        InvalidateThrottled();
    } else {
        InvalidateNow();
    }
}

void TinComponent::InvalidateThrottled()
{
    // At 60 frames the gap is 1 / (60 * 86400) of a day, about 16.7 ms. A rate of 0 means no limit
    // and also avoids the division by zero. No timer is started here: a held request keeps its
    // pending flag until a later request or EndUpdate comes after the gap.
    if (autoFrameRate_ && updateFrameRate_ != 0 &&
        rtl::Now() <= lastRepaint_ + 1.0 / (double(updateFrameRate_) * kSecondsPerDay))
        return;
    InvalidateNow();
}

void TinComponent::InvalidateNow()
{
    // One invalidation covers both kinds of request, so both flags are cleared. The time noted is
    // that of the request; Windows sends the paint itself later.
    pendingRepaint_ = false;
    pendingFullRepaint_ = false;
    lastRepaint_ = rtl::Now();
    Invalidate();
}

bool TinComponent::IsLoading() const
{
    return HasState(classes::csLoading);
}

// Sized when it is drawn on rather than at every step of a layout, which may move the component many
// times before it is first shown.
gui::TBitmap* TinComponent::CacheBitmap()
{
    if (!cache_) {
        cache_ = std::make_unique<gui::TBitmap>();
    }
    cache_->SetSize(Width(), Height());
    // The component keeps ownership, and the pointer holds only until FreeCacheBitmap or
    // destruction.
    return cache_.get();
}

// Kept between paints, so a repaint makes no new bitmap. Each paint still starts as on a new bitmap:
// white, a context of its own and a new bitmap's font, pen, brush and modes.
gui::TBitmap& TinComponent::PaintBuffer()
{
    if (!paintBuffer_) {
        paintBuffer_ = std::make_unique<gui::TBitmap>();
    }
    if (paintBuffer_->Width() == Width() && paintBuffer_->Height() == Height()) {
        // Whitened through a new context, which has no clipping or shifted origin left over from
        // the last paint that could spare part of the bitmap.
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        const win::HGDIOBJ previous = win::SelectObject(dc, paintBuffer_->Handle());
        win::PatBlt(dc, 0, 0, Width(), Height(), win::WHITENESS);
        // The bitmap has to leave this context before the canvas draws on it again, as GDI lets a
        // bitmap be selected into only one memory context at a time.
        win::SelectObject(dc, previous);
        win::DeleteDC(dc);
        // An unused bitmap serves as the source of the default settings, which undo whatever the
        // last PaintContent left on the canvas.
        gui::TBitmap blank;
        gui::TCanvas* fresh = blank.Canvas();
        gui::TCanvas* canvas = paintBuffer_->Canvas();
        canvas->SetFont(fresh->Font());
        canvas->SetPen(fresh->Pen());
        canvas->SetBrush(fresh->Brush());
        canvas->SetCopyMode(fresh->CopyMode());
        canvas->SetTextFlags(fresh->TextFlags());
    } else {
        // Another size takes a new bitmap, which brings the default settings with it, so nothing
        // has to be copied here.
        paintBuffer_ = std::make_unique<gui::TBitmap>();
        paintBuffer_->SetSize(Width(), Height());
    }
    gui::TCanvas* canvas = paintBuffer_->Canvas();
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Pen()->SetStyle(gui::psSolid);
    return *paintBuffer_;
}

void TinComponent::FreeCacheBitmap()
{
    cache_.reset();
}

void TinComponent::Guarded(const std::function<void()>& step)
{
    try {
        // Standard exceptions end here without a trace, and the rest of the step is skipped.
        // Anything not derived from std::exception passes through.
        step();
    } catch (const std::exception&) {
    }
}

void TinComponent::Paint()
{
    gui::TCanvas* canvas = Canvas();
    Guarded([&] {
        if (win::GetDeviceCaps(canvas->Handle(), win::TECHNOLOGY) == win::DT_METAFILE)
            PaintDirect(canvas);
        else
            PaintBuffered(canvas);
    });
    // Cleared after a failed paint too, so an error does not by itself cause a full redraw the
    // next time.
    backgroundChanged_ = false;
}

// A metafile records drawing calls, so the content goes to it as calls rather than as one picture.
void TinComponent::PaintDirect(gui::TCanvas* canvas)
{
    Lock();
    const bool cached = cachedDrawing_;
    // Set directly, since SetCachedDrawing would free the cache and ask for a repaint in the
    // middle of this one. The old value is put back on both ways out, before the lock is released.
    cachedDrawing_ = false;
    try {
        PaintContent(canvas);
    } catch (...) {
        cachedDrawing_ = cached;
        Unlock();
        throw;
    }
    cachedDrawing_ = cached;
    Unlock();
}

void TinComponent::PaintBuffered(gui::TCanvas* canvas)
{
    // Content errors are caught inside, before the buffer is copied, so the message reaches the
    // screen by the same way as a good picture. Errors from the copying or from ShowPaintError
    // itself go to the outer catch, which releases the lock and passes them on to Paint.
    const auto paint = [this](gui::TCanvas* on) {
        try {
            PaintContent(on);
        } catch (const std::exception& error) {
            ShowPaintError(on, error.what());
        }
    };
    Lock();
    try {
        if (ContentCoversControl()) {
            paint(canvas);
        } else {
            gui::TBitmap& buffer = PaintBuffer();
            paint(buffer.Canvas());
            canvas->Draw(0, 0, &buffer);
        }
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

void TinComponent::ShowPaintError(gui::TCanvas* canvas, const std::string& message)
{
    win::RECT client = ClientRect();
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Brush()->SetColor(gui::clBlack);
    canvas->FillRect(client);
    canvas->SetFont(Font());
    canvas->Font()->SetColor(gui::clWhite);
    // DrawTextA works on the bare handle, so the canvas must first select the font and colours set
    // above into it.
    canvas->RequiredState(gui::csAllValid);
    win::DrawTextA(canvas->Handle(), message.c_str(), int(message.size()), &client,
                   win::DT_WORDBREAK | win::DT_NOPREFIX);
}

void TinComponent::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND:
        // Reports the background as erased without erasing it: Paint covers the control itself,
        // and a separate erase would flicker.
        message.Result = 1;
        return;
    case win::WM_GETDLGCODE:
        gui::TCustomControl::Dispatch(message);
        // Asks for all keys, so that arrows, Tab and Enter come to the control instead of moving
        // the focus in a dialog. The bit is added after the inherited call, which sets the rest of
        // the answer.
        message.Result |= win::DLGC_WANTALLKEYS;
        return;
    case gui::CM_WANTSPECIALKEY: {
        gui::TCustomControl::Dispatch(message);
        // A local copy: the hook may change it for itself, but only message.Result goes back to
        // the sender.
        int charCode = int(message.WParam);
        SpecialKeyHook(charCode, message.Result);
        return;
    }
    case win::WM_SETFOCUS:
        gui::TCustomControl::Dispatch(message);
        EnterFocus();
        return;
    case win::WM_KILLFOCUS:
        gui::TCustomControl::Dispatch(message);
        // WParam names the window that gets the focus; if that is this control, nothing has been
        // left.
        if (reinterpret_cast<win::HWND>(message.WParam) != Handle())
            LeaveFocus();
        return;
    case gui::CM_ENABLEDCHANGED:
    case gui::CM_COLORCHANGED:
    case gui::CM_SYSCOLORCHANGE:
        gui::TCustomControl::Dispatch(message);
        RequestFullRepaint();
        return;
    // A hook that fails on a mouse button leaves the control usable.
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONUP:
    case win::WM_MBUTTONDBLCLK:
        // The guard covers the inherited dispatch as a whole, and with it the MouseDown, MouseUp
        // and DblClick calls that come from it.
        Guarded([&] { gui::TCustomControl::Dispatch(message); });
        return;
    default:
        // Mouse moves and wheel turns take this way, so errors from their hooks go on to the
        // caller.
        gui::TCustomControl::Dispatch(message);
    }
}

void TinComponent::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    Guarded([&] {
        // The inherited call runs first and may change the key, which is passed by reference, so
        // the hook sees the changed one. If it raises, the hook is skipped.
        gui::TCustomControl::KeyDown(key, shift);
        KeyDownHook(key, shift);
    });
}

void TinComponent::KeyUp(win::WORD& key, gui::TShiftState shift)
{
    Guarded([&] {
        gui::TCustomControl::KeyUp(key, shift);
        KeyUpHook(key, shift);
    });
}

void TinComponent::KeyPress(char& key)
{
    Guarded([&] {
        gui::TCustomControl::KeyPress(key);
        KeyPressHook(key);
    });
}

void TinComponent::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    // The other way round from the keys: the hook updates the component first, so an event handler
    // run by the inherited call finds the new state.
    MouseDownHook(button, shift, x, y);
    gui::TCustomControl::MouseDown(button, shift, x, y);
}

void TinComponent::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    MouseUpHook(button, shift, x, y);
    gui::TCustomControl::MouseUp(button, shift, x, y);
}

void TinComponent::MouseMove(gui::TShiftState shift, int x, int y)
{
    MouseMoveHook(shift, x, y);
    gui::TCustomControl::MouseMove(shift, x, y);
}

void TinComponent::DblClick()
{
    DoubleClickHook();
    gui::TCustomControl::DblClick();
}

bool TinComponent::DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos)
{
    // The hook's answer alone says whether the turn was used; the inherited handling is not
    // called.
    return MouseWheelHook(wheelDelta, shift, mousePos);
}

}  // namespace components
