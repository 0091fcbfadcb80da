// The setup window as stored: its frame, pages, texts and limits, a clean layout on every page, and the
// tab order reading each page from top to bottom and left to right.

#include "components/KitStore.h"
#include "components/kiturl.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Memo.h"
#include "tests/shell/windows/SetupFixture.h"
#include "tests/support/WindowLayout.h"

#include <algorithm>

namespace {

using setuptest::SetupWindowTest;

// Under every container the visible controls Tab reaches follow each other as they read: a later one
// starts lower, or on the same row further right.
void ExpectReadingOrder(gui::TWinControl& container)
{
    // The cast drops children that are not windowed controls. Hidden ones are left out together
    // with all they contain, because the recursion below runs over this same list.
    std::vector<gui::TWinControl*> children;
    for (int i = 0; i < container.ControlCount(); ++i)
        if (auto* child = dynamic_cast<gui::TWinControl*>(container.Controls(i)); child && child->Visible())
            children.push_back(child);
    // Tab order ranks only siblings, so the sort is done per container, and the order in which
    // Controls(i) returns them does not matter.
    std::sort(children.begin(), children.end(),
              [](gui::TWinControl* a, gui::TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    // Comparing neighbours is enough, since the ordering is transitive. Starting at 1 lets a
    // container with no child or a single one pass without underflowing size() - 1.
    for (std::size_t i = 1; i < children.size(); ++i) {
        const gui::TWinControl& before = *children[i - 1];
        const gui::TWinControl& after = *children[i];
        // Pairs compare Top first and Left only on a tie: (40, 200) before (40, 300) passes, as
        // does (40, 300) before (41, 10), but (41, 10) before (40, 300) fails. A row therefore
        // means exactly equal tops; one pixel of difference makes another row.
        EXPECT_TRUE(std::make_pair(before.Top(), before.Left()) <= std::make_pair(after.Top(), after.Left()))
            << before.Name() << " comes before " << after.Name() << " in " << container.Name();
    }
    // Each nested container is judged by itself, so the contents of a group box are never measured
    // against controls outside it.
    for (gui::TWinControl* child : children)
        ExpectReadingOrder(*child);
}

TEST_F(SetupWindowTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(setup->Caption(), "Program Setup");
    EXPECT_EQ(setup->BorderStyle(), gui::bsDialog);
    EXPECT_EQ(setup->ClientWidth(), 690);
    EXPECT_EQ(setup->ClientHeight(), 504);
    EXPECT_EQ(setup->Position(), gui::poMainFormCenter);
    EXPECT_EQ(setup->Font()->Name(), "Arial");
    EXPECT_EQ(setup->PageControl1->Style(), 9);
    EXPECT_EQ(setup->PageControl1->TabHeight(), 35);
    EXPECT_EQ(setup->REGIST->KeyName(), setuptest::kSettingsKey);
    EXPECT_TRUE(setup->SelectBtn->Default());
    EXPECT_TRUE(setup->cancel_button->Cancel());
    EXPECT_EQ(setup->URL->URL(), "");

    // The base-class pointer lets one table hold buttons, check boxes and group boxes alike. An
    // empty hint is compared too, so it asserts that the control has none.
    struct Captioned {
        gui::TControl* control;
        const char* caption;
        const char* hint;
    };
    // Texts must match byte for byte, including the outer spaces of some captions. The currency
    // signs are single Windows-1252 bytes. A hex escape swallows every hex digit after it, so a
    // letter from a to f placed directly behind one needs a split literal.
    const Captioned captions[] = {
        {setup->GoBack_button, "&Go Back", "Go back one page"},
        {setup->NextButton, "&Next Page", "Go to next page"},
        {setup->cancel_button, "&Cancel", ""},
        {setup->SelectBtn, "&Ok", ""},
        {setup->L[0], "Show Customer Information on final report", ""},
        {setup->L[1], "Show Title", ""},
        {setup->L[2], "Use custom logo", ""},
        {setup->L[5], "Welcome message", ""},
        {setup->L[7], "Automatically check for updates ", ""},
        {setup->Units, " Power Units ", ""},
        {setup->KW, "kW", ""},
        {setup->HP, "HP", ""},
        {setup->Currency, " Currency ", ""},
        {setup->CUR[0], "\x80, Euro", ""},
        {setup->CUR[1], "$, Dollar", ""},
        {setup->CUR[2], "\xA3, Pound Sterling", ""},
        {setup->CUR[3], "User defined currency", ""},
        {setup->URL, "Proxy Server Settings", ""},
        {setup->BitBtn20, "&Reset", "Reset efficiency values to default."},
        {setup->CUST1SELECT, "Selected", "Click here to select custom control method"},
        {setup->CUST2SELECT, "Selected", "Click here to select custom control method"},
        {setup->VIEWLOGO, "&View/Select Company Logo", ""},
    };
    for (const Captioned& c : captions) {
        SCOPED_TRACE(c.control->Name());
        EXPECT_EQ(c.control->Caption(), c.caption);
        EXPECT_EQ(c.control->Hint(), c.hint);
    }
    // Hidden, yet carrying their options.
    for (gui::TControl* hidden : std::initializer_list<gui::TControl*>{
             setup->L[3], setup->L[4], setup->L[6], setup->DAMPERSELECT, setup->INLETVANESELECT, setup->VALVESELECT,
             setup->CST01, setup->CST02, setup->Closing_Line1, setup->Closing_Line2})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    // The drive curve has one value for all flow points, parameter 20, so only its first edit
    // shows.
    for (int point = 1; point <= analysis::FlowPointCount; ++point)
        EXPECT_EQ(setup->CurveEdits[0][point]->Visible(), point == 1) << point;

    struct Limited {
        gui::TControl* control;
        int maxLength;
    };
    // The cast to TEdit below is unchecked, so only edits may be put in this list.
    for (const Limited& l : {Limited{setup->CURRCUSTOM, 3}, Limited{setup->CustomTitle1, 25},
                             Limited{setup->CustomTitle2, 25}, Limited{setup->Closing_Line1, 80},
                             Limited{setup->Closing_Line2, 80}})
        EXPECT_EQ(static_cast<gui::TEdit*>(l.control)->MaxLength(), l.maxLength) << l.control->Name();
    for (gui::TMemo* memo : {setup->CompanyInfo, setup->PRBY}) {
        EXPECT_EQ(memo->MaxLength(), 240);
        EXPECT_EQ(memo->Hint(), "Information that will be shown on the energy estimation report");
    }
    EXPECT_EQ(setup->CURRCUSTOM->Text(), "-");
    EXPECT_EQ(setup->CST01->Items()->Count(), 2);
    // The position matters as well as the word: parameter 71 holds this switch as a number, with 1
    // for on.
    EXPECT_EQ(setup->CST01->Items()->Strings(1), "Enabled");
    // Zero means no limit, so length does not bound a curve value; range is enforced when the text
    // is checked.
    for (int point = 1; point <= analysis::FlowPointCount; ++point)
        EXPECT_EQ(setup->CurveEdits[1][point]->MaxLength(), 0);
    // The project writer takes the titles even before the window was first shown.
    EXPECT_EQ(setup->CustomTitleText(1), "Custom Control 1");
    EXPECT_EQ(setup->CustomTitleText(2), "Custom Control 2");
    EXPECT_EQ(setup->Text("IDS_152"), "\x80");
    EXPECT_EQ(setup->Text("IDS_160"), "Pence");
}

// Each page as it shows alone with the bottom bar: inside its parents, no overlaps, captions fitting,
// no accelerator twice; the controls taken by Tab in the order they read.
TEST_F(SetupWindowTest, EveryPageKeepsItsLayoutAndReadingOrder)
{
    setup->Show();
    driver.Pump();
    for (int page = 0; page < setup->PageControl1->PageCount(); ++page) {
        SCOPED_TRACE(page);
        // Which bottom buttons show depends on the page: Back is hidden on the first and Next on
        // the last. The index, the handler and the pump therefore come before the checks that read
        // the layout and Visible.
        setup->PageControl1->SetActivePageIndex(page);
        setup->PageControl1Click(setup->PageControl1);
        driver.Pump();
        gui::TWinControl& sheet = *setup->PageControl1->Pages(page);
        // Comparing with an empty list instead of testing a count makes a failure print the
        // problems themselves.
        EXPECT_EQ(testsupport::LayoutProblems(sheet), std::vector<std::string>{});
        // The page control beside the bottom bar.
        EXPECT_EQ(testsupport::LayoutProblems(*setup), std::vector<std::string>{});
        // Made anew for each page, so two pages may use the same letter, as they never show
        // together.
        std::map<char, std::vector<std::string>> letters;
        testsupport::Accelerators(sheet, letters);
        // The bottom bar lies outside the sheet, so its letters are added by hand. Index 1 relies
        // on captions that start with the ampersand: "&Go Back" gives G. The cast to unsigned char
        // keeps toupper defined for bytes above 0x7F.
        for (gui::TBitBtn* button : {setup->GoBack_button, setup->NextButton, setup->cancel_button, setup->SelectBtn})
            if (button->Visible())
                letters[char(std::toupper(static_cast<unsigned char>(button->Caption()[1])))].push_back(button->Name());
        for (const auto& [letter, controls] : letters)
            EXPECT_EQ(controls.size(), 1u) << "Alt+" << letter << " is used by " << controls.front() << " and "
                                            << controls.back();

        ExpectReadingOrder(sheet);
    }
    setup->Hide();
}

}  // namespace
