// Item controls of random kinds (base, button, large button, static, separator, edit, combo) on a toolbar
// that turns its text or not: random captions, glyph sizes, image indexes, link view levels, paint
// styles, glyph layouts and fonts, measured at random levels and painted into a small memory bitmap.
// Nothing may crash, and painting leaves the bitmap with a font, brush and pen of the same description
// and its clip box as it was. Between them, random entry lists searched for random typed texts: the entry
// found shares the longest beginning with the text that any entry shares, and none is found when no entry
// shares its first character.
#include "bars/controls/uxBarLargeButtonControl.h"
#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarStaticControls.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "controls/graphics/clCanvas.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "tests/bars/support/RecordingPainters.h"
#include "tests/bars/support/TestBars.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/SelectedObjects.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Program = fuzz::BarProgram<barstest::RecordingPainter>;

Program& TheProgram() { return fuzz::TheBarProgram<barstest::RecordingPainter>(300); }

// A test bar whose answer to RotatesText is the plain field turns. The entry point sets it before
// the bar gets its parent and is shown.
class TurningBar : public barstest::TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool RotatesText() override { return turns; }
    bool turns = false;
};

// One item of a random kind and its control class.
bars::TuxBarItem* MakeItem(Program& program, fuzz::ByteReader& in, const classes::TClassInfo*& controlClass)
{
    // Each case reads the settings of its own kind and also names the control class that fits the
    // item; the caller must hand that class to the link. Settings shared by all kinds follow after
    // the switch.
    bars::TuxBarItem* item = nullptr;
    switch (in.Byte() % 7) {
    case 0:
        item = new bars::TuxBarItem(program.form);
        controlClass = &bars::TuxBarItemControl::StaticClass();
        break;
    case 1: {
        auto* button = new bars::TuxBarButton(program.form);
        button->SetButtonStyle(bars::TuxBarButtonStyle(in.Byte() % 4));
        item = button;
        controlClass = &bars::TuxBarButtonControl::StaticClass();
        break;
    }
    case 2: {
        auto* large = new bars::TuxBarLargeButton(program.form);
        // Width and height run from -40 to 215, so negative sizes reach the setters too.
        large->SetItemWidth(int(in.Byte()) - 40);
        large->SetHeight(int(in.Byte()) - 40);
        large->SetSyncImageIndex(in.Byte() % 2);
        large->HotGlyph()->SetSize(in.Byte() % 40, in.Byte() % 40);
        item = large;
        controlClass = &bars::TuxBarLargeButtonControl::StaticClass();
        break;
    }
    case 3: {
        auto* label = new bars::TuxBarStatic(program.form);
        label->SetBorderStyle(bars::TuxBarStaticBorderStyle(in.Byte() % 5));
        // The indent runs from -100 to 155 and the width below from -128 to 127.
        label->SetLeftIndent(int(in.Byte()) - 100);
        label->SetItemWidth(int(in.Byte()) - 128);
        item = label;
        controlClass = &bars::TuxBarStaticControl::StaticClass();
        break;
    }
    case 4:
        item = new bars::TuxBarSeparator(program.form);
        controlClass = &bars::TuxBarSeparatorControl::StaticClass();
        break;
    case 5: {
        auto* edit = new bars::TuxBarEdit(program.form);
        edit->SetMaxLength(int(in.Byte()) - 128);
        edit->SetText(in.Text(40));
        edit->SetWidth(int(in.Byte()) - 20);
        item = edit;
        controlClass = &bars::TuxBarEditControl::StaticClass();
        break;
    }
    default: {
        auto* combo = new bars::TuxBarCombo(program.form);
        for (int i = in.Byte() % 6; i > 0; --i) {
            combo->Items()->Add(in.Text(20));
        }
        // The index runs from -1 to 6 while the list holds at most five entries, so it may point
        // past the end. The drop-down count below runs from -3 to 8.
        combo->SetItemIndex(int(in.Byte() % 8) - 1);
        combo->SetDropDownCount(int(in.Byte() % 12) - 3);
        combo->SetShowEditor(in.Byte() % 2);
        item = combo;
        controlClass = &bars::TuxBarComboControl::StaticClass();
        break;
    }
    }
    item->SetCaption(in.Text(60));
    item->Glyph()->SetSize(in.Byte() % 70, in.Byte() % 70);
    item->LargeGlyph()->SetSize(in.Byte() % 70, in.Byte() % 70);
    // Image indexes run from -2 to 253, whether or not there is an image list to take them from.
    item->SetImageIndex(int(in.Byte()) - 2);
    item->SetLargeImageIndex(int(in.Byte()) - 2);
    item->SetPaintStyle(bars::TuxBarPaintStyle(in.Byte() % 4));
    item->SetGlyphLayout(bars::TuxBarGlyphLayout(in.Byte() % 4));
    item->SetShowCaption(in.Byte() % 2);
    item->SetAlign(bars::TuxBarItemAlign(in.Byte() % 4));
    return item;
}

