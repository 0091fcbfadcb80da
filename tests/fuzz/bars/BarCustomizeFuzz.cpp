// Customising the main window's bars at random: with the customising window open, toolbars shown, hidden,
// added, renamed, deleted and reset, commands and links dragged to random points with and without Ctrl,
// ended by the button, Escape or the window closing mid-drag, entries of a link's customizing popup and of
// the quick popup clicked, Delete and Escape pressed, the window closed and opened again. After every step:
// every link's item (but those of a quick popup's own entries) is alive and in the manager, the last
// selected object is a bar or a link of the manager, and once no drag runs no drag state, dragged item or
// dragged link is left, and one link's popup at most is left; once customising ends, none is.
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenu.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/services/DialogService.h"
#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/MainBarsWindow.h"
#include "tests/fuzz/TypedGlyphs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Program = fuzz::BarProgram<barstest::ColorPainter>;

using MainWindow = fuzz::MainBarsWindow;

// Made after the program, so it ends before the program does.
MainWindow& TheMainWindow(Program& program)
{
    thread_local std::unique_ptr<MainWindow> window;
    if (!window) {
        window = std::make_unique<MainWindow>();
        window->Open(program);
        window->Reset(program);
    }
    return *window;
}

bars::TuxBar* PickBar(bars::TuxBarManager* manager, fuzz::ByteReader& in)
{
    const int count = manager->Bars()->Count();
    return count ? manager->Bars()->GetBarAt(in.Byte() % count) : nullptr;
}

bars::TuxBarItemLink* PickLink(bars::TuxBar* bar, fuzz::ByteReader& in)
{
    bars::TuxBarItemLinks* links = bar ? bar->ItemLinks() : nullptr;
    return links && links->Count() ? links->At(in.Byte() % links->Count()) : nullptr;
}

// A random entry of the popup or of one of its open sub-menus, clicked as its control would.
void ClickEntry(bars::TCustomuxBarControl* popup, fuzz::ByteReader& in)
{
    bars::TuxBarItemLinks* links = popup ? popup->ItemLinks() : nullptr;
    for (int depth = 0; links && links->Count() && depth < 3; ++depth) {
        bars::TuxBarItem* item = links->At(in.Byte() % links->Count())->Item();
        auto* sub = dynamic_cast<bars::TuxBarSubItem*>(item);
        if (!sub || !sub->ItemLinks()->Count() || in.Byte() % 2) {
            if (item && item->Enabled()) {
                item->Click();
            }
            return;
        }
        links = sub->ItemLinks();
    }
}

// Presses, moves (Ctrl pressed and released between them) and an end: the button's release, Escape or
// the customising window closing, each some milliseconds after the one before; the drag's own wait for
// messages reaches them.
void Drag(Program& program, MainWindow& window, fuzz::ByteReader& in)
{
    bars::TuxBarManager* manager = window.manager;
    bars::TuxBarItemLink* link = PickLink(PickBar(manager, in), in);
    bars::TuxBarItem* item = link ? link->Item() : nullptr;
    if (in.Byte() % 3 == 0 || !item) {
        bars::TuxBarComponentList* items = manager->ItemList();
        item = items->Count() ? dynamic_cast<bars::TuxBarItem*>(items->Items(in.Byte() % items->Count())) : nullptr;
        link = nullptr;
    }
    if (!item) {
        return;
    }
    win::TestDriver& driver = *program.driver;
    const win::HWND form = window.form->Handle();
    std::uint64_t at = program.clock.TickCount64();
    const int moves = in.Byte() % 6;
    for (int i = 0; i < moves; ++i) {
        at += 1 + in.Byte() % 40;
        const int x = int(in.Byte()) * 900 / 255 - 50;
        const int y = int(in.Byte()) * 400 / 255 - 50;
        switch (in.Byte() % 4) {
        case 0: driver.At(at, [&driver] { driver.KeyDown(win::VK_CONTROL); }); break;
        case 1: driver.At(at, [&driver] { driver.KeyUp(win::VK_CONTROL); }); break;
        default: driver.At(at, [&driver, form, x, y] { driver.MouseMove(form, x, y); }); break;
        }
    }
    at += 1 + in.Byte() % 40;
    const int x = int(in.Byte()) * 900 / 255 - 50;
    const int y = int(in.Byte()) * 400 / 255 - 50;
    switch (in.Byte() % 3) {
    case 0: driver.At(at, [&driver] { driver.PressKey(win::VK_ESCAPE); }); break;
    case 1: driver.At(at, [manager] { manager->SetCustomizing(false); }); break;
    default: driver.At(at, [&driver, form, x, y] { driver.MouseUp(form, win::TestDriver::Button::Left, x, y); }); break;
    }
    // Ends a drag that is still waiting, so that no step of this one reaches a later drag.
    driver.At(at + 1, [&driver] { driver.PressKey(win::VK_ESCAPE); });
    manager->RunItemDrag(item, link);
    // A drag that never ran, or ended early, leaves its steps to run now rather than in a later input.
    if (const std::uint64_t now = program.clock.TickCount64(); now <= at + 1) {
        driver.AdvanceBy(at + 2 - now);
    }
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
}

