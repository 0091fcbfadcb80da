#pragma once
// Bands: the horizontal strips a report page is built from. Each kind has a fixed role in the output
// (title, summary, page header and footer, headers and footers of data, groups, children, columns,
// overlays) and carries the views printed with it; the data kinds are in rptDataBand.h. The engine
// keeps its run-time state on the bands themselves.

#include "platform/rtl/Variant.h"
#include "report/model/rptComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace report {

class TrptChild;

class TrptBand : public TrptReportComponent {
public:
    explicit TrptBand(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool AllowSplit = false;
    bool KeepChild = false;
    std::string OutlineText;
    bool StartNewPage = false;
    bool Stretched = false;
    bool PrintChildIfInvisible = false;
    // The band runs left to right across the page instead of top to bottom.
    bool Vertical = false;
    std::string OnAfterCalcHeight;

    TrptChild* Child() const { return child_; }
    // Raises "Circular child reference is not allowed", changing nothing, when the band would follow
    // itself through the chain of children.
    void SetChild(TrptChild* value);

    // The engine's: the band is being printed again at the top of a new page or column.
    bool Overflow = false;
    std::vector<TrptBand*> SubBandList;
    std::int32_t RestoreCount = -1;
    double PrintedHeight = 0;
    bool HasVerticalBands = false;

    // On a dot-matrix page the band keeps to whole character cells.
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetHeight(double value) override;
    // "obBand"; the data kinds "obDataBand".
    std::string GetTypeName() const override;
    // A band is only a place for its views.
    void Draw(gui::TCanvas*, double, double, double, double) override {}
    // The place of the band's class among the 18 kinds; 0 for a class not among them.
    int BandKindIndex() const;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

    // The properties a kind publishes beside those every band has.
    enum Own : unsigned {
        oAllowSplit = 1,
        oChild = 2,
        oKeepChild = 4,
        oOutlineText = 8,
        oPrintChildIfInvisible = 16,
        oStartNewPage = 32,
        oStretched = 64,
        oFlowing = oAllowSplit | oChild | oKeepChild | oPrintChildIfInvisible | oStartNewPage | oStretched,
    };
    template <class B>
    static void PublishBand(classes::ClassBuilder<B>& c, unsigned own);

private:
    TrptChild* child_ = nullptr;
};

template <class B>
void TrptBand::PublishBand(classes::ClassBuilder<B>& c, unsigned own)
{
    c.Property("Font", &B::Font, &B::SetFont).Stored(&B::IsFontStored)
        .Property("ParentFont", &B::ParentFont, &B::SetParentFont).Default(1)
        .Property("Left", &B::Left, &B::SetLeft)
        .Property("Top", &B::Top, &B::SetTop)
        .Property("Width", &B::Width, &B::SetWidth)
        .Property("Height", &B::Height, &B::SetHeight)
        .Property("Restrictions", RestrictionsType(), &B::Restrictions, &B::SetRestrictions).Default(0)
        .Property("Visible", &B::Visible, &B::SetVisible).Default(1)
        .Property("Vertical", &B::Vertical).Default(0)
        .Property("OnAfterCalcHeight", &B::OnAfterCalcHeight)
        .Property("OnAfterPrint", &B::OnAfterPrint, &B::SetOnAfterPrint)
        .Property("OnBeforePrint", &B::OnBeforePrint, &B::SetOnBeforePrint);
    if (own & oAllowSplit)
        c.Property("AllowSplit", &B::AllowSplit).Default(0);
    if (own & oChild)
        c.Property("Child", &B::Child, &B::SetChild);
    if (own & oKeepChild)
        c.Property("KeepChild", &B::KeepChild).Default(0);
    if (own & oOutlineText)
        c.Property("OutlineText", &B::OutlineText);
    if (own & oPrintChildIfInvisible)
        c.Property("PrintChildIfInvisible", &B::PrintChildIfInvisible).Default(0);
    if (own & oStartNewPage)
        c.Property("StartNewPage", &B::StartNewPage).Default(0);
    if (own & oStretched)
        c.Property("Stretched", &B::Stretched).Default(0);
}

// The page-sized collector the engine gathers output in; of no kind of its own.
class TrptNullBand : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptReportTitle : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptReportSummary : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptPageHeader : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool PrintOnFirstPage = true;
};

class TrptPageFooter : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool PrintOnFirstPage = true;
    bool PrintOnLastPage = true;
};

class TrptHeader : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool ReprintOnNewPage = false;
};

class TrptFooter : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptGroupFooter;

class TrptGroupHeader : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::string Condition;
    bool DrillDown = false;
    bool ExpandDrillDown = false;
    bool KeepTogether = false;
    bool ReprintOnNewPage = false;
    bool ResetPageNumbers = false;
    bool ShowFooterIfDrillDown = false;

    // The engine's.
    std::int32_t RowCounter = 0;
    std::int32_t ThroughCounter = 0;
    // The group headers of its run, outermost first, kept by the first of them.
    std::vector<TrptGroupHeader*> GroupRun;
    rtl::Variant LastCondition;
    TrptGroupFooter* FooterBand = nullptr;

    // With DrillDown the preview needs to know which run of the group a prepared header is: its
    // ThroughCounter goes along as the Tag.
    std::string DiffToXML(const TrptComponent& original) const override;
};

class TrptGroupFooter : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool HideIfSingleDataRecord = false;
};

class TrptChild : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptColumnHeader : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptColumnFooter : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TrptOverlay : public TrptBand {
public:
    using TrptBand::TrptBand;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Over the page's content rather than under it.
    bool PrintOnTop = false;
};

// The band kinds in their fixed order, the data kinds among them.
const std::vector<const classes::TClassInfo*>& BandKinds();

}  // namespace report
