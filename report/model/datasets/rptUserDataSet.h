#pragma once
// A data set whose values come from the application.

#include "report/model/datasets/rptDataSet.h"

#include <string>

namespace report {

// Values from the application: OnGetValue, then OnNewGetValue, the later one winning.
class TrptUserDataSet : public TrptDataSet {
public:
    explicit TrptUserDataSet(classes::TComponent* owner);
    ~TrptUserDataSet() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    rtl::TStringList* Fields() const { return fields_.get(); }
    // Copies the names.
    void SetFields(rtl::TStringList* fields) { fields_->Assign(*fields); }

    std::u16string GetDisplayText(const std::string& field) override;
    rtl::Variant GetValue(const std::string& field) override;
    int FieldsCount() override { return fields_->Count(); }
    void GetFieldList(rtl::TStrings& list) override;

    TrptGetValueEvent OnGetValue;
    TrptNewGetValueEvent OnNewGetValue;

private:
    std::unique_ptr<rtl::TStringList> fields_;
};

}  // namespace report
