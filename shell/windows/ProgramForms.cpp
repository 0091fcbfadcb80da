/*
 * Keeps the one shared ProgramForms in a function-local static, built on the first call.
 */
#include "shell/windows/ProgramForms.h"

namespace shell {

ProgramForms& Forms()
{
    static ProgramForms forms;
    return forms;
}

}  // namespace shell
