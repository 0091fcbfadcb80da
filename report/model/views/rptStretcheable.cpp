/*
 * Describes the stretch modes and the stretchable view class to the type system; the class
 * registers no properties beyond those of TrptView.
 */
#include "report/model/views/rptStretcheable.h"

namespace report {

const classes::TTypeInfo& StretchModeType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TrptStretchMode", {"smDontStretch", "smActualHeight", "smMaxHeight"});
    return type;
}

const classes::TClassInfo& TrptStretcheable::StaticClass()
{
    static const classes::TClassInfo info("TrptStretcheable", &TrptView::StaticClass());
    return info;
}

}  // namespace report
