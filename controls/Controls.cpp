#include "controls/Controls.h"

#include "controls/clClasses.h"
#include "controls/clControls.h"
#include "controls/clExtendedStylePainters.h"
#include "controls/clGraphics.h"
#include "controls/clImageLists.h"
#include "controls/clLookAndFeels.h"
#include "controls/clPainterResources.h"
#include "controls/clWindows.h"
#include "controls/uxGdiPlus.h"
#include "controls/uxOffice11Colors.h"
#include "controls/uxPNGImage.h"
#include "controls/uxSkinsBuiltIn.h"
#include "controls/uxSkinsCore.h"
#include "controls/uxSkinsLookAndFeelPainter.h"
#include "controls/uxTheme.h"

namespace controls {

void initialize(const TclEntryPoints& entries)
{
    detail::SetEntryPoints(entries);
    clDetectPlatform();
    detail::InitializeGraphics();
    detail::InitializeImageLists();
    detail::InitializeClasses();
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
    uxUnitsLoader().FinishUnits();
    detail::FinalizePainters();
    detail::FinalizeLookAndFeels();
    detail::FinalizeOffice11Colors();
    detail::FinalizeTheme();
    detail::FinalizeClasses();
    detail::FinalizeImageLists();
    detail::FinalizeGraphics();
    detail::SetEntryPoints(TclEntryPoints{});
    detail::EndGdiPlusUnit();
}

}  // namespace controls
