/*
 * Answers the text measuring calls made on a device context. Arguments are checked, the face of
 * the context's font is found under the GDI lock, and the face-level functions do the measuring,
 * with the results copied to the caller. The A and W calls share templates over the character
 * type, and ANSI text is widened before it is measured. Character spacing and justification belong
 * to the context, so they are added here on top of the face's own widths. Arguments refused here
 * set ERROR_INVALID_PARAMETER, while an invalid character range raises EInvalidArgument.
 */
#include "platform/text/TextMetrics.h"

#include "platform/gdi/detail/DeviceContext.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/rtl/CodePage.h"
#include "platform/text/FontEngine.h"
#include "platform/text/detail/FontEngine.h"
#include "platform/text/detail/FontFace.h"
#include "platform/text/detail/FontMetrics.h"
#include "platform/text/detail/TextMetrics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

using namespace detail;

namespace {

// Runs measure with the context and the face of its font under the GDI lock; failure for an invalid
// handle or a context without a valid font.
template <class Result, class Measure>
Result WithContextFace(HDC dc, Result failure, Measure measure)
{
    // Held until measure has returned, so the context found below is still under the lock while
    // its state is read.
    auto lock = LockGdi();
    const DeviceContext* context = FindDC(dc);
    // The shared pointer keeps the face alive for the whole of measure, whoever else lets go of
    // it.
    const auto face = context ? SelectedFace(*context) : nullptr;
    if (!face) {
        return failure;
    }
    return measure(*context, *face);
}

// For measurements that depend on the face alone and need nothing of the context's spacing.
template <class Result, class Measure>
Result WithFace(HDC dc, Result failure, Measure measure)
{
    return WithContextFace(dc, failure, [&](const DeviceContext&, const FontFace& face) { return measure(face); });
}

// Returns true so that it can stand at the end of a condition, setting the error only when the
// tests before it have failed the argument.
bool BadParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
}

template <class Char>
std::optional<std::basic_string_view<Char>> MeasuredTextOf(const Char* text, int count)
{
    // Null text is accepted with a count of 0, which measures as empty text; a negative count is
    // refused and never taken as a request to find the length.
    if (count < 0 || (count > 0 && !text)) {
        BadParameter();
        return std::nullopt;
    }
    return count == 0 ? std::basic_string_view<Char>() : std::basic_string_view<Char>(text, std::size_t(count));
}

// The buffer must have room for last - first + 1 entries, 26 for 'A' to 'Z'; its size is not known
// here.
template <class Entry, class Widths>
BOOL CopyWidths(HDC dc, UINT first, UINT last, Entry* buffer, Widths widths)
{
    if (!buffer) {
        BadParameter();
        return FALSE;
    }
    return WithFace(dc, FALSE, [&](const FontFace& face) {
        // The entries are complete before the first is copied, so a range that raises leaves the
        // buffer untouched.
        const auto entries = widths(face, first, last);
        std::copy(entries.begin(), entries.end(), buffer);
        return TRUE;
    });
}

// The text as UTF-16; every code page of the program has one character per byte, so per-unit entries
// stay one per byte.
template <class Char>
std::u16string Wide(std::basic_string_view<Char> text)
{
    // Decided at compile time, because the code page conversion takes bytes and must not be
    // compiled for UTF-16 text.
    if constexpr (sizeof(Char) == 1) {
        return rtl::AnsiToWide(text);
    } else {
        return std::u16string(text);
    }
}

// The face-level extent of the text with the context's spacing added, per unit and in total.
TextExtentEx SpacedExtent(const DeviceContext& context, const FontFace& face, std::u16string_view wide)
{
    // The fit counted here ignores the spacing and goes stale once it is added; ExtentExPoint
    // counts again from the final dx.
    TextExtentEx extent = TextExtentExPoint(face, wide, -1);
    // Most contexts space nothing: they are spared an array of zeros as long as the text.
    if (!Unspaced(context.state)) {
        // dx holds running widths, so each entry takes all the spacing up to it: 5, 10, 15 with 1
        // pixel after each character becomes 6, 12, 18, and the total grows by 3.
        int added = 0;
        const std::vector<int> extras = ExtraSpacing(context.state, wide);
        for (std::size_t i = 0; i < extras.size(); ++i) {
            added += extras[i];
            extent.dx[i] += added;
        }
        extent.size.cx += added;
    }
    return extent;
}

