#pragma once
// TrptDialogComponent: a non-visual object placed on a data or dialog page (data sets derive from it).
// It is never kept in prepared pages, is 28 by 28 report pixels, may own the component it stands for,
// and inside a report stores its position with its window's stored data as "pLeft" and "pTop".

#include "report/model/rptComponent.h"

#include <memory>

namespace report {

class TrptDialogComponent : public TrptReportComponent {
public:
    explicit TrptDialogComponent(classes::TComponent* owner);
    ~TrptDialogComponent() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The component this object stands for, freed with it.
    classes::TComponent* HostComponent() const { return hostComponent_.get(); }
    void SetHostComponent(std::unique_ptr<classes::TComponent> component) { hostComponent_ = std::move(component); }

    // The design view: a raised 28 x 28 square in the button face colour at the object's place, the
    // image the object registry holds for the class 6 pixels inside it, and the name centred 4 pixels
    // below. The object keeps its 28 x 28 size.
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    void DefineProperties(classes::TFiler& filer) override;

private:
    std::unique_ptr<classes::TComponent> hostComponent_;
};

}  // namespace report
