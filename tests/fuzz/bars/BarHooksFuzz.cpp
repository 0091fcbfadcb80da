// Keys and the mouse through the bars' thread hooks on the main window's bars as stored: random key-downs
// and key-ups of any virtual key, Alt and F10 alone and with letters, clicks inside and outside the open
// menus, right releases and wheel messages, the menu keys handed over directly as an edit item does, with
// and without a stand-in element tree offering key tips, drags of a third, floating bar with moves, Ctrl
// and Escape or the button's release. After every step: one chain of open bar controls at most, its head
// active; the element keyboard navigation is on is one of the tree's or alive; no drag loop once the
// button is up.
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDragging.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/gui/core/Application.h"
#include "platform/win/Input.h"
#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/NavigationTree.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/MainBarsWindow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Program = fuzz::BarProgram<barstest::ColorPainter>;

barstest::NavigationTree* activeTree = nullptr;

bars::IuxBarAccessibilityHelper* TreeRoot(win::HWND) { return activeTree ? activeTree->root : nullptr; }

struct MainWindow : fuzz::MainBarsWindow {
    // Free to dock anywhere, unlike the stored bars.
    bars::TuxBar* third = nullptr;
};

// Made after the program, so it ends before the program does.
MainWindow& TheMainWindow(Program& program)
{
    thread_local std::unique_ptr<MainWindow> window;
    if (!window) {
        window = std::make_unique<MainWindow>();
        window->Open(program);
        window->third = window->manager->Bars()->AddBar();
        window->third->SetCaption("Third");
        for (int i = 0; i < 4; ++i) {
            auto* button = new bars::TuxBarButton(window->form.get());
            button->SetCaption("B" + std::to_string(i));
            window->third->ItemLinks()->AddItemLink(button);
        }
        window->third->SetFloatLeft(200);
        window->third->SetFloatTop(300);
        window->third->SetDockingStyle(bars::dsNone);
        window->third->SetVisible(true);
        program.driver->Pump();
    }
    return *window;
}

bool TreeHolds(barstest::NavigationTree* tree, bars::IuxBarAccessibilityHelper* helper)
{
    bars::TuxBarAccessibilityHelper* element = bars::TuxBarAccessibilityHelper::Of(helper);
    if (!tree || !element) {
        return false;
    }
    if (element == tree->root) {
        return true;
    }
    for (int i = 0; i < tree->root->ChildCount(); ++i) {
        if (tree->root->GetChildAt(i) == element) {
            return true;
        }
    }
    return false;
}

// Moves, Ctrl presses and releases and a last Escape or release, each some milliseconds after the one
// before, reaching the drag loop through its own wait for messages.
void Drag(Program& program, MainWindow& window, fuzz::ByteReader& in)
{
    bars::TuxBarControl* control = window.third->GetBarControl();
    if (!control || !control->HandleAllocated()) {
        return;
    }
    win::TestDriver& driver = *program.driver;
    const win::HWND form = window.form->Handle();
    std::uint64_t at = program.clock.TickCount64();
    const int moves = in.Byte() % 6;
    for (int i = 0; i < moves; ++i) {
        at += 1 + in.Byte() % 40;
        const int x = int(in.Byte()) * 600 / 255 - 50;
        const int y = int(in.Byte()) * 400 / 255 - 50;
        switch (in.Byte() % 4) {
        case 0:
            driver.At(at, [&driver] { driver.KeyDown(win::VK_CONTROL); });
            break;
        case 1:
            driver.At(at, [&driver] { driver.KeyUp(win::VK_CONTROL); });
            break;
        default:
            driver.At(at, [&driver, form, x, y] { driver.MouseMove(form, x, y); });
            break;
        }
    }
    at += 1 + in.Byte() % 40;
    if (in.Byte() % 2) {
        driver.At(at, [&driver] { driver.PressKey(win::VK_ESCAPE); });
    } else {
        driver.At(at, [&driver, form] { driver.MouseUp(form, win::TestDriver::Button::Left, 10, 10); });
    }
    bars::uxBarRunBarDragLoop(control);
    // A loop that never ran, or ended early, leaves its steps to run now rather than in a later input, which
    // could then not be replayed alone.
    if (const std::uint64_t now = program.clock.TickCount64(); now <= at) {
        driver.AdvanceBy(at + 1 - now);
    }
    driver.KeyUp(win::VK_CONTROL);
}

