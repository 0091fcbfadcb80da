#pragma once
// A small container holding one inner control (an edit, or a memo that wants Tab), 100 x 24 on a shown
// form, with a second edit after it in the tab order.

#include "tests/editors/EditorsFixture.h"

#include "editors/container/clContainer.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace editorstest {

class TTestContainer : public editors::TclContainer {
public:
    // With memo the inner control is a memo that takes Tab itself.
    explicit TTestContainer(classes::TComponent* owner, bool memo = false) : TclContainer(owner)
    {
        if (memo) {
            auto* lines = new gui::TMemo(this);
            lines->SetWantTabs(true);
            inner = lines;
        } else {
            inner = new gui::TEdit(this);
        }
        inner->SetParent(this);
        SetInnerControl(inner);
    }
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TTestContainer", &TclContainer::StaticClass(),
                                              [](classes::TClassInfo&) {});
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    using TclContainer::MouseTracking;

    gui::TWinControl* inner = nullptr;
};

class ContainerTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 120);
    }
    TTestContainer* MakeContainer(bool memo = false)
    {
        container = new TTestContainer(form, memo);
        container->SetParent(form);
        container->SetBounds(10, 10, 100, 24);
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(10, 60, 100, 24);
        driver.Pump();
        return container;
    }
    // Repaints and answers the colour at a point of the container.
    win::COLORREF PixelAt(int x, int y)
    {
        container->Repaint();
        driver.Pump();
        return win::TestDriver::PixelAt(container->Handle(), x, y);
    }
    static win::COLORREF Rgb(gui::TColor color) { return gui::ColorToRGB(color); }

    TTestContainer* container = nullptr;
    gui::TEdit* next = nullptr;
};

}  // namespace editorstest
