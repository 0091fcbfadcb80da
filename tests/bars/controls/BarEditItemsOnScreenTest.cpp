// A large button, an edit and a combo on a toolbar on a real screen, driven by xdotool: the button's
// click, text typed into the edit and kept by Enter, and the combo's list as a window of its own on the
// screen, where a click chooses an entry.

#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/OnScreenBars.h"

#include "bars/model/items/uxBarLargeButton.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarDropDownListBox.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace barstest {
namespace {

// A press on an item of an inactive toolbar puts it in menu mode first, so that the release clicks it.
class PressActivatedBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    void ActivateItemControl(bars::TuxBarItemControl* itemControl) override
    {
        if (itemControl && itemControl->IsEnabled() && itemControl->IsInteractive() && !Active()) {
            ActivateWithItemControl(itemControl);
        }
        TestBarControl::ActivateItemControl(itemControl);
    }
};

class EditItemsOnScreenTest : public OnScreenBarTest {
protected:
    void TearDown() override
    {
        // The items own the links they know of: they forget these before they go.
        for (auto [item, link] : registered_) {
            item->RemoveLink(link);
        }
        OnScreenBarTest::TearDown();
    }

    // A toolbar of the items, each shown by the control the registry gives its kind.
    TestBarControl* ShowItems(const std::vector<bars::TuxBarItem*>& items, const win::RECT& bounds)
    {
        links_.push_back(std::make_unique<TestItemLinks>(manager_));
        TestItemLinks* links = links_.back().get();
        for (bars::TuxBarItem* item : items) {
            TestItemLink* link = links->Add(item, 0, 0);
            link->controlClass = bars::uxBarItemClassRegistry()->ItemControlClassOf(item->ClassType());
            item->AddLink(link);
            registered_.emplace_back(item, link);
        }
        auto* bar = new PressActivatedBar(manager_, links, &painter_);
        bars_.push_back(bar);
        bar->SetParent(form_);
        bar->SetBoundsRect(bounds);
        bar->SetVisible(true);
        PumpUntil([&] { return bar->HandleAllocated(); });
        bar->InvalidateAll();
        return bar;
    }
private:
    std::vector<std::pair<bars::TuxBarItem*, bars::TuxBarItemLink*>> registered_;
};

TEST_F(EditItemsOnScreenTest, TheButtonIsClickedTheEditKeepsTypedTextAndTheComboListIsAWindowOfItsOwn)
{
    if (!testsupport::FindProgram("xwininfo")) {
        GTEST_SKIP() << "xwininfo is not installed";
    }
    form_ = new gui::TForm(nullptr);
    form_->SetBorderStyle(gui::bsNone);
    form_->SetBounds(100, 100, 420, 160);
    form_->SetCaption("Drive bar");
    manager_ = new bars::TuxBarManager(form_);
    auto* run = new bars::TuxBarLargeButton(form_);
    run->SetCaption("Run");
    ClickCounter clicks;
    run->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    auto* speed = new bars::TuxBarEdit(form_);
    speed->SetText("1450");
    speed->SetWidth(90);
    auto* units = new bars::TuxBarCombo(form_);
    for (const char* entry : {"kW", "hp", "Btu/h"}) {
        units->Items()->Add(entry);
    }
    units->SetItemIndex(0);
    units->SetWidth(90);
    form_->Show();
    TestBarControl* bar = ShowItems({run, speed, units}, {10, 10, 400, 60});
    const std::string formId = XWindowTitled("Drive bar");
    ASSERT_FALSE(formId.empty()) << "the form never reached the screen";
    ASSERT_TRUE(PumpUntil([&] {
        return testsupport::RunTool({"xwininfo", "-id", formId}).output.find("IsViewable") != std::string::npos;
    }));
    TestItemLinks* links = links_.back().get();

    ClickAt(bar->Handle(), Middle(links->Link(0)->ItemRect()));
    EXPECT_TRUE(PumpUntil([&] { return clicks.count == 1; })) << "the large button was never clicked";

    auto* edit = dynamic_cast<bars::TuxBarEditControl*>(links->Link(1)->Control());
    ASSERT_NE(edit, nullptr);
    win::RECT box{};
    edit->GetEditAreaRectEx(box);
    ClickAt(bar->Handle(), Middle(box));
    ASSERT_TRUE(PumpUntil([&] { return edit->IsEditing() && win::GetFocus() == edit->InnerEditWindow(); }))
        << "the edit never took the keys";
    testsupport::RunTool({"xdotool", "type", "975"});
    testsupport::RunTool({"xdotool", "key", "Return"});
    EXPECT_TRUE(PumpUntil([&] { return speed->Text() == "975"; })) << speed->Text();

    auto* combo = dynamic_cast<bars::TuxBarComboControl*>(links->Link(2)->Control());
    ASSERT_NE(combo, nullptr);
    combo->CalcParts();
    ClickAt(bar->Handle(), Middle(combo->PartRects()[3]));
    ASSERT_TRUE(PumpUntil([&] {
        return units->ListBox()->HandleAllocated() && win::IsWindowVisible(units->ListBox()->Handle());
    })) << "the list never dropped down";
    const win::HWND list = units->ListBox()->Handle();
    EXPECT_TRUE(PumpUntil([&] { return RootHasChildAt(ScreenRect(list)); })) << "no window of the screen's root has the list's place";

    ClickAt(list, Middle(units->ListBox()->ItemRect(2)));
    EXPECT_TRUE(PumpUntil([&] { return units->ItemIndex() == 2; })) << units->ItemIndex();
    EXPECT_TRUE(PumpUntil([&] { return !win::IsWindowVisible(list); })) << "the list stayed open";
    EXPECT_EQ(units->Text(), "Btu/h");
}

}  // namespace
}  // namespace barstest
