#pragma once
// The application menu with a small owner of its own (the program places none): the component owning the
// menu's links, its command buttons, its pane settings and the files its pane lists; a painter whose base
// text size the test sets; and the menu opened on a form of its own. The pane fixture adds rows, a titled
// pane list of two files and records the entries chosen.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarExtraPaneEntries.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "controls/graphics/clCanvas.h"

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/WinControl.h"
#include "platform/wintypes/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace barstest {

// The component an application menu belongs to: its links, its command buttons and its pane settings.
class TestAppMenuOwner : public classes::TComponent,
                         public bars::IuxBarLinksOwner,
                         public bars::IuxBarApplicationMenuOwner {
public:
    TestAppMenuOwner(classes::TComponent* owner, bars::TuxBarManager* manager)
        : TComponent(owner), manager_(manager), links_(std::make_unique<bars::TuxBarSubMenuControlItemLinks>(manager, this)),
          buttons_(this), entries(this)
    {
    }
    ~TestAppMenuOwner() override
    {
        links_->FreeBarControl();
        links_.reset();
    }

    bool CanContainItem(const bars::TuxBarItem*, std::string&) const override { return true; }
    bars::TCustomuxBarControl* CreateBarControl() override { return new bars::TuxBarApplicationMenuControl(manager_); }
    classes::TPersistent* LinksOwnerObject() override { return this; }
    bars::TuxBarItemLinks* OwnedLinks() const override { return links_.get(); }

    bars::TuxBarApplicationMenuButtons* ApplicationMenuButtons() override { return &buttons_; }
    int ExtraPaneFixedSize() override { return fixedSize; }
    double ExtraPaneWidthRatio() override { return widthRatio; }
    bars::TuxBarExtraPaneListItem* ExtraPaneList() override { return extraPane; }
    bars::TuxBarExtraPaneEntries* ExtraPaneEntries() override { return &entries; }

    // An entry for the file, with the name shown for it and its image.
    bars::TuxBarExtraPaneEntry* AddEntry(const std::string& path, const std::string& name = {}, int imageIndex = -1)
    {
        bars::TuxBarExtraPaneEntry* entry = entries.Add();
        entry->SetPath(path);
        entry->SetName(name);
        entry->SetImageIndex(imageIndex);
        return entry;
    }

    int fixedSize = 0;
    double widthRatio = 0;
    bars::TuxBarExtraPaneListItem* extraPane = nullptr;

private:
    bars::TuxBarManager* manager_;
    std::unique_ptr<bars::TuxBarSubMenuControlItemLinks> links_;
    bars::TuxBarApplicationMenuButtons buttons_;

public:
    bars::TuxBarExtraPaneEntries entries;
};

// A painter whose base text size the test sets and whose content margins leave a row for the buttons; it
// keeps the panes it was asked to paint.
class AppMenuPainter : public bars::TuxBarPainter {
public:
    int ScalingBaseTextSize() const override { return baseTextSize; }
    void AppMenuContentMargins(bars::TuxBarMargins& margins) const override { margins = {0, 0, 0, 30}; }
    void FillExtraPaneBackground(bars::TuxBarExtraPaneControl* pane, controls::TclCanvas* canvas,
                                 const win::RECT& rect, win::HBRUSH brush, gui::TColor color) const override
    {
        panesPainted.push_back(pane);
        TuxBarPainter::FillExtraPaneBackground(pane, canvas, rect, brush, color);
    }
    void DrawExtraPaneSeparator(bars::TuxBarExtraPaneControl* pane, controls::TclCanvas* canvas,
                                bars::TuxBarSeparatorLine line, win::HBRUSH brush, const win::RECT& rect) const override
    {
        panesPainted.push_back(pane);
        TuxBarPainter::DrawExtraPaneSeparator(pane, canvas, line, brush, rect);
    }
    int baseTextSize = 19;
    mutable std::vector<bars::TuxBarExtraPaneControl*> panesPainted;
};

class AppMenuTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(400, 300);
        manager = new bars::TuxBarManager(form);
        owner = new TestAppMenuOwner(form, manager);
        for (const char* caption : {"&New Project", "&Open Project", "E&xit"}) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption(caption);
            owner->OwnedLinks()->AddItemLink(button);
        }
    }

    bars::TuxBarButton* AddCommand(const std::string& caption, int width)
    {
        auto* item = new bars::TuxBarButton(form);
        item->SetCaption(caption);
        bars::TuxBarApplicationMenuButton* button = owner->ApplicationMenuButtons()->Add();
        button->SetItem(item);
        button->SetWidth(width);
        return item;
    }
    // The menu opened at (50, 40), laid out without an owner beside it unless the caller gives one.
    bars::TuxBarApplicationMenuControl* ShowMenu(gui::TWinControl* ownerControl = nullptr, win::RECT ownerBounds = {})
    {
        auto* menu = static_cast<bars::TuxBarApplicationMenuControl*>(owner->OwnedLinks()->CreateBarControl());
        menu->SetPainter(&painter);
        menu->SetBounds(50, 40, menu->Width(), menu->Height());
        menu->SetOwnerSize(0, 0);
        menu->SetOwnerControl(ownerControl);
        menu->SetOwnerBounds(ownerBounds);
        menu->Show();
        driver.Pump();
        return menu;
    }

    bars::TuxBarManager* manager = nullptr;
    TestAppMenuOwner* owner = nullptr;
    AppMenuPainter painter;
};

class ExtraPaneTest : public AppMenuTest {
protected:
    void SetUp() override
    {
        AppMenuTest::SetUp();
        // Rows enough that the pane beside them holds its header and entries.
        for (const char* caption : {"&Save Project", "Save Project &As", "&Print"}) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption(caption);
            owner->OwnedLinks()->AddItemLink(button);
        }
        owner->fixedSize = 150;
        owner->extraPane = new bars::TuxBarExtraPaneListItem(form);
        owner->extraPane->SetCaption("Recent Projects");
        owner->AddEntry("C:\\Fans\\north.kvx");
        owner->AddEntry("C:\\Pumps\\south.kvx");
        owner->extraPane->OnClick = classes::TNotifyEvent::Of<&ExtraPaneTest::Chosen>(this);
    }
    // The entry's index and the path its line then holds.
    void Chosen(classes::TObject*)
    {
        const int index = owner->extraPane->ItemIndex();
        chosen.push_back(index);
        chosenPaths.push_back(owner->extraPane->Items()->Strings(index));
    }
    static bars::TCustomuxBarControl* PaneOf(bars::TuxBarApplicationMenuControl* menu)
    {
        return menu->ExtraBar() ? menu->ExtraBar()->Control() : nullptr;
    }
    // The captions of the pane's shown links, header first.
    static std::vector<std::string> PaneCaptions(bars::TuxBarApplicationMenuControl* menu)
    {
        std::vector<std::string> captions;
        bars::TuxBarItemLinks* links = menu->ExtraBar()->ItemLinks();
        for (int i = 0; i < links->ShownLinkCount(); ++i) {
            captions.push_back(links->GetShownLink(i)->Item()->Caption());
        }
        return captions;
    }

    std::vector<int> chosen;
    std::vector<std::string> chosenPaths;
};

}  // namespace barstest
