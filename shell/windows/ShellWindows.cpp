#include "shell/windows/ShellWindows.h"

namespace shell {

void InitializeWindows()
{
}

void FinalizeWindows()
{
}

}  // namespace shell