// The size extent(context, face, text as UTF-16) gives for a text, checked and in size.
template <class Char, class Extent>
BOOL WithMeasuredText(HDC dc, const Char* text, int count, SIZE* size, Extent extent)
{
    const auto view = MeasuredTextOf(text, count);
    // The size is tested only when the text has passed, and both failures end in FALSE before any
    // context is looked up.
    if (!view || (!size && BadParameter())) {
        return FALSE;
    }
    return WithContextFace(dc, FALSE, [&](const DeviceContext& context, const FontFace& face) {
        *size = extent(context, face, Wide(*view));
        return TRUE;
    });
}

// Hands the whole spaced extent to measure for any further results, then returns its size to be
// stored.
template <class Char, class Measure>
BOOL WithSpacedExtent(HDC dc, const Char* text, int count, SIZE* size, Measure measure)
{
    return WithMeasuredText(dc, text, count, size,
                            [&](const DeviceContext& context, const FontFace& face, std::u16string_view wide) {
                                const TextExtentEx extent = SpacedExtent(context, face, wide);
                                measure(extent);
                                return extent.size;
                            });
}

template <class Char>
BOOL ExtentPoint(HDC dc, const Char* text, int count, SIZE* size)
{
    // Every caption drawn is measured first: without spacing its advances are summed, with no running width
    // per character kept.
    return WithMeasuredText(dc, text, count, size,
                            [](const DeviceContext& context, const FontFace& face, std::u16string_view wide) {
                                return Unspaced(context.state) ? TextExtentPoint32(face, wide)
                                                               : SpacedExtent(context, face, wide).size;
                            });
}

template <class Char>
BOOL ExtentExPoint(HDC dc, const Char* text, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    return WithSpacedExtent(dc, text, count, size, [&](const TextExtentEx& extent) {
        // Counted on the spaced widths: 5, 10, 15 spaced to 6, 12, 18 fit two characters into 15
        // pixels instead of three. Null for fit or dx skips that result.
        if (fit) {
            *fit = FittingCount(extent.dx, maxExtent);
        }
        if (dx) {
            // Writes one entry per character passed in, so dx needs room for count of them.
            std::copy(extent.dx.begin(), extent.dx.end(), dx);
        }
    });
}

template <class Char>
DWORD TabbedExtent(HDC dc, const Char* text, int count, int tabCount, const int* tabStops)
{
    const auto view = MeasuredTextOf(text, count);
    // A null list of stops is accepted only with a tabCount of 0, which leaves the default stops.
    if (!view || ((tabCount < 0 || (tabCount > 0 && !tabStops)) && BadParameter())) {
        return 0;
    }
    return WithContextFace(dc, DWORD{0}, [&](const DeviceContext& context, const FontFace& face) {
        // The face's tab rule with the spacing text output adds after every character but a tab.
        const std::u16string wide = Wide(*view);
        const SIZE size = TabbedTextExtent(face, wide, std::span<const int>(tabStops, std::size_t(tabCount)),
                                           ExtraSpacing(context.state, wide));
        // The width goes in the low word and the height in the high one, each cut to 16 bits: 100
        // by 16 gives 0x00100064.
        return static_cast<DWORD>(MAKELONG(WORD(size.cx), WORD(size.cy)));
    });
}

