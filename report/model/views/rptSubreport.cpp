/*
 * Keeps a subreport view and the report page it shows linked in both directions. SetPage writes
 * both ends, the destructor or a later SetPage clears the page's end, and Notification drops this
 * end when the page is removed. Draw adds the view's name as a label.
 */
#include "report/model/views/rptSubreport.h"

#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"

namespace report {

TrptSubreport::TrptSubreport(classes::TComponent* owner) : TrptView(owner)
{
    SetPreparedFlags(PreparedFlags() & ~(1 << pfKeep));
    Frame()->Typ = (1 << ftLeft) | (1 << ftRight) | (1 << ftTop) | (1 << ftBottom);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetColor(gui::clSilver);
}

TrptSubreport::~TrptSubreport()
{
    // Another subreport may have taken the page since through its own SetPage, which overwrites
    // OwnerSubreport; the comparison leaves that newer owner in place.
    if (page_ && page_->OwnerSubreport == this)
        page_->OwnerSubreport = nullptr;
}

const classes::TClassInfo& TrptSubreport::StaticClass()
{
    using S = TrptSubreport;
    static const classes::TClassInfo info("TrptSubreport", &TrptView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<S> builder(c);
        builder.Property("Page", &S::Page, &S::SetPage)
            .Property("PrintOnParent", &S::PrintOnParent).Default(0)
            .Property("Frame", &S::Frame, &S::SetFrame)
            .Property("Font", &S::Font, &S::SetFont).Stored(&S::IsFontStored)
            .Property("ParentFont", &S::ParentFont, &S::SetParentFont).Default(1);
        PublishViewProperties(builder);
    });
    return info;
}

void TrptSubreport::SetPage(TrptReportPage* page)
{
    if (page_ && page_->OwnerSubreport == this)
        page_->OwnerSubreport = nullptr;
    page_ = page;
    if (page) {
        page->OwnerSubreport = this;
        Watch(page);
    }
}

std::string TrptSubreport::GetTypeName() const
{
    return rptGetResources().Get("obSubRep");
}

void TrptSubreport::Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    TrptView::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    canvas->Font()->Assign(Font());
    // A clear brush keeps the background that the base Draw has just painted visible behind the
    // name.
    canvas->Brush()->SetStyle(gui::bsClear);
    canvas->TextOut(DevLeft() + 2, DevTop() + 2, Name());
}

void TrptSubreport::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Only the pointer is dropped here: the page is being removed, so its OwnerSubreport is not
    // written.
    if (operation == classes::TOperation::Remove && component == static_cast<classes::TComponent*>(page_))
        page_ = nullptr;
    TrptView::Notification(component, operation);
}

}  // namespace report
