// The frame of resizable drop-downs for random owner and drop-down rectangles, system metrics, corners and
// kinds: the corner is one of the four, and the grip and close button a frame reports lie inside its
// panel and its window, whatever the window's size.
#include "tests/fuzz/BarsFuzz.h"
#include "tests/fuzz/FuzzInput.h"

#include "bars/controls/uxBarDropDownFrame.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <cstddef>
#include <cstdint>

namespace {

// Two bytes form a signed 16-bit value, -32768 to 32767, so the difference of two coordinates
// stays well within an int.
int Coordinate(fuzz::ByteReader& in)
{
    const int value = std::int16_t(in.Byte() | in.Byte() << 8);
    return value;
}

win::RECT Rect(fuzz::ByteReader& in)
{
    return {Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
}

// An empty rectangle passes wherever it lies, as it does for a part that is not shown. Inverted
// bounds hold no rectangle with an area, so for an inverted panel the reported part has to come
// back empty.
bool Inside(const win::RECT& rect, const win::RECT& bounds)
{
    if (win::IsRectEmpty(&rect)) {
        return true;
    }
    return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right
           && rect.bottom <= bounds.bottom;
}

// Keeps the metrics found at construction and writes them back at destruction, so one input's
// random sizes do not reach the next, whichever return ends the call. Copies are deleted because
// each would write them back once more.
class Metrics {
public:
    Metrics() { win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0); }
    ~Metrics() { win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0); }
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    // Scroll bars and caption buttons: anything a byte of either sign gives.
    void Randomize(fuzz::ByteReader& in)
    {
        // Starts from the saved metrics, so everything but the six sizes below keeps its value.
        // Each size runs from -128 to 127.
        win::NONCLIENTMETRICS metrics = saved_;
        metrics.iScrollWidth = std::int8_t(in.Byte());
        metrics.iScrollHeight = std::int8_t(in.Byte());
        metrics.iCaptionWidth = std::int8_t(in.Byte());
        metrics.iCaptionHeight = std::int8_t(in.Byte());
        metrics.iSmCaptionWidth = std::int8_t(in.Byte());
        metrics.iSmCaptionHeight = std::int8_t(in.Byte());
        win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    }

private:
    win::NONCLIENTMETRICS saved_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096) {
        return 0;
    }
    fuzz::StartBarLibraries();
    fuzz::ByteReader in(data, size);
    Metrics metrics;
    metrics.Randomize(in);

    const win::RECT owner = Rect(in);
    const win::RECT dropDown = Rect(in);
    const bars::DropDownCorner corner = bars::CornerOfDropDown(owner, dropDown);
    fuzz::Check(corner <= 3);
    const win::LRESULT hit = bars::HitTestOfCorner(corner);
    fuzz::Check(hit >= 13 && hit <= 17);

    // The grip and the close button in a random panel of a memory bitmap.
    const win::HDC memory = win::CreateCompatibleDC(nullptr);
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(memory, 64, 64);
    const win::HGDIOBJ previous = win::SelectObject(memory, bitmap);
    const win::RECT panel = Rect(in);
    // The rectangle goes in as the whole panel and comes back as the part the grip takes; the
    // close button below works the same way.
    win::RECT grip = panel;
    bars::DrawDropDownSizeGrip(memory, grip, bars::DropDownCorner(in.Byte() % 4));
    fuzz::Check(Inside(grip, panel));
    win::RECT close = panel;
    const std::uint8_t flags = in.Byte();
    // Bit 0, bits 1 and 2 for the corner, then bits 3 and 4: flags of 13 set the first switch,
    // give corner 2, set the next switch and leave the last one off.
    bars::DrawDropDownCloseButton(memory, close, flags & 1, bars::DropDownCorner(flags >> 1 & 3), flags & 8,
                                  flags & 16);
    fuzz::Check(Inside(close, panel));
    // A bitmap cannot be deleted while it is selected into a context, so the previous one goes
    // back first.
    win::SelectObject(memory, previous);
    win::DeleteObject(bitmap);
    win::DeleteDC(memory);

    // A drop-down window of a random size with or without scroll bars.
    const int width = in.Byte() % 200;
    const int height = in.Byte() % 200;
    const std::uint8_t options = in.Byte();
    win::DWORD style = win::WS_POPUP | win::WS_VISIBLE | win::WS_BORDER;
    if (options & 1) {
        style |= win::WS_HSCROLL | win::WS_VSCROLL;
    }
    const win::HWND window = win::CreateWindowEx(0, "STATIC", "", style, 10, 10, width, height, nullptr, nullptr,
                                                 nullptr, nullptr);
    if (window) {
        win::RECT screen{};
        win::GetWindowRect(window, &screen);
        // The reported rectangles are measured from the window's own top left corner. Its size is
        // read back from the window, because the system may not grant the one asked for.
        const win::RECT bounds{0, 0, screen.right - screen.left, screen.bottom - screen.top};
        win::RECT gripRect{};
        win::RECT closeRect{};
        // Two bits give 0 to 3, and the remainder turns 3 into 0, so the kind stays within 0 to 2.
        const auto kind = bars::TuxDropDownFrameKind(((options >> 1) & 3) % 3);
        const bool resizable = options & 8;
        bars::DrawDropDownNonClient(window, resizable, kind, bars::DropDownCorner(options >> 4 & 3), gripRect,
                                    closeRect, options & 64, options & 128);
        fuzz::Check(Inside(gripRect, bounds) && Inside(closeRect, bounds));
        // A frame that is not resizable must report neither part.
        fuzz::Check(resizable || (win::IsRectEmpty(&gripRect) && win::IsRectEmpty(&closeRect)));
        win::DestroyWindow(window);
    }
    return 0;
}
