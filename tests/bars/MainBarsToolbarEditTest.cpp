// An edit on the main window's toolbar as the user meets it: while it is being edited, a click on a button of
// the toolbar ends the editing and runs the button too.

#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarEditControl.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "platform/win/Input.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

win::POINT Center(const win::RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

using MainBarsToolbarEditTest = MainBarsFixture;

TEST_F(MainBarsToolbarEditTest, AClickOnAButtonWhileAnEditIsEditedEndsTheEditingAndRunsTheButton)
{
    manager->SetAlwaysSaveText(true);
    bars::TCustomuxBarControl* toolbar = manager->Bars()->GetBarAt(1)->GetBarControl();
    auto* item = new bars::TuxBarEdit(window.get());
    item->SetWidth(80);
    manager->Bars()->GetBarAt(1)->ItemLinks()->AddItemLink(item);
    driver.Pump();
    bars::TuxBarItemLinks* links = toolbar->ItemLinks();
    auto* edit = dynamic_cast<bars::TuxBarEditControl*>(links->At(links->Count() - 1)->Control());
    ASSERT_NE(edit, nullptr);
    bars::TuxBarItemLink* open = ToolbarLink("OpenProject");
    ASSERT_NE(open, nullptr);

    win::RECT box{};
    edit->GetEditAreaRectEx(box);
    UserClick(toolbar->Handle(), Center(box));
    ASSERT_TRUE(edit->IsEditing());
    driver.TypeText("Pump 3");
    driver.Pump();

    UserClick(toolbar->Handle(), Center(open->ItemRect()));
    EXPECT_FALSE(edit->IsEditing()) << "the editing ends";
    EXPECT_EQ(item->Text(), "Pump 3") << "and keeps the text";
    EXPECT_EQ(window->clicks, std::vector<std::string>{"OpenfilebuttonClick"}) << "the first click runs the button";
}

}  // namespace
}  // namespace barstest
