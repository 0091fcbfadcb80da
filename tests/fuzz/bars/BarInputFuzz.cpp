// Mouse and key messages on two toolbars of random links (enabled, disabled, groups, widths): moves,
// presses, releases, leaves, Alt, F10, arrows, Tab, Ctrl+Tab, letters, Escape and menu mode started on an
// item, through the test driver on a virtual clock. After every step: one activation chain at most, each
// bar's selected control is one of its own, no bar is left inside one of its guarded operations.
#include "bars/controls/uxBarControl.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/bars/support/TestBars.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Program = fuzz::BarProgram<barstest::ColorPainter>;

Program& TheProgram() { return fuzz::TheBarProgram<barstest::ColorPainter>(120); }

// The links belong to this struct, but control and items are raw pointers that the entry point
// deletes itself at the end of each input.
struct Bar {
    std::unique_ptr<barstest::TestItemLinks> links;
    barstest::TestBarControl* control = nullptr;
    std::vector<bars::TuxBarItem*> items;
};

// Up to 12 links: 1 byte each for the width (4..67), enabled, a group, and the caption's letter.
void MakeBar(Program& program, fuzz::ByteReader& in, Bar& bar, int top)
{
    bar.links = std::make_unique<barstest::TestItemLinks>(program.manager);
    const int count = in.Byte() % 13;
    for (int i = 0; i < count; ++i) {
        // One byte packs three choices: 0xC5 gives width 4 + 5 = 9, bit 0x40 disables the item and
        // bit 0x80 starts a group.
        const std::uint8_t flags = in.Byte();
        auto* item = new bars::TuxBarItem(program.form);
        // With eight possible letters and up to twelve links, two items of a bar can share an
        // accelerator.
        item->SetCaption(std::string("&") + char('A' + in.Byte() % 8) + "x");
        item->SetEnabled(!(flags & 0x40));
        bar.items.push_back(item);
        bar.links->Add(item, 4 + (flags & 0x3F), 20, flags & 0x80);
    }
    // The control gets a bare pointer to the links, so they have to outlive it.
    bar.control = new barstest::TestBarControl(program.manager, bar.links.get(), &program.painter);
    bar.control->SetParent(program.form);
    bar.control->SetBounds(0, top, 380, 24);
    bar.control->SetVisible(true);
    program.driver->Pump();
    bar.control->InvalidateAll();
}

// Sends the key straight to the bar's window, which handles it before the call returns. The
// existence test comes first because Handle() needs a live bar.
void Key(bars::TCustomuxBarControl* bar, win::UINT vk)
{
    if (bars::uxBarControlExists(bar)) {
        win::SendMessage(bar->Handle(), win::WM_KEYDOWN, vk, 1);
    }
}

// Replaces the whole keyboard table, so every key but Ctrl also becomes up; 0x80 is the bit that
// marks a key as down.
void SetCtrl(bool down)
{
    win::BYTE state[256] = {};
    state[win::VK_CONTROL] = down ? 0x80 : 0;
    win::SetKeyboardState(state);
}

