// Lays out a tab control in any style id (unregistered ones leave the style as it was) under any look
// and feel, with visual styles on or off (a visual-styles library of the target's own that answers every
// call) and with or without a skin whose page control integers come from the input, takes every
// displayed tab's clip region, hit-tests points and paints the control into a small memory context.
// Every clip region must lie within its tab's full rectangle grown by two pixels.
// Layout: 1 byte style (mod 12), 1 byte settings (tab position, MultiLine, Rotate, RaggedRight, HotTrack,
// NativeStyle, ShowFrame), 1 byte look-and-feel kind (mod 4), 2 + 2 bytes width and height (mod 2001),
// 2 + 2 bytes TabHeight and TabWidth (-50 to 2000), 2 bytes Options, 1 byte look (visual styles, skin)
// and with the skin 6 x 2 bytes of its integers (-50 to 10000), 1 byte tab count (mod 41), per tab 1 byte
// (caption length mod 16, hidden, disabled, highlighted, coloured) and its caption's bytes, 1 byte current
// tab, then points to hit-test and to hover.
#include "controls/Controls.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/skins/uxSkinsLookAndFeelPainter.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCPainters.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Paint.h"
#include "platform/wintypes/Messages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/controls/skins/SkinFixtures.h"
#include "tests/fuzz/TabControlFuzz.h"
#include "tools/rescomp/ProgramResources.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace pagecontrol;

// The visual-styles library: active while the input asks, it draws nothing and answers every part.
bool themeActive = false;

controls::HTHEME Open(win::HWND, const char16_t*) { return reinterpret_cast<controls::HTHEME>(std::uintptr_t(1)); }
controls::HRESULT Close(controls::HTHEME) { return controls::S_OK; }
win::BOOL Active() { return themeActive; }
controls::HRESULT Background(controls::HTHEME, win::HDC, int, int, const win::RECT*, const win::RECT*)
{
    return controls::S_OK;
}
controls::HRESULT Text(controls::HTHEME, win::HDC, int, int, const char16_t*, int, win::DWORD, win::DWORD,
                       const win::RECT*)
{
    return controls::S_OK;
}
controls::HRESULT Content(controls::HTHEME, win::HDC, int, int, const win::RECT* bounds, win::RECT* content)
{
    *content = {bounds->left + 2, bounds->top + 3, bounds->right - 5, bounds->bottom - 7};
    return controls::S_OK;
}
controls::HRESULT PartSize(controls::HTHEME, win::HDC, int, int, const win::RECT*, int, win::SIZE* size)
{
    *size = {15, 9};
    return controls::S_OK;
}
win::BOOL Transparent(controls::HTHEME, int, int) { return true; }

const controls::TuxThemeLibrary* Library()
{
    static const controls::TuxThemeLibrary library = [] {
        controls::TuxThemeLibrary made;
        made.OpenThemeData = &Open;
        made.CloseThemeData = &Close;
        made.IsThemeActive = &Active;
        made.DrawThemeBackground = &Background;
        made.DrawThemeText = &Text;
        made.GetThemeBackgroundContentRect = &Content;
        made.GetThemePartSize = &PartSize;
        made.IsThemeBackgroundPartiallyTransparent = &Transparent;
        return made;
    }();
    return &library;
}

void SetVisualStyles(bool active)
{
    if (themeActive != active) {
        themeActive = active;
        win::SendMessage(win::HWND_BROADCAST, win::WM_THEMECHANGED, 0, 0);
    }
}

constexpr const char* kSkinName = "FuzzSkin";
constexpr const char* kSkinIntegers[] = {"RowIndentFar", "RowIndentNear", "SelectedHeaderDownGrow",
                                         "SelectedHeaderHGrow", "SelectedHeaderUpGrow", "HeaderDownGrow"};

// A skin with every element, registered once; its page control integers are set per input.
controls::TuxSkin* Skin()
{
    static controls::TuxSkin* skin = [] {
        std::unique_ptr<controls::TuxSkin> made = skinstest::FullSkin();
        controls::TuxSkin* kept = made.get();
        controls::TuxSkinControlGroup* group = made->FindGroup("PageControl");
        for (const char* name : kSkinIntegers) {
            group->AddProperty(name, &controls::TuxSkinIntegerProperty::StaticClass());
        }
        std::unique_ptr<classes::TObject> data =
            std::make_unique<controls::TuxSkinLookAndFeelPainterInfo>(std::move(made));
        controls::TclExtendedStylePainters* registry = controls::clGetStylePainterRegistry();
        registry->RegisterStylePainter(kSkinName, controls::TuxSkinLookAndFeelPainter::Class(), data);
        return kept;
    }();
    return skin;
}

void SetSkinIntegers(fuzz::ByteReader& in)
{
    controls::TuxSkin* skin = Skin();
    controls::TuxSkinControlGroup* group = skin->FindGroup("PageControl");
    for (const char* name : kSkinIntegers) {
        const int word = in.Byte() | (in.Byte() << 8);
        static_cast<controls::TuxSkinIntegerProperty*>(group->LookupProperty(name))->SetValue(-50 + word % 10051);
    }
    skin->Changed();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The program's resources hold the skins' data; they end after the libraries.
    static const bool resourced = (resources::initialize(), std::atexit([] { resources::finalize(); }), true);
    (void)resourced;
    gui::TForm* form = tabfuzz::Form(tabfuzz::Start{Library(), true});
    fuzz::ByteReader in(data, size);
    const int style = in.Byte() % 12;
    const std::uint8_t settings = in.Byte();
    const int kind = in.Byte() % 4;
    const int width = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int height = (in.Byte() | (in.Byte() << 8)) % 2001;
    const int tabHeight = tabfuzz::Ranged(in);
    const int tabWidth = tabfuzz::Ranged(in);
    const TclPCOptions options = TclPCOptions((in.Byte() | (in.Byte() << 8)) & 0x7FF);
    const std::uint8_t look = in.Byte();
    SetVisualStyles(look & 1);
    const bool skinned = look & 2;
    if (skinned) {
        SetSkinIntegers(in);
    }

    auto control = std::make_unique<TclCustomTabControl>(nullptr);
    control->LookAndFeel()->SetKind(controls::TclLookAndFeelKind(kind));
    control->LookAndFeel()->SetSkinName(skinned ? kSkinName : "");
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
