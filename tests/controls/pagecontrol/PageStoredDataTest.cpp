// Stored windows with a page control: loading fires no change event and shows only the stored active page,
// the sheets fill the page client rectangle, the text and binary forms write back what they read, and
// damaged data is refused or reported without losing the rest of the window.

#include "tests/controls/pagecontrol/PageFixture.h"
#include "tests/support/CaughtExceptions.h"

#include "controls/pagecontrol/clPCPainters.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TextForm.h"
#include "platform/rtl/Streams.h"

#include <fstream>
#include <sstream>
#include <string>

namespace pctest {
namespace {

using namespace pagecontrol;

// The window the stored data is read into; its handler notes every change of page.
class TPagesForm : public gui::TForm {
public:
    using TForm::TForm;
    // The local static builds the class information once, on first use. The handler is registered
    // under the name that the stored event refers to, which is how the reader can bind the event
    // to the method.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TPagesForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TPagesForm>(c).Method<&TPagesForm::PageControl1Change>("PageControl1Change");
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void PageControl1Change(classes::TObject*) { ++changes; }

    int changes = 0;
};

std::string ReadFixture()
{
    // Opened in binary mode so that the line ends reach the tests unchanged, as the text is
    // compared character by character. A file that cannot be opened gives an empty string, which
    // the first loading test checks for.
    std::ifstream in(RIVUVE_FIXTURES "/pagecontrol/three-sheets.form", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PageStoredTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        classes::RegisterClass(TPagesForm::StaticClass());
    }
    // The window is stored with the program's slanted style.
    bool KeepsBuiltInStyles() const override { return true; }
    void TearDown() override
    {
        // The window has no owner, so it must be deleted here, while its class is still registered
        // and before the base tears down the rest. Deleting null is harmless, so tests may clear
        // the pointer after deleting the window themselves.
        delete stored;
        classes::UnRegisterClass(TPagesForm::StaticClass());
        PageTest::TearDown();
    }
    // Reads text into a new window; the window is kept for the test.
    TPagesForm* Load(const std::string& text)
    {
        // Stored in the member before reading starts, so that a window whose loading throws can
        // still be examined and deleted. A second call overwrites the pointer, so the caller must
        // delete or keep the earlier window first.
        stored = new TPagesForm(nullptr);
        const std::string bytes = classes::ObjectTextToBinary(text);
        rtl::TMemoryStream in;
        in.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        // Writing leaves the position behind the last byte, so without going back the reader would
        // find nothing.
        in.SetPosition(0);
        classes::TReader(in).ReadRootComponent(stored);
        return stored;
    }
    static std::string WriteBinary(classes::TComponent& root)
    {
        rtl::TMemoryStream binary;
        classes::TWriter(binary).WriteRootComponent(&root);
        // Built with an explicit size because the binary form may contain zero bytes.
        return std::string(binary.Memory(), std::size_t(binary.Size()));
    }
    static std::string Write(classes::TComponent& root) { return classes::ObjectBinaryToText(WriteBinary(root)); }
    // Gives null both when no component has the name and when it is of another class.
    TclPageControl* Pages() const { return dynamic_cast<TclPageControl*>(stored->FindComponent("PageControl1")); }
    TclTabSheet* Sheet(const char* name) const { return dynamic_cast<TclTabSheet*>(stored->FindComponent(name)); }
    static win::RECT Bounds(gui::TControl* control)
    {
        return {control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height()};
    }

    TPagesForm* stored = nullptr;
};

TEST_F(PageStoredTest, TheStoredWindowLoadsQuietlyWithOnlyItsActivePageShown)
{
    const std::string text = ReadFixture();
    ASSERT_FALSE(text.empty());
    TPagesForm* window = Load(text);
    TclPageControl* control = Pages();
    ASSERT_NE(control, nullptr);
    // The stored active page is set while loading, yet the bound handler has not been called.
    EXPECT_EQ(window->changes, 0);
    EXPECT_EQ(control->Style(), 9);
    EXPECT_EQ(control->TabHeight(), 35);
    EXPECT_EQ(control->PageCount(), 3);
    EXPECT_EQ(control->ActivePage(), Sheet("TabSheet2"));
    EXPECT_EQ(control->TabIndex(), 1);
    EXPECT_EQ(Shown(control), (std::vector<std::string>{"Torque"}));
    // The hidden sheets are checked too: they have their place from loading on, not only once they
    // are shown. The page area starts at 36 under tabs 35 high and runs to the control's right and
    // bottom edges.
    for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
        EXPECT_EQ(Bounds(Sheet(name)), (win::RECT{0, 36, 400, 300})) << name;
    }
    // Showing the window and pumping its messages lays the controls out again, which must not move
    // the sheets.
    window->Show();
    driver.Pump();
    for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
        EXPECT_EQ(Bounds(Sheet(name)), (win::RECT{0, 36, 400, 300})) << name << " after showing";
    }
    // The handler is bound: a change from now on reaches it.
    control->SetActivePageIndex(2);
    EXPECT_EQ(window->changes, 1);
}

