#pragma once
// TtrFormStorage: keeps its window's placement in the registry. Once the window has been read it takes
// the stored bounds and state back; when the window (or the storage itself) goes, it stores them:
//
//     "State"                              "Normal", "Minimized" or "Maximized"
//     "Top", "Left", "Height", "Width"     the bounds, written only while the state is normal
//
// so a window closed maximized keeps its last normal bounds to open maximized over.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <string>

namespace gui {
class TCustomForm;
}

namespace translation {

enum TMyHKeyType : std::uint8_t {
    trHKEY_CURRENT_USER, trHKEY_CLASSES_ROOT, trHKEY_LOCAL_MACHINE, trHKEY_USERS, trHKEY_CURRENT_CONFIG, trHKEY_DYN_DATA
};
const classes::TTypeInfo& MyHKeyType();

class TtrFormStorage : public classes::TComponent {
public:
    // The owner must be a window (rtl::Exception "Invalid class typecast" otherwise); without owner
    // there is no window and nothing is kept.
    explicit TtrFormStorage(classes::TComponent* owner);
    ~TtrFormStorage() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool Active() const { return active_; }
    void SetActive(bool value) { active_ = value; }
    TMyHKeyType RegRootKey() const { return rootKey_; }
    void SetRegRootKey(TMyHKeyType value);
    const std::string& SubKey() const { return subKey_; }
    void SetSubKey(const std::string& value) { subKey_ = value; }
    win::HKEY RootKey() const { return root_; }

    // Stored bounds that cannot be a window's (a side below 1 or above 32767, or a rectangle on no
    // monitor), a missing value or any other failure leave the window as it was.
    void RestorePlacement();
    // Registry failures reach the caller.
    void SavePlacement();

protected:
    void Loaded() override;

private:
    // The window's last moment whole (a destroy handler of the window, which its own OnDestroy leaves
    // alone): the placement is saved; a failure goes to the application's exception handler and the
    // window still closes.
    void WindowDestroying(classes::TObject* sender);
    void SaveReportingFailure();

    gui::TCustomForm* window_ = nullptr;
    bool active_ = true;
    TMyHKeyType rootKey_ = trHKEY_CURRENT_USER;
    win::HKEY root_ = win::HKEY_CURRENT_USER;
    std::string subKey_;
    bool hooked_ = false;
    bool saved_ = false;
};

}  // namespace translation
