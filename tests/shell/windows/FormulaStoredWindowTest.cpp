// The formula windows as they are stored: frame and fonts, pages, every edit's limit and key filter, the
// event each control runs, the bottom panel, the layout of every page and its accelerators.

#include "tests/shell/windows/FormulaFixture.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/graphics/Font.h"
#include "tests/support/WindowLayout.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace formulatest {
namespace {

// Compares what the English and the metric formula window hold after creation with literal
// expectations, so a deliberate change to a window has to be made in these tables too. Controls
// are reached through the window's fields, by component name, or by walking the control tree down
// from a page. The member window is the one under test: it is the English one until a test assigns
// another, and Handler reads it, so loops over both windows assign it before they check anything.
// The layout and accelerator tests also open the window first, while the tables of captions,
// limits and events are compared without opening it.
class FormulaStoredWindowTest : public FormulaWindowTest {
protected:
    // Built from the current pointers at each call, so a list taken before english is replaced
    // would still hold the deleted window.
    std::vector<TFormulaWindow*> Windows() const { return {english, metric}; }
    // The published method of the window that the component's event calls; empty when none.
    std::string Handler(const std::string& component, const std::string& event) const
    {
        // The window's own name is compared first, so OnCreate and OnShow can be asked of the
        // window itself as well as of the components it finds by name.
        classes::TComponent* found = component == window->Name() ? window : window->FindComponent(component);
        // A failed lookup comes back as text instead of a null or a failed assertion: the caller's
        // comparison then prints, say, "no CALC1" beside the expected "CALC1Click".
        if (!found)
            return "no " + component;
        const classes::TPropInfo* prop = found->ClassType().FindProperty(event);
        if (!prop)
            return "no event " + event;
        // The event is read from the component, but the method's name is looked up in the window's
        // class, because the handlers are methods of the window and not of the control that fires
        // them.
        return window->ClassType().MethodName(window, classes::GetMethodProp(*found, *prop));
    }
};

TEST_F(FormulaStoredWindowTest, TheEnglishWindowIsAFixedDialogOfFivePages)
{
    EXPECT_EQ(window->Caption(), "Useful Formulas (English Units)");
    EXPECT_EQ(window->BorderStyle(), gui::bsDialog);
    EXPECT_EQ(window->ClientWidth(), 767);
    EXPECT_EQ(window->ClientHeight(), 508);
    EXPECT_EQ(window->Position(), gui::poMainFormCenter);
    EXPECT_FALSE(window->Scaled());
    EXPECT_EQ(window->Font()->Name(), "Arial");
    EXPECT_EQ(window->FMBOOK->Font()->Name(), "Arial");
    EXPECT_EQ(window->FMBOOK->Style(), 9);
    EXPECT_EQ(window->FMBOOK->TabHeight(), 30);
    EXPECT_EQ(window->FMBOOK->TabPosition(), pagecontrol::tpTop);
    // The book takes the full client width and leaves the lowest 48 pixels to the bottom panel, so
    // it ends at 508 - 48 = 460. A new panel height has to be changed here and in the bottom
    // panel's own test.
    EXPECT_EQ(window->FMBOOK->BoundsRect(), (win::RECT{0, 0, 767, 508 - 48}));
    const char* const captions[] = {"Horse Power", "Torque", "AC Motor", "Ohms Law", "Power AC"};
    // Fatal, because the loop below asks for pages 0 to 4 and must not run with fewer.
    ASSERT_EQ(window->FMBOOK->PageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // Pages count from 0 and their names from 1: page 0 is clTabSheet1, page 4 is clTabSheet5.
        EXPECT_EQ(window->FMBOOK->Pages(i)->Name(), "clTabSheet" + std::to_string(i + 1));
        EXPECT_EQ(window->FMBOOK->Pages(i)->Caption(), captions[i]);
    }
}

TEST_F(FormulaStoredWindowTest, TheMetricWindowDiffersInCaptionFontAndFirstPage)
{
    window = metric;
    EXPECT_EQ(window->Caption(), "Useful Formulas (Metric Units)");
    EXPECT_EQ(window->Font()->Name(), "MS Sans Serif");
    // The book is Arial in both windows although the window fonts differ, so a book that merely
    // took over its window's font would fail here.
    EXPECT_EQ(window->FMBOOK->Font()->Name(), "Arial");
    EXPECT_EQ(window->ClientWidth(), 767);
    EXPECT_EQ(window->ClientHeight(), 508);
    EXPECT_EQ(window->BorderStyle(), gui::bsDialog);
    EXPECT_EQ(window->Position(), gui::poMainFormCenter);
    EXPECT_FALSE(window->Scaled());
    EXPECT_EQ(window->FMBOOK->Style(), 9);
    EXPECT_EQ(window->FMBOOK->TabHeight(), 30);
    const char* const captions[] = {"Power (kW)", "Torque", "AC Motor", "Ohms Law", "Power AC"};
    ASSERT_EQ(window->FMBOOK->PageCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(window->FMBOOK->Pages(i)->Caption(), captions[i]);
}

// Both windows place every control alike; only the texts differ.
TEST_F(FormulaStoredWindowTest, BothWindowsShareOnePlacement)
{
    // A std::function, since the lambda has to call itself for nested containers. It captures
    // itself by reference and is used only while this test runs.
    std::function<void(gui::TWinControl&, gui::TWinControl&)> compare = [&](gui::TWinControl& a, gui::TWinControl& b) {
        // A fatal failure leaves only this call of the lambda, so differing counts skip one
        // container while its siblings are still compared.
        ASSERT_EQ(a.ControlCount(), b.ControlCount()) << a.Name();
        for (int i = 0; i < a.ControlCount(); ++i) {
            // Controls are paired by index, not by name: the same controls held in another order
            // fail too.
            gui::TControl* ca = a.Controls(i);
            gui::TControl* cb = b.Controls(i);
            EXPECT_EQ(ca->Name(), cb->Name());
            EXPECT_EQ(ca->BoundsRect(), cb->BoundsRect()) << ca->Name();
            // Only window controls have a tab order and children. Labels are done once name and
            // bounds agree.
            if (auto* wa = dynamic_cast<gui::TWinControl*>(ca)) {
                EXPECT_EQ(wa->TabOrder(), dynamic_cast<gui::TWinControl*>(cb)->TabOrder()) << ca->Name();
                compare(*wa, *dynamic_cast<gui::TWinControl*>(cb));
            }
        }
    };
    // The comparison starts with the children, so the names and bounds of the two windows
    // themselves may differ.
    compare(*english, *metric);
}

TEST_F(FormulaStoredWindowTest, UnitCaptionsNameEachSystemsUnits)
{
    // One window with its expected texts: units maps an edit's name to the caption beside it, and
    // the two lists hold the choices of PRESSURE1 and PRESSURE2 from top to bottom.
    struct Case {
        TFormulaWindow* window;
        std::map<std::string, std::string> units;
        std::vector<std::string> pressure1;
        std::vector<std::string> pressure2;
    };
    const Case cases[] = {
        {english,
         {{"F1", "CFM"}, {"GPM", "GPM (US)"}, {"GRAVITY1", "Weight Liquid / Water"}, {"TRQ1", "Ft.Lbs"},
          {"SPEED1", "RPM"}, {"TRQ2", "Lbs"}, {"VELO", "ft/min"}, {"HP1", "HP"}, {"SPEED2", "RPM"},
          {"FORCE1", "Lbs"}, {"RAD", "Ft."}, {"FLT", "Ft.Lbs"}, {"BDT", "Ft.Lbs"}, {"LRT", "Ft.Lbs"},
          {"FREQ", "Hz"}, {"SYNCSPEED", "RPM"}, {"FULLSPEED", "RPM"}, {"VOLTS", "V."}, {"AMPS", "A."},
          {"VOLTS2", "V."}, {"RES1", "Ohm"}, {"AMPS2", "A."}, {"RES2", "Ohm"}, {"VOLT5", "V."}, {"CURR5", "A."},
          {"HP5", "HP"}},
         {"PSFt", "PSI", "in. wg."},
         {"Water Head in feet", "PSI"}},
        {metric,
         {{"F1", "M^3/Min."}, {"GPM", "M^3/Min."}, {"GRAVITY1", "Weight Liquid / Water"}, {"TRQ1", "Nm"},
          {"SPEED1", "RPM"}, {"TRQ2", "N"}, {"VELO", "Mtr/Min."}, {"HP1", "kW"}, {"SPEED2", "RPM"},
          {"FORCE1", "N"}, {"RAD", "Mtr."}, {"FLT", "Nm"}, {"BDT", "Nm"}, {"LRT", "Nm"}, {"FREQ", "Hz"},
          {"SYNCSPEED", "RPM"}, {"FULLSPEED", "RPM"}, {"VOLTS", "V."}, {"AMPS", "A."}, {"VOLTS2", "V."},
          {"RES1", "Ohm"}, {"AMPS2", "A."}, {"RES2", "Ohm"}, {"VOLT5", "V."}, {"CURR5", "A."}, {"HP5", "HP"}},
         {"cm wg", "Pa", "kPa", "mBar"},
         {"cm wg", "Pa", "kPa", "mBar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->Name());
        for (const auto& [edit, unit] : c.units) {
            // The label is found by a naming rule, the edit's name plus "Unit": F1 has F1Unit.
            // Renaming an edit without its label ends the test at the assertion below.
            auto* caption = dynamic_cast<gui::TLabel*>(c.window->FindComponent(edit + "Unit"));
            ASSERT_NE(caption, nullptr) << edit;
            EXPECT_EQ(caption->Caption(), unit) << edit;
            // The caption stands at the right of its edit, on its row.
            const gui::TControl* field = dynamic_cast<gui::TControl*>(c.window->FindComponent(edit));
            // Touching is allowed, overlap is not: for an edit at 100 with width 50, a caption at
            // 150 passes and one at 149 fails.
            EXPECT_GE(caption->Left(), field->Left() + field->Width()) << edit;
            EXPECT_EQ(caption->Top(), field->Top()) << edit;
        }
        // Gathers the entries by index, so the comparison also fixes their order, which ItemIndex
        // depends on.
        auto items = [](const gui::TComboBox& combo) {
            std::vector<std::string> texts;
            for (int i = 0; i < combo.Items()->Count(); ++i)
                texts.push_back(combo.Items()->Strings(i));
            return texts;
        };
        EXPECT_EQ(items(*c.window->PRESSURE1), c.pressure1);
        EXPECT_EQ(items(*c.window->PRESSURE2), c.pressure2);
    }
}

TEST_F(FormulaStoredWindowTest, EveryEditIsLimitedAndFiltered)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        // Goes through the enumeration by number, so an edit added to it is checked here without
        // being listed, and has to meet the limit of 6 unless it is named among the exceptions.
        for (int i = 0; i < shell::FormulaEditCount; ++i) {
            const gui::TEdit& edit = Edit(FormulaEdit(i));
            SCOPED_TRACE(edit.Name());
            // The exceptions to the general limit of 6 characters: POLES takes 2, while an edit
            // missing from the map, such as VOLTS, falls back to 6.
            const std::map<std::string, int> shorter{{"FREQ", 4}, {"POLES", 2}, {"PF5", 4}, {"EFF5", 4}};
            EXPECT_EQ(edit.MaxLength(), shorter.contains(edit.Name()) ? shorter.at(edit.Name()) : 6);
            // One key handler serves every edit, although it is named after F1, so a change to it
            // reaches all of them.
            EXPECT_EQ(Handler(edit.Name(), "OnKeyPress"), "F1KeyPress");
        }
    }
}

TEST_F(FormulaStoredWindowTest, EveryControlRunsItsEvent)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        // Component, event, expected method. The table is built anew for each window because its
        // first two rows use that window's own name. Method names don't always follow their
        // control: NextButton runs BitBtn13Click and GoBack_button runs BitBtn11Click. Inputs of
        // one calculation often share a handler, as F1 and FANPRESS share PRESSURE1Change with
        // their unit list, while FANEFF1 has its own.
        const std::vector<std::tuple<std::string, std::string, std::string>> bindings = {
            {window->Name(), "OnCreate", "FormCreate"}, {window->Name(), "OnShow", "FormShow"},
            {"CALC1", "OnClick", "CALC1Click"}, {"PRESSURE1", "OnChange", "PRESSURE1Change"},
            {"F1", "OnExit", "PRESSURE1Change"}, {"FANPRESS", "OnExit", "PRESSURE1Change"},
            {"FANEFF1", "OnExit", "FANEFF1Exit"},
            {"CALC2", "OnClick", "CALC2Click"}, {"PRESSURE2", "OnChange", "PRESSURE2Change"},
            {"GPM", "OnExit", "PRESSURE2Change"}, {"PUMPPRES", "OnExit", "PRESSURE2Change"},
            {"GRAVITY1", "OnExit", "PRESSURE2Change"}, {"PUMPEFF1", "OnExit", "PUMPEFF1Exit"},
            {"CALC3", "OnClick", "CALC3Click"}, {"TRQ1", "OnExit", "TRQ1Exit"}, {"SPEED1", "OnExit", "TRQ1Exit"},
            {"CALC4", "OnClick", "CALC4Click"}, {"TRQ2", "OnExit", "TRQ2Exit"}, {"VELO", "OnExit", "TRQ2Exit"},
            {"BitBtn3", "OnClick", "BitBtn3Click"}, {"HP1", "OnExit", "HP1Exit"}, {"SPEED2", "OnExit", "SPEED2Exit"},
            {"BitBtn4", "OnClick", "BitBtn4Click"}, {"FORCE1", "OnExit", "FORCE1Exit"}, {"RAD", "OnExit", "FORCE1Exit"},
            {"BitBtn5", "OnClick", "BitBtn5Click"}, {"FLT", "OnExit", "FLTExit"}, {"BDT", "OnExit", "FLTExit"},
            {"LRT", "OnExit", "FLTExit"},
            {"BitBtn6", "OnClick", "BitBtn6Click"}, {"FREQ", "OnExit", "FREQExit"}, {"POLES", "OnExit", "FREQExit"},
            {"BitBtn7", "OnClick", "BitBtn7Click"}, {"SYNCSPEED", "OnExit", "SYNCSPEEDExit"},
            {"FULLSPEED", "OnExit", "SYNCSPEEDExit"},
            {"BitBtn8", "OnClick", "BitBtn8Click"}, {"VOLTS", "OnExit", "VOLTSExit"}, {"AMPS", "OnExit", "VOLTSExit"},
            {"BitBtn9", "OnClick", "BitBtn9Click"}, {"VOLTS2", "OnExit", "VOLTS2Exit"}, {"RES1", "OnExit", "VOLTS2Exit"},
            {"BitBtn10", "OnClick", "BitBtn10Click"}, {"AMPS2", "OnExit", "AMPS2Exit"}, {"RES2", "OnExit", "AMPS2Exit"},
            {"BitBtn12", "OnClick", "BitBtn12Click"}, {"VOLT5", "OnExit", "VOLT5Exit"}, {"CURR5", "OnExit", "VOLT5Exit"},
            {"HP5", "OnExit", "VOLT5Exit"}, {"PF5", "OnExit", "PF5Exit"}, {"EFF5", "OnExit", "PF5Exit"},
            {"SELAC", "OnChange", "SELACChange"},
            {"NextButton", "OnClick", "BitBtn13Click"}, {"GoBack_button", "OnClick", "BitBtn11Click"},
            {"BitBtn1", "OnClick", "HelpClick"}, {"close_button", "OnClick", "close_buttonClick"},
        };
        for (const auto& [component, event, method] : bindings)
            EXPECT_EQ(Handler(component, event), method) << component << "." << event;
    }
}

