// A menu printed into a caller's device context: the picture is the one the menu's window shows, items
// included, and the caller gets its context back as it handed it over (clip, origins, selected objects).

#include "tests/bars/support/SubMenuFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/wintypes/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

// What a caller may have set on its context before asking for the print.
struct CallerState {
    const char* name;
    win::POINT viewportOrigin;
    // Device coordinates, covering the menu's picture; empty for no clip region.
    win::RECT clip;
};

// Fills each item with one colour, straight on the menu or off screen first.
class ItemFillPainter : public bars::TuxBarPainter {
public:
    // The flag is what PaintsOwnBackground answers, so the test can run the same fill down both of
    // the menu's painting paths.
    explicit ItemFillPainter(bool ownBackground) : ownBackground_(ownBackground) {}

    // A COLORREF is 0x00BBGGRR, so this is red 0x80, green 0xA0, blue 0xC0; it must differ from
    // the test's ground colour for the item check to mean anything.
    static constexpr win::COLORREF kItem = 0x00C0A080;

    bool PaintsOwnBackground() const override { return ownBackground_; }
    void DrawButtonControl(const bars::TuxBarButtonLikeControlDrawParams& drawParams,
                           const win::RECT& rect) const override
    {
        // FillRect takes the brush as an argument, so it is never selected into the context and
        // can be deleted straight after the fill.
        const win::HBRUSH brush = win::CreateSolidBrush(kItem);
        win::FillRect(drawParams.TargetCanvas->GetDCHandle(), &rect, brush);
        win::DeleteObject(brush);
    }

private:
    bool ownBackground_;
};

// A snapshot of the context settings that the print must leave alone; clipBox stays all zero
// without a clip region, so two unclipped snapshots compare equal.
struct PrintDCState {
    win::POINT viewportOrigin{};
    win::POINT windowOrigin{};
    bool clipped = false;
    win::RECT clipBox{};
    win::HGDIOBJ font = nullptr;
    win::HGDIOBJ brush = nullptr;
    win::HGDIOBJ pen = nullptr;
};

PrintDCState StateOf(win::HDC dc)
{
    PrintDCState state;
    win::GetViewportOrgEx(dc, &state.viewportOrigin);
    win::GetWindowOrgEx(dc, &state.windowOrigin);
    // GetClipRgn copies into a region that must already exist, so an empty one is made first; it
    // returns 1 only when a clip region is set.
    const win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    state.clipped = win::GetClipRgn(dc, region) == 1;
    if (state.clipped) {
        win::GetRgnBox(region, &state.clipBox);
    }
    win::DeleteObject(region);
    // These are the handles currently selected, borrowed and not owned; comparing them shows
    // whether the print put the caller's own objects back.
    state.font = win::GetCurrentObject(dc, win::OBJ_FONT);
    state.brush = win::GetCurrentObject(dc, win::OBJ_BRUSH);
    state.pen = win::GetCurrentObject(dc, win::OBJ_PEN);
    return state;
}

void ExpectSameState(const PrintDCState& before, const PrintDCState& after)
{
    EXPECT_EQ(after.viewportOrigin.x, before.viewportOrigin.x);
    EXPECT_EQ(after.viewportOrigin.y, before.viewportOrigin.y);
    EXPECT_EQ(after.windowOrigin.x, before.windowOrigin.x);
    EXPECT_EQ(after.windowOrigin.y, before.windowOrigin.y);
    EXPECT_EQ(after.clipped, before.clipped) << "the caller's clip region";
    // Only the bounding boxes are compared, which is exact for the rectangular clips used here.
    EXPECT_TRUE(win::EqualRect(&after.clipBox, &before.clipBox));
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.pen, before.pen);
}

TEST_F(SubMenuTest, APrintedMenuIsTheWindowsPictureAndLeavesTheCallersContextAsItWas)
{
    AddButtons({"One", "/Two", "Three"});
    constexpr win::COLORREF kGround = 0x00FF00FF;
    constexpr int kMargin = 20;
    for (const bool ownBackground : {false, true}) {
        SCOPED_TRACE(ownBackground ? "own backgrounds" : "plain painter");
        // Declared before the menu is made and alive until after its deletion, as the menu is
        // handed only a pointer to it.
        ItemFillPainter painter(ownBackground);
        bars::TuxBarSubMenuControl* menu = MakeMenu({10, 10});
        menu->SetPainter(&painter);
        menu->Show();
        driver.Pump();
        const win::HWND hwnd = menu->Handle();
        win::RECT client{};
        win::GetClientRect(hwnd, &client);
        // An empty client area would let the pixel loops below pass without comparing anything.
        ASSERT_GT(client.right, 0);
        ASSERT_GT(client.bottom, 0);

        // With a 100 by 60 client, the moved picture covers device x 20 to 120 and y 10 to 70,
        // inside both the 120 by 80 surface and the clip from 1,1 to 120,80.
        const CallerState cases[] = {
            {"plain", {0, 0}, {}},
            {"moved", {kMargin, kMargin / 2}, {}},
            {"moved and clipped", {kMargin, kMargin / 2}, {1, 1, client.right + kMargin, client.bottom + kMargin}},
        };
        for (const CallerState& c : cases) {
            SCOPED_TRACE(c.name);
            testsupport::Surface surface(client.right + kMargin, client.bottom + kMargin, kGround);
            const win::HDC dc = surface.DC();
            win::SetViewportOrgEx(dc, c.viewportOrigin.x, c.viewportOrigin.y, nullptr);
            if (!win::IsRectEmpty(&c.clip)) {
                const win::HRGN clip = win::CreateRectRgnIndirect(&c.clip);
                win::SelectClipRgn(dc, clip);
                // SelectClipRgn keeps a copy of the region, so this handle can go at once.
                win::DeleteObject(clip);
            }
            const PrintDCState before = StateOf(dc);

            win::SendMessage(hwnd, win::WM_PRINTCLIENT, reinterpret_cast<win::WPARAM>(dc), win::PRF_CLIENT);

            ExpectSameState(before, StateOf(dc));
            // The state is checked before this reset; without origin or clip, GetPixel below takes
            // plain device coordinates, hence the viewport origin added by hand.
            win::SetViewportOrgEx(dc, 0, 0, nullptr);
            win::SelectClipRgn(dc, nullptr);
            int differences = 0;
            std::string first;
            for (int y = 0; y < client.bottom; ++y) {
                for (int x = 0; x < client.right; ++x) {
                    const win::COLORREF printed = win::GetPixel(dc, x + c.viewportOrigin.x, y + c.viewportOrigin.y);
                    // The count rises only on a mismatch, so the first one in row order is the one
                    // recorded.
                    if (printed != win::TestDriver::PixelAt(hwnd, x, y) && differences++ == 0) {
                        first = std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
            EXPECT_EQ(differences, 0) << "first at " << first;
            const win::RECT item = subItem->ItemLinks()->At(0)->ItemRect();
            // Equal pictures alone would also pass if neither showed the items, so the middle of
            // the first one must have the painter's colour.
            EXPECT_EQ(win::GetPixel(dc, (item.left + item.right) / 2 + c.viewportOrigin.x,
                                    (item.top + item.bottom) / 2 + c.viewportOrigin.y),
                      ItemFillPainter::kItem)
                << "the first item printed";
        }
        delete menu;
        driver.Pump();
    }
}

}  // namespace
}  // namespace barstest
