#pragma once
// The filter control's use of the drop-down editors: the mask editor's, except that the filter editor
// keeps its buttons, for without them a drop-down could not open.

#include "editors/mask/clMaskEdit.h"

namespace editors {

class TclFilterDropDownEditHelper : public TclFilterMaskEditHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    bool KeepsButtons() override { return true; }
};

}  // namespace editors
