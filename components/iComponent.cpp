#include "components/iComponent.h"

#include "components/InstrumentProperties.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/text/DrawText.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"

#include <array>

namespace components {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr win::UINT_PTR kTimerId = 1;
// The points whose visibility tells whether the parent's pixels can be taken for the background.
constexpr int kCornerInset = 5;

}  // namespace

// --- TinComponent ---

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
    return {Width() / 2 + offsetX_, Height() / 2 + offsetY_};
}

void TinComponent::SetCachedDrawing(bool value)
{
    if (cachedDrawing_ == value)
        return;
    cachedDrawing_ = value;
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
    updating_ = true;
}

void TinComponent::EndUpdate()
{
    updating_ = false;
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
    if (autoFrameRate_ && updateFrameRate_ != 0 &&
        rtl::Now() <= lastRepaint_ + 1.0 / (double(updateFrameRate_) * kSecondsPerDay))
        return;
    InvalidateNow();
}

void TinComponent::InvalidateNow()
{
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
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        const win::HGDIOBJ previous = win::SelectObject(dc, paintBuffer_->Handle());
        win::PatBlt(dc, 0, 0, Width(), Height(), win::WHITENESS);
        win::SelectObject(dc, previous);
        win::DeleteDC(dc);
        gui::TBitmap blank;
        gui::TCanvas* fresh = blank.Canvas();
        gui::TCanvas* canvas = paintBuffer_->Canvas();
        canvas->SetFont(fresh->Font());
        canvas->SetPen(fresh->Pen());
        canvas->SetBrush(fresh->Brush());
        canvas->SetCopyMode(fresh->CopyMode());
        canvas->SetTextFlags(fresh->TextFlags());
    } else {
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
    backgroundChanged_ = false;
}

// A metafile records drawing calls, so the content goes to it as calls rather than as one picture.
void TinComponent::PaintDirect(gui::TCanvas* canvas)
{
    Lock();
    const bool cached = cachedDrawing_;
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
    canvas->RequiredState(gui::csAllValid);
    win::DrawTextA(canvas->Handle(), message.c_str(), int(message.size()), &client,
                   win::DT_WORDBREAK | win::DT_NOPREFIX);
}

void TinComponent::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND:
        message.Result = 1;
        return;
    case win::WM_GETDLGCODE:
        gui::TCustomControl::Dispatch(message);
        message.Result |= win::DLGC_WANTALLKEYS;
        return;
    case gui::CM_WANTSPECIALKEY: {
        gui::TCustomControl::Dispatch(message);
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
        Guarded([&] { gui::TCustomControl::Dispatch(message); });
        return;
    default:
        gui::TCustomControl::Dispatch(message);
    }
}

void TinComponent::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    Guarded([&] {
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
    return MouseWheelHook(wheelDelta, shift, mousePos);
}

// --- TinWinComponent ---

TinWinComponent::TinWinComponent(classes::TComponent* owner)
    : TinComponent(owner), opcItems_(std::make_unique<TinOPCItemManager>(*this, this))
{
    utilityWindow_ = win::AllocateHWnd([this](win::TMessage& message) { UtilityProc(message); });
}

TinWinComponent::~TinWinComponent()
{
    opcItems_.reset();
    StopTimer();
    win::DeallocateHWnd(utilityWindow_);
}

namespace {

const classes::TTypeInfo& NewDataEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, int)>("TinOPCNewDataEvent");
    return type;
}

const classes::TTypeInfo& BeforeNewDataEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, int, rtl::Variant&)>("TinOPCBeforeNewDataEvent");
    return type;
}

}  // namespace

const classes::TClassInfo& TinWinComponent::StaticClass()
{
    static const classes::TClassInfo info("TinWinComponent", &TinComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TinWinComponent>(c)
            .Property("OnNewOPCData", NewDataEventType(), &TinWinComponent::OnNewOPCData)
            .Property("OnBeforeNewOPCData", BeforeNewDataEventType(), &TinWinComponent::OnBeforeNewOPCData);
    });
    return info;
}

