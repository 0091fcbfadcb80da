// The customising window's lists, at run time and as the manager's editor alike: each follows a change of
// the model through the messages its window procedure handles (refill or refresh an entry, take the
// designer's selection, update the actions), one after the other in that order, and a refilled list keeps
// the object chosen, not the place it had.

#include "tests/bars/support/CustomizingFixture.h"
#include "tests/bars/support/SelectionDesigner.h"

#include "bars/customizing/uxBarCustForm.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace barstest {
namespace {

struct ListMessage {
    win::UINT msg;
    win::WPARAM wParam;
    win::LPARAM lParam;
    bool operator==(const ListMessage&) const = default;
};

void PrintTo(const ListMessage& m, std::ostream* os)
{
    *os << "{WM_APP+" << (m.msg - win::WM_APP) << ", " << m.wParam << ", " << m.lParam << "}";
}

// Notes the list messages a list's window procedure receives, then lets it handle them; its own handling
// is back when the recorder goes.
class ListMessageRecorder {
public:
    explicit ListMessageRecorder(gui::TListBox* list) : list_(list), previous_(list->WindowProc)
    {
        list_->WindowProc = gui::TWndMethod::Of<&ListMessageRecorder::WndProc>(this);
    }
    ~ListMessageRecorder() { list_->WindowProc = previous_; }
    ListMessageRecorder(const ListMessageRecorder&) = delete;
    ListMessageRecorder& operator=(const ListMessageRecorder&) = delete;

    std::vector<ListMessage> seen;

private:
    void WndProc(win::TMessage& message)
    {
        if (message.Msg >= bars::UXBAR_LISTREFILL && message.Msg <= bars::UXBAR_LISTUPDATEACTIONS) {
            seen.push_back({message.Msg, message.WParam, message.LParam});
        }
        previous_(message);
    }

    gui::TListBox* list_;
    gui::TWndMethod previous_;
};

class CustomizingListsTest : public CustomizingFixture {
protected:
    void TearDown() override
    {
        Close();
        CustomizingFixture::TearDown();
    }
    // The window at run time, or as the manager's editor with the form in design state.
    bars::TuxBarCustomizingForm* Open(bool designing)
    {
        designing_ = designing;
        if (!designing) {
            return CustomizingFixture::Open();
        }
        window->SetDesigning(true);
        manager->SetDesigner(&designer);
        bars::ShowCustomizingForm(manager, true);
        driver.Pump();
        return bars::uxBarActiveCustomizingForm();
    }
    void Close()
    {
        if (!window) {
            return;
        }
        if (designing_) {
            bars::ShowCustomizingForm(manager, false);
            driver.Pump();
            manager->SetDesigner(nullptr);
            window->SetDesigning(false);
            designing_ = false;
        } else {
            manager->SetCustomizing(false);
        }
        driver.Pump();
    }
    void PressEntry(gui::TListBox* list, int index)
    {
        const win::RECT rect = list->ItemRect(index);
        Press(list, rect.left + 40, (rect.top + rect.bottom) / 2);
    }
    // The texts of the selected entries.
    static std::vector<std::string> Chosen(gui::TListBox* list)
    {
        std::vector<std::string> chosen;
        for (int i = 0; i < list->Items()->Count(); ++i) {
            if (list->MultiSelect() ? list->Selected(i) : i == list->ItemIndex()) {
                chosen.push_back(list->Items()->Strings(i));
            }
        }
        return chosen;
    }