TEST_F(PageStoredTest, WrittenBackTheWindowIsTheSameTextAlsoThroughTheBinaryForm)
{
    const std::string text = ReadFixture();
    TPagesForm* window = Load(text);
    const std::string written = Write(*window);
    EXPECT_EQ(written, text);
    // The left edge of the client rectangle is 0 here and is left out, while its top of 36 is
    // written.
    EXPECT_EQ(written.find("ClientRectLeft"), std::string::npos);
    // The binary form read into a second window writes the same binary form.
    const std::string binary = WriteBinary(*window);
    // The first window is taken out of the member so that Load does not lose it. It is deleted at
    // the end, and the second one is left to TearDown. Load turns the text into binary again, so
    // the comparison covers both converters besides the reader and the writer.
    TPagesForm* first = stored;
    stored = nullptr;
    Load(classes::ObjectBinaryToText(binary));
    EXPECT_EQ(WriteBinary(*stored), binary);
    delete first;
}

TEST_F(PageStoredTest, ADisabledActivePageLeavesNoPageActiveAfterLoading)
{
    std::string text = ReadFixture();
    const std::string anchor = "      Caption = 'Torque'\n";
    // Torque is the caption of the stored active page. Once it is disabled no other sheet takes
    // its place: the control ends with no page and tab index -1, still without a change event.
    text.replace(text.find(anchor), anchor.size(), anchor + "      Enabled = False\n");
    TPagesForm* window = Load(text);
    TclPageControl* control = Pages();
    EXPECT_EQ(control->ActivePage(), nullptr);
    EXPECT_EQ(control->TabIndex(), -1);
    EXPECT_TRUE(Shown(control).empty());
    EXPECT_EQ(window->changes, 0);
}

// The fixture with one line replaced (or, with from empty, lines added before "object TabSheet1").
std::string Edited(const std::string& from, const std::string& to)
{
    // Only the first match is changed, so the anchor must be unique or come first in the text.
    // When it is missing the test is marked as failed and goes on with the unedited text.
    std::string text = ReadFixture();
    const std::string anchor = from.empty() ? "    object TabSheet1: TclTabSheet\n" : from;
    const auto at = text.find(anchor);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << anchor;
        return text;
    }
    text.replace(at, anchor.size(), from.empty() ? to + anchor : to);
    return text;
}

