// Lays out a tab control in any style id (unregistered ones leave the style as it was) under any look
// and feel, takes every displayed tab's clip region, hit-tests points and paints the control into a small
// memory context. Every clip region must lie within its tab's full rectangle grown by two pixels.
// Layout: 1 byte style (mod 12), 1 byte settings (tab position, MultiLine, Rotate, RaggedRight, HotTrack,
// NativeStyle, ShowFrame), 1 byte look-and-feel kind (mod 4), 2 + 2 bytes width and height (mod 2001),
// 2 + 2 bytes TabHeight and TabWidth (-50 to 2000), 2 bytes Options, 1 byte tab count (mod 41), per tab
// 1 byte (caption length mod 16, hidden, disabled, highlighted, coloured) and its caption's bytes, 1 byte
// current tab, then points to hit-test and to hover.
#include "controls/Controls.h"
#include "controls/clLookAndFeels.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCPainters.h"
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

void CheckRegions(TclCustomTabControl& control)
{
    TclPCCustomPainter* painter = control.Painter();
    fuzz::Check(painter != nullptr);
    for (int i = 0; i < control.VisibleTabs().Count(); ++i) {
        TclTab* tab = control.VisibleTabs().Tab(i);
        if (!tab->IsDisplayed()) {
            continue;
        }
        const win::RECT full = tab->FullRect();
        win::RECT box{};
        if (win::GetRgnBox(painter->GetTabClipRegion(i)->Handle(), &box) != win::NULLREGION) {
            fuzz::Check(box.left >= full.left - 2 && box.top >= full.top - 2 && box.right <= full.right + 2
                        && box.bottom <= full.bottom + 2);
        }
    }
    const int current = control.CurrentVisibleIndex();
    fuzz::Check(current >= -1 && current < control.VisibleTabs().Count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gui::TForm* form = tabfuzz::Form();
    fuzz::ByteReader in(data, size);
    const int style = in.Byte() % 12;
    const std::uint8_t settings = in.Byte();
    const int kind = in.Byte() % 4;
    const int width = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int height = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int tabHeight = tabfuzz::Ranged(in);
    const int tabWidth = tabfuzz::Ranged(in);
    const TclPCOptions options = TclPCOptions((in.Byte() | (in.Byte() << 8)) & 0x7FF);

    auto control = std::make_unique<TclCustomTabControl>(nullptr);
    control->LookAndFeel()->SetKind(controls::TclLookAndFeelKind(kind));
    control->LookAndFeel()->SetNativeStyle(settings & 64);
    control->SetStyle(style);
    control->SetBounds(0, 0, width, height);
    control->SetParent(form);
    control->SetTabHeight(tabHeight);
    control->SetTabWidth(tabWidth);
    control->SetTabPosition(TclTabPosition(settings & 3));
    control->SetMultiLine(settings & 4);
    try {
        control->SetRotate(settings & 8);
    } catch (const rtl::Exception&) {
        fuzz::Check(!control->PainterClass()->IsTabRotationSupported());
    }
    control->SetRaggedRight(settings & 16);
    control->SetHotTrack(settings & 32);
    control->SetShowFrame(settings & 128);
    control->SetOptions(options);
    tabfuzz::AddTabs(in, *control);
    tabfuzz::HoverAndPaint(in, *control, CheckRegions);
    return 0;
}