namespace {

// The writable published property of a dotted name, looked up without regard to case; the part before
// a dot names a property holding the object the rest is looked up in.
std::pair<classes::TObject*, const classes::TPropInfo*> FindWritable(classes::TObject& object, std::string_view name)
{
    const std::size_t dot = name.find('.');
    const classes::TPropInfo* prop = object.ClassType().FindProperty(name.substr(0, dot));
    if (!prop || !prop->IsReadable())
        return {nullptr, nullptr};
    if (dot == std::string_view::npos)
        return prop->IsWritable() ? std::pair{&object, prop} : std::pair<classes::TObject*, const classes::TPropInfo*>{};
    if (prop->Kind() != classes::TTypeKind::Class)
        return {nullptr, nullptr};
    classes::TObject* part = classes::GetObjectProp(object, *prop);
    return part ? FindWritable(*part, name.substr(dot + 1)) : std::pair<classes::TObject*, const classes::TPropInfo*>{};
}

std::int64_t OrdinalFromText(const classes::TPropInfo& prop, std::string text)
{
    if (prop.Kind() == classes::TTypeKind::Enumeration) {
        const std::string lower = rtl::LowerCase(text);
        if (lower == "true")
            text = "1";
        else if (lower == "false")
            text = "0";
        if (prop.type->minValue == 0 && prop.type->maxValue == 1)
            return text == "0" ? 0 : 1;
    }
    const std::int64_t number = rtl::StrToInt64(text);
    if (!IsOrdinalValue(*prop.type, number))
        throw rtl::EConvertError("\"" + text + "\" is not a value of " + prop.name);
    return number;
}

}  // namespace

bool TinWinComponent::QueryDesigning()
{
    return HasState(classes::csDesigning);
}

bool TinWinComponent::QueryLoading()
{
    return IsLoading();
}

classes::TTypeKind TinWinComponent::PropertyKindByName(const std::string& name)
{
    const auto [object, prop] = FindWritable(*this, name);
    return prop ? prop->Kind() : classes::TTypeKind::Unknown;
}

void TinWinComponent::HandleOPCItemData(TinOPCItem& item)
{
    if (item.PropertyName().empty())
        return;
    const int index = item.Index();
    rtl::Variant value = item.Value();
    if (OnBeforeNewOPCData)
        OnBeforeNewOPCData(this, index, value);
    receivingOPCValue_ = true;
    try {
        if (item.QualityGood() && !ApplySpecialOPCValue(item.PropertyName(), value))
            SetPropertyFromValue(item.PropertyName(), value);
    } catch (...) {
        receivingOPCValue_ = false;
        throw;
    }
    receivingOPCValue_ = false;
    if (OnNewOPCData)
        OnNewOPCData(this, index);
}

bool TinWinComponent::SendPropertyValue(const std::string& propertyName, const rtl::Variant& value)
{
    if (receivingOPCValue_) {
        receivingOPCValue_ = false;
        return false;
    }
    const std::string wanted = rtl::LowerCase(propertyName);
    for (int i = 0; i < opcItems_->Count(); ++i) {
        TinOPCItem* item = opcItems_->Item(i);
        if (item->Active() && rtl::LowerCase(item->PropertyName()) == wanted) {
            item->Send(value);
            return true;
        }
    }
    return false;
}

void TinWinComponent::SetPropertyFromValue(const std::string& propertyName, const rtl::Variant& value)
{
    const auto [object, prop] = FindWritable(*this, propertyName);
    if (!prop)
        return;
    const std::string text = rtl::VarToStr(value);
    switch (prop->Kind()) {
    case classes::TTypeKind::Integer:
    case classes::TTypeKind::Char:
    case classes::TTypeKind::WChar:
    case classes::TTypeKind::Set:
    case classes::TTypeKind::Enumeration:
    case classes::TTypeKind::Int64:
        classes::SetOrdProp(*object, *prop, OrdinalFromText(*prop, text));
        break;
    case classes::TTypeKind::Float:
        if (prop->setFloat)
            classes::SetFloatProp(*object, *prop, rtl::StrToFloat(text));
        break;
    case classes::TTypeKind::String:
    case classes::TTypeKind::LString:
        classes::SetStrProp(*object, *prop, text);
        break;
    default:
        break;
    }
}

