#pragma once
// The base of database connections (the adapters are no part of this program).

#include "platform/rtl/StringList.h"
#include "report/model/datasets/rptDialogComponent.h"

#include <string>

namespace report {

// The base of database connections; every operation is left to the adapters.
class TrptCustomDatabase : public TrptDialogComponent {
public:
    using TrptDialogComponent::TrptDialogComponent;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual void SetConnected(bool) {}
    virtual void SetDatabaseName(const std::string&) {}
    virtual void SetLoginPrompt(bool) {}
    virtual void SetParams(const rtl::TStrings&) {}
    virtual void SetLogin(const std::string&, const std::string&) {}
    virtual void FromString(const std::u16string&) {}
    virtual bool GetConnected() { return false; }
    virtual int GetParamCount() { return 0; }
    virtual int GetTimeout() { return 0; }
    virtual std::string GetDatabaseName() { return {}; }
    virtual std::u16string ToString() { return {}; }
};

}  // namespace report
