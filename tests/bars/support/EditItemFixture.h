#pragma once
// A form with a bar manager and a test toolbar showing real edit and combo items through the controls the
// bars library registers for them, driven with the mouse and keys of the test driver.

#include "tests/bars/support/BarControlFixture.h"

#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "platform/gui/controls/Edit.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barstest {

// The events of a window item, counted and recorded; a key-down handler may be given.
struct WindowItemEvents {
    int changes = 0;
    int dropDowns = 0;
    int closeUps = 0;
    std::vector<win::WORD> keyDowns;
    std::vector<char> keyPresses;
    std::function<void(win::WORD& key)> onKeyDown;

    void Changed(classes::TObject*) { ++changes; }
    void DroppedDown(classes::TObject*) { ++dropDowns; }
    void ClosedUp(classes::TObject*) { ++closeUps; }
    void KeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
    {
        keyDowns.push_back(key);
        if (onKeyDown) {
            onKeyDown(key);
        }
    }
    void KeyPress(classes::TObject*, char& key) { keyPresses.push_back(key); }

    void Watch(bars::TuxBarWindowItem* item)
    {
        item->OnChange = classes::TNotifyEvent::Of<&WindowItemEvents::Changed>(this);
        item->OnKeyDown = gui::TKeyEvent::Of<&WindowItemEvents::KeyDown>(this);
        item->OnKeyPress = gui::TKeyPressEvent::Of<&WindowItemEvents::KeyPress>(this);
        if (auto* combo = dynamic_cast<bars::TCustomuxBarCombo*>(item)) {
            combo->OnDropDown = classes::TNotifyEvent::Of<&WindowItemEvents::DroppedDown>(this);
            combo->OnCloseUp = classes::TNotifyEvent::Of<&WindowItemEvents::ClosedUp>(this);
        }
    }
};

// A toolbar whose edits repaint through a buffer once they took their colours.
class BufferingTestBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool PaintsEditsBuffered() override { return true; }
};

class EditItemTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(500, 300);
    }
    void TearDown() override
    {
        if (bars::uxBarControlExists(bar)) {
            delete bar;
        }
        // The items own the links they know of: they forget these before they go.
        for (auto [item, link] : registered_) {
            item->RemoveLink(link);
        }
        BarControlTest::TearDown();
    }

    bars::TuxBarEdit* NewEdit(const std::string& text, int width = 100)
    {
        auto* item = new bars::TuxBarEdit(form);
        item->SetText(text);
        item->SetWidth(width);
        return item;
    }
    bars::TuxBarCombo* NewCombo(const std::vector<std::string>& entries, int itemIndex, int width = 100)
    {
        auto* item = new bars::TuxBarCombo(form);
        for (const std::string& entry : entries) {
            item->Items()->Add(entry);
        }
        item->SetItemIndex(itemIndex);
        item->SetWidth(width);
        return item;
    }

    // The middle of a combo's drop-down button, in the bar's client coordinates.
    static win::POINT ButtonCenter(bars::TCustomuxBarComboControl* control)
    {
        control->CalcParts();
        const win::RECT button = control->PartRects()[3];
        return {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    }

    // A toolbar of the items at the top of the form, in place of the one shown before, each item shown by
    // the control the registry gives its kind.
    TestBarControl* ShowOnToolbar(const std::vector<bars::TuxBarItem*>& items)
    {
        if (bars::uxBarControlExists(bar)) {
            delete bar;
        }
        links = MakeLinks(manager, {});
        for (bars::TuxBarItem* item : items) {
            TestItemLink* link = links->Add(item, 0, 0);
            link->controlClass = bars::uxBarItemClassRegistry()->ItemControlClassOf(item->ClassType());
            item->AddLink(link);
            registered_.emplace_back(item, link);
        }
        bars::TuxBarPainter* painter = toolbarPainter ? toolbarPainter : &recording;
        bar = bufferingBar ? new BufferingTestBar(manager, links, painter) : new TestBarControl(manager, links, painter);
        bar->SetParent(form);
        bar->SetBoundsRect({0, 0, 480, 40});
        bar->SetVisible(true);
        driver.Pump();
        bar->InvalidateAll();
        driver.Pump();
        return bar;
    }

    bars::TuxBarEditControl* EditAt(int index) const
    {
        return dynamic_cast<bars::TuxBarEditControl*>(links->Link(index)->Control());
    }
    bars::TuxBarComboControl* ComboAt(int index) const
    {
        return dynamic_cast<bars::TuxBarComboControl*>(links->Link(index)->Control());
    }

    // The middle of the control's edit box, in the bar's client coordinates.
    win::POINT EditBoxCenter(bars::TuxBarCustomEditControl* control) const
    {
        win::RECT box{};
        control->GetEditAreaRectEx(box);
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // Clicks into the control's edit box and waits for the inner window to take the keys.
    void StartEditing(bars::TuxBarEditControl* control)
    {
        UserClick(bar->Handle(), EditBoxCenter(control));
        ASSERT_TRUE(control->IsEditing());
        ASSERT_EQ(win::GetFocus(), control->InnerEditWindow());
    }
    // Keys the user types, handled before the call returns.
    void Type(const std::string& text)
    {
        driver.TypeText(text);
        driver.Pump();
    }
    void Press(win::UINT key)
    {
        driver.PressKey(key);
        driver.Pump();
    }
    // Another control of the form takes the focus, as a click into it does.
    void FocusElsewhere()
    {
        if (!otherEdit_) {
            otherEdit_ = new gui::TEdit(form);
            otherEdit_->SetParent(form);
            otherEdit_->SetBounds(20, 200, 120, 24);
            driver.Pump();
        }
        win::SetFocus(otherEdit_->Handle());
        driver.Pump();
    }

    TestItemLinks* links = nullptr;
    TestBarControl* bar = nullptr;
    // The next toolbar shown asks its edits to paint through a buffer.
    bool bufferingBar = false;
    // The painter of the next toolbar shown; the recording painter when none is given. It must outlive
    // the toolbar, which goes in TearDown: a test's own painter is made by UseToolbarPainter.
    bars::TuxBarPainter* toolbarPainter = nullptr;
    template <class Painter>
    const Painter& UseToolbarPainter()
    {
        auto owned = std::make_unique<Painter>();
        const Painter& painter = *owned;
        toolbarPainter = owned.get();
        ownedPainter_ = std::move(owned);
        return painter;
    }

private:
    std::unique_ptr<bars::TuxBarPainter> ownedPainter_;
    std::vector<std::pair<bars::TuxBarItem*, bars::TuxBarItemLink*>> registered_;
    gui::TEdit* otherEdit_ = nullptr;
};

}  // namespace barstest
