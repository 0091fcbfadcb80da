#pragma once
// The filter control's use of the check box.

#include "editors/dropdown/clComboBox.h"

namespace editors {

// A check box column is filtered with a combo box listing the checked and the unchecked value's texts;
// a grayed value chooses no item, and no item chosen reads back as Null.
class TclFilterCheckBoxHelper : public TclFilterComboBoxHelper {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void InitializeFilterProperties(TclCustomEditProperties* target, TclCustomEditProperties* source,
                                    bool keepButtons) override;
    void GetFilterValue(TclCustomEdit* edit, TclCustomEditProperties* properties, std::string& displayText,
                        rtl::Variant& value) override;
    void PutFilterValue(TclCustomEdit* edit, TclCustomEditProperties* editProperties, const rtl::Variant& value) override;
    void GetSupportedOperators(TclCustomEditProperties* sourceProperties, TclValueTypeClass valueTypeClass,
                               TclFilterOperators& operators, bool extended) override;
    bool FiltersByDisplayText() override { return true; }
};

}  // namespace editors