TEST_F(FormulaStoredWindowTest, TheBottomPanelAndTheSelectionsAreAsDesigned)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        // The cases hold pointers to the buttons of the current window, so they are set up inside
        // the loop.
        struct Case {
            gui::TBitBtn* button;
            const char* caption;
            const char* hint;
        };
        const Case cases[] = {{window->GoBack_button, "&Go Back", "Go back one page"},
                              {window->NextButton, "&Next Page", "Go to next page"},
                              {window->BitBtn1, "&Help", "Help"},
                              {window->close_button, "&Close", ""}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button->Name());
            EXPECT_EQ(c.button->Caption(), c.caption);
            EXPECT_EQ(c.button->Hint(), c.hint);
            // The parent is the bottom panel; its height is the 48 that the page book leaves free.
            EXPECT_EQ(c.button->Parent()->Height(), 48);
            // Of the four, close_button alone may be the cancel button, so that Escape closes the
            // window and does not turn a page.
            EXPECT_EQ(c.button->Cancel(), c.button == window->close_button);
        }
        EXPECT_EQ(window->SELAC->Hint(), "Select calculation");
        std::vector<std::string> items;
        for (int i = 0; i < window->SELAC->Items()->Count(); ++i)
            items.push_back(window->SELAC->Items()->Strings(i));
        EXPECT_EQ(items, (std::vector<std::string>{"Amperes", "Efficiency", "Power Factor", "Horse Power", "kW",
                                                   "Volt-Amperes"}));
        // A drop-down list accepts only its own entries, so a unit or calculation can't be typed
        // in.
        for (gui::TComboBox* combo : {window->PRESSURE1, window->PRESSURE2, window->SELAC})
            EXPECT_EQ(combo->Style(), gui::csDropDownList) << combo->Name();
        // Position 0 is "Amperes" in the list compared above; reordering the list would change
        // what is selected at the start.
        EXPECT_EQ(window->SELAC->ItemIndex(), 0);
    }
}

