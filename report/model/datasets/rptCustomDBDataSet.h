#pragma once
// The base of data sets over a database (the adapters are no part of this program).

#include "report/model/datasets/rptDataSet.h"

#include <string>

namespace report {

// The base of data sets over a database.
class TrptCustomDBDataSet : public TrptDataSet {
public:
    explicit TrptCustomDBDataSet(classes::TComponent* owner);
    ~TrptCustomDBDataSet() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    rtl::TStringList* FieldAliases() const { return fieldAliases_.get(); }
    void SetFieldAliases(rtl::TStringList* aliases) { fieldAliases_->Assign(*aliases); }
    // The field names, sorted, each once.
    rtl::TStringList& FieldNames() { return *fields_; }
    // The number of names GetFieldList gives.
    int FieldsCount() override;

    bool CloseDataSource = false;

private:
    std::unique_ptr<rtl::TStringList> fields_;
    std::unique_ptr<rtl::TStringList> fieldAliases_;
};

}  // namespace report
