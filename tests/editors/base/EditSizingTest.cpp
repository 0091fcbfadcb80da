// How an editor sizes and lays itself out: the height an auto-sized editor answers before its first show,
// by every road a caller may take, is the height it shows with; the children an editor holds beside its
// inner control are aligned inside its frame, not over it.

#include "tests/editors/EditorsFixture.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditStyles.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/core/Form.h"

#include <functional>
#include <memory>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

// Compares the size an editor reports with the rectangles it really takes up once its form is
// shown and messages have been pumped. The first test builds a new form for each pairing of editor
// kind and way of asking, since an earlier question might settle the height for a later one. The
// second keeps one editor per kind and moves a single child through the alignments, comparing it
// with the client rectangle from the editor's view info.
class EditSizingTest : public EditorsTest {};

TEST_F(EditSizingTest, AHeightAskedBeforeTheFirstShowIsTheShownHeightByEveryRoad)
{
    struct Editor {
        const char* name;
        std::function<TclCustomEdit*(classes::TComponent*)> make;
    };
    const Editor editors[] = {
        {"text", [](classes::TComponent* owner) { return new TclTextEdit(owner); }},
        {"mask", [](classes::TComponent* owner) { return new TclMaskEdit(owner); }},
        {"combo", [](classes::TComponent* owner) { return new TclComboBox(owner); }},
    };
    struct Road {
        const char* name;
        std::function<int(TclCustomEdit*)> height;
    };
    // The same height asked through different static types and through reflection. If one of them
    // bypassed the editor's own calculation, it would answer the outdated 21.
    const Road roads[] = {
        {"the editor's", [](TclCustomEdit* edit) { return edit->Height(); }},
        {"a control's", [](TclCustomEdit* edit) { return static_cast<gui::TControl*>(edit)->Height(); }},
        {"the published property",
         [](TclCustomEdit* edit) { return classes::GetPropValue(*edit, "Height").ToInteger(); }},
    };
    for (const Editor& kind : editors) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(kind.name) + " editor, " + road.name + " height");
            // The form owns the editor, so leaving the scope frees both before the next pairing
            // begins.
            std::unique_ptr<gui::TForm> unshown(new gui::TForm(nullptr));
            unshown->SetBorderStyle(gui::bsNone);
            unshown->SetBounds(100, 100, 300, 120);
            TclCustomEdit* edit = kind.make(unshown.get());
            edit->SetParent(unshown.get());
            edit->SetBounds(10, 10, 150, 21);
            // Set after the bounds, so the height of 21 is out of date by the time it is asked
            // for, with no window there to correct it.
            edit->EditStyle()->Font()->SetSize(24);
            ASSERT_FALSE(edit->HandleAllocated());
            const int before = road.height(edit);
            // Creating the window would also bring the right height, so the answer has to be
            // worked out without one.
            EXPECT_FALSE(edit->HandleAllocated()) << "asking made no window";
            unshown->Show();
            driver.Pump();
            ASSERT_TRUE(edit->HandleAllocated());
            // Guards the comparison that follows: if the font had no effect, both heights would be
            // 21 and would agree without proving anything.
            EXPECT_GT(edit->Height(), 21) << "a 24 point font needs more than the height made";
            EXPECT_EQ(before, edit->Height());
        }
    }
}

// An editor whose inner control is a plain window, placed by the editor base itself.
class TInnerControlEdit : public TclCustomEdit {
public:
    // The makeup goes to the base constructor, before this object's own part exists, which is why
    // the function that builds it is static.
    explicit TInnerControlEdit(classes::TComponent* owner) : TclCustomEdit(owner, false, Makeup()) {}

private:
    static TclCustomEditMakeup Makeup()
    {
        TclCustomEditMakeup makeup;
        // The editor is passed as the owner, so the inner control is freed together with it.
        makeup.innerEditClass = [](TclCustomEdit* edit) -> gui::TWinControl* { return new gui::TCustomControl(edit); };
        return makeup;
    }
};

TEST_F(EditSizingTest, AlignedChildrenShareTheAreaInsideTheFrameWithTheInnerControl)
{
    struct Kind {
        const char* name;
        std::function<TclCustomEdit*(classes::TComponent*)> make;
        // The base fills the client area with the inner control; the text editor gives it its text's height.
        bool innerFillsClient;
    };
    const Kind kinds[] = {
        {"base", [](classes::TComponent* owner) { return new TInnerControlEdit(owner); }, true},
        {"text", [](classes::TComponent* owner) { return new TclTextEdit(owner); }, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        MakeForm(300, 120);
        TclCustomEdit* edit = kind.make(form);
        // With automatic sizing the editor would choose its own height and the 40 pixels set below
        // would not hold.
        edit->SetAutoSize(false);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 40);
        edit->EditStyle()->SetBorderStyle(ebs3D);
        auto* child = new gui::TCustomControl(edit);
        child->SetBounds(0, 0, 20, 10);
        child->SetParent(edit);
        driver.Pump();

        const win::RECT client = edit->EditViewInfo()->clientRect;
        // With no frame, a child laid over the whole editor and one kept inside the client area
        // would have the same rectangle, and the cases below could not tell them apart.
        ASSERT_GT(client.left, 0) << "a frame surrounds the client area";
        const gui::TWinControl* inner = edit->InnerControl();
        ASSERT_NE(inner, nullptr);
        struct Case {
            gui::TAlign align;
            win::RECT expected;
        };
        // The child keeps its 20 by 10 size only across the side it is aligned to. For a client
        // area of {2, 2, 148, 38}, left gives {2, 2, 22, 38}, right {128, 2, 148, 38} and bottom
        // {2, 28, 148, 38}.
        const Case cases[] = {
            {gui::alLeft, {client.left, client.top, client.left + 20, client.bottom}},
            {gui::alRight, {client.right - 20, client.top, client.right, client.bottom}},
            {gui::alTop, {client.left, client.top, client.right, client.top + 10}},
            {gui::alBottom, {client.left, client.bottom - 10, client.right, client.bottom}},
            {gui::alClient, client},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.align));
            // The alignment before has stretched the child, for example to the full width under
            // alTop. It is released and given 20 by 10 again, or the next case would start from
            // the stretched size.
            child->SetAlign(gui::alNone);
            child->SetBounds(0, 0, 20, 10);
            child->SetAlign(c.align);
            edit->Refresh();
            driver.Pump();
            // The inner control placed anew for another font leaves the child inside the frame.
            edit->EditStyle()->Font()->SetSize(edit->EditStyle()->Font()->Size() == 8 ? 12 : 8);
            driver.Pump();
            const win::RECT r = child->BoundsRect();
            EXPECT_EQ(r.left, c.expected.left);
            EXPECT_EQ(r.top, c.expected.top);
            EXPECT_EQ(r.right, c.expected.right);
            EXPECT_EQ(r.bottom, c.expected.bottom);
            // The inner control is expected to fill the whole client area even while the child
            // takes a strip of it: the two overlap there, and the child's alignment takes nothing
            // from the inner control.
            if (kind.innerFillsClient) {
                const win::RECT placed = inner->BoundsRect();
                EXPECT_EQ(placed.left, client.left);
                EXPECT_EQ(placed.top, client.top);
                EXPECT_EQ(placed.right, client.right);
                EXPECT_EQ(placed.bottom, client.bottom);
            }
        }
        // Frees the form with its editor and child, so the next kind starts on a form of its own.
        DeleteForm();
    }
}

}  // namespace
}  // namespace editorstest
