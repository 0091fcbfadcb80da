// Lays out arbitrary text in an arbitrary rectangle with arbitrary flags and row limit, places the rows
// and draws them with a selection into a memory context. Every row lies inside the text, the rows' text
// offsets increase, and there are never more rows than bytes.
#include "editors/base/clTextLayout.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/GuiLibraries.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/wintypes/LogFont.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The drawing libraries, started once for the whole run.
bool Start()
{
    testsupport::StartWindowLibraries();
    return true;
}

int Int16(fuzz::ByteReader& in)
{
    return std::int16_t((in.Byte() << 8) | in.Byte());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    fuzz::ByteReader in(data, size);
    std::uint32_t flags = 0;
    for (int i = 0; i < 3; ++i)
        flags = (flags << 8) | in.Byte();
    const win::RECT rect{Int16(in), Int16(in), Int16(in), Int16(in)};
    const int rowLimit = std::int8_t(in.Byte());
    const int fontHeight = in.Byte() % 40;
    const int selectionStart = in.Byte();
    const int selectionLength = in.Byte();
    std::string text;
    while (in.More())
        text += char(in.Byte());

    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HBITMAP bitmap = win::CreateBitmap(64, 64, 1, 32, nullptr);
    const win::HGDIOBJ oldBitmap = win::SelectObject(dc, bitmap);
    win::LOGFONT logFont;
    logFont.lfHeight = -fontHeight;
    logFont.lfFaceName = "Arial";
    const win::HFONT font = win::CreateFontIndirect(&logFont);
    const win::HGDIOBJ oldFont = win::SelectObject(dc, font);

    editors::TclTextLayoutParams params;
    editors::clPrepareTextParams(dc, flags, params);
    editors::TclTextRows rows;
    int count = 0;
    editors::clMakeTextRows(dc, text, rect, rowLimit, count, rows, params);
    fuzz::Check(count >= 0 && count <= int(text.size()) && count <= int(rows.size()));
    for (int i = 0; i < count; ++i) {
        const editors::TclTextRowInfo& row = rows[size_t(i)];
        fuzz::Check(row.Text >= text.data() && row.Length >= 0);
        fuzz::Check(row.TextOffset == int(row.Text - text.data()) && row.TextOffset + row.Length <= int(text.size()));
        if (i > 0)
            fuzz::Check(row.TextOffset > rows[size_t(i - 1)].TextOffset);
    }
    count = editors::clPlaceTextRows(rect, params, rows, count);
    editors::clDrawTextRows(dc, rect, params, (flags & 1) != 0, 0x00FFFFFF, 0x00800000, selectionLength, selectionStart,
                            count, rows);
    editors::clMaxTextRowWidth(rows, count);

    win::SelectObject(dc, oldFont);
    win::DeleteObject(font);
    win::SelectObject(dc, oldBitmap);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    return 0;
}
