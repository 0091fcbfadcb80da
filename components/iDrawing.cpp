/*
 * Draws text and edges with Windows calls on the canvas's handle. Those calls see only what is
 * selected into the handle, so DrawTextFlags has the canvas bring it up to date before each text
 * output. It puts back the font colour and background mode it changes for disabled text.
 */
#include "components/iDrawing.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/DrawText.h"

#include <utility>

namespace components {

void DrawTextFlags(gui::TCanvas* canvas, const std::string& text, win::RECT& rect, bool enabled, std::uint32_t flags)
{
    // The numbers are bit positions, not masks: flags of 0x12 has bits 1 and 4 set and gives
    // DT_CENTER with DT_VCENTER. Positions not listed are ignored, except 10, which is handled
    // below.
    static constexpr std::pair<int, win::UINT> kBits[] = {
        {1, win::DT_CENTER},          {2, win::DT_RIGHT},         {4, win::DT_VCENTER},
        {5, win::DT_BOTTOM},          {6, win::DT_WORDBREAK},     {7, win::DT_SINGLELINE},
        {8, win::DT_EXPANDTABS},      {9, win::DT_NOCLIP},        {11, win::DT_CALCRECT},
        {12, win::DT_END_ELLIPSIS},   {13, win::DT_PATH_ELLIPSIS}, {14, win::DT_WORD_ELLIPSIS},
        {15, win::DT_MODIFYSTRING},
    };
    win::UINT format = 0;
    for (const auto& [bit, value] : kBits)
        if (flags & (1u << bit))
            format |= value;
    // This bit works in reverse: flags of 0 draws "&" as a plain character.
    if (!(flags & (1u << 10)))
        format |= win::DT_NOPREFIX;
    canvas->RequiredState(gui::csAllValid);
    // Measuring only writes the size into rect and draws nothing, so disabled text needs no second
    // pass either.
    const bool calculating = (format & win::DT_CALCRECT) != 0;
    if (enabled || calculating) {
        win::DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect, format);
        return;
    }
    const gui::TColor saved = canvas->Font()->Color();
    // With an opaque background the second pass would wipe out the highlight under it.
    const int mode = win::SetBkMode(canvas->Handle(), win::TRANSPARENT);
    // The highlight lies one pixel to the right and below, and the shadow text goes over it at the
    // true place.
    win::RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    canvas->Font()->SetColor(gui::clBtnHighlight);
    canvas->RequiredState(gui::csAllValid);
    win::DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &shifted, format);
    canvas->Font()->SetColor(gui::clBtnShadow);
    canvas->RequiredState(gui::csAllValid);
    win::DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect, format);
    win::SetBkMode(canvas->Handle(), mode);
    canvas->Font()->SetColor(saved);
}

void DrawFrame(gui::TCanvas* canvas, const win::RECT& rect, int kind)
{
    // DrawEdge takes a writable rectangle, hence the copy.
    win::RECT edge = rect;
    switch (kind) {
    case 0:
        win::DrawEdge(canvas->Handle(), &edge, win::EDGE_SUNKEN, win::BF_RECT);
        break;
    case 1:
        win::DrawEdge(canvas->Handle(), &edge, win::EDGE_RAISED, win::BF_RECT);
        break;
    case 2:
        canvas->Brush()->SetStyle(gui::bsSolid);
        // FrameRect outlines with the brush, not the pen. The brush keeps this colour afterwards.
        canvas->Brush()->SetColor(gui::clBtnShadow);
        canvas->FrameRect(rect);
        break;
    default:
        break;
    }
}

}  // namespace components
