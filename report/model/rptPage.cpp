/*
 * Describes the two page classes to the reflection system and gives them their plain behaviour.
 * Each class description names its parent's, and is built once, on the first StaticClass() call.
 */
#include "report/model/rptPage.h"

#include "platform/gui/graphics/Font.h"
#include "report/model/rptRes.h"

namespace report {

const classes::TClassInfo& TrptPage::StaticClass()
{
    static const classes::TClassInfo info("TrptPage", &TrptComponent::StaticClass(), [](classes::TClassInfo& c) {
        // Whether Font is written is decided by IsFontStored at the time of storing, not by a
        // fixed default.
        classes::ClassBuilder<TrptPage>(c)
            .Property("Font", &TrptPage::Font, &TrptPage::SetFont)
            .Stored(&TrptPage::IsFontStored)
            .Property("Visible", &TrptPage::Visible, &TrptPage::SetVisible)
            .Default(1);
    });
    return info;
}

TrptDataPage::TrptDataPage(classes::TComponent* owner) : TrptPage(owner)
{
    SetWidth(1000);
    SetHeight(1000);
}

bool TrptPage::AskBeforeRun(const TrptDialogRunner&)
{
    // True lets the run go on; the runner is left unused.
    return true;
}

const classes::TClassInfo& TrptDataPage::StaticClass()
{
    static const classes::TClassInfo info("TrptDataPage", &TrptPage::StaticClass(), [](classes::TClassInfo& c) {
        // TrptPage's own list adds just Font and Visible, so the position and size are published
        // here.
        classes::ClassBuilder<TrptDataPage>(c)
            .Property("Left", &TrptDataPage::Left, &TrptDataPage::SetLeft)
            .Property("Top", &TrptDataPage::Top, &TrptDataPage::SetTop)
            .Property("Width", &TrptDataPage::Width, &TrptDataPage::SetWidth)
            .Property("Height", &TrptDataPage::Height, &TrptDataPage::SetHeight);
    });
    return info;
}

std::string TrptDataPage::GetTypeName() const
{
    return rptGetResources().Get("obDataPage");
}

}  // namespace report