// Bar, x, y and action take one byte each in that order, and some actions read one more. Changing
// the order changes what a saved input does.
void Step(Program& program, fuzz::ByteReader& in, Bar (&bars)[2])
{
    Bar& bar = bars[in.Byte() % 2];
    barstest::TestBarControl* control = bar.control;
    // Gives -10 to 390 for a bar 380 wide, and y below gives -8 to 31 for a height of 24, so
    // points also fall just outside each edge.
    const int x = int(in.Byte()) * 400 / 255 - 10;
    const int y = int(in.Byte() % 40) - 8;
    const win::HWND wnd = control->Handle();
    static const win::UINT keys[] = {win::VK_MENU, win::VK_F10, win::VK_LEFT,   win::VK_RIGHT, win::VK_UP,
                                     win::VK_DOWN, win::VK_TAB, win::VK_HOME,   win::VK_END,   win::VK_ESCAPE,
                                     'A',          'B',         'C',            'D',           'X',
                                     '1',          win::VK_SPACE, win::VK_OEM_COMMA};
    switch (in.Byte() % 12) {
    case 0:
        program.driver->MouseMove(wnd, x, y);
        break;
    case 1:
        program.driver->Click(wnd, win::TestDriver::Button::Left, x, y);
        break;
    case 2:
        // Press and release are separate actions, so the button can stay down over several steps
        // and be released over the other bar.
        program.driver->MouseDown(wnd, win::TestDriver::Button::Left, x, y);
        break;
    case 3:
        program.driver->MouseUp(wnd, win::TestDriver::Button::Left, x, y);
        break;
    case 4:
        program.driver->Click(wnd, win::TestDriver::Button::Right, x, y);
        break;
    case 5:
        control->MouseLeaveHandling();
        break;
    case 6: {
        // Keys go to the head of the activation chain, which may not be the bar picked above; that
        // one gets them when no bar is active.
        bars::TCustomuxBarControl* active = bars::uxBarActiveBarControl();
        Key(active ? active : control, keys[in.Byte() % std::size(keys)]);
        break;
    }
    case 7:
        // Ctrl is down just while the Tab message is handled, and is up again before the pump
        // below.
        SetCtrl(true);
        Key(bars::uxBarActiveBarControl() ? bars::uxBarActiveBarControl() : control, win::VK_TAB);
        SetCtrl(false);
        break;
    case 8:
        // A bar may have no links, and the modulo would then divide by zero.
        if (bar.links->Count() > 0) {
            bars::TCustomuxBarControl::ActivateWithItemControl(bar.links->Control(in.Byte() % bar.links->Count()));
        }
        break;
    case 9:
        control->vertical = !control->vertical;
        control->InvalidateAll();
        break;
    case 10:
        program.manager->SetUseF10ForMenu(!program.manager->UseF10ForMenu());
        break;
    case 11:
        if (in.Byte() % 2) {
            control->ClearSelection();
        } else {
            control->CloseByEscape();
        }
        break;
    }
    // Messages the action left queued run now, so the checks see their effects too.
    program.driver->Pump();
}

// Compares each pointer before testing that it exists, and stops at a dead one instead of
// following its link.
bool InChain(const bars::TCustomuxBarControl* bar)
{
    for (const bars::TCustomuxBarControl* c = bars::uxBarActiveBarControl(); c; c = c->PreviousActiveControl()) {
        if (c == bar) {
            return true;
        }
        if (!bars::uxBarControlExists(c)) {
            break;
        }
    }
    return false;
}

void CheckBars(Bar (&bars)[2])
{
    bars::TCustomuxBarControl* head = bars::uxBarActiveBarControl();
    fuzz::Check(!head || (bars::uxBarControlExists(head) && head->Active()));
    for (Bar& bar : bars) {
        barstest::TestBarControl* control = bar.control;
        fuzz::Check(control->State() == 0);
        // An active bar must be reachable from the head; the reverse is not checked.
        fuzz::Check(!control->Active() || InChain(control));
        bars::TuxBarItemControl* selected = control->GetSelectedControl();
        // Membership is tested first, so a stale selected pointer fails the check before it is
        // dereferenced.
        fuzz::Check(!selected || (control->HasItemControl(selected) && selected->ParentBarControl() == control));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    fuzz::ByteReader in(data, size);
    Bar bars[2];
    // Both bars are built from the leading bytes, 1 + 2 per link, before any step; twelve links
    // take 25.
    MakeBar(program, in, bars[0], 0);
    MakeBar(program, in, bars[1], 40);
    for (int steps = 0; steps < 200 && in.More(); ++steps) {
        Step(program, in, bars);
        CheckBars(bars);
    }
    // Control, links, items: each goes before what it refers to. The links are reset by hand
    // because the array's own destructor would run after the items are gone.
    for (Bar& bar : bars) {
        delete bar.control;
        bar.links.reset();
        for (bars::TuxBarItem* item : bar.items) {
            delete item;
        }
    }
    program.driver->Pump();
    // An input may end with a bar still active; deleting the bars must leave no active one behind.
    fuzz::Check(bars::uxBarActiveBarControl() == nullptr);
    return 0;
}
