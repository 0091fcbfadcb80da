/*
 * Registers the page control's painter classes and its two component classes at start-up and takes
 * them back at shut-down. initialize() starts the standard painter before the others are
 * registered, and finalize() unregisters the others in the exact reverse of that order before
 * ending the standard painter. A painter class added to one function needs its counterpart in the
 * other.
 */
#include "controls/pagecontrol/PageControl.h"

#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCExtraFlatPainter.h"
#include "controls/pagecontrol/clPCOneNotePainter.h"
#include "controls/pagecontrol/clPCFlatPainter.h"
#include "controls/pagecontrol/clPCPainters.h"
#include "controls/pagecontrol/clPCSlantedPainter.h"
#include "controls/pagecontrol/clPCStandardPainter.h"
#include "controls/pagecontrol/clPCTabsPainter.h"
#include "controls/pagecontrol/uxSkinsclPCPainter.h"

#include "platform/classes/ClassRegistry.h"

namespace pagecontrol {

void initialize()
{
    detail::InitializeStandardPainter();
    clPCRegisterPainter(clPCTabsPainterClass());
    clPCRegisterPainter(clPCButtonsPainterClass());
    clPCRegisterPainter(clPCFlatButtonsPainterClass());
    clPCRegisterPainter(clPCExtraFlatPainterClass());
    clPCRegisterPainter(clPCUltraFlatPainterClass());
    clPCRegisterPainter(clPCFlatPainterClass());
    clPCRegisterPainter(clPCOffice11PainterClass());
    clPCRegisterPainter(clPCSlantedPainterClass());
    clPCRegisterPainter(clPCOneNotePainterClass());
    clPCRegisterPainter(clPCSkinPainterClass());
    classes::RegisterClasses({&TclPageControl::StaticClass(), &TclTabSheet::StaticClass()});
}

void finalize()
{
    clPCUnregisterPainter(clPCSkinPainterClass());
    clPCUnregisterPainter(clPCOneNotePainterClass());
    clPCUnregisterPainter(clPCSlantedPainterClass());
    clPCUnregisterPainter(clPCOffice11PainterClass());
    clPCUnregisterPainter(clPCFlatPainterClass());
    clPCUnregisterPainter(clPCUltraFlatPainterClass());
    clPCUnregisterPainter(clPCExtraFlatPainterClass());
    clPCUnregisterPainter(clPCFlatButtonsPainterClass());
    clPCUnregisterPainter(clPCButtonsPainterClass());
    clPCUnregisterPainter(clPCTabsPainterClass());
    // The tab sheet goes before the page control, the reverse of how the two were registered.
    classes::UnRegisterClass(TclTabSheet::StaticClass());
    classes::UnRegisterClass(TclPageControl::StaticClass());
    detail::FinalizeStandardPainter();
    // The factory is ended only after the last unregister call above has run.
    detail::FinalizePainterFactory();
}

}  // namespace pagecontrol