void TinWinComponent::DefineProperties(classes::TFiler& filer)
{
    TinComponent::DefineProperties(filer);
    filer.DefineProperty(
        "OPCItems", [this](classes::TReader& reader) { ReadOPCItems(reader); },
        [this](classes::TWriter& writer) { writer.WriteCollection(opcItems_.get()); }, opcItems_->Count() > 0);
}

// Anything but a collection empties the list: the window still loads.
void TinWinComponent::ReadOPCItems(classes::TReader& reader)
{
    opcItems_->Clear();
    if (reader.NextValue() != classes::TValueType::Collection) {
        reader.SkipValue();
        return;
    }
    reader.ReadValue();
    reader.ReadCollection(opcItems_.get());
    for (int i = 0; i < opcItems_->Count(); ++i)
        opcItems_->Item(i)->AfterRead();
}

void TinWinComponent::SetTransparent(bool value)
{
    if (transparent_ == value)
        return;
    transparent_ = value;
    if (value) {
        background_ = std::make_unique<gui::TBitmap>();
        background_->SetSize(Width(), Height());
    } else {
        background_.reset();
    }
    if (HandleAllocated()) {
        const win::LONG exStyle = win::GetWindowLong(Handle(), win::GWL_EXSTYLE);
        win::SetWindowLong(Handle(), win::GWL_EXSTYLE,
                           value ? exStyle | win::LONG(win::WS_EX_TRANSPARENT) : exStyle & ~win::LONG(win::WS_EX_TRANSPARENT));
    }
    backgroundStale_ = true;
    RequestFullRepaint();
}

bool TinWinComponent::ApplySpecialOPCValue(const std::string&, rtl::Variant&)
{
    return false;
}

void TinWinComponent::StartTimer(std::uint32_t initialDelay, std::uint32_t interval)
{
    if (timerId_ != 0)
        return;
    timerInterval_ = interval;
    if (initialDelay != 0) {
        initialDelayRunning_ = true;
        timerId_ = win::SetTimer(utilityWindow_, kTimerId, initialDelay, nullptr);
    } else if (interval != 0) {
        initialDelayRunning_ = false;
        timerId_ = win::SetTimer(utilityWindow_, kTimerId, interval, nullptr);
    }
}

void TinWinComponent::StopTimer()
{
    if (timerId_ == 0)
        return;
    win::KillTimer(utilityWindow_, kTimerId);
    timerId_ = 0;
    initialDelayRunning_ = false;
}

void TinWinComponent::UtilityProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_TIMER:
        if (initialDelayRunning_) {
            initialDelayRunning_ = false;
            win::KillTimer(utilityWindow_, kTimerId);
            timerId_ = timerInterval_ != 0 ? win::SetTimer(utilityWindow_, kTimerId, timerInterval_, nullptr) : 0;
        }
        if (OnInternalTimer)
            OnInternalTimer();
        return;
    case win::WM_ENDSESSION:
        message.Result = 0;
        return;
    default:
        message.Result = win::DefWindowProc(utilityWindow_, message.Msg, message.WParam, message.LParam);
    }
}

void TinWinComponent::PaintBackground(gui::TCanvas* canvas, gui::TColor color)
{
    if (!transparent_) {
        TinComponent::PaintBackground(canvas, color);
        return;
    }
    if (backgroundStale_)
        CaptureBackground();
    canvas->Draw(0, 0, background_.get());
}

void TinWinComponent::CaptureBackground()
{
    gui::TCanvas* own = Canvas();
    const win::HDC dc = own->Handle();
    const int right = Width() - 1 - kCornerInset;
    const int bottom = Height() - 1 - kCornerInset;
    const std::array<win::POINT, 4> corners{{{kCornerInset, kCornerInset}, {right, kCornerInset},
                                              {kCornerInset, bottom}, {right, bottom}}};
    bool visible = true;
    for (const win::POINT& corner : corners)
        visible = visible && win::PtVisible(dc, corner.x, corner.y);
    const win::RECT whole{0, 0, Width(), Height()};
    gui::TCanvas* target = background_->Canvas();
    if (visible) {
        target->CopyRect(whole, own, whole);
        backgroundStale_ = false;
    } else {
        target->Brush()->SetStyle(gui::bsSolid);
        target->Brush()->SetColor(BackColor());
        target->FillRect(whole);
    }
}

