#include "editors/Editors.h"

#include "editors/clHint.h"
#include "editors/clStyles.h"

#include "platform/classes/ClassRegistry.h"

namespace editors {

void initialize()
{
    detail::InitializeHint();
    classes::RegisterClasses({&TclHintStyleController::StaticClass()});
    detail::InitializeStyles();
}

void finalize()
{
    detail::FinalizeStyles();
    classes::UnRegisterClass(TclHintStyleController::StaticClass());
    detail::FinalizeHint();
}

}  // namespace editors