TEST_F(PageStoredTest, DamagedReferencesAndIndexesAreErrorsOfTheirProperty)
{
    struct Case {
        std::string from;
        std::string to;
        std::string message;
    };
    // The allowed range counts only the sheets read so far. At TabSheet2 there are two, so 5 is
    // refused with a range of 0 to 1; at TabSheet1 there is one, so the range is 0 to 0. The first
    // case names a component that exists but is not a tab sheet.
    const Case cases[] = {
        {"    ActivePage = TabSheet2\n", "    ActivePage = PageControl1\n",
         "Error reading PageControl1.ActivePage: Invalid property value"},
        {"      PageIndex = 1\n", "      PageIndex = 5\n",
         "Error reading TabSheet2.PageIndex: 5 is an invalid PageIndex value.  PageIndex must be between 0 and 1"},
        {"      PageIndex = 0\n", "      PageIndex = -1\n",
         "Error reading TabSheet1.PageIndex: -1 is an invalid PageIndex value.  PageIndex must be between 0 and 0"},
    };
    for (const Case& c : cases) {
        const int components = form->ComponentCount();
        try {
            Load(Edited(c.from, c.to));
            ADD_FAILURE() << "no error for " << c.to;
        } catch (const rtl::EReadError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // A failed load takes back the components it had created but leaves the window itself,
        // which is deleted here before the next case replaces the pointer.
        EXPECT_EQ(stored->ComponentCount(), 0) << "nothing of the window is left: " << c.to;
        EXPECT_EQ(form->ComponentCount(), components);
        delete stored;
        stored = nullptr;
    }
}

TEST_F(PageStoredTest, AnActivePageOfAnotherPageControlIsIgnored)
{
    const std::string second = "    object PageControl2: TclPageControl\n      ActivePage = TabSheet4\n"
                               "      object TabSheet4: TclTabSheet\n        Caption = 'Other'\n      end\n    end\n";
    std::string text = Edited("    ActivePage = TabSheet2\n", "    ActivePage = TabSheet4\n");
    // The last "  end" line closes the outermost child; skipping its 6 characters puts the new
    // control just before the window's own "end". The substr drops two spaces from the first line
    // only, to match that level.
    text.insert(text.rfind("  end\nend\n") + 6, second.substr(2));
    TPagesForm* window = Load(text);
    // The reference resolves to a real tab sheet, but one of another control, so it counts as no
    // page and no sheet of its own steps in.
    EXPECT_EQ(Pages()->ActivePage(), nullptr);
    EXPECT_TRUE(Shown(Pages()).empty());
    auto* other = dynamic_cast<TclPageControl*>(window->FindComponent("PageControl2"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ActivePage(), Sheet("TabSheet4"));
}

TEST_F(PageStoredTest, ASheetOnAnotherParentIsReportedAndTheRestLoads)
{
    const std::string panel = "    object Panel1: TPanel\n      object Stray: TclTabSheet\n        Caption = 'Stray'\n"
                              "      end\n    end\n";
    std::string text = ReadFixture();
    text.insert(text.find("  object PageControl1"), panel.substr(2));
    // The error is reported rather than thrown out of Load, so it is collected here to be counted
    // and read.
    testsupport::CaughtExceptions catcher;
    Load(text);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_NE(catcher.messages[0].find("Stray"), std::string::npos) << catcher.messages[0];
    TclTabSheet* stray = Sheet("Stray");
    ASSERT_NE(stray, nullptr);
    // The stray sheet still exists as a component of the window with its properties read, but it
    // was refused its parent. Giving it a form as parent later is refused in the same way.
    EXPECT_EQ(stray->Parent(), nullptr);
    EXPECT_EQ(stray->PageControl(), nullptr);
    EXPECT_EQ(stray->Caption(), "Stray");
    EXPECT_EQ(Pages()->PageCount(), 3);
    EXPECT_EQ(Pages()->ActivePage(), Sheet("TabSheet2"));
    EXPECT_THROW(stray->SetParent(form), rtl::EAbort);
}

TEST_F(PageStoredTest, OddStylesHeightsAndClientRectanglesLoadAndLayOut)
{
    const std::string style = "    Style = 9\n";
    const std::string height = "    TabHeight = 35\n";
    const std::string rect = "    ClientRectTop = 36\n    ClientRectRight = 400\n";
    const std::pair<std::string, std::string> cases[] = {
        {style, "    Style = 4\n"},
        {style, "    Style = 99\n"},
        {height, "    TabHeight = -5\n"},
        {height, "    TabHeight = 0\n"},
        {height, "    TabHeight = 32767\n"},
        {rect, "    ClientRectTop = 300\n    ClientRectRight = 0\n"},
        {rect, "    ClientRectTop = 100000\n    ClientRectRight = 100000\n"},
    };
    for (const auto& [from, to] : cases) {
        TPagesForm* window = Load(Edited(from, to));
        TclPageControl* control = Pages();
        if (from == style) {
            // Neither 4 nor 99 is taken over as the style. The control falls back to style 0 and
            // must still find a painter class, since the layout below is asked of the painter.
            EXPECT_EQ(control->Style(), 0) << to;
            ASSERT_NE(control->PainterClass(), nullptr) << to;
        }
        window->Show();
        driver.Pump();
        control->Repaint();
        // The expected rectangle comes from the painter and not from fixed numbers, because the
        // cases change the tab height. It also shows that a stored client rectangle such as 100000
        // does not outlive the layout.
        const win::RECT client = control->Painter()->GetPageClientRect();
        for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
            EXPECT_EQ(Bounds(Sheet(name)), client) << name << " " << to;
        }
        EXPECT_EQ(Shown(control), (std::vector<std::string>{"Torque"})) << to;
        delete stored;
        stored = nullptr;
    }
}

TEST_F(PageStoredTest, ControlsOnHiddenPagesKeepTheirDesignedDistancesToTheEdges)
{
    // Designed on a page 400 x 264: 10 from the left, 290 from the right, 200 from the bottom.
    const std::string panel = "      object Panel1: TPanel\n        Left = 10\n        Top = 20\n        Width = 100\n"
                              "        Height = 44\n        Anchors = [akLeft, akTop, akRight, akBottom]\n      end\n";
    std::string text = ReadFixture();
    const std::string anchor = "      PageIndex = 2\n";
    text.insert(text.find(anchor) + anchor.size(), panel);
    TPagesForm* window = Load(text);
    auto* placed = dynamic_cast<gui::TControl*>(window->FindComponent("Panel1"));
    ASSERT_NE(placed, nullptr);
    window->Show();
    driver.Pump();
    // The sheet is still hidden while the window grows. The expected bounds match a page of 500 x
    // 314, which is 350 less the 36 above it: the right edge is 500 - 290 = 210 and the bottom
    // edge 314 - 200 = 114, with left and top unchanged.
    window->SetBounds(0, 0, 500, 350);
    driver.Pump();
    Pages()->SetActivePageIndex(2);
    driver.Pump();
    EXPECT_EQ(Bounds(placed), (win::RECT{10, 20, 210, 114}));
}

TEST_F(PageStoredTest, EverySheetsStoredStateReachesItsTabAfterLoading)
{
    const std::string anchor = "      Caption = 'AC Motor'\n";
    // The four properties are read into the sheet while the window loads, and the checks look only
    // at the tab, so they show what was passed on. The sheet is not the active one, so hiding and
    // disabling it leaves the page alone.
    Load(Edited(anchor, anchor + "      Enabled = False\n      Highlighted = True\n      ImageIndex = 2\n"
                                 "      TabVisible = False\n"));
    TclTab* tab = Pages()->Tabs()->Tab(2);
    EXPECT_EQ(tab->Caption(), "AC Motor");
    EXPECT_FALSE(tab->Enabled());
    EXPECT_TRUE(tab->Highlighted());
    EXPECT_EQ(tab->ImageIndex(), 2);
    EXPECT_FALSE(tab->Visible());
    EXPECT_EQ(Pages()->Tabs()->Tab(0)->ImageIndex(), -1) << "a tab's own default is not kept";
    // Three tabs exist and one is hidden; a hidden tab stays in Tabs but drops out of VisibleTabs.
    EXPECT_EQ(Pages()->VisibleTabs().Count(), 2);
    EXPECT_EQ(Pages()->ActivePage(), Sheet("TabSheet2"));
}

}  // namespace
}  // namespace pctest
