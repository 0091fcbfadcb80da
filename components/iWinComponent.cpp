/*
 * Gives a windowed component its link to OPC items, a timer and a transparent background. A value
 * received by an item passes through HandleOPCItemData and is written to a property found by name;
 * SendPropertyValue takes a value the opposite way, and receivingOPCValue_ keeps a received value
 * from being sent back. The timer runs on a utility window, apart from the control's own handle.
 * In transparent mode the pixels behind the control are kept in background_, and backgroundStale_
 * marks when they have to be taken again.
 */
#include "components/iWinComponent.h"

#include "components/InstrumentProperties.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Timers.h"
#include "platform/win/Window.h"

#include <array>

namespace components {

namespace {

constexpr win::UINT_PTR kTimerId = 1;
// The points whose visibility tells whether the parent's pixels can be taken for the background.
constexpr int kCornerInset = 5;

}  // namespace

TinWinComponent::TinWinComponent(classes::TComponent* owner)
    : TinComponent(owner), opcItems_(std::make_unique<TinOPCItemManager>(*this, this))
{
    utilityWindow_ = win::AllocateHWnd([this](win::TMessage& message) { UtilityProc(message); });
}

TinWinComponent::~TinWinComponent()
{
    // The items go first, since removing their signals asks this object, as their host, whether it
    // is designing. The timer is stopped while its window still exists.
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

// The value goes by reference, so a handler can replace it before it reaches the property.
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
    // For "Font.Size" dot is 4: "Font" must be a readable property of class kind, and "Size" is
    // then looked up in its object. Without a dot the whole name is used. Only the last part has
    // to be writable.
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
        // In a 0 to 1 range anything but "0" counts as 1, so "-1" gives 1 and no number is parsed.
        // In a wider enumeration "true" has become "1" and goes on to the range check below.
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
    // Setting the property may lead its setter to SendPropertyValue; the flag lets that call
    // recognise the server's own value. It has to be cleared on an exception too, or the next real
    // send would be dropped.
    receivingOPCValue_ = true;
    try {
        // Without good quality the property is left alone, yet both events are still raised.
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
    // Only the first send during reception is dropped, as it clears the flag.
    if (receivingOPCValue_) {
        receivingOPCValue_ = false;
        return false;
    }
    const std::string wanted = rtl::LowerCase(propertyName);
    // The first active item bound to the property gets the value; later ones of the same name do
    // not.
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
    // The value goes through text, whatever its variant type, and is parsed again for the
    // property's kind. Kinds not listed below leave the property unchanged.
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
    // NextValue only looks ahead, so the collection marker must be consumed before the collection
    // is read.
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
    // The bitmap is created and dropped together with the flag, because PaintBackground uses it
    // without a test.
    if (value) {
        background_ = std::make_unique<gui::TBitmap>();
        background_->SetSize(Width(), Height());
    } else {
        background_.reset();
    }
    if (HandleAllocated()) {
        const win::LONG exStyle = win::GetWindowLong(Handle(), win::GWL_EXSTYLE);
        // An exStyle of 0x100 becomes 0x120 when switched on and 0x100 again when switched off. If
        // there is no window yet, CreateWnd sets the bit later.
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
    // A running timer is left as it is, new times included. With 500 and 100 the first tick comes
    // after 500 ms and the next ones every 100 ms; with 500 and 0 there is a single tick; two
    // zeros start nothing.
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
        // The change from delay to interval is complete before the handler runs, so the handler
        // may call StopTimer or, after a single tick, StartTimer again.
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
    // For a width of 100 this is 94, as far from the right edge as 5 is from the left.
    const int right = Width() - 1 - kCornerInset;
    const int bottom = Height() - 1 - kCornerInset;
    const std::array<win::POINT, 4> corners{{{kCornerInset, kCornerInset}, {right, kCornerInset},
                                              {kCornerInset, bottom}, {right, bottom}}};
    bool visible = true;
    for (const win::POINT& corner : corners)
        visible = visible && win::PtVisible(dc, corner.x, corner.y);
    const win::RECT whole{0, 0, Width(), Height()};
    gui::TCanvas* target = background_->Canvas();
    // With a corner clipped away the canvas cannot be counted on for the whole area, so BackColor
    // fills in for the copy. The stale flag then stays set and the next paint tries again.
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
    // Marked before the base call, so a repaint started there already takes a new background.
    backgroundStale_ = true;
    TinComponent::RefreshAll();
}

void TinWinComponent::Lock()
{
    // During destruction neither Lock nor Unlock touches lock_.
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
    // The base has set the size by now; a zero width or height leaves the bitmap as it was. The
    // pixels are stale after a mere move as well, because another part of the parent lies behind.
    if (Width() > 0 && Height() > 0 && background_)
        background_->SetSize(Width(), Height());
    backgroundStale_ = true;
    RequestFullRepaint();
}

void TinWinComponent::CreateWnd()
{
    TinComponent::CreateWnd();
    win::SetWindowLong(Handle(), win::GWL_ID, 0);
    // SetTransparent changes only an existing window, so each newly created one gets the bit here.
    if (transparent_)
        win::SetWindowLong(Handle(), win::GWL_EXSTYLE,
                           win::GetWindowLong(Handle(), win::GWL_EXSTYLE) | win::LONG(win::WS_EX_TRANSPARENT));
}

const classes::TClassInfo& TinCustomComponent::StaticClass()
{
    // Registers no published properties of its own; derived classes such as TinGradient build on
    // it.
    static const classes::TClassInfo info("TinCustomComponent", &TinWinComponent::StaticClass());
    return info;
}

}  // namespace components
