// A toolbar of random links (sizes, groups, alignments) in a random docking style, wrapping or not, with
// or without the main menu bar's MDI buttons and the mark, asked its sizes and laid out at the size it
// answered. Every placed item lies inside the client less the mark and the buttons (the first item of a
// row may be longer than the row), no two placed items overlap and every separator lies inside.
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarItem.h"
#include "tests/bars/support/TestBars.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Program = fuzz::BarProgram<bars::TuxBarPainter>;

Program& TheProgram() { return fuzz::TheBarProgram<bars::TuxBarPainter>(300); }

class FuzzBar : public barstest::TestBar {
public:
    using TestBar::TestBar;
    bool IsMainMenu() const override { return mainMenu; }
    bool mainMenu = false;
};

bool Empty(const win::RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Overlap(const win::RECT& a, const win::RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Check(bars::TuxBarControl* toolbar, barstest::TestItemLinks* links)
{
    const bool vertical = toolbar->IsVerticalLayout();
    const win::RECT client = toolbar->ClientRect();
    int along = vertical ? client.bottom : client.right;
    const int across = vertical ? client.right : client.bottom;
    if (toolbar->DockingStyle() != bars::dsNone) {
        along -= toolbar->MarkSize();
    }
    if (!toolbar->IsFloatingOrMultiLine() && toolbar->HasMDIButtons()) {
        along -= vertical ? toolbar->MDIButtonsHeight() : toolbar->MDIButtonsWidth();
    }
    std::vector<win::RECT> placed;
    for (int i = 0; i < links->Count(); ++i) {
        const win::RECT r = links->Link(i)->ItemRect();
        if (Empty(r)) {
            continue;
        }
        const int start = vertical ? r.top : r.left;
        const int end = vertical ? r.bottom : r.right;
        const int crossStart = vertical ? r.left : r.top;
        const int crossEnd = vertical ? r.right : r.bottom;
        const bool firstInRow = links->Link(i)->Control() && start <= 0;
        fuzz::Check(crossStart >= 0 && crossEnd <= across);
        fuzz::Check(firstInRow || (start >= 0 && end <= along));
        for (const win::RECT& other : placed) {
            fuzz::Check(!Overlap(r, other));
        }
        placed.push_back(r);
    }
    const bars::TCustomuxBarControlViewInfo& view = toolbar->ViewInfo();
    for (int i = 0; i < view.SeparatorCount(); ++i) {
        const win::RECT s = view.SeparatorAt(i).Bounds;
        fuzz::Check(s.left >= client.left && s.top >= client.top && s.right <= client.right && s.bottom <= client.bottom);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    fuzz::ByteReader in(data, size);
    const std::uint8_t shape = in.Byte();
    const auto style = bars::TuxBarDockingStyle((shape & 0x07) % 5);
    bars::TuxBarPainter painter;
    auto links = std::make_unique<barstest::TestItemLinks>(program.manager);
    std::vector<bars::TuxBarItem*> items;
    // Up to 16 links: width, height, then a group bit and the alignment.
    const int count = in.Byte() % 17;
    for (int i = 0; i < count; ++i) {
        const int width = 1 + in.Byte() % 80;
        const int height = 1 + in.Byte() % 40;
        const std::uint8_t flags = in.Byte();
        auto* item = new bars::TuxBarItem(program.form);
        item->SetAlign(bars::TuxBarItemAlign(flags % 4));
        items.push_back(item);
        links->Add(item, width, height, flags & 0x10);
    }
    FuzzBar bar(program.manager, "fuzz", links.get());
    bar.mainMenu = shape & 0x08;
    bar.SetMultiLine(shape & 0x10);
    bar.SetShowMark(shape & 0x20);
    bar.SetAllowQuickCustomizing(shape & 0x40);
    bar.SetUseRestSpace(shape & 0x80);
    program.manager->SetShowCloseButton(in.Byte() & 1);
    auto* toolbar = new bars::TuxBarControl(program.manager);
    toolbar->SetBar(&bar);
    toolbar->SetPainter(&painter);
    toolbar->SetItemLinks(links.get());
    links->SetBarControl(toolbar);
    if (style == bars::dsNone) {
        toolbar->ChangeDockingStyle(bars::dsNone, nullptr);
    } else {
        toolbar->SetParent(program.form);
        toolbar->SetDockingStyle(style);
        // Shown, so that its window takes the frame off the bounds: without a window the client area is the
        // whole bounds, wider and higher than the size answered.
        toolbar->SetVisible(true);
        program.driver->Pump();
    }
    // The size questions at a few lengths, and the layout at each answer.
    for (int round = 0; round < 3 && in.More(); ++round) {
        const int length = int(in.Byte()) * 2 - 40;
        const bool vertical = style == bars::dsLeft || style == bars::dsRight;
        win::SIZE answer{};
        if (vertical) {
            toolbar->CalcSizeForHeight(style, length, answer);
        } else {
            toolbar->CalcSizeForWidth(style, length, answer);
        }
        win::SIZE wrapped{toolbar->MinWidthFor(style), toolbar->MinHeightFor(style)};
        toolbar->CalcWrappedRows(style, length, wrapped);
        toolbar->CalcSizeForDockingStyle(style);
        fuzz::Check(toolbar->FullWidthFor(style) >= toolbar->MinWidthFor(style));
        fuzz::Check(toolbar->FullHeightFor(style) >= toolbar->MinHeightFor(style));
        // The answers are client sizes: the window adds its frame.
        barstest::SetToolbarClientBounds(toolbar, 0, 0, std::max<int>(answer.cx, 0), std::max<int>(answer.cy, 0));
        toolbar->RecomputeViewInfo();
        Check(toolbar, links.get());
    }
    delete toolbar;
    links.reset();
    for (bars::TuxBarItem* item : items) {
        delete item;
    }
    program.driver->Pump();
    return 0;
}
