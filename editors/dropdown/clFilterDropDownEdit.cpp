/*
 * Builds the filter control's drop-down helper class record once, on the first StaticClass call,
 * with a factory that creates the helper from its class.
 */
#include "editors/dropdown/clFilterDropDownEdit.h"

namespace editors {

const classes::TClassInfo& TclFilterDropDownEditHelper::StaticClass()
{
    static const classes::TClassInfo info("TclFilterDropDownEditHelper", &TclFilterMaskEditHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createObject = [] { return static_cast<classes::TObject*>(new TclFilterDropDownEditHelper); };
    });
    return info;
}

}  // namespace editors
