// An editor whose value comes from stored data paints a copy of itself (into another picture) from the
// stored value, inside its window's region as its own window shows it.

#include "tests/editors/EditFixture.h"
#include "tests/editors/MemoryDC.h"

#include "editors/base/clEditRepository.h"

#include "platform/gdi/Region.h"
#include "platform/win/Paint.h"

namespace editorstest {
namespace {

using namespace editors;

// A data source that holds the value in stored data.
struct StoringProvider : TclCustomEditDefaultValuesProvider {
    bool HasDataStorage() override { return true; }
};

// Counts its paintings of the stored value.
class TStoredValueEdit : public TTestEdit {
public:
    using TTestEdit::TTestEdit;
    void PaintDataValue() override
    {
        ++storedValuePaints;
        TTestEdit::PaintDataValue();
    }
    int storedValuePaints = 0;
};

class EditStoredValuePaintTest : public EditFixture<TStoredValueEdit> {
protected:
    // Outlives the editor, which forgets it when it goes.
    StoringProvider provider;
};

TEST_F(EditStoredValuePaintTest, ACopyOfTheStoredValueKeepsInsideTheWindowRegion)
{
    edit->Properties()->SetDefaultValuesProvider(&provider);
    edit->EditStyle()->SetColor(gui::clYellow);
    driver.Pump();
    // The window shows its left half only.
    const int half = edit->Width() / 2;
    win::SetWindowRgn(edit->Handle(), win::CreateRectRgn(0, 0, half, edit->Height()), win::FALSE);

    MemoryDC copy(edit->Width(), edit->Height());
    edit->PaintTo(copy.Handle(), 0, 0);
    ASSERT_EQ(edit->storedValuePaints, 1);
    const int middle = edit->Height() / 2;
    EXPECT_EQ(copy.Pixel(half - 4, middle), Rgb(gui::clYellow)) << "inside the region";
    for (const int x : {half, half + 10, edit->Width() - 4}) {
        EXPECT_EQ(copy.Pixel(x, middle), Rgb(gui::clWhite)) << x << ": outside the region the picture stays";
    }
}

}  // namespace
}  // namespace editorstest
