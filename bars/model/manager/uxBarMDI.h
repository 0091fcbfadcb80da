#pragma once
// The main form's bars following its MDI documents. The manager's MDI steps (CheckMDIState and the rest)
// are TuxBarManager members defined in uxBarMDI.cpp; this header adds the item that shows a maximized
// document's system menu first on the main menu bar (its control is with the other sub-item controls).

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/wintypes/Types.h"

#include <memory>

namespace gui {
class TBitmap;
}  // namespace gui

namespace bars {

class TSystemMenuSubItem : public TCustomuxBarSubItem {
public:
    explicit TSystemMenuSubItem(classes::TComponent* owner);
    // The commands it built go with it: their clicks are its own.
    ~TSystemMenuSubItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    win::HWND ChildWindow() const { return childWindow_; }
    void SetChildWindow(win::HWND value) { childWindow_ = value; }
    // Rebuilds the links from the document's system menu as it is now, then clicks as any sub-item.
    void Click() override;
    // Links for each command of the menu (sub-menus recursively); separators begin groups.
    void BuildLinks(TuxBarItemLinks* links, win::HMENU menu);

private:
    void CommandClick(classes::TObject* sender);

    win::HWND childWindow_ = nullptr;
    // The items built from the menu while they live.
    std::unique_ptr<TuxBarComponentList> built_;
};

// The active MDI document of the application's main form; null when the main form is no MDI form.
win::HWND uxBarActiveMDIChildHandle();

}  // namespace bars
