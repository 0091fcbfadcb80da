// Lays out a tab control in the Slanted or the OneNote style from arbitrary settings and tabs, takes
// every displayed tab's shape and clip regions, hit-tests points and paints the control into a small
// memory context. Every region must lie within its tab's full rectangle grown by one pixel.
// Layout: 1 byte style and settings (OneNote, tab position, MultiLine, Rotate, slant kind, slant
// positions), 2 + 2 bytes width and height (mod 2001), 2 + 2 bytes TabHeight and TabWidth (-50 to 2000),
// 2 bytes Options, 1 byte tab count (mod 41), per tab 1 byte (caption length mod 16, hidden, disabled,
// highlighted, coloured) and its caption's bytes, 1 byte current tab, then points to hit-test and to hover.
#include "controls/Controls.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCSlantedPainter.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Paint.h"
#include "platform/wintypes/Messages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/TabControlFuzz.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace pagecontrol;

void CheckWithin(controls::TclRegion& region, const win::RECT& full)
{
    win::RECT box{};
    if (win::GetRgnBox(region.Handle(), &box) == win::NULLREGION) {
        return;
    }
    fuzz::Check(box.left >= full.left - 1 && box.top >= full.top - 1 && box.right <= full.right + 1
                && box.bottom <= full.bottom + 1);
}

void CheckRegions(TclCustomTabControl& control)
{
    auto* painter = dynamic_cast<TclPCSlantedPainter*>(control.Painter());
    fuzz::Check(painter != nullptr);
    for (int i = 0; i < control.VisibleTabs().Count(); ++i) {
        TclTab* tab = control.VisibleTabs().Tab(i);
        if (!tab->IsDisplayed()) {
            continue;
        }
        const win::RECT full = tab->FullRect();
        CheckWithin(*painter->GetTabShapeRegion(i, false), full);
        CheckWithin(*painter->GetTabShapeRegion(i, true), full);
        CheckWithin(*painter->GetTabClipRegion(i), full);
    }
    const int current = control.CurrentVisibleIndex();
    fuzz::Check(current >= -1 && current < control.VisibleTabs().Count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gui::TForm* form = tabfuzz::Form();
    fuzz::ByteReader in(data, size);
    const std::uint8_t settings = in.Byte();
    const int width = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int height = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int tabHeight = tabfuzz::Ranged(in);
    const int tabWidth = tabfuzz::Ranged(in);
    const TclPCOptions options = TclPCOptions((in.Byte() | (in.Byte() << 8)) & 0x7FF);

    auto control = std::make_unique<TclCustomTabControl>(nullptr);
    control->SetStyle(settings & 1 ? 10 : 9);
    control->SetBounds(0, 0, width, height);
    control->SetParent(form);
    control->SetTabHeight(tabHeight);
    control->SetTabWidth(tabWidth);
    control->SetTabPosition(TclTabPosition((settings >> 1) & 3));
    control->SetMultiLine(settings & 8);
    try {
        control->SetRotate(settings & 16);
    } catch (const rtl::Exception&) {
        fuzz::Check(control->Style() == 10);
    }
    control->TabSlants()->SetKind(settings & 32 ? skCutCorner : skSlant);
    control->TabSlants()->SetPositions(TclTabSlantPositions(settings >> 6));
    control->SetOptions(options);
    control->SetHotTrack(true);
    tabfuzz::AddTabs(in, *control);
    tabfuzz::HoverAndPaint(in, *control, CheckRegions);
    return 0;
}
