#pragma once
// A menu window of test links for tests that need a bar control that is a sub-menu.

#include "tests/bars/support/TestBars.h"

#include "bars/controls/uxBarSubMenuControl.h"

namespace barstest {

// A menu window showing the links of a popup menu, or of no popup menu.
class TestSubMenu : public bars::TuxBarSubMenuControl {
public:
    TestSubMenu(bars::TuxBarManager* manager, TestItemLinks* links, bars::TuxBarCustomPopupMenu* popupMenu)
        : TuxBarSubMenuControl(manager), links_(links), popupMenu_(popupMenu)
    {
        SetItemLinks(links);
        links->SetBarControl(this);
    }
    ~TestSubMenu() override
    {
        if (links_->BarControl() == this) {
            links_->SetBarControl(nullptr);
        }
    }

    gui::TBitmap* GetBackgroundBitmap() override { return nullptr; }
    int SeparatorSize() override { return GetPainter()->SeparatorSize(); }
    bool IsMainMenu() override { return false; }
    bool IsStatusBar() override { return false; }
    void SetMarkState(std::uint8_t) override {}
    void UpdateFont() override { RefreshCanvasFont(); }
    void InvalidateItemControl(bars::TuxBarItemControl*) override {}
    void FillBackground(win::HDC, const win::RECT&, bool, gui::TColor, win::HBRUSH) override {}
    void HideWindow() override { SetVisible(false); }
    bool IsPopupKind() override { return false; }
    int DetachCaptionSize() override { return 0; }
    int GlyphColumnWidth() override { return glyphColumnWidth; }
    int BandOffset() override { return bandOffset; }
    bars::TuxBarCustomPopupMenu* OwnerPopupMenu() const override { return popupMenu_; }
    bars::ItemPaintKind GetItemPaintKind() override { return bars::ipkMenu; }

    int glyphColumnWidth = 0;
    int bandOffset = 0;

private:
    TestItemLinks* links_;
    bars::TuxBarCustomPopupMenu* popupMenu_;
};

}  // namespace barstest