void Step(Program& program, MainWindow& window, fuzz::ByteReader& in)
{
    win::TestDriver& driver = *program.driver;
    bars::TuxBarManager* manager = window.manager;
    bars::TuxBarDesignController* design = bars::uxBarDesignControllerInstance();
    switch (in.Byte() % 12) {
    case 0:
        if (bars::TuxBar* bar = PickBar(manager, in)) {
            bar->SetVisible(!bar->Visible());
        }
        break;
    case 1: {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(in.WindowText(12));
        bar->SetVisible(true);
        break;
    }
    case 2:
        if (bars::TuxBar* bar = PickBar(manager, in)) {
            bar->SetCaption(in.WindowText(12));
        }
        break;
    case 3:
        if (bars::TuxBar* bar = PickBar(manager, in); bar && !bar->IsMainMenu()) {
            delete bar;
        }
        break;
    case 4:
        if (bars::TuxBar* bar = PickBar(manager, in)) {
            bar->ResetWithConfirmation();
        }
        break;
    case 5:
        Drag(program, window, in);
        break;
    case 6:
        if (bars::TuxBarItemLink* link = PickLink(PickBar(manager, in), in); link && link->Control()) {
            bars::TuxBarCustomizingPopups* popups = bars::uxBarCustomizingPopups();
            popups->ShowLinkCustomizingPopup(link->Control()->ParentBarControl(), link);
            ClickEntry(popups->ShownPopup(), in);
        }
        break;
    case 7:
        if (bars::TuxBar* bar = PickBar(manager, in)) {
            auto* toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
            if (toolbar && toolbar->HandleAllocated() && !manager->IsCustomizing()) {
                toolbar->SetMarkState(2);
                ClickEntry(toolbar->QuickPopup(), in);
            }
        }
        break;
    case 8:
        driver.PressKey(in.Byte() % 2 ? win::VK_DELETE : win::VK_ESCAPE);
        break;
    case 9:
        driver.KeyDown(win::VK_CONTROL);
        driver.PressKey(win::VK_DELETE);
        driver.KeyUp(win::VK_CONTROL);
        break;
    case 10:
        if (bars::TuxBarItemLink* link = PickLink(PickBar(manager, in), in)) {
            design->SelectSelectableItem(link, in.Byte() % 3);
        }
        break;
    default:
        manager->SetCustomizing(!manager->IsCustomizing());
        break;
    }
    driver.Pump();
}

bool IsManagersBar(bars::TuxBarManager* manager, const bars::TuxBar* bar)
{
    for (int i = 0; i < manager->Bars()->Count(); ++i) {
        if (manager->Bars()->GetBarAt(i) == bar) {
            return true;
        }
    }
    return false;
}

