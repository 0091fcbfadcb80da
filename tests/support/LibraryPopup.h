#pragma once
// A popup component of the library's own kind: it records where it was asked to pop up and takes Ctrl+K
// as its shortcut, counting the shortcuts it took.

#include "controls/base/clControls.h"

#include "platform/classes/Reflection.h"

#include <vector>

namespace testsupport {

class LibraryPopup : public classes::TComponent, public controls::IclPopupMenuIntf {
public:
    using TComponent::TComponent;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("LibraryPopup", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<LibraryPopup>(c).Implements<controls::IclPopupMenuIntf>();
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override
    {
        return classes::GetInterface(this, iid, object);
    }
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    bool Popup(int x, int y) override
    {
        shownAt.push_back({x, y});
        return true;
    }
    bool IsShortCutKey(win::WORD key, gui::TShiftState shift) override
    {
        const bool taken = key == 'K' && gui::Has(shift, gui::ssCtrl);
        shortCutsTaken += taken;
        return taken;
    }
    std::vector<win::POINT> shownAt;
    int shortCutsTaken = 0;
};

}  // namespace testsupport
