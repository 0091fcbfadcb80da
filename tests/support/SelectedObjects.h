#pragma once
// What the font, brush and pen selected in a device context describe. A canvas may select objects made
// again for the same description, so a drawing that leaves the context as it found it is told by these,
// not by the handles.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/wintypes/LogFont.h"

namespace testsupport {

struct SelectedObjects {
    win::LOGFONT font;
    win::LOGBRUSH brush;
    win::LOGPEN pen;
    bool read = false;  // every description could be read

    bool operator==(const SelectedObjects& other) const
    {
        return read == other.read && font == other.font && brush.lbStyle == other.brush.lbStyle
               && brush.lbColor == other.brush.lbColor && brush.lbHatch == other.brush.lbHatch
               && pen.lopnStyle == other.pen.lopnStyle && pen.lopnWidth.x == other.pen.lopnWidth.x
               && pen.lopnColor == other.pen.lopnColor;
    }
};

inline SelectedObjects SelectedIn(win::HDC dc)
{
    SelectedObjects selected{};
    const auto read = [dc](win::UINT type, auto& record) {
        return win::GetObject(win::GetCurrentObject(dc, type), int(sizeof record), &record) == int(sizeof record);
    };
    selected.read = read(win::OBJ_FONT, selected.font) && read(win::OBJ_BRUSH, selected.brush)
                    && read(win::OBJ_PEN, selected.pen);
    return selected;
}

}  // namespace testsupport
