#pragma once
// Painters for bar tests. The recording painter logs what a bar asks it to draw (operation, control,
// rectangle); the colour painter draws flat, so that menus cast shadows, and fills each item with one
// colour by its state and the bar's background with another, so that a picture shows what is where.

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <string>
#include <vector>

namespace barstest {

struct PaintCall {
    std::string operation;
    const void* control;
    win::RECT rect;
};

class RecordingPainter : public bars::TuxBarPainter {
public:
    void DrawButtonControl(const bars::TuxBarButtonLikeControlDrawParams& drawParams,
                           const win::RECT& rect) const override
    {
        calls.push_back({"DrawButtonControl", drawParams.OwnerControl, rect});
    }
    void FillBarBackground(bars::TCustomuxBarControl* barControl, win::HDC, const win::RECT& rect, const win::RECT&,
                           win::HBRUSH, gui::TColor) const override
    {
        calls.push_back({"FillBarBackground", barControl, rect});
    }
    // The operation names the entry: "DrawComboItemText 2".
    void DrawComboItemText(bars::TuxBarCustomCombo* combo, controls::TclCanvas*, bool, const win::RECT& rect,
                           int index) const override
    {
        calls.push_back({"DrawComboItemText " + std::to_string(index), combo, rect});
    }

    mutable std::vector<PaintCall> calls;
};

class ColorPainter : public bars::TuxBarPainter {
public:
    static constexpr win::COLORREF kBackground = 0x00302010;
    static constexpr win::COLORREF kNormal = 0x00C0C0C0;
    static constexpr win::COLORREF kSelected = 0x0000C000;
    static constexpr win::COLORREF kPressed = 0x000000C0;

    bool DrawsFlat() const override { return true; }
    void DrawButtonControl(const bars::TuxBarButtonLikeControlDrawParams& drawParams,
                           const win::RECT& rect) const override
    {
        const win::COLORREF color = drawParams.ShowPressed    ? kPressed
                                    : drawParams.ShowSelected ? kSelected
                                                              : kNormal;
        Fill(drawParams.TargetCanvas->GetDCHandle(), rect, color);
    }
    void FillBarBackground(bars::TCustomuxBarControl*, win::HDC dc, const win::RECT& rect, const win::RECT&,
                           win::HBRUSH, gui::TColor) const override
    {
        Fill(dc, rect, kBackground);
    }

private:
    static void Fill(win::HDC dc, const win::RECT& rect, win::COLORREF color)
    {
        const win::HBRUSH brush = win::CreateSolidBrush(color);
        win::FillRect(dc, &rect, brush);
        win::DeleteObject(brush);
    }
};

}  // namespace barstest
