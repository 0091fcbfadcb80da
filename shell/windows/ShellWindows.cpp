#include "shell/windows/ShellWindows.h"

#include "platform/classes/ClassRegistry.h"
#include "shell/windows/formulas.h"

namespace shell {

void InitializeWindows()
{
    classes::RegisterClass(TFM::StaticClass());
    InitializeEnglishFormulas();
}

void FinalizeWindows()
{
    classes::UnRegisterClass(TFM::StaticClass());
}

}  // namespace shell