void TinWinComponent::RefreshAll()
{
    backgroundStale_ = true;
    TinComponent::RefreshAll();
}

void TinWinComponent::Lock()
{
    if (!HasState(classes::csDestroying))
        lock_.Enter();
}

void TinWinComponent::Unlock()
{
    if (!HasState(classes::csDestroying))
        lock_.Leave();
}

void TinWinComponent::SetBounds(int left, int top, int width, int height)
{
    if (left == Left() && top == Top() && width == Width() && height == Height())
        return;
    TinComponent::SetBounds(left, top, width, height);
    if (Width() > 0 && Height() > 0 && background_)
        background_->SetSize(Width(), Height());
    backgroundStale_ = true;
    RequestFullRepaint();
}

void TinWinComponent::CreateWnd()
{
    TinComponent::CreateWnd();
    win::SetWindowLong(Handle(), win::GWL_ID, 0);
    if (transparent_)
        win::SetWindowLong(Handle(), win::GWL_EXSTYLE,
                           win::GetWindowLong(Handle(), win::GWL_EXSTYLE) | win::LONG(win::WS_EX_TRANSPARENT));
}

const classes::TClassInfo& TinCustomComponent::StaticClass()
{
    static const classes::TClassInfo info("TinCustomComponent", &TinWinComponent::StaticClass());
    return info;
}

// --- shared drawing routines ---

void DrawTextFlags(gui::TCanvas* canvas, const std::string& text, win::RECT& rect, bool enabled, std::uint32_t flags)
{
    static constexpr std::pair<int, win::UINT> kBits[] = {
        {1, win::DT_CENTER},          {2, win::DT_RIGHT},         {4, win::DT_VCENTER},
        {5, win::DT_BOTTOM},          {6, win::DT_WORDBREAK},     {7, win::DT_SINGLELINE},
        {8, win::DT_EXPANDTABS},      {9, win::DT_NOCLIP},        {11, win::DT_CALCRECT},
        {12, win::DT_END_ELLIPSIS},   {13, win::DT_PATH_ELLIPSIS}, {14, win::DT_WORD_ELLIPSIS},
        {15, win::DT_MODIFYSTRING},
    };
    win::UINT format = 0;
    for (const auto& [bit, value] : kBits)
        if (flags & (1u << bit))
            format |= value;
    if (!(flags & (1u << 10)))
        format |= win::DT_NOPREFIX;
    canvas->RequiredState(gui::csAllValid);
    const bool calculating = (format & win::DT_CALCRECT) != 0;
    if (enabled || calculating) {
        win::DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect, format);
        return;
    }
    const gui::TColor saved = canvas->Font()->Color();
    const int mode = win::SetBkMode(canvas->Handle(), win::TRANSPARENT);
    win::RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    canvas->Font()->SetColor(gui::clBtnHighlight);
    canvas->RequiredState(gui::csAllValid);
    win::DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &shifted, format);
    canvas->Font()->SetColor(gui::clBtnShadow);
    canvas->RequiredState(gui::csAllValid);
    win::DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect, format);
    win::SetBkMode(canvas->Handle(), mode);
    canvas->Font()->SetColor(saved);
}

void DrawFrame(gui::TCanvas* canvas, const win::RECT& rect, int kind)
{
    win::RECT edge = rect;
    switch (kind) {
    case 0:
        win::DrawEdge(canvas->Handle(), &edge, win::EDGE_SUNKEN, win::BF_RECT);
        break;
    case 1:
        win::DrawEdge(canvas->Handle(), &edge, win::EDGE_RAISED, win::BF_RECT);
        break;
    case 2:
        canvas->Brush()->SetStyle(gui::bsSolid);
        canvas->Brush()->SetColor(gui::clBtnShadow);
        canvas->FrameRect(rect);
        break;
    default:
        break;
    }
}

}  // namespace components
