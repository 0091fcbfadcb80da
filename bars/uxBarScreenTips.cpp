#include "bars/uxBarScreenTips.h"

#include "bars/uxBarManager.h"
#include "bars/uxBarRoutines.h"

#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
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

std::unique_ptr<TuxBarHintWindow> sharedHintWindow;

win::POINT CursorPos()
{
    win::POINT point{};
    win::GetCursorPos(&point);
    return point;
}

}  // namespace

void TuxBarCustomHintViewInfo::PrepareHintWindow(TuxBarHintWindow* window)
{
    window->SetScreenTipMode(KindFlag());
    window->HandleNeeded();
}

void TuxBarHintViewInfo::MeasureBounds(gui::TCanvas* canvas)
{
    bounds_ = {};
    if (text_.empty()) {
        return;
    }
    const win::RECT workArea = uxBarWorkAreaAt(position_);
    win::RECT rect{0, 0, workArea.right - workArea.left, 0};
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
    canvas->Brush()->SetStyle(gui::bsClear);
    win::DrawTextA(canvas->Handle(), text_.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_WORDBREAK | win::DT_NOCLIP);
}

void TuxBarHintViewInfo::PrepareHintWindow(TuxBarHintWindow* window)
{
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
    if (Manager() && !Manager()->UseSystemFont()) {
        font->Assign(Manager()->Font());
    } else {
        win::NONCLIENTMETRICS metrics;
        metrics.cbSize = sizeof metrics;
        if (win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
            font->SetHandle(win::CreateFontIndirect(&metrics.lfStatusFont));
        } else {
            font->SetSize(8);
        }
    }
    if (gui::Screen()) {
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
    CreateParams(params);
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
    return HandleAllocated() && win::IsWindowVisible(const_cast<TuxBarHintWindow*>(this)->Handle());
}

bool TuxBarHintWindow::ActivateHintFor(TuxBarManager* manager, const std::string& text, const std::string& shortCutText)
{
    viewInfo_.reset();
    const win::POINT cursor = CursorPos();
    classes::TObject* hintObject = manager ? manager->HintObject() : nullptr;
    IuxBarHintSource* source = classes::Supports<IuxBarHintSource>(hintObject);
    if (source) {
        viewInfo_.reset(source->CreateHintViewInfo(text, shortCutText));
    }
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
    win::POINT position = cursor;
    if (source) {
        source->CalcHintPosition(cursor, height, position);
    }
    uxBarSetWindowZOrder(Handle(), win::HWND_TOPMOST, false, 0);
    ActivateHint({position.x, position.y, position.x + width, position.y + height}, text + shortCutText);
    return true;
}

void TuxBarHintWindow::Paint()
{
    if (!viewInfo_) {
        return;
    }
    viewInfo_->Paint(Canvas());
}

void TuxBarHintWindow::Dispatch(win::TMessage& message)
{
    TclBaseHintWindow::Dispatch(message);
    if (message.Msg == win::WM_SHOWWINDOW && message.WParam == 0) {
        viewInfo_.reset();
    } else if (message.Msg == win::WM_SIZE && screenTipMode_ && HandleAllocated()) {
        win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2), true);
    }
}

TuxBarHintWindow* uxBarHintWindow()
{
    return sharedHintWindow.get();
}

void uxBarCreateHintWindow()
{
    if (!sharedHintWindow) {
        sharedHintWindow = std::make_unique<TuxBarHintWindow>(nullptr);
    }
}

void uxBarFreeHintWindow()
{
    sharedHintWindow.reset();
}

}  // namespace bars