// Every calculator: its heading in bold blue, its Calculate button with its hint under its result, the
// result in blue.
TEST_F(FormulaStoredWindowTest, EveryCalculatorShowsItsResultAboveItsButton)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        // Listed in the order of the Calculator enumeration, which is why CALC4 stands before
        // CALC3. The index pairs each button with its result, so a new calculator needs its button
        // at the matching place, and the array must have at least CalculatorCount entries.
        const char* const buttons[] = {"CALC1", "CALC2", "CALC4", "CALC3", "BitBtn3", "BitBtn4", "BitBtn5",
                                       "BitBtn6", "BitBtn7", "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn12"};
        for (int i = 0; i < shell::CalculatorCount; ++i) {
            gui::TLabel* result = window->Result(Calculator(i));
            SCOPED_TRACE(result->Name());
            auto* button = dynamic_cast<gui::TBitBtn*>(window->FindComponent(buttons[i]));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->Caption(), "&Calculate");
            EXPECT_EQ(button->Hint(), "Click here to calculate");
            EXPECT_EQ(result->Font()->Color(), gui::clBlue);
            // The result's box and the button share the band.
            gui::TWinControl* box = result->Parent();
            // Positions are relative to the parent, so the comparisons below mean something only
            // when box and button have the same one.
            ASSERT_EQ(box->Parent(), button->Parent());
            EXPECT_LE(box->Top() + box->Height(), button->Top());
            // Together with the next check this demands that the two overlap sideways. A box from
            // 100 to 200 and a button from 150 to 250 pass, since 100 < 250 and 150 < 200; a
            // button starting at 200 fails.
            EXPECT_LT(box->Left(), button->Left() + button->Width());
            EXPECT_LT(button->Left(), box->Left() + box->Width());
        }
    }
}

