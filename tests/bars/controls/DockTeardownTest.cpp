// A placed dock and its bar manager going in either order, as a form's owner or the program frees them:
// the manager owned by the form, the dock by the form, by another owner or by none, each made first or
// last, with a shown toolbar in the dock. Whatever goes first, the other never calls into it (the
// sanitizer build catches such a call), and a dock that outlives its manager names none and holds no rows.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace barstest {
namespace {

enum class DockOwner { Form, Other, None };
enum class Made { DockFirst, ManagerFirst };
enum class Going { Form, ManagerAlone };

struct TeardownCase {
    std::string name;
    DockOwner owner;
    Made made;
    Going going;
};

class DockTeardownTest : public BarsTest, public ::testing::WithParamInterface<TeardownCase> {
protected:
    void TearDown() override
    {
        delete dock;
        other.reset();
        BarsTest::TearDown();
    }

    void MakeDock(DockOwner owner)
    {
        classes::TComponent* owners[] = {form, other.get(), nullptr};  // in the order of DockOwner
        placed = new bars::TuxBarDockControl(owners[int(owner)]);
        placed->SetParent(form);
        // A dock that its owner frees is not this test's to free.
        dock = owner == DockOwner::None ? placed : nullptr;
    }

    // A shown toolbar of two buttons in the dock.
    void ShowBar()
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetDockControl(placed);
        for (const char* caption : {"Open", "Save"}) {
            auto* button = new bars::TuxBarButton(form);
            button->SetCaption(caption);
            bar->ItemLinks()->AddItemLink(button);
        }
        bar->SetVisible(true);
        driver.Pump();
        ASSERT_EQ(placed->GetRowCount(), 1);
    }

    std::unique_ptr<classes::TComponent> other = std::make_unique<classes::TComponent>(nullptr);
    bars::TuxBarManager* manager = nullptr;
    bars::TuxBarDockControl* placed = nullptr;
    // The dock when nothing else frees it.
    bars::TuxBarDockControl* dock = nullptr;
};

TEST_P(DockTeardownTest, NeitherCallsIntoTheOtherOnceItIsGone)
{
    const TeardownCase& c = GetParam();
    MakeForm(300, 200);
    if (c.made == Made::DockFirst) {
        MakeDock(c.owner);
    }
    manager = new bars::TuxBarManager(form);
    if (c.made == Made::ManagerFirst) {
        MakeDock(c.owner);
    }
    placed->WriteBarManager(manager);
    ASSERT_NO_FATAL_FAILURE(ShowBar());

    if (c.going == Going::ManagerAlone) {
        delete manager;
    } else {
        delete form;
        form = nullptr;
    }
    manager = nullptr;
    if (c.owner != DockOwner::Form || c.going == Going::ManagerAlone) {
        EXPECT_EQ(placed->BarManager(), nullptr);
        EXPECT_EQ(placed->GetRowCount(), 0);
    }
}

// However a dock joined its manager (naming it, or added to its list by the manager's owner), a dock freed
// first leaves the manager's list, and the manager's end calls into nothing.
TEST_F(DockTeardownTest, ADockThatGoesLeavesItsManagersList)
{
    for (const bool namesManager : {true, false}) {
        SCOPED_TRACE(namesManager ? "the dock names its manager" : "the manager adds the dock");
        MakeForm(300, 200);
        manager = new bars::TuxBarManager(form);
        MakeDock(DockOwner::Form);
        if (namesManager) {
            placed->WriteBarManager(manager);
        } else {
            manager->AddDockControl(placed);
        }
        ASSERT_EQ(manager->DockControlCount(), 1);
        EXPECT_EQ(placed->BarManager(), manager);
        ASSERT_NO_FATAL_FAILURE(ShowBar());
        delete placed;
        EXPECT_EQ(manager->DockControlCount(), 0);
        delete form;
        form = nullptr;
        manager = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DockTeardownTest,
    ::testing::Values(TeardownCase{"FormFreesManagerFirst", DockOwner::Form, Made::DockFirst, Going::Form},
                      TeardownCase{"FormFreesDockFirst", DockOwner::Form, Made::ManagerFirst, Going::Form},
                      TeardownCase{"DockOfAnotherOwnerOutlivesForm", DockOwner::Other, Made::ManagerFirst, Going::Form},
                      TeardownCase{"DockWithoutOwnerOutlivesForm", DockOwner::None, Made::ManagerFirst, Going::Form},
                      TeardownCase{"ManagerFreedAloneBesideFormsDock", DockOwner::Form, Made::DockFirst,
                                   Going::ManagerAlone},
                      TeardownCase{"ManagerFreedAloneBesideOtherOwnersDock", DockOwner::Other, Made::ManagerFirst,
                                   Going::ManagerAlone}),
    [](const ::testing::TestParamInfo<TeardownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace barstest
