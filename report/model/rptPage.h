#pragma once
// The pages of a report: TrptPage, the base of every page, and TrptDataPage, which holds the report's
// data components. Report and dialog pages come with their parts.

#include "platform/rtl/Method.h"
#include "report/model/rptComponent.h"

namespace report {

class TrptDialogPage;

// Shows a dialog page in place of its own modal loop.
using TrptDialogRunner = rtl::Method<void(TrptDialogPage* page)>;

class TrptPage : public TrptComponent {
public:
    using TrptComponent::TrptComponent;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Before a run the engine gives every page the word: a dialog page asks the user (through runner when
    // it is set) and answers false when the user cancelled it; every other page has nothing to ask.
    virtual bool AskBeforeRun(const TrptDialogRunner& runner);
};

class TrptDataPage : public TrptPage {
public:
    // 1000 by 1000 report pixels.
    explicit TrptDataPage(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // "obDataPage", as the string table has it.
    std::string GetTypeName() const override;
};

}  // namespace report
