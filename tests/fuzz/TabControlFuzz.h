#pragma once
// What the tab control fuzz targets share: the libraries started once with a parent form, the tab list
// read from the input, the paint into a small memory context, and the hover and hit-test walk that checks
// the control's regions after every step.

#include "controls/Controls.h"
#include "controls/clEntryPoints.h"
#include "controls/graphics/uxGdiPlus.h"
#include "controls/pagecontrol/PageControl.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Form.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GuiLibraries.h"

#include <cstdlib>
#include <string>

namespace tabfuzz {

// How a target starts the libraries: with a visual-styles library of its own (none: the system's, which
// has none), and with GDI+, the pictures and the skins started rather than left waiting.
struct Start {
    const controls::TuxThemeLibrary* theme = nullptr;
    bool skins = false;
};

// The form tab controls are placed on; the libraries end before the program's static objects do. The
// first call starts them as it asks.
inline gui::TForm* Form(Start start = {})
{
    static gui::TForm* form = nullptr;
    static const bool started = (testsupport::StartGuiLibraries(),
                                 controls::uxUnitsLoader().SetDeferred(!start.skins),
                                 controls::initialize([&] {
                                     controls::TclEntryPoints entries = controls::PlatformEntryPoints();
                                     entries.ThemeLibrary = start.theme;
                                     return entries;
                                 }()),
                                 pagecontrol::initialize(), form = new gui::TForm(nullptr), std::atexit([] {
                                     delete form;
                                     pagecontrol::finalize();
                                     controls::finalize();
                                     testsupport::EndGuiLibraries();
                                 }),
                                 true);
    (void)started;
    return form;
}

// A tab height or width from two bytes, -50 to 2000.
inline int Ranged(fuzz::ByteReader& in)
{
    const int word = in.Byte() | (in.Byte() << 8);
    return -50 + word % 2051;
}

// Up to 40 tabs, each 1 byte (caption length mod 16, hidden, disabled, highlighted, coloured) and its
// caption's bytes, then 1 byte for the current tab.
inline void AddTabs(fuzz::ByteReader& in, pagecontrol::TclCustomTabControl& control)
{
    const int count = in.Byte() % 41;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t flags = in.Byte();
        std::string caption;
        for (int n = flags & 15; n > 0; --n) {
            caption += char(in.Byte());
        }
        control.Tabs()->Add(caption);
        pagecontrol::TclTab* tab = control.Tabs()->Tab(i);
        tab->SetVisible(!(flags & 16));
        tab->SetEnabled(!(flags & 32));
        tab->SetHighlighted(flags & 64);
        if (flags & 128) {
            tab->SetColor(gui::clWindow);
        }
    }
    if (count > 0) {
        control.SetTabIndex(in.Byte() % count);
    }
}

inline void PaintSmall(pagecontrol::TclCustomTabControl& control)
{
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HBITMAP bitmap = win::CreateBitmap(48, 32, 1, 32, nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    win::SendMessage(control.Handle(), win::WM_PRINTCLIENT, reinterpret_cast<win::WPARAM>(dc), win::PRF_CLIENT);
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
}

// Checks and paints the control, then hit-tests and hovers each point left in the input (2 + 2 bytes,
// mod 2001), checking again after every move, and paints once more.
template <class CheckRegions>
void HoverAndPaint(fuzz::ByteReader& in, pagecontrol::TclCustomTabControl& control, CheckRegions check)
{
    check(control);
    PaintSmall(control);
    while (in.More()) {
        const int x = (in.Byte() | (in.Byte() << 8)) % 2001;
        const int y = (in.Byte() | (in.Byte() << 8)) % 2001;
        const int hit = control.VisibleIndexAt(x, y);
        fuzz::Check(hit >= -1 && hit < control.VisibleTabs().Count());
        win::SendMessage(control.Handle(), win::WM_MOUSEMOVE, 0, win::LPARAM((y << 16) | (x & 0xFFFF)));
        check(control);
    }
    PaintSmall(control);
}

}  // namespace tabfuzz