// Paints into a bitmap of its own and compares the context before and after. The font, brush and
// pen are compared by description through SelectedIn, not by handle as the painters' test does.
void PaintChecked(bars::TuxBarItemControl* control, fuzz::ByteReader& in)
{
    gui::TBitmap bitmap;
    bitmap.SetSize(24, 24);
    controls::TclCanvas canvas(bitmap.Canvas());
    const win::HDC dc = canvas.GetDCHandle();
    const testsupport::SelectedObjects before = testsupport::SelectedIn(dc);
    fuzz::Check(before.read);
    win::RECT clip{};
    win::GetClipBox(dc, &clip);
    const int left = int(in.Byte() % 40) - 10;
    const int top = int(in.Byte() % 40) - 10;
    // The corner lies from -10 to 29 and the size from 0 to 59, so the rectangle may be empty,
    // hang over the 24 x 24 bitmap or miss it altogether. The braced list reads the width before
    // the height.
    control->Paint(&canvas, {left, top, left + int(in.Byte() % 60), top + int(in.Byte() % 60)}, bars::ipkToolbar);
    fuzz::Check(testsupport::SelectedIn(dc) == before);
    win::RECT after{};
    win::GetClipBox(dc, &after);
    fuzz::Check(after.left == clip.left && after.top == clip.top && after.right == clip.right
                && after.bottom == clip.bottom);
    // The canvas is a local of this function, so a control still pointing at it would be left with
    // a dangling pointer after the return.
    fuzz::Check(control->PaintCanvas() == nullptr);
}

// The length of the common beginning of two texts, each character compared in its upper case.
std::size_t SharedBeginning(const std::string& a, const std::string& b)
{
    // Stops at the first difference or at the end of the shorter text: "Open" and "OPal" share 2
    // characters.
    std::size_t length = 0;
    while (length < a.size() && length < b.size()
           && rtl::AnsiUpperCase(a.substr(length, 1)) == rtl::AnsiUpperCase(b.substr(length, 1))) {
        ++length;
    }
    return length;
}

// Works out the longest shared beginning by trying all entries and holds the search to it. For
// "Red", "Reset" and "Blue" with the text "res" it is 3, so index 1 must be found. When several
// entries share equally much, any of them is accepted. An empty text or an empty list gives 0, and
// then -1 is expected.
void SearchChecked(fuzz::ByteReader& in)
{
    rtl::TStringList entries;
    for (int i = in.Byte() % 8; i > 0; --i) {
        entries.Add(in.Text(12));
    }
    const std::string text = in.Text(12);
    std::size_t longest = 0;
    for (int i = 0; i < entries.Count(); ++i) {
        longest = std::max(longest, SharedBeginning(entries.Strings(i), text));
    }
    const int found = bars::uxBarComboIncrementalSearch(entries, text);
    if (longest == 0) {
        fuzz::Check(found == -1);
        return;
    }
    fuzz::Check(found >= 0 && found < entries.Count());
    fuzz::Check(SharedBeginning(entries.Strings(found), text) == longest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    fuzz::ByteReader in(data, size);
    // A negative height asks for a character height rather than a cell height, here 6 to 35. The
    // form's font is set before the items and the bar are made.
    program.form->Font()->SetHeight(-int(6 + in.Byte() % 30));
    auto links = std::make_unique<barstest::TestItemLinks>(program.manager);
    std::vector<bars::TuxBarItem*> items;
    // At least one item, so the remainder by count further down does not divide by zero.
    const int count = 1 + in.Byte() % 6;
    for (int i = 0; i < count; ++i) {
        const classes::TClassInfo* controlClass = nullptr;
        items.push_back(MakeItem(program, in, controlClass));
        barstest::TestItemLink* link = links->Add(items.back(), 0, 0, in.Byte() % 2);
        // Set before the bar is made from these links, so that the class is there when a control
        // is created for the link.
        link->controlClass = controlClass;
        link->SetViewLevels(bars::TuxBarItemViewLevels(in.Byte() & 0x0F));
    }
    auto* bar = new TurningBar(program.manager, links.get(), &program.painter);
    bar->turns = in.Byte() % 2;
    // Turned text is tried only on a vertical bar. The second byte is read just when the bar does
    // not turn, since the test stops at the first true side.
    bar->vertical = bar->turns || in.Byte() % 2;
    bar->SetParent(program.form);
    bar->SetBounds(0, 0, 380, 280);
    bar->SetVisible(true);
    program.driver->Pump();
    for (int step = 0; step < 64 && in.More(); ++step) {
        bars::TuxBarItemControl* control = links->Link(in.Byte() % count)->Control();
        // A link may have no control; the step is then used up with the one byte that chose it.
        if (!control) {
            continue;
        }
        // The level is set directly on the control, whatever levels its link was given above.
        control->ViewInfo().SetViewLevel(bars::TuxBarItemViewLevel(in.Byte() % 5));
        switch (in.Byte() % 5) {
        case 0:
            fuzz::Check(control->GetWidth() >= 0);
            break;
        case 1:
            // Nothing is asked of the height but that the call returns; the width above must also
            // not be negative.
            static_cast<void>(control->GetHeight());
            break;
        case 2:
            control->CalcDrawParams(in.Byte() % 2);
            break;
        case 3:
            SearchChecked(in);
            break;
        default:
            PaintChecked(control, in);
            break;
        }
    }
    // The bar goes before the links it was made with, and the links before the items they refer
    // to. The items were created with the form of TheProgram(), which is not deleted here, so they
    // are deleted one by one.
    delete bar;
    links.reset();
    for (bars::TuxBarItem* item : items) {
        delete item;
    }
    program.driver->Pump();
    return 0;
}