bool IsManagersLink(bars::TuxBarManager* manager, const bars::TuxBarItemLink* link)
{
    for (int i = 0; i < manager->Bars()->Count(); ++i) {
        if (manager->Bars()->GetBarAt(i)->ItemLinks()->IndexOfLink(link) >= 0) {
            return true;
        }
    }
    return false;
}

// The link popups the manager holds: one at most shows at a time, and none outlives customising.
int LinkPopups(bars::TuxBarManager* manager)
{
    int count = 0;
    for (int i = 0; i < manager->ComponentCount(); ++i) {
        count += dynamic_cast<bars::TuxBarCustomizingPopup*>(manager->Components(i)) != nullptr;
    }
    return count;
}

void Check(MainWindow& window)
{
    bars::TuxBarManager* manager = window.manager;
    for (int i = 0; i < manager->Bars()->Count(); ++i) {
        bars::TuxBarItemLinks* links = manager->Bars()->GetBarAt(i)->ItemLinks();
        // A quick popup left open holds its entries (the customizing popup's own items) on a hidden bar of
        // its own.
        for (int j = 0; !links->IsInternal() && j < links->Count(); ++j) {
            bars::TuxBarItem* item = links->At(j)->Item();
            fuzz::Check(item && manager->ItemList()->IndexOf(item) >= 0);
        }
    }
    bars::TuxBarDesignController* design = bars::uxBarDesignControllerInstance();
    if (bars::IuxBarSelectableItem* selected = design->LastSelected()) {
        classes::TPersistent* object = selected->SelectableObject();
        auto* bar = dynamic_cast<bars::TuxBar*>(object);
        auto* link = dynamic_cast<bars::TuxBarItemLink*>(object);
        fuzz::Check((bar && IsManagersBar(manager, bar)) || (link && IsManagersLink(manager, link)));
    }
    fuzz::Check(!manager->IsDragging());
    fuzz::Check(manager->DraggedItem() == nullptr && manager->DraggedItemLink() == nullptr);
    fuzz::Check((design->DesignStates() & bars::bdsDragging) == 0);
    fuzz::Check(LinkPopups(manager) <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::TheBarProgram<barstest::ColorPainter>(120);
    MainWindow& window = TheMainWindow(program);
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService answered{dialogs};
    fuzz::ByteReader in(data, size);
    window.manager->SetCustomizing(true);
    program.driver->Pump();
    for (int steps = 0; steps < 100 && in.More(); ++steps) {
        Step(program, window, in);
        Check(window);
    }
    program.driver->KeyUp(win::VK_CONTROL);
    // The pointer leaves the bars, so that no bar tracks it into the next input (its tracking checks the
    // pointer every 10 ms).
    program.driver->MouseMove(window.form->Handle(), -1000, -1000);
    program.driver->AdvanceBy(20);
    const bool customizing = window.manager->IsCustomizing();
    window.manager->SetCustomizing(false);
    program.driver->Pump();
    fuzz::Check(!customizing || LinkPopups(window.manager) == 0);
    // The next input starts from the bars as stored (read while a popup the input left open still shows),
    window.Reset(program);
    // and with no popup and no popup's entries, which the design controller keeps until the next popup opens:
    // otherwise the input that freed them ran with fewer allocations than it made, the one that left them
    // with more, and was run a second time for the leak check.
    for (int i = 0; i < window.manager->Bars()->Count(); ++i) {
        auto* toolbar = dynamic_cast<bars::TuxBarControl*>(window.manager->Bars()->GetBarAt(i)->GetBarControl());
        if (toolbar) {
            toolbar->SetMarkState(0);
        }
    }
    if (bars::TCustomuxBarControl* popup = bars::uxBarCustomizingPopups()->ShownPopup()) {
        popup->CloseControl();
    }
    program.driver->Pump();
    if (!bars::uxBarCustomizingPopups()->IsCustomizationPopupOpen()) {
        bars::uxBarDesignControllerInstance()->ClearInternalItems();
    }
    static fuzz::TypedGlyphs glyphs;
    glyphs.Prepare();
    return 0;
}
