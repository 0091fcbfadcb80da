// Lays out and draws a hint of arbitrary style values, caption, text, width limit and cursor point: the
// window's size (CalcHintRect), where ActivateHint puts it, its region and its painting into a memory
// context. Every rectangle of the layout lies inside the window's; the region lies inside the window
// grown by the call-out on every side.
#include "editors/Editors.h"
#include "editors/hint/clHint.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/FuzzInput.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/HintWindow.h"
#include "platform/win/Cursor.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowPos.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Takes the high byte first: 00 00 01 2C gives 300 and four FF bytes give -1. Collecting in an
// unsigned value keeps the shifts defined when the top bit is set.
int Int32(fuzz::ByteReader& in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | in.Byte();
    }
    return int(value);
}

// One byte gives the length in steps of four, so 2 means 8 characters and the longest text is
// 1020. The characters may be any bytes, zero included.
std::string Text(fuzz::ByteReader& in)
{
    std::string text(std::size_t(in.Byte()) * 4, '\0');
    for (char& ch : text) {
        ch = char(in.Byte());
    }
    return text;
}

bool Inside(const win::RECT& inner, const win::RECT& outer)
{
    return win::IsRectEmpty(&inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                                        inner.bottom <= outer.bottom);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The class records that the libraries' end still reads are made before that end is registered, so
    // that they outlive it.
    static const bool records = (gui::TApplication::StaticClass(), gui::THintWindow::StaticClass(),
                                 editors::TclCustomHintWindow::StaticClass(), editors::TclHintStyleController::StaticClass(),
                                 true);
    (void)records;
    fuzz::StartControlLibraries();
    static const bool started = (editors::initialize(), std::atexit([] { editors::finalize(); }), true);
    (void)started;
    fuzz::ByteReader in(data, size);
    auto owner = std::make_unique<gui::TForm>(nullptr);
    auto* controller = new editors::TclHintStyleController(owner.get());
    editors::TclCustomHintStyle& style = *controller->HintStyle();
    style.SetRounded(in.Byte() & 1);
    // The whole int range, so negative and enormous radii reach the layout as well.
    style.SetRoundRadius(Int32(in));
    style.SetCallOutPosition(editors::TclCallOutPosition(in.Byte() % 10));
    style.SetIconType(editors::TclHintIconType(in.Byte() % 9));
    style.SetIconSize(editors::TclHintIconSize(in.Byte() % 3));
    style.SetStandard(in.Byte() % 8 == 0);
    // Heights go from -1024 to 1016 in steps of 8, with both signs and zero.
    style.Font()->SetHeight(int(std::int8_t(in.Byte())) * 8);
    style.CaptionFont()->SetHeight(int(std::int8_t(in.Byte())) * 8);
    controller->SetGlobal(true);
    const std::string caption = Text(in);
    // Replaces only the caption; the text, the show flag and the hint info stay as the handler
    // passed them.
    struct Caption {
        std::string text;
        void Show(classes::TObject*, std::string& hintCaption, std::string&, bool&, gui::THintInfo&) { hintCaption = text; }
    } captionSource{caption};
    // The event keeps a pointer to captionSource, so it is set before the handler is called and
    // the controller must go while captionSource still exists.
    controller->OnShowHintEx = editors::TclShowHintExEvent::Of<&Caption::Show>(&captionSource);
    std::string hint;
    bool canShow = true;
    gui::THintInfo info;
    editors::clHintShowHintHandler(hint, canShow, info);
    // The remainder keeps the sign, so -5000 gives -1000 and the limit lies between -3999 and
    // 3999. The cursor coordinates below can be negative in the same way.
    const int maxWidth = Int32(in) % 4000;
    win::SetCursorPos(Int32(in) % 1400, Int32(in) % 1100);
    const std::string text = Text(in);

    {
        // The inner block destroys the window before the controller is deleted.
        editors::TclCustomHintWindow window(nullptr);
        const win::RECT rect = window.CalcHintRect(maxWidth, text, nullptr);
        fuzz::Check(rect.left == 0 && rect.top == 0 && rect.right >= 0 && rect.bottom >= 0);
        // A standard hint is held only to the size check above; its layout rectangles and region
        // are not examined and it is not activated.
        if (!window.StandardHint()) {
            const win::RECT& bounds = window.WindowRect();
            fuzz::Check(Inside(window.TextRect(), bounds));
            fuzz::Check(Inside(window.CaptionRect(), bounds));
            // The rectangle and text are those just measured, moved away from the origin.
            window.ActivateHint(win::Moved(rect, 100, 100), text);
            win::RECT frame;
            win::GetWindowRect(window.Handle(), &frame);
            const int c = editors::TclCustomHintWindow::kCallOutSize;
            // GetWindowRgn copies into a region that must already exist, so an empty one is made
            // for it. It stays ours and is deleted even when the window has no region and ERROR
            // comes back.
            const win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
            if (win::GetWindowRgn(window.Handle(), region) != win::ERROR) {
                win::RECT box;
                win::GetRgnBox(region, &box);
                // A window region is measured from the window's own corner, so the screen frame is
                // reduced to its width and height. For a 120 by 40 window the box may reach from
                // -c, -c to 120 + c, 40 + c.
                fuzz::Check(Inside(box, {-c, -c, frame.right - frame.left + c, frame.bottom - frame.top + c}));
            }
            win::DeleteObject(region);
            window.Repaint();
        }
    }
    // Deleted by hand although the form owns it: captionSource was declared after the form and
    // would be gone by the time the form is destroyed.
    delete controller;
    return 0;
}