// Every control not placed by its alignment stands on the 8-pixel grid of its parent.
TEST_F(FormulaStoredWindowTest, ControlsStandOnAnEightPixelGrid)
{
    std::function<void(const gui::TWinControl&)> check = [&](const gui::TWinControl& parent) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            const gui::TControl* control = parent.Controls(i);
            // An aligned control gets its position from its parent's layout, so the grid does not
            // bind it.
            if (control->Align() == gui::alNone) {
                // Left and Top count from the parent's corner: 24 passes, 20 leaves 4 and fails.
                EXPECT_EQ(control->Left() % 8, 0) << control->Name();
                EXPECT_EQ(control->Top() % 8, 0) << control->Name();
            }
            // Outside the alignment test on purpose: the children of an aligned container still
            // have to stand on the grid.
            if (auto* container = dynamic_cast<const gui::TWinControl*>(control))
                check(*container);
        }
    };
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        for (int page = 0; page < window->FMBOOK->PageCount(); ++page)
            check(*window->FMBOOK->Pages(page));
        // The bottom panel lies outside the pages and is reached through one of its buttons.
        check(*window->GoBack_button->Parent());
    }
}

// Tab goes through a page as it is read: band by band from the top, in a band row by row from the left,
// the Calculate button last.
TEST_F(FormulaStoredWindowTest, TabOrderIsReadingOrder)
{
    // Answers the direct children that can have a tab order, sorted by it. Labels drop out at the
    // cast. Tab orders count within one parent, so bands and their contents are sorted in separate
    // calls.
    auto byTabOrder = [](gui::TWinControl& parent) {
        std::vector<gui::TWinControl*> stops;
        for (int i = 0; i < parent.ControlCount(); ++i)
            if (auto* control = dynamic_cast<gui::TWinControl*>(parent.Controls(i)))
                stops.push_back(control);
        std::sort(stops.begin(), stops.end(),
                  [](gui::TWinControl* a, gui::TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
        return stops;
    };
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        for (int page = 0; page < window->FMBOOK->PageCount(); ++page) {
            SCOPED_TRACE(window->Name() + " page " + std::to_string(page));
            const std::vector<gui::TWinControl*> bands = byTabOrder(*window->FMBOOK->Pages(page));
            for (std::size_t b = 0; b < bands.size(); ++b) {
                if (b > 0) {
                    // Strictly lower, so two bands side by side at the same height fail.
                    EXPECT_GT(bands[b]->Top(), bands[b - 1]->Top()) << bands[b]->Name();
                }
                const std::vector<gui::TWinControl*> stops = byTabOrder(*bands[b]);
                ASSERT_FALSE(stops.empty());
                // The result's box takes no part; the button comes after every input.
                std::vector<gui::TWinControl*> inputs;
                // Having children marks the result's box, which holds the result label; buttons
                // are left out by type. What remains are the inputs, still in tab order.
                for (gui::TWinControl* stop : stops)
                    if (!dynamic_cast<gui::TBitBtn*>(stop) && stop->ControlCount() == 0)
                        inputs.push_back(stop);
                for (std::size_t i = 1; i < inputs.size(); ++i) {
                    // A lower row always comes later, wherever it starts: after an input at top
                    // 16, left 200, one at top 48, left 40 is in order. Within a row the left edge
                    // must grow. A row means exactly equal tops, so an input set one pixel higher
                    // than the one before it fails.
                    const bool after = inputs[i]->Top() > inputs[i - 1]->Top()
                                       || (inputs[i]->Top() == inputs[i - 1]->Top() && inputs[i]->Left() > inputs[i - 1]->Left());
                    EXPECT_TRUE(after) << inputs[i - 1]->Name() << " before " << inputs[i]->Name();
                }
                // Ends as the childless control with the highest tab order, so a result box that
                // comes after the button does no harm. With no such control it stays null, and the
                // check below fails.
                gui::TWinControl* last = nullptr;
                for (gui::TWinControl* stop : stops)
                    if (stop->ControlCount() == 0)
                        last = stop;
                EXPECT_NE(dynamic_cast<gui::TBitBtn*>(last), nullptr) << bands[b]->Name();
            }
        }
    }
}

// Each band's heading stands at its left in bold blue; the result sits in a sunken box.
TEST_F(FormulaStoredWindowTest, HeadingsAreBoldBlueAndResultsSunken)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        for (int i = 0; i < shell::CalculatorCount; ++i) {
            gui::TLabel* result = window->Result(Calculator(i));
            SCOPED_TRACE(window->Name() + " " + result->Name());
            auto* box = dynamic_cast<gui::TPanel*>(result->Parent());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->BevelOuter(), gui::bvLowered);
            // The nesting is result, box, band; the heading is a direct child of the band.
            gui::TWinControl* band = box->Parent();
            const gui::TControl* heading = nullptr;
            // The heading is found by position, as the leftmost label directly in the band. The
            // result label is no candidate because it lies inside the box. A label placed further
            // left would be taken for the heading.
            for (int c = 0; c < band->ControlCount(); ++c)
                if (dynamic_cast<gui::TLabel*>(band->Controls(c)) && (!heading || band->Controls(c)->Left() < heading->Left()))
                    heading = band->Controls(c);
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->Font()->Color(), gui::clBlue);
            // Style is a set of bits and fsBold a bit's position, hence the shift. Other styles
            // may be set as well.
            EXPECT_TRUE(heading->Font()->Style() & (1u << gui::fsBold));
        }
    }
}

