#include "editors/Editors.h"

#include "editors/clCheckBox.h"
#include "editors/clComboBox.h"
#include "editors/clDWMApi.h"
#include "editors/clEditPopupWindow.h"
#include "editors/clEdit.h"
#include "editors/clEditProperties.h"
#include "editors/clEditRepository.h"
#include "editors/clEditStyles.h"
#include "editors/clFilterControlUtils.h"
#include "editors/clSolidBrushCache.h"
#include "editors/clHint.h"
#include "editors/clMaskEdit.h"
#include "editors/clPopupEdit.h"
#include "editors/clPopupHooks.h"
#include "editors/clStyles.h"
#include "editors/clTextEdit.h"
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
    detail::FinalizeFilterControlUtils();
    detail::FinalizePopups();
    detail::FinalizeDwmApi();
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
    detail::FinalizeDataStorage();
}

}  // namespace editors
