/*
 * Restores a window's bounds and state from the registry once the component has loaded, and writes
 * them back when the window or the component is destroyed. Loaded restores first and then
 * registers a destroy handler, with hooked_ recording that for the destructor. Handler and
 * destructor share SaveReportingFailure, where saved_ lets the first of them save and stops the
 * other. Root key and subkey must be set before Loaded runs, because the restore uses them at
 * once.
 */
#include "translation/FormStorage.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/Exceptions.h"

#include <array>

namespace translation {

namespace {

// Indexed by TMyHKeyType, so the order must match that enumeration: value 2, trHKEY_LOCAL_MACHINE,
// picks the third entry.
constexpr std::array<win::HKEY, 6> kRoots = {win::HKEY_CURRENT_USER,  win::HKEY_CLASSES_ROOT,
                                             win::HKEY_LOCAL_MACHINE, win::HKEY_USERS,
                                             win::HKEY_CURRENT_CONFIG, win::HKEY_DYN_DATA};
constexpr int kLargestSide = 32767;

gui::TCustomForm* WindowOf(classes::TComponent* owner)
{
    if (!owner)
        return nullptr;
    auto* window = dynamic_cast<gui::TCustomForm*>(owner);
    if (!window)
        throw rtl::Exception("Invalid class typecast");
    return window;
}

bool MeetsTheDesktop(int left, int top, int width, int height)
{
    if (!gui::Screen())
        return true;
    const win::RECT desktop = gui::Screen()->DesktopRect();
    // The strict comparisons refuse a rectangle that merely touches an edge. With the desktop
    // starting at 0, left -800 and width 800 end at 0 and fail; width 801 leaves one column
    // visible and passes.
    return left < desktop.right && top < desktop.bottom && left + width > desktop.left && top + height > desktop.top;
}

}  // namespace

const classes::TTypeInfo& MyHKeyType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TMyHKeyType", {"trHKEY_CURRENT_USER", "trHKEY_CLASSES_ROOT", "trHKEY_LOCAL_MACHINE",
                                          "trHKEY_USERS", "trHKEY_CURRENT_CONFIG", "trHKEY_DYN_DATA"});
    return type;
}

TtrFormStorage::TtrFormStorage(classes::TComponent* owner) : classes::TComponent(owner), window_(WindowOf(owner)) {}

TtrFormStorage::~TtrFormStorage()
{
    // Nothing is saved here if Loaded never hooked the window, as in the designer, or if the
    // window is already being destroyed.
    if (hooked_ && window_ && !window_->HasState(classes::csDestroying)) {
        // Going before the window: the window is whole, and its destruction no longer calls here.
        window_->RemoveDestroyHandler(classes::TNotifyEvent::Of<&TtrFormStorage::WindowDestroying>(this));
        SaveReportingFailure();
    }
}

const classes::TClassInfo& TtrFormStorage::StaticClass()
{
    using S = TtrFormStorage;
    static const classes::TClassInfo info("TtrFormStorage", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createComponent = [](classes::TComponent* owner) { return new TtrFormStorage(owner); };
        classes::ClassBuilder<S>(c)
            .Property("Active", &S::Active, &S::SetActive).Default(1)
            .Property("RegRootKey", MyHKeyType(), &S::RegRootKey, &S::SetRegRootKey).Default(0)
            .Property("SubKey", &S::SubKey, &S::SetSubKey);
    });
    return info;
}

void TtrFormStorage::SetRegRootKey(TMyHKeyType value)
{
    rootKey_ = value;
    root_ = kRoots.at(std::size_t(value));
}

void TtrFormStorage::Loaded()
{
    classes::TComponent::Loaded();
    if (!window_ || HasState(classes::csDesigning))
        return;
    RestorePlacement();
    window_->AddDestroyHandler(classes::TNotifyEvent::Of<&TtrFormStorage::WindowDestroying>(this));
    hooked_ = true;
}

void TtrFormStorage::WindowDestroying(classes::TObject*)
{
    SaveReportingFailure();
}

void TtrFormStorage::SaveReportingFailure()
{
    if (saved_)
        return;
    // Set before the attempt, so a save that failed is not tried a second time.
    saved_ = true;
    try {
        SavePlacement();
    } catch (...) {
        // The destructor calls this too and must not throw; without an application object the
        // failure is dropped.
        if (gui::Application())
            gui::Application()->HandleException(this);
    }
}

void TtrFormStorage::RestorePlacement()
{
    if (!active_ || !window_ || HasState(classes::csDesigning))
        return;
    // Taken before any change, so that the catch block can put them back when a read or a setter
    // throws.
    const int left = window_->Left(), top = window_->Top(), width = window_->Width(), height = window_->Height();
    const gui::TWindowState state = window_->WindowState();
    try {
        win::TRegistry registry;
        registry.SetRootKey(root_);
        if (!registry.OpenKey(subKey_, true))
            return;
        const std::string stored = registry.ReadString("State");
        // The switch below reads the third character, so a shorter text ends the restore before
        // the window is touched.
        if (stored.size() < 3)
            return;
        const int newTop = registry.ReadInteger("Top");
        const int newLeft = registry.ReadInteger("Left");
        const int newHeight = registry.ReadInteger("Height");
        const int newWidth = registry.ReadInteger("Width");
        if (newWidth < 1 || newHeight < 1 || newWidth > kLargestSide || newHeight > kLargestSide
            || !MeetsTheDesktop(newLeft, newTop, newWidth, newHeight))
            return;
        window_->SetBounds(newLeft, newTop, newWidth, newHeight);
        // The third letter tells the states apart: "Normal" gives r, "Minimized" n and "Maximized"
        // x. With another letter the bounds just set stay and the state is not changed.
        switch (stored[2]) {
        case 'n': window_->SetWindowState(gui::wsMinimized); break;
        case 'r': window_->SetWindowState(gui::wsNormal); break;
        case 'x': window_->SetWindowState(gui::wsMaximized); break;
        default: break;
        }
    } catch (const std::exception&) {
        window_->SetBounds(left, top, width, height);
        window_->SetWindowState(state);
    }
}

void TtrFormStorage::SavePlacement()
{
    if (!active_ || !window_ || HasState(classes::csDesigning))
        return;
    win::TRegistry registry;
    registry.SetRootKey(root_);
    if (!registry.OpenKey(subKey_, true))
        throw win::ERegistryException("Failed to create key " + subKey_);
    // Indexed by the window state, so the order has to follow wsNormal, wsMinimized, wsMaximized.
    static constexpr const char* kStates[] = {"Normal", "Minimized", "Maximized"};
    const gui::TWindowState state = window_->WindowState();
    registry.WriteString("State", kStates[state]);
    if (state == gui::wsNormal) {
        registry.WriteInteger("Top", window_->Top());
        registry.WriteInteger("Left", window_->Left());
        registry.WriteInteger("Height", window_->Height());
        registry.WriteInteger("Width", window_->Width());
    }
}

}  // namespace translation