// Creating a window (once a run, in the program) sets its pressure units back to the first and its
// three-phase selection to Amperes, whatever was kept or designed.
TEST_F(FormulaStoredWindowTest, CreatingAWindowResetsItsSelections)
{
    // Both start away from 0, or the checks below would pass even if creation reset nothing.
    shell::EnglishFormulaValues().Pressure1 = 2;
    shell::EnglishFormulaValues().Pressure2 = 1;
    delete english;
    // Both pointers have to be renewed: window still pointed at the deleted object, and Windows()
    // reads english.
    english = new shell::TFM(gui::Application());
    window = english;
    // Checked before Open, which shows that creation itself does the reset and not the showing of
    // the window.
    EXPECT_EQ(shell::EnglishFormulaValues().Pressure1, 0);
    EXPECT_EQ(shell::EnglishFormulaValues().Pressure2, 0);
    EXPECT_EQ(window->SELAC->ItemIndex(), 0);
    Open();
    EXPECT_EQ(window->PRESSURE1->ItemIndex(), 0);
    EXPECT_EQ(window->PRESSURE2->ItemIndex(), 0);
}

// HP stands here in the metric window too, although that window has kW beside HP1, so this caption
// must not be switched along with the other units.
TEST_F(FormulaStoredWindowTest, ThreePhasePowerIsCaptionedInHorsepower)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        auto* caption = dynamic_cast<gui::TLabel*>(window->FindComponent("HP5Unit"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Caption(), "HP");
    }
}

