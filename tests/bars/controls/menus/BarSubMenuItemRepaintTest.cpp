// An item of a menu redrawn on its own (its selection changes): a painter that paints its own backgrounds
// draws it off screen, and the window then shows what a repaint of the whole menu shows; any other
// painter draws it straight on the window.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/wintypes/GdiTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace barstest {
namespace {

// Fills a button with one colour by its state and logs the kind of device it was given.
class ItemColorPainter : public bars::TuxBarPainter {
public:
    explicit ItemColorPainter(bool ownBackground) : ownBackground_(ownBackground) {}

    static constexpr win::COLORREF kNormal = 0x00C0C0C0;
    static constexpr win::COLORREF kSelected = 0x0000C000;

    bool PaintsOwnBackground() const override { return ownBackground_; }
    void DrawButtonControl(const bars::TuxBarButtonLikeControlDrawParams& drawParams,
                           const win::RECT& rect) const override
    {
        const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
        deviceKinds.push_back(win::GetObjectType(dc));
        const win::HBRUSH brush = win::CreateSolidBrush(drawParams.ShowSelected ? kSelected : kNormal);
        win::FillRect(dc, &rect, brush);
        win::DeleteObject(brush);
    }

    mutable std::vector<win::DWORD> deviceKinds;

private:
    bool ownBackground_;
};

std::vector<win::DWORD> ClientPixels(win::HWND hwnd)
{
    win::RECT client{};
    win::GetClientRect(hwnd, &client);
    std::vector<win::DWORD> pixels;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            pixels.push_back(win::TestDriver::PixelAt(hwnd, x, y));
        }
    }
    return pixels;
}

TEST_F(SubMenuTest, AnItemRedrawnOnItsOwnIsDrawnOffScreenWhenThePainterPaintsItsBackgrounds)
{
    AddButtons({"One", "/Two", "Three"});
    for (const bool ownBackground : {true, false}) {
        SCOPED_TRACE(ownBackground ? "own backgrounds" : "plain");
        ItemColorPainter painter(ownBackground);
        bars::TuxBarSubMenuControl* menu = MakeMenu({10, 10});
        menu->SetPainter(&painter);
        menu->Show();
        driver.Pump();
        bars::TuxBarItemLink* second = subItem->ItemLinks()->At(1);
        ASSERT_NE(second->Control(), nullptr);

        painter.deviceKinds.clear();
        menu->SetSelectedControl(second->Control());
        ASSERT_FALSE(painter.deviceKinds.empty()) << "the selected item is drawn at once";
        for (const win::DWORD kind : painter.deviceKinds) {
            EXPECT_EQ(kind == win::OBJ_MEMDC, ownBackground);
        }
        const win::RECT rect = second->ItemRect();
        EXPECT_EQ(win::TestDriver::PixelAt(menu->Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2),
                  ItemColorPainter::kSelected);
        const std::vector<win::DWORD> redrawn = ClientPixels(menu->Handle());

        win::InvalidateRect(menu->Handle(), nullptr, true);
        win::UpdateWindow(menu->Handle());
        driver.Pump();
        EXPECT_EQ(ClientPixels(menu->Handle()), redrawn) << "the item and the separator above it as a repaint shows them";
        delete menu;
        driver.Pump();
    }
}

}  // namespace
}  // namespace barstest
