#pragma once
// A view that embeds another report page: the engine prints that page's bands in its place (or on the
// parent page with PrintOnParent). Only its page's output is kept in prepared pages, never itself.

#include "report/model/views/rptView.h"

namespace report {

class TrptReportPage;

class TrptSubreport : public TrptView {
public:
    // Framed on all sides, its name in Tahoma 8 silver.
    explicit TrptSubreport(classes::TComponent* owner);
    // The page no longer belongs to a subreport.
    ~TrptSubreport() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptReportPage* Page() const { return page_; }
    // The page learns that this subreport shows it.
    void SetPage(TrptReportPage* page);
    bool PrintOnParent = false;

    std::string GetTypeName() const override;
    // The view, then its name inside the top left corner.
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    TrptReportPage* page_ = nullptr;
};

}  // namespace report