TEST_F(FormulaStoredWindowTest, EveryPageKeepsItsLayout)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        Open();
        for (int page = 0; page < window->FMBOOK->PageCount(); ++page) {
            SCOPED_TRACE(page);
            window->FMBOOK->SetActivePageIndex(page);
            // The page change is worked off before measuring, so each page is judged while it is
            // the active one.
            driver.Pump();
            // Compared with an empty list, not just tested for emptiness, so that a failure prints
            // the problems found.
            EXPECT_EQ(testsupport::LayoutProblems(*window->FMBOOK->Pages(page)), std::vector<std::string>{});
        }
        EXPECT_EQ(testsupport::LayoutProblems(*window->GoBack_button->Parent()), std::vector<std::string>{});
    }
}

// The accelerators a page offers together with the bottom panel: each belongs to one control, but for the
// Calculate buttons, which share theirs.
TEST_F(FormulaStoredWindowTest, AcceleratorsAreUniquePerPage)
{
    for (TFormulaWindow* shown : Windows()) {
        window = shown;
        SCOPED_TRACE(window->Name());
        Open();
        // Walks a container and its children and files each control's name under its accelerator
        // in upper case: "&Go Back" puts GoBack_button under G.
        std::function<void(gui::TWinControl&, std::map<char, std::vector<std::string>>&)> collect =
            [&](gui::TWinControl& parent, std::map<char, std::vector<std::string>>& owners) {
                for (int i = 0; i < parent.ControlCount(); ++i) {
                    gui::TControl* control = parent.Controls(i);
                    const std::string caption = control->Caption();
                    const std::size_t amp = caption.find('&');
                    // Only the first ampersand counts. One at the end has no letter after it, and
                    // a doubled one stands for a plain ampersand, so neither gives an accelerator.
                    // "&Calculate" is left out by its whole caption, so any other control using C
                    // is still recorded.
                    if (amp != std::string::npos && amp + 1 < caption.size() && caption[amp + 1] != '&'
                        && caption != "&Calculate")
                        owners[char(std::toupper(static_cast<unsigned char>(caption[amp + 1])))].push_back(control->Name());
                    if (auto* container = dynamic_cast<gui::TWinControl*>(control))
                        collect(*container, owners);
                }
            };
        for (int page = 0; page < window->FMBOOK->PageCount(); ++page) {
            SCOPED_TRACE(page);
            // Fresh for each page, since two pages may use the same letter. The bottom panel is
            // added every time because it is offered with all of them.
            std::map<char, std::vector<std::string>> owners;
            collect(*window->FMBOOK->Pages(page), owners);
            collect(*window->GoBack_button->Parent(), owners);
            for (const auto& [key, names] : owners)
                EXPECT_EQ(names.size(), 1u) << key;
        }
    }
}

