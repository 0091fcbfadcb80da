// A placed dock's rows under random toolbars: bars made with random stored rows, places, whole-row and
// one-on-row wishes and numbers of buttons, then random insertions at points, moves, removals, hidden
// and shown bars and new stored places. After every step: the rows lie one after another without
// overlapping, each docked toolbar lies across the dock inside its row, and inside the dock along it
// while the row's toolbars can shrink to fit.
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Program = fuzz::BarProgram<barstest::RecordingPainter>;

// One byte holds the wishes in its low three bits and the number of buttons in its top three: 0xA3
// asks for a whole row and one on a row, and gives 1 + 5 = 6 buttons. The bar is shown last, with
// its place and links already set.
bars::TuxBar* AddBar(Program& program, bars::TuxDockControl* dock, fuzz::ByteReader& in)
{
    const std::uint8_t flags = in.Byte();
    bars::TuxBar* bar = program.manager->Bars()->AddBar();
    bar->SetDockControl(static_cast<bars::TuxBarDockControl*>(dock));
    bar->SetWholeRow(flags & 0x01);
    bar->SetOneOnRow(flags & 0x02);
    bar->SetUseRestSpace(flags & 0x04);
    bar->SetRow(in.Byte() % 8);
    bar->SetDockedLeft(int(in.Byte()) * 2);
    for (int i = 0; i < 1 + (flags >> 5); ++i) {
        auto* button = new bars::TuxBarButton(program.form);
        button->SetCaption(std::string(1 + in.Byte() % 12, 'W'));
        bar->ItemLinks()->AddItemLink(button);
    }
    bar->SetVisible(true);
    return bar;
}

// start carries the bottom of the row before, so the first row must begin at 0 and the others
// exactly where the last one ended. A row of no height is accepted.
void CheckRows(bars::TuxDockControl* dock)
{
    int start = 0;
    for (int i = 0; i < dock->GetRowCount(); ++i) {
        win::RECT row{};
        dock->GetRowRect(i, row);
        fuzz::Check(row.top == start && row.bottom >= row.top);
        start = row.bottom;
        bars::TuxDockRow* dockRow = dock->GetRow(i);
        int least = 0;
        for (int c = 0; c < dockRow->GetColCount(); ++c) {
            least += dockRow->GetCol(c)->BarControl()->MinimumLength();
        }
        for (int c = 0; c < dockRow->GetColCount(); ++c) {
            const win::RECT bounds = dockRow->GetCol(c)->BarControl()->BoundsRect();
            fuzz::Check(bounds.top >= row.top && bounds.bottom <= row.bottom);
            fuzz::Check(bounds.left >= 0);
            // The right edge counts only while the minimum lengths fit together: bars needing 120
            // and 200 may run past a dock 300 wide, but not past one 320 wide.
            fuzz::Check(least > dock->ClientWidth() || bounds.right <= dock->ClientWidth());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::TheBarProgram<barstest::RecordingPainter>(300);
    fuzz::ByteReader in(data, size);
    auto* dock = new bars::TuxBarDockControl(program.form);
    dock->SetParent(program.form);
    dock->WriteBarManager(program.manager);
    std::vector<bars::TuxBar*> bars;
    // The first bars are added under one update lock, and the rows are checked only after the
    // unlock and a pump.
    program.manager->LockUpdate();
    for (int count = in.Byte() % 6; count > 0; --count) {
        bars.push_back(AddBar(program, dock, in));
    }
    program.manager->UnlockUpdate();
    program.driver->Pump();
    CheckRows(dock);
    for (int steps = 0; steps < 24 && in.More(); ++steps) {
        const std::uint8_t action = in.Byte();
        // With no bars left, no byte is read for the choice and both pointers are null. A bar can
        // also be without a control, so the move tests that separately.
        bars::TuxBar* bar = bars.empty() ? nullptr : bars[in.Byte() % bars.size()];
        bars::TuxBarControl* control = bar ? bar->GetBarControl() : nullptr;
        // Client positions from -20 to 490 across and -30 to 225 down, so points before the dock's
        // edges occur as well.
        const win::POINT point = dock->ClientToScreen({int(in.Byte()) * 2 - 20, int(in.Byte()) - 30});
        switch (action % 6) {
        case 0:
            bars.push_back(AddBar(program, dock, in));
            break;
        case 1:
            if (control) {
                dock->MoveBarControl(control, point);
            }
            break;
        case 2:
            if (bar) {
                bar->SetVisible(!bar->Visible());
            }
            break;
        case 3:
            if (bar) {
                // The pointer leaves the list before the bar is deleted; otherwise a later step
                // could pick it, and the loop at the end would delete it again.
                std::erase(bars, bar);
                delete bar;
            }
            break;
        case 4:
            if (bar) {
                bar->SetRow(in.Byte() % 10);
                bar->SetDockedLeft(int(in.Byte()) * 3);
            }
            break;
        default:
            dock->UpdateDock();
            break;
        }
        program.driver->Pump();
        CheckRows(dock);
    }
    // Hidden bars are still in the list, so they are deleted here too. The bars go before the dock
    // they were put on.
    for (bars::TuxBar* bar : bars) {
        delete bar;
    }
    delete dock;
    program.driver->Pump();
    return 0;
}
