#include "shell/windows/ShellWindows.h"

#include "platform/classes/ClassRegistry.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"

namespace shell {

void InitializeWindows()
{
    classes::RegisterClasses({&TFM::StaticClass(), &TFM2::StaticClass()});
    InitializeEnglishFormulas();
    InitializeMetricFormulas();
}

void FinalizeWindows()
{
    classes::UnRegisterClass(TFM2::StaticClass());
    classes::UnRegisterClass(TFM::StaticClass());
}

}  // namespace shell
