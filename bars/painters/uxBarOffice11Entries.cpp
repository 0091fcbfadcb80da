/*
 * Works out the start, end and corner colours of the toolbar's mark on each call, keeping nothing
 * between calls; the painter's MarkColorsIn picks the function by state.
 */
#include "bars/painters/uxBarOffice11Entries.h"

namespace bars {

Office11MarkColors Office11MarkNormal()
{
    return {Office11(oeMarkGradientStart), Office11(oeMarkGradientEnd), Office11(oeMarkCorner)};
}

Office11MarkColors Office11MarkHot()
{
    if (controls::uxIsLunaColorSchemeActive()) {
        const gui::TColor start = Office11(oeCaptionButtonHot);
        return {start, Office11(oeCaptionButtonPressed), start};
    }
    const gui::TColor blend = controls::uxOffice11SystemBlendColor(-15, 29, 86);
    return {blend, blend, blend};
}

Office11MarkColors Office11MarkPressed()
{
    if (controls::uxIsLunaColorSchemeActive()) {
        // The gradient runs from the End entry to the Start entry, as ItemStateColors has it for a
        // pressed item that is not down.
        const gui::TColor start = Office11(oeDownSelectedEnd);
        return {start, Office11(oeDownSelectedStart), start};
    }
    const gui::TColor blend = controls::uxOffice11SystemBlendColor(42, 11, 47);
    return {blend, blend, blend};
}

}  // namespace bars
