// Arbitrary buttons (kind, width, negative ones too, visibility, side, stretching), buttons look, style
// values and border styles, bounds down to 0 x 0, a mouse point, button and shift, in place or not, a
// look-and-feel painter or none: the editor's view info is calculated, drawn into a memory context and
// repainted against the previous one.
// Shown parts lie inside their buttons and the editor, no two shown buttons overlap, and the pressed and
// hot indexes name a button or none.
#include "editors/Editors.h"
#include "editors/base/clEdit.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/FuzzInput.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/clOffice11Painter.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/win/Paint.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A button with nothing to show has an empty rectangle, which passes whatever its coordinates are.
bool Inside(const win::RECT& inner, const win::RECT& outer)
{
    return win::IsRectEmpty(&inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                                         inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// Holds for the result of Calculate, so it runs in each round before anything is drawn. An index
// of -1 means that no button is pressed or hot.
void CheckViewInfo(const editors::TclCustomEditViewInfo& info, const win::RECT& bounds)
{
    // Kept as a signed int: compared with an unsigned size, an index of -1 would turn into a huge
    // number and fail the upper limit.
    const int count = int(info.buttons.size());
    fuzz::Check(info.pressedButton >= -1 && info.pressedButton < count);
    fuzz::Check(info.selectedButton >= -1 && info.selectedButton < count);
    for (int i = 0; i < count; ++i) {
        // Only the visible part is held to the editor's bounds; the button's full bounds are used
        // just to contain that part.
        const win::RECT& shown = info.buttons[std::size_t(i)]->visibleBounds;
        fuzz::Check(Inside(shown, info.buttons[std::size_t(i)]->bounds));
        fuzz::Check(Inside(shown, bounds));
        for (int j = i + 1; j < count; ++j) {
            win::RECT overlap{};
            // IntersectRect is false for an empty rectangle and for two that only touch, so
            // neighbours at 0 to 10 and 10 to 20 pass. Starting j after i tests each pair once.
            fuzz::Check(!win::IntersectRect(&overlap, &shown, &info.buttons[std::size_t(j)]->visibleBounds));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartControlLibraries();
    static const bool started = (editors::initialize(), std::atexit([] { editors::finalize(); }), true);
    (void)started;
    fuzz::ByteReader in(data, size);
    const bool inPlace = in.Byte() & 1;
    // A new editor for each input, so no buttons or style values carry over from the one before.
    auto edit = std::make_unique<editors::TclCustomEdit>(nullptr, inPlace);
    editors::TclCustomEditProperties* properties = edit->Properties();
    const int buttons = in.Byte() % 12;
    for (int i = 0; i < buttons; ++i) {
        editors::TclEditButton* button = properties->Buttons()->Add();
        button->SetKind(editors::TclEditButtonKind(in.Byte() % 4));
        button->SetWidth(int(std::int8_t(in.Byte())));
        // Hidden when the byte is a multiple of five, about one button in five, so most inputs mix
        // shown and hidden ones.
        button->SetVisible(in.Byte() % 5 != 0);
        button->SetLeftAlignment(in.Byte() & 1);
        button->SetStretchable(in.Byte() & 1);
        // The caption's bytes are taken only for a text button, so the kind also decides where the
        // next button's data starts.
        if (button->Kind() == editors::bkText) {
            button->SetCaption(in.Text(8));
        }
    }
    properties->SetButtonsLook(std::uint8_t(in.Byte() % 3));
    editors::TclEditStyle* style = edit->EditStyle();
    style->SetBorderStyle(editors::TclContainerBorderStyle(in.Byte() % 7));
    style->SetButtonStyle(editors::TclEditButtonStyle(in.Byte() % 7));
    style->SetButtonTransparency(editors::TclEditButtonTransparency(in.Byte() % 5));
    style->SetShadow(in.Byte() & 1);
    style->SetHotTrack(in.Byte() & 1);
    const win::RECT bounds{0, 0, in.Byte() % 200, in.Byte() % 60};
    // x runs from -68 to 187 and y from -118 to 137, so the mouse may be over a button, elsewhere
    // in the editor or outside it.
    const win::POINT point{int(std::int8_t(in.Byte())) + 60, int(std::int8_t(in.Byte())) + 10};
    const int mouseButton = in.Byte() % 4;
    const auto shift = gui::TShiftState(in.Byte() & 0x7F);
    // A look-and-feel painter drawing the buttons, as a skin brings one.
    const controls::TclCustomLookAndFeelPainterClass painters[] = {nullptr,
                                                                    controls::TclUltraFlatLookAndFeelPainter::Class(),
                                                                    controls::TclOffice11LookAndFeelPainter::Class()};
    const controls::TclCustomLookAndFeelPainterClass painter = painters[in.Byte() % 3];

    const win::HDC screen = win::GetDC(nullptr);
    const win::HDC dc = win::CreateCompatibleDC(screen);
    // Made to match the screen, not dc: a new memory context holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, 200, 60);
    const win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    gui::TCanvas canvas;
    canvas.SetHandle(dc);
    controls::TclCanvas clCanvas(&canvas);
    // The view info belongs to the editor and is reused, so the second round starts from what the
    // first left in it.
    auto& info = *edit->EditViewInfo();
    // The first round compares with the state before any calculation, the second with the first
    // round's result for the same bounds and mouse. Only the last argument of Calculate differs.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<editors::TclCustomEditViewInfo> previous = std::make_unique<editors::TclCustomEditViewInfo>();
        // Copied before Calculate writes into info; taken later, the copy would already hold the
        // new state and the repaint would have no earlier one to compare with.
        previous->AssignFrom(info);
        std::unique_ptr<editors::TclCustomEditViewData> viewData = edit->CreateViewData();
        viewData->Calculate(clCanvas, bounds, point, mouseButton, shift, info, round == 1);
        CheckViewInfo(info, bounds);
        if (painter) {
            // Set after Calculate, so drawing and repainting use the chosen painter whatever the
            // calculation put there.
            info.skinPainter = painter;
        }
        info.Draw(clCanvas);
        info.RepaintChanged(edit.get(), {0, 0}, previous.get());
    }
    // Undone in reverse: the canvas drops the context, the bitmap is deselected and then deleted.
    // The memory context was created, so it is deleted; the screen's was borrowed, so it is
    // released.
    canvas.SetHandle(nullptr);
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    win::ReleaseDC(nullptr, screen);
    return 0;
}
