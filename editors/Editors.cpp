#include "editors/Editors.h"

#include "editors/clHint.h"

#include "platform/classes/ClassRegistry.h"

namespace editors {

void initialize()
{
    detail::InitializeHint();
    classes::RegisterClasses({&TclHintStyleController::StaticClass()});
}

void finalize()
{
    classes::UnRegisterClass(TclHintStyleController::StaticClass());
    detail::FinalizeHint();
}

}  // namespace editors
