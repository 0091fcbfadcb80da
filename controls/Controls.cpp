/*
 * Brings the control units up and down in one fixed sequence. initialize() puts the entry points
 * in place before any unit starts, and finalize() empties the table only after the Finalize calls
 * are through. A unit added to one function needs its place in the other, since later units start
 * with the earlier ones already running.
 */
#include "controls/Controls.h"

#include "controls/base/clControls.h"
#include "controls/clGeometry.h"
#include "controls/clObjectLinks.h"
#include "controls/clPlatform.h"
#include "controls/graphics/clScreenCanvas.h"
#include "controls/graphics/clImageLists.h"
#include "controls/graphics/uxGdiPlus.h"
#include "controls/graphics/uxPNGImage.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"
#include "controls/skins/uxSkinsBuiltIn.h"
#include "controls/skins/uxSkinsCore.h"
#include "controls/skins/uxSkinsLookAndFeelPainter.h"
#include "controls/windows/clWindows.h"

namespace controls {

void initialize(const TclEntryPoints& entries)
{
    detail::SetEntryPoints(entries);
    clDetectPlatform();
    detail::InitializeScreenCanvas();
    detail::InitializeImageLists();
    detail::InitializeGeometry();
    detail::InitializeTheme();
    detail::InitializeOffice11Colors();
    detail::InitializeLookAndFeels();
    detail::InitializePainters();
    detail::EnlistGdiPlusUnit();
    detail::EnlistPngImageUnit();
    detail::EnlistSkinsCoreUnit();
    detail::EnlistSkinPaintersUnit(clGetStylePainterRegistry());
    detail::EnlistBuiltInSkinUnits();
    detail::InitializeWindows();
    detail::InitializeControls();
}

void finalize()
{
    detail::FinalizeControls();
    detail::FinalizeWindows();
    // The deferred units end while the painters and look-and-feel objects are still up, mirroring
    // their enlisting after InitializePainters.
    uxUnitsLoader().FinishUnits();
    detail::FinalizePainters();
    detail::FinalizeLookAndFeels();
    detail::FinalizeOffice11Colors();
    detail::FinalizeTheme();
    detail::FinalizeGeometry();
    detail::FinalizeObjectLinks();
    detail::FinalizeImageLists();
    detail::FinalizeScreenCanvas();
    // Default-constructed entry points replace the bound ones; EndGdiPlusUnit follows, so it runs
    // with the table already emptied.
    detail::SetEntryPoints(TclEntryPoints{});
    detail::EndGdiPlusUnit();
}

}  // namespace controls