void Step(Program& program, MainWindow& window, fuzz::ByteReader& in)
{
    win::TestDriver& driver = *program.driver;
    static const win::UINT keys[] = {win::VK_MENU, win::VK_F10,  win::VK_LEFT,   win::VK_RIGHT, win::VK_UP,
                                     win::VK_DOWN, win::VK_TAB,  win::VK_ESCAPE, win::VK_SHIFT, win::VK_CONTROL,
                                     'F',          'R',          'T',            'H',           'X',
                                     '1',          win::VK_RETURN, 229};
    bars::TCustomuxBarControl* active = bars::uxBarActiveBarControl();
    const win::HWND target = active && active->HandleAllocated() && in.Byte() % 2 ? active->Handle()
                                                                                  : window.form->Handle();
    const int x = int(in.Byte()) * 500 / 255 - 50;
    const int y = int(in.Byte()) * 300 / 255 - 50;
    switch (in.Byte() % 11) {
    case 0:
        driver.KeyDown(keys[in.Byte() % std::size(keys)]);
        break;
    case 1:
        driver.KeyUp(keys[in.Byte() % std::size(keys)]);
        break;
    case 2:
        driver.KeyDown(in.Byte());
        driver.KeyUp(in.Byte());
        break;
    case 3:
        driver.KeyDown(win::VK_MENU);
        if (in.Byte() % 2) {
            driver.PressKey(keys[10 + in.Byte() % 6]);
        }
        driver.KeyUp(win::VK_MENU);
        break;
    case 4:
        driver.Click(target, win::TestDriver::Button::Left, x, y);
        break;
    case 5:
        driver.Click(target, in.Byte() % 2 ? win::TestDriver::Button::Right : win::TestDriver::Button::Middle, x, y);
        break;
    case 6:
        driver.Wheel(target, in.Byte() % 2 ? 120 : -120, x, y);
        break;
    case 7:
        bars::uxBarCallKeyboardHookDirectly(in.Byte() % 2 ? win::VK_MENU : win::VK_F10,
                                            win::LPARAM(in.Byte() % 2 ? 0xC0000000u : 0u));
        break;
    case 8:
        window.manager->SetUseF10ForMenu(!window.manager->UseF10ForMenu());
        break;
    case 9:
        driver.AdvanceBy(in.Byte() * 4);
        break;
    case 10:
        Drag(program, window, in);
        break;
    }
    driver.Pump();
}

void Check(MainWindow& window, barstest::NavigationTree* tree)
{
    fuzz::Check(!window.manager->Bars()->DragLoopRunning());
    bars::TCustomuxBarControl* head = bars::uxBarActiveBarControl();
    fuzz::Check(!head || (bars::uxBarControlExists(head) && head->Active()));
    int length = 0;
    for (bars::TCustomuxBarControl* c = head; c && length < 100; c = c->PreviousActiveControl(), ++length) {
        fuzz::Check(bars::uxBarControlExists(c));
    }
    fuzz::Check(length < 100);
    bars::IuxBarAccessibilityHelper* selected = bars::uxBarNavigationControllerInstance()->SelectedObject();
    bars::TuxBarAccessibilityHelper* element = bars::TuxBarAccessibilityHelper::Of(selected);
    fuzz::Check(!selected || TreeHolds(tree, selected) || (element && element->OwnerObjectAlive()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::TheBarProgram<barstest::ColorPainter>(120);
    MainWindow& window = TheMainWindow(program);
    fuzz::ByteReader in(data, size);
    std::unique_ptr<barstest::NavigationTree> tree;
    if (const std::uint8_t kind = in.Byte() % 3; kind > 0) {
        tree = std::make_unique<barstest::NavigationTree>(window.manager);
        tree->AddRow(tree->root, {"F", "F", "FX", "R"});
        if (kind == 1) {
            tree->root->windows = nullptr;
        }
        activeTree = tree.get();
        bars::uxBarRootAccessibleObjectProc = &TreeRoot;
    }
    win::SetFocus(window.form->Handle());
    for (int steps = 0; steps < 200 && in.More(); ++steps) {
        Step(program, window, in);
        Check(window, tree.get());
    }
    for (win::UINT key : {win::VK_MENU, win::VK_SHIFT, win::VK_CONTROL}) {
        program.driver->KeyUp(key);
    }
    program.driver->Pump();
    bars::uxBarNavigationControllerInstance()->StopNavigation();
    bars::uxBarNavigationControllerInstance()->LeaveNavigationMode();
    if (bars::TCustomuxBarControl* top = bars::uxBarActiveBarControl()) {
        while (top->ParentBarControl()) {
            top = top->ParentBarControl();
        }
        top->CloseControl();
    }
    program.driver->Pump();
    bars::uxBarRootAccessibleObjectProc = nullptr;
    activeTree = nullptr;
    tree.reset();
    fuzz::Check(bars::uxBarNavigationControllerInstance()->SelectedObject() == nullptr);
    return 0;
}