    SelectionDesigner designer;
    bool designing_ = false;
};

constexpr bool kModes[] = {false, true};

const char* ModeName(bool designing) { return designing ? "design state" : "run time"; }

TEST_F(CustomizingListsTest, AListFollowsAChangeThroughItsMessagesInTheirOrder)
{
    for (bool designing : kModes) {
        SCOPED_TRACE(ModeName(designing));
        bars::TuxBarCustomizingForm* form = Open(designing);
        ASSERT_NE(form, nullptr);
        gui::TListBox* list = form->lbBarsList;
        bars::TuxBar* menubar = manager->Bars()->GetBarAt(1);
        const int index = list->Items()->IndexOfObject(menubar);
        ASSERT_GE(index, 0);
        {
            ListMessageRecorder recorder(list);
            const std::string caption = std::string("Tools at ") + ModeName(designing);
            menubar->SetCaption(caption);
            EXPECT_EQ(recorder.seen, (std::vector<ListMessage>{{bars::UXBAR_LISTREFILL, win::WPARAM(menubar), index},
                                                                {bars::UXBAR_LISTUPDATEACTIONS, 0, 0}}))
                << "a changed bar refreshes its entry only";
            EXPECT_EQ(list->Items()->Strings(index), caption);
        }
        {
            ListMessageRecorder recorder(list);
            manager->Bars()->AddBar();
            ASSERT_GE(recorder.seen.size(), 3u);
            EXPECT_EQ(std::vector<ListMessage>(recorder.seen.begin(), recorder.seen.begin() + 3),
                      (std::vector<ListMessage>{{bars::UXBAR_LISTREFILL, 0, 0},
                                                {bars::UXBAR_LISTTAKESELECTION, 0, 0},
                                                {bars::UXBAR_LISTUPDATEACTIONS, 0, 0}}))
                << "a new bar refills the list, which then selects as the designer does";
        }
        // The messages are the list's own: sent from outside they do the same work.
        const std::vector<std::string> entries = Texts(list);
        list->Items()->Clear();
        win::SendMessage(list->Handle(), bars::UXBAR_LISTREFILL, 0, 0);
        EXPECT_EQ(Texts(list), entries);
        list->Items()->SetStrings(index, "stale");
        win::SendMessage(list->Handle(), bars::UXBAR_LISTREFILL, win::WPARAM(menubar), index);
        EXPECT_EQ(list->Items()->Strings(index), menubar->Caption());
        Close();
    }
}

// A command freed above the chosen one leaves the same command chosen, its description shown, in both
// modes: the list is refilled one way and selects the object, not the place.
TEST_F(CustomizingListsTest, ARefilledCommandListKeepsTheChosenCommand)
{
    for (bool designing : kModes) {
        SCOPED_TRACE(ModeName(designing));
        bars::TuxBarCustomizingForm* form = Open(designing);
        ASSERT_NE(form, nullptr);
        form->PageControl->SetActivePage(form->tsItems);
        driver.Pump();
        gui::TListBox* list = form->lbItems;
        ASSERT_GE(list->Items()->Count(), 3);
        PressEntry(list, 1);
        const std::vector<std::string> chosen = Chosen(list);
        ASSERT_EQ(chosen, std::vector<std::string>{list->Items()->Strings(1)});
        const std::string description = form->DescriptionLabel->Caption();

        delete dynamic_cast<bars::TuxBarItem*>(
            static_cast<classes::TPersistent*>(list->Items()->Objects(0)));
        driver.Pump();
        EXPECT_EQ(Chosen(list), chosen);
        EXPECT_EQ(list->Items()->Strings(0), chosen.front()) << "the chosen command moved up one place";
        EXPECT_EQ(form->DescriptionLabel->Caption(), description);
        Close();
    }
}

// After a toolbar is deleted the entry that took its place stays chosen when the list refills later.
TEST_F(CustomizingListsTest, TheEntryChosenAfterADeletionSurvivesARefill)
{
    for (bool designing : kModes) {
        SCOPED_TRACE(ModeName(designing));
        bars::TuxBarCustomizingForm* form = Open(designing);
        ASSERT_NE(form, nullptr);
        gui::TListBox* list = form->lbBarsList;
        std::vector<bars::TuxBar*> added;
        for (const char* caption : {"First", "Second"}) {
            added.push_back(manager->Bars()->AddBar());
            added.back()->SetCaption(std::string(caption) + " at " + ModeName(designing));
        }
        driver.Pump();
        PressEntry(list, list->Items()->IndexOfObject(added[0]));
        ASSERT_EQ(Chosen(list), std::vector<std::string>{added[0]->Caption()});
        dialogs.Answer(win::IDOK);
        form->aDeleteToolBar->Execute();
        driver.Pump();
        const std::vector<std::string> next{added[1]->Caption()};
        EXPECT_EQ(Chosen(list), next);
        manager->Bars()->AddBar();
        driver.Pump();
        EXPECT_EQ(Chosen(list), next);
        Close();
    }
}

}  // namespace
}  // namespace barstest