template <class Char>
int TextFace(HDC dc, int count, Char* name)
{
    // The count matters only when there is a buffer; a null name asks for the length alone.
    if (name && count <= 0) {
        BadParameter();
        return 0;
    }
    return WithFace(dc, 0, [&](const FontFace& face) {
        std::basic_string<Char> faceName;
        if constexpr (sizeof(Char) == 1) {
            faceName = std::string(face.FaceName());
        } else {
            faceName = rtl::AnsiToWide(face.FaceName());
        }
        if (!name) {
            // The length includes the terminating zero, so "Arial" answers 6.
            return int(faceName.size()) + 1;
        }
        // One place is kept for the terminator: with a count of 4, "Arial" is cut to "Ari" and 4
        // is returned.
        const std::size_t copied = std::min(faceName.size(), std::size_t(count - 1));
        std::copy_n(faceName.begin(), copied, name);
        name[copied] = 0;
        return int(copied) + 1;
    });
}

UINT OutlineMetrics(HDC dc, UINT size, OUTLINETEXTMETRIC* metrics, OUTLINETEXTMETRIC (*read)(const FontFace&))
{
    // Null metrics is a size query, for which the size argument is ignored.
    if (metrics && size < sizeof(OUTLINETEXTMETRIC)) {
        BadParameter();
        return 0;
    }
    // The record has std::string members, so it is assigned as an object: metrics must point to a
    // constructed record, not to raw bytes. A size query too needs a context with a valid font, or
    // it answers 0.
    return WithFace(dc, UINT{0}, [&](const FontFace& face) {
        if (metrics) {
            *metrics = read(face);
        }
        return UINT{sizeof(OUTLINETEXTMETRIC)};
    });
}

// The function passed as read picks the A or the W form; it runs only once the face has been
// found.
BOOL Metrics(HDC dc, TEXTMETRIC* metrics, TEXTMETRIC (*read)(const FontFace&))
{
    if (!metrics) {
        BadParameter();
        return FALSE;
    }
    return WithFace(dc, FALSE, [&](const FontFace& face) {
        *metrics = read(face);
        return TRUE;
    });
}

}  // namespace

std::vector<int> detail::ExtraSpacing(const DcState& state, std::u16string_view text)
{
    std::vector<int> extras(text.size(), 0);
    // Counted down in copies, so the context's state is unchanged and each measurement shares out
    // the justification from the start.
    int breaksLeft = state.justifyBreaks;
    int extraLeft = state.justifyExtra;
    for (std::size_t i = 0; i < text.size();) {
        // Set at the first unit of a character only; the second unit of a surrogate pair keeps its
        // 0, so a pair is spaced once.
        extras[i] = state.textCharacterExtra;
        if (text[i] == u' ' && breaksLeft > 0) {
            const int share = extraLeft / breaksLeft;
            // Each share is rounded away from zero and taken off the rest, so the shares end up
            // exact: 10 pixels over 3 breaks give 4, 3, 3, and -5 over 2 give -3, -2. Blanks after
            // the last counted break get nothing.
            const int extra = share + (extraLeft % breaksLeft != 0 ? (extraLeft > 0 ? 1 : -1) : 0);
            extras[i] += extra;
            extraLeft -= extra;
            --breaksLeft;
        }
        i += CharAt(text, i).units;
    }
    return extras;
}

// justifyExtra need not be looked at, since ExtraSpacing hands it out only while breaks are left.
bool detail::Unspaced(const DcState& state) { return state.textCharacterExtra == 0 && state.justifyBreaks <= 0; }

std::shared_ptr<const FontFace> detail::SelectedFace(const DeviceContext& context)
{
    // Looks the handle up among the GDI objects; WithContextFace calls this with the GDI lock
    // held. A handle that yields no font gives null, which callers take as failure.
    const auto* font = FindObjectOf<FontObject>(context.state.font, OBJ_FONT);
    if (!font) {
        return nullptr;
    }
    return RealizeFont(font->logFont, context.device.dpiY);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRIC* metrics) { return Metrics(dc, metrics, TextMetricsA); }

