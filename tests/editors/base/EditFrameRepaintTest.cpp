// What an editor paints again when only its frame changes: the mouse coming onto a hot-tracked editor and
// leaving it, the focus coming and going, a border style as wide as the one before. The ring outside the
// border rectangle is painted again, the content inside it is not; a border of another width moves the
// content, and the whole editor is painted again.

#include "tests/editors/RegionHandle.h"
#include "tests/editors/TestEditor.h"

#include "editors/base/clEditStyles.h"
#include "editors/base/clEditViewInfo.h"

#include "platform/gdi/Region.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"

#include <functional>
#include <optional>

namespace editorstest {
namespace {

using editors::TclCustomEditViewInfo;

// Gathers the update regions of the WM_PAINTs a control gets.
struct PaintedRegion {
    gui::TWinControl* control = nullptr;
    gui::TWndMethod saved;
    // Made once the libraries run: a handle of the fixture's construction is gone by then.
    std::optional<Region> painted;

    void Attach(gui::TWinControl* target)
    {
        painted.emplace();
        control = target;
        saved = target->WindowProc;
        target->WindowProc = gui::TWndMethod::Of<&PaintedRegion::Proc>(this);
    }
    void Detach()
    {
        if (control) {
            control->WindowProc = saved;
        }
        control = nullptr;
    }
    void Clear() { win::SetRectRgn(painted->Handle(), 0, 0, 0, 0); }
    void Proc(win::TMessage& message)
    {
        if (message.Msg == win::WM_PAINT) {
            Region update;
            if (win::GetUpdateRgn(control->Handle(), update.Handle(), win::FALSE) != win::ERROR) {
                win::CombineRgn(painted->Handle(), painted->Handle(), update.Handle(), win::RGN_OR);
            }
        }
        saved(message);
    }
};

// The bounding box of a region, for the messages.
win::RECT Box(const Region& region)
{
    win::RECT box{};
    win::GetRgnBox(region.Handle(), &box);
    return box;
}

class EditFrameRepaintTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 120);
        other = new TTestEdit(form);
        other->SetAutoSize(false);
        other->SetParent(form);
        other->SetBounds(10, 60, 121, 21);
        edit = new TTestEdit(form);
        edit->SetAutoSize(false);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 121, 21);
        // The border takes its own width, not the see-through border's fixed one.
        edit->EditStyle()->SetTransparentBorder(false);
        edit->EditStyle()->SetBorderStyle(editors::ebsFlat);
        edit->EditStyle()->SetHotTrack(true);
        // The hot editor stands out in a border of the same width.
        edit->StyleHot()->SetBorderStyle(editors::ebs3D);
        other->SetFocus();
        driver.MouseMove(form->Handle(), 250, 100);
        driver.Pump();
        log.Attach(edit);
    }
    void TearDown() override
    {
        log.Detach();
        EditorsTest::TearDown();
    }

    // The editor's window less its border rectangle.
    void Ring(Region& ring) const
    {
        const win::RECT inside = edit->EditViewInfo()->borderRect;
        win::SetRectRgn(ring.Handle(), 0, 0, edit->Width(), edit->Height());
        Region content(win::CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom));
        win::CombineRgn(ring.Handle(), ring.Handle(), content.Handle(), win::RGN_DIFF);
    }

    TTestEdit* edit = nullptr;
    TTestEdit* other = nullptr;
    PaintedRegion log;
};

TEST_F(EditFrameRepaintTest, AChangeOfTheFrameAlonePaintsTheRingOutsideTheBorderRectangle)
{
    const struct {
        const char* road;
        std::function<void()> act;
        bool hot;
        bool focused;
    } roads[] = {
        {"the mouse comes onto the editor", [&] { driver.MouseMove(edit->Handle(), 40, 10); }, true, false},
        {"the mouse leaves it", [&] { driver.MouseMove(form->Handle(), 250, 100); }, false, false},
        {"it takes the focus", [&] { edit->SetFocus(); }, false, true},
        {"it loses the focus", [&] { other->SetFocus(); }, false, false},
        {"its border style changes to one as wide", [&] { edit->EditStyle()->SetBorderStyle(editors::ebs3D); }, false,
         false},
    };
    for (const auto& r : roads) {
        log.Clear();
        r.act();
        driver.Pump();
        const TclCustomEditViewInfo& info = *edit->EditViewInfo();
        ASSERT_EQ((info.containerState & editors::csHotTrack) != 0, r.hot) << r.road;
        ASSERT_EQ(info.focused, r.focused) << r.road;
        ASSERT_EQ(info.borderWidth, 2) << r.road;
        Region ring;
        Ring(ring);
        EXPECT_TRUE(win::EqualRgn(log.painted->Handle(), ring.Handle()))
            << r.road << ": painted within " << testing::PrintToString(Box(*log.painted));
    }
}

TEST_F(EditFrameRepaintTest, ABorderOfAnotherWidthPaintsTheWholeEditor)
{
    log.Clear();
    edit->EditStyle()->SetBorderStyle(editors::ebsSingle);
    driver.Pump();
    ASSERT_EQ(edit->EditViewInfo()->borderWidth, 1);
    Region all(win::CreateRectRgn(0, 0, edit->Width(), edit->Height()));
    EXPECT_TRUE(win::EqualRgn(log.painted->Handle(), all.Handle()))
        << "painted within " << testing::PrintToString(Box(*log.painted));
}

}  // namespace
}  // namespace editorstest