TEST_F(FormulaStoredWindowTest, TheTextsAreLookedUpByIdentifier)
{
    // The leading blanks belong to the stored texts and are compared as well.
    const std::map<std::string, std::string> texts{
        {"IDS_0", " HP"},     {"IDS_7", " LbFt"},   {"IDS_8", "Error!"},
        {"IDS_10", "Error"},  {"IDS_13", " RPM"},
        {"IDS_15", "Synchronous Speed must to be greater or equal to Full Load RPM!"},
        {"IDS_18", " Ohm(s)"}, {"IDS_20", " Amp(s)"}, {"IDS_22", " Volt(s)"},
        {"IDS_24", " A."},    {"IDS_30", " kW"},    {"IDS_32", " KVA"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(window->Text(id), text) << id;
    // The same identifier can mean something else in each window: IDS_10 is "Error" in the English
    // one and " Nm" in the metric one. An identifier is therefore valid only together with its
    // window.
    const std::map<std::string, std::string> metricTexts{
        {"IDS_0", " kW"},      {"IDS_10", " Nm"},     {"IDS_11", "Error!"},
        {"IDS_13", "Error"},   {"IDS_16", " RPM"},
        {"IDS_18", "Synchronous Speed must to be greater or equal to Full Load RPM!"},
        {"IDS_21", " Ohm(s)"}, {"IDS_23", " Amp(s)"}, {"IDS_25", " Volt(s)"},
        {"IDS_27", " A."},     {"IDS_31", " HP"},     {"IDS_35", " KVA"},
    };
    for (const auto& [id, text] : metricTexts)
        EXPECT_EQ(metric->Text(id), text) << id;
}

}  // namespace
}  // namespace formulatest
