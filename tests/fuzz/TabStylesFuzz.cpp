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
#include "controls/uxGdiPlus.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCPainters.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/wintypes/Messages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GuiLibraries.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace pagecontrol;

int Ranged(fuzz::ByteReader& in)
{
    const int word = in.Byte() | (in.Byte() << 8);
    return -50 + word % 2051;
}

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

void PaintSmall(TclCustomTabControl& control)
{
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HBITMAP bitmap = win::CreateBitmap(48, 32, 1, 32, nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    win::SendMessage(control.Handle(), win::WM_PRINTCLIENT, reinterpret_cast<win::WPARAM>(dc), win::PRF_CLIENT);
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The libraries end before the program's static objects do.
    static gui::TForm* form = nullptr;
    static const bool started = (testsupport::StartGuiLibraries(),
                                 // The program's skins wait: nothing here draws with them.
                                 controls::uxUnitsLoader().SetDeferred(true), controls::initialize(), pagecontrol::initialize(),
                                 form = new gui::TForm(nullptr), std::atexit([] {
                                     delete form;
                                     pagecontrol::finalize();
                                     controls::finalize();
                                     testsupport::EndGuiLibraries();
                                 }),
                                 true);
    (void)started;
    fuzz::ByteReader in(data, size);
    const int style = in.Byte() % 12;
    const std::uint8_t settings = in.Byte();
    const int kind = in.Byte() % 4;
    const int width = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int height = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int tabHeight = Ranged(in);
    const int tabWidth = Ranged(in);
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
    const int count = in.Byte() % 41;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t flags = in.Byte();
        std::string caption;
        for (int n = flags & 15; n > 0; --n) {
            caption += char(in.Byte());
        }
        control->Tabs()->Add(caption);
        TclTab* tab = control->Tabs()->Tab(i);
        tab->SetVisible(!(flags & 16));
        tab->SetEnabled(!(flags & 32));
        tab->SetHighlighted(flags & 64);
        if (flags & 128) {
            tab->SetColor(gui::clWindow);
        }
    }
    if (count > 0) {
        control->SetTabIndex(in.Byte() % count);
    }
    CheckRegions(*control);
    PaintSmall(*control);
    while (in.More()) {
        const int x = (in.Byte() | (in.Byte() << 8)) % 2001;
        const int y = (in.Byte() | (in.Byte() << 8)) % 2001;
        const int hit = control->VisibleIndexAt(x, y);
        fuzz::Check(hit >= -1 && hit < control->VisibleTabs().Count());
        win::SendMessage(control->Handle(), win::WM_MOUSEMOVE, 0, win::LPARAM((y << 16) | (x & 0xFFFF)));
        CheckRegions(*control);
    }
    PaintSmall(*control);
    return 0;
}