BOOL GetTextMetricsW(HDC dc, TEXTMETRIC* metrics) { return Metrics(dc, metrics, TextMetricsW); }

UINT GetOutlineTextMetricsA(HDC dc, UINT size, OUTLINETEXTMETRIC* metrics)
{
    return OutlineMetrics(dc, size, metrics, OutlineTextMetricsA);
}

UINT GetOutlineTextMetricsW(HDC dc, UINT size, OUTLINETEXTMETRIC* metrics)
{
    return OutlineMetrics(dc, size, metrics, OutlineTextMetricsW);
}

BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* buffer)
{
    return CopyWidths(dc, first, last, buffer, CharABCWidthsA);
}

BOOL GetCharABCWidthsW(HDC dc, UINT first, UINT last, ABC* buffer)
{
    return CopyWidths(dc, first, last, buffer, CharABCWidthsW);
}

BOOL GetCharWidthA(HDC dc, UINT first, UINT last, int* buffer) { return CopyWidths(dc, first, last, buffer, CharWidthA); }

BOOL GetCharWidthW(HDC dc, UINT first, UINT last, int* buffer) { return CopyWidths(dc, first, last, buffer, CharWidthW); }

// Widths are full ints already, so the 32-bit forms are the same calls.
BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, int* buffer) { return GetCharWidthA(dc, first, last, buffer); }

BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, int* buffer) { return GetCharWidthW(dc, first, last, buffer); }

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size)
{
    return ExtentPoint(dc, text, count, size);
}

BOOL GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size)
{
    return ExtentPoint(dc, text, count, size);
}

BOOL GetTextExtentExPointA(HDC dc, const char* text, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    return ExtentExPoint(dc, text, count, maxExtent, fit, dx, size);
}

BOOL GetTextExtentExPointW(HDC dc, const char16_t* text, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    return ExtentExPoint(dc, text, count, maxExtent, fit, dx, size);
}

DWORD GetTabbedTextExtentA(HDC dc, const char* text, int count, int tabCount, const int* tabStops)
{
    return TabbedExtent(dc, text, count, tabCount, tabStops);
}

DWORD GetTabbedTextExtentW(HDC dc, const char16_t* text, int count, int tabCount, const int* tabStops)
{
    return TabbedExtent(dc, text, count, tabCount, tabStops);
}

int GetTextFaceA(HDC dc, int count, char* name) { return TextFace(dc, count, name); }

int GetTextFaceW(HDC dc, int count, char16_t* name) { return TextFace(dc, count, name); }

DWORD GetFontData(HDC dc, DWORD table, DWORD offset, void* buffer, DWORD size)
{
    // Only the file as a whole can be read, which table 0 stands for; asking for a single table
    // fails.
    if (table != 0) {
        BadParameter();
        return GDI_ERROR;
    }
    return WithFace(dc, GDI_ERROR, [&](const FontFace& face) {
        const auto data = face.FileData();
        // An offset equal to the size is allowed and leaves 0 bytes. A larger one must stop here,
        // or the subtraction below would wrap round.
        if (offset > data.size()) {
            BadParameter();
            return GDI_ERROR;
        }
        const std::size_t available = data.size() - offset;
        // Without a buffer or a size, the answer is the number of bytes from offset to the end of
        // the file.
        if (!buffer || size == 0) {
            return DWORD(available);
        }
        // A request past the end is cut short: 200 bytes at offset 900 of a 1000-byte file copy
        // 100 and return 100.
        const std::size_t copied = std::min<std::size_t>(available, size);
        std::memcpy(buffer, data.data() + offset, copied);
        return DWORD(copied);
    });
}

std::shared_ptr<const FontFileBytes> GetFontFile(HDC dc)
{
    // The caller shares ownership, so the bytes outlast both the lock and the face; a context
    // without a valid font gives a null pointer.
    return WithFace(dc, std::shared_ptr<const FontFileBytes>(),
                    [](const FontFace& face) { return face.SharedFileData(); });
}

}  // namespace win
