/*
 * Starts and ends the editors library as a whole. initialize sets up its units one after another
 * and registers the classes in between; finalize undoes this in reverse, so a unit is still in
 * place while those set up after it shut down. A unit added to one list needs its place in the
 * other.
 */
#include "editors/Editors.h"

#include "editors/base/clEdit.h"
#include "editors/base/clEditProperties.h"
#include "editors/base/clEditRepository.h"
#include "editors/base/clEditStyles.h"
#include "editors/base/clFilterControlUtils.h"
#include "editors/checkbox/clCheckBox.h"
#include "editors/container/clDWMApi.h"
#include "editors/container/clPopupHooks.h"
#include "editors/container/clSolidBrushCache.h"
#include "editors/container/clStyles.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clEditPopupWindow.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/hint/clHint.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"
#include "editors/values/clDataStorage.h"
#include "editors/values/clDateUtils.h"
#include "editors/values/clFormatController.h"

#include "platform/classes/ClassRegistry.h"

namespace editors {

void initialize()
{
    detail::InitializeDataStorage();
    detail::InitializeSolidBrushCache();
    detail::InitializeHint();
    // Registered directly after the hint unit is set up, and unregistered in finalize just before
    // that unit ends.
    classes::RegisterClasses({&TclHintStyleController::StaticClass()});
    detail::InitializeStyles();
    detail::InitializeEdit();
    detail::InitializeEditStyles();
    detail::InitializeEditProperties();
    classes::RegisterClasses({&TclEditStyleController::StaticClass(), &TclEditRepository::StaticClass(),
                              &TclEditRepositoryItem::StaticClass()});
    detail::InitializeDwmApi();
    detail::InitializePopups();
    detail::ResetEditPopupResizeState();
    detail::InitializeTextEdit();
    detail::InitializeMaskEdit();
    detail::InitializeCheckBox();
    detail::InitializeComboBox();
    detail::InitializePopupEdit();
}

void finalize()
{
    detail::FinalizePopupEdit();
    detail::FinalizeComboBox();
    detail::FinalizeCheckBox();
    detail::FinalizeMaskEdit();
    detail::FinalizeTextEdit();
    // This unit, the formats and the date utilities have no step in initialize; they are only
    // cleaned up here.
    detail::FinalizeFilterControlUtils();
    detail::FinalizePopups();
    detail::FinalizeDwmApi();
    // Reverse of the registration order, and before the edit units set up ahead of that
    // registration are finalized.
    for (const classes::TClassInfo* cls : {&TclEditRepositoryItem::StaticClass(), &TclEditRepository::StaticClass(),
                                           &TclEditStyleController::StaticClass()}) {
        classes::UnRegisterClass(*cls);
    }
    detail::FinalizeEditProperties();
    detail::FinalizeEditStyles();
    detail::FinalizeEdit();
    detail::FinalizeStyles();
    classes::UnRegisterClass(TclHintStyleController::StaticClass());
    detail::FinalizeHint();
    detail::FinalizeSolidBrushCache();
    detail::FinalizeFormats();
    detail::FinalizeDateUtils();
    // Last because it was set up first, ahead of the units initialized after it.
    detail::FinalizeDataStorage();
}

}  // namespace editors
