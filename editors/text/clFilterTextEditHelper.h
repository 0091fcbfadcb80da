/*
 * Declares the helper through which the filter control finds the text editor's class, prepares its
 * properties and hands it a value, by overriding three steps of the common filter helper.
 */
#pragma once
// The filter control's use of the text editor.

#include "editors/base/clFilterControlUtils.h"

namespace editors {

class TclFilterTextEditHelper : public TclCustomFilterEditHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    const classes::TClassInfo* FilterEditClass() override;
    void InitializeFilterProperties(TclCustomEditProperties* target, TclCustomEditProperties* source,
                                    bool keepButtons) override;
    void PutFilterValue(TclCustomEdit* edit, TclCustomEditProperties*, const rtl::Variant& value) override;
};

}  // namespace editors
