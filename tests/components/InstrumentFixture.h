#pragma once
// A shown form with an instrument component on it whose content is a filled rectangle in a colour (and
// outline and place) of the test's choosing, or an error the test makes it raise; it counts its paints and timer ticks.

#include "components/iWinComponent.h"

#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include "tests/components/LibraryFixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace components_test {

class TestInstrument : public components::TinCustomComponent {
public:
    using TinCustomComponent::TinCustomComponent;

    int paints = 0;
    gui::TColor fill = gui::clYellow;
    std::optional<std::string> failure;
    // Paints its background (the parent's pixels in transparent mode) instead of the fill.
    bool showBackground = false;
    // The fill's outline in this colour rather than the canvas's own pen.
    std::optional<gui::TColor> outline;
    // The fill over this part only rather than the whole control.
    std::optional<win::RECT> area;

protected:
    void PaintContent(gui::TCanvas* canvas) override
    {
        ++paints;
        if (failure)
            throw rtl::Exception(*failure);
        if (showBackground) {
            PaintBackground(canvas, BackColor());
            return;
        }
        canvas->Brush()->SetColor(fill);
        if (outline)
            canvas->Pen()->SetColor(*outline);
        const win::RECT rect = area.value_or(win::RECT{0, 0, Width(), Height()});
        canvas->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
};

class InstrumentFixture : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        form = new gui::TForm(gui::Application());
        form->SetBounds(50, 50, 100, 100);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        form->SetColor(gui::clLime);
        instrument = new TestInstrument(form);
        instrument->SetBounds(20, 30, 120, 80);
        instrument->SetParent(form);
        form->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        delete form;
        LibraryFixture::TearDown();
    }

    // Paints what is invalid and answers how many paints of the content that took.
    int PaintsOfPump()
    {
        const int before = instrument->paints;
        driver.Pump();
        return instrument->paints - before;
    }
    win::COLORREF Pixel(int x, int y) const { return win::TestDriver::PixelAt(instrument->Handle(), x, y); }

    gui::TForm* form = nullptr;
    TestInstrument* instrument = nullptr;
};

}  // namespace components_test
