/*
 * Gives bands their shared behaviour and describes each kind to the class system. The base class
 * links a band to its child band, keeps that link free of loops through itself and snaps positions
 * to character cells on dot-matrix pages. Each kind's StaticClass makes one class description on
 * first call and fills it through PublishBand, whose mask chooses the optional properties; flags
 * peculiar to the kind are added after it. BandKinds puts those descriptions in a fixed order, and
 * BandKindIndex finds a band's place there by address.
 */
#include "report/model/rptBand.h"

#include "platform/rtl/Numbers.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptDMPClass.h"

#include <algorithm>
#include <unordered_set>

namespace report {

TrptBand::TrptBand(classes::TComponent* owner) : TrptReportComponent(owner) {}

const classes::TClassInfo& TrptBand::StaticClass()
{
    // No properties are published at this level: each kind does so through PublishBand, with its
    // own class as the template argument.
    static const classes::TClassInfo info("TrptBand", &TrptReportComponent::StaticClass());
    return info;
}

void TrptBand::SetChild(TrptChild* value)
{
    // The chain from value is followed to its end, so a cycle already in it (made by reading a
    // template) must not hold this loop: each band is visited once.
    std::unordered_set<const TrptBand*> seen;
    // With A followed by B, B.SetChild(A) visits A, then meets B itself and throws before child_
    // is touched. A band given as its own child throws on the first turn; null skips the loop and
    // clears the link.
    for (const TrptBand* band = value; band; band = band->child_) {
        if (band == this)
            throw rtl::Exception("Circular child reference is not allowed");
        // A loop that does not contain this band, such as X to Y to X, ends here at the second X,
        // and the value is accepted.
        if (!seen.insert(band).second)
            break;
    }
    child_ = value;
    // Pairs with Notification below, which clears child_ when that band is removed, so that the
    // pointer does not outlive it.
    if (value)
        Watch(value);
}

namespace {

// The value on the page's grid: whole character cells on a dot-matrix page, as it is elsewhere.
double OnPageGrid(const TrptBand& band, double value, double cell)
{
    // A band that is on no page yet has a null Page(), fails this cast too and keeps its value
    // unrounded.
    if (!dynamic_cast<const TrptDMPPage*>(band.Page()))
        return value;
    // Rounds to the nearest whole number of cells: 2.6 cells become 3, 2.4 become 2.
    return double(rtl::Round(value / cell)) * cell;
}

}  // namespace

void TrptBand::SetLeft(double value)
{
    // The base setter still has the last word: in design mode it ignores the value when the band
    // must not be moved. Width has no such override and is not rounded.
    TrptReportComponent::SetLeft(OnPageGrid(*this, value, fr1CharX));
}

void TrptBand::SetTop(double value)
{
    TrptReportComponent::SetTop(OnPageGrid(*this, value, fr1CharY));
}

void TrptBand::SetHeight(double value)
{
    TrptReportComponent::SetHeight(OnPageGrid(*this, value, fr1CharY));
}

std::string TrptBand::GetTypeName() const
{
    // The result is the resource text found under the key, not the key itself.
    return rptGetResources().Get(dynamic_cast<const TrptDataBand*>(this) ? "obDataBand" : "obBand");
}

int TrptBand::BandKindIndex() const
{
    const auto& kinds = BandKinds();
    // Compares addresses, which works because each StaticClass returns the same static object
    // every time. The match is exact: TrptPageHeader gives 2 and TrptOverlay 17, while
    // TrptNullBand is not listed and gives 0, the same answer as TrptReportTitle.
    const auto found = std::find(kinds.begin(), kinds.end(), &ClassType());
    return found == kinds.end() ? 0 : int(found - kinds.begin());
}

void TrptBand::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TrptReportComponent::Notification(component, operation);
    // Compared as components: a child band going away is no longer a band by now.
    if (operation == classes::TOperation::Remove && component == static_cast<classes::TComponent*>(child_))
        child_ = nullptr;
}

const classes::TClassInfo& TrptNullBand::StaticClass()
{
    using B = TrptNullBand;
    static const classes::TClassInfo info("TrptNullBand", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // A mask of 0 leaves the properties common to all kinds, so there is no Child to set from
        // a template.
        PublishBand(builder, 0);
    });
    return info;
}

const classes::TClassInfo& TrptReportTitle::StaticClass()
{
    using B = TrptReportTitle;
    static const classes::TClassInfo info("TrptReportTitle", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // oFlowing is 1+2+4+16+32+64 = 119: every optional property except OutlineText, which has
        // bit 8.
        PublishBand(builder, oFlowing);
    });
    return info;
}

const classes::TClassInfo& TrptReportSummary::StaticClass()
{
    using B = TrptReportSummary;
    static const classes::TClassInfo info("TrptReportSummary", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        PublishBand(builder, oFlowing);
    });
    return info;
}

const classes::TClassInfo& TrptPageHeader::StaticClass()
{
    using B = TrptPageHeader;
    static const classes::TClassInfo info("TrptPageHeader", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // Without oAllowSplit, oKeepChild and oStartNewPage, these properties stay unpublished
        // here, though the fields exist on every band.
        PublishBand(builder, oChild | oPrintChildIfInvisible | oStretched);
        // The default of 1 mirrors the field's initialiser in the header; change the two together.
        builder.Property("PrintOnFirstPage", &B::PrintOnFirstPage).Default(1);
    });
    return info;
}

const classes::TClassInfo& TrptPageFooter::StaticClass()
{
    using B = TrptPageFooter;
    static const classes::TClassInfo info("TrptPageFooter", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        PublishBand(builder, 0);
        builder.Property("PrintOnFirstPage", &B::PrintOnFirstPage).Default(1)
            .Property("PrintOnLastPage", &B::PrintOnLastPage).Default(1);
    });
    return info;
}

const classes::TClassInfo& TrptHeader::StaticClass()
{
    using B = TrptHeader;
    static const classes::TClassInfo info("TrptHeader", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        PublishBand(builder, oFlowing);
        builder.Property("ReprintOnNewPage", &B::ReprintOnNewPage).Default(0);
    });
    return info;
}

const classes::TClassInfo& TrptFooter::StaticClass()
{
    using B = TrptFooter;
    static const classes::TClassInfo info("TrptFooter", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // This is oFlowing without oStartNewPage: 119 - 32 = 87.
        PublishBand(builder, oAllowSplit | oChild | oKeepChild | oPrintChildIfInvisible | oStretched);
    });
    return info;
}

const classes::TClassInfo& TrptGroupHeader::StaticClass()
{
    using B = TrptGroupHeader;
    static const classes::TClassInfo info("TrptGroupHeader", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // Adding bit 8 to oFlowing gives 127, so this kind publishes every optional property.
        PublishBand(builder, oFlowing | oOutlineText);
        // The counters, GroupRun, LastCondition and FooterBand are left out on purpose of this
        // list, being run-time state and not part of the design.
        builder.Property("Condition", &B::Condition)
            .Property("DrillDown", &B::DrillDown).Default(0)
            .Property("ExpandDrillDown", &B::ExpandDrillDown).Default(0)
            .Property("KeepTogether", &B::KeepTogether).Default(0)
            .Property("ReprintOnNewPage", &B::ReprintOnNewPage).Default(0)
            .Property("ResetPageNumbers", &B::ResetPageNumbers).Default(0)
            .Property("ShowFooterIfDrillDown", &B::ShowFooterIfDrillDown).Default(0);
    });
    return info;
}

std::string TrptGroupHeader::DiffToXML(const TrptComponent& original) const
{
    std::string text = BaseDiff(original);
    // The Tag is added whenever DrillDown is set, without comparing it with the original, so it is
    // there even if nothing else differs.
    if (DrillDown)
        rptAddDiffItem(text, "Tag", rtl::IntToStr(ThroughCounter));
    return text;
}

const classes::TClassInfo& TrptGroupFooter::StaticClass()
{
    using B = TrptGroupFooter;
    static const classes::TClassInfo info("TrptGroupFooter", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // The same set as TrptFooter's; a change to one probably concerns the other.
        PublishBand(builder, oAllowSplit | oChild | oKeepChild | oPrintChildIfInvisible | oStretched);
        builder.Property("HideIfSingleDataRecord", &B::HideIfSingleDataRecord).Default(0);
    });
    return info;
}

const classes::TClassInfo& TrptChild::StaticClass()
{
    using B = TrptChild;
    static const classes::TClassInfo info("TrptChild", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // A child band publishes Child as well, so children can be chained to any length; SetChild
        // guards that chain.
        PublishBand(builder, oFlowing);
    });
    return info;
}

const classes::TClassInfo& TrptColumnHeader::StaticClass()
{
    using B = TrptColumnHeader;
    static const classes::TClassInfo info("TrptColumnHeader", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        // Just Child and Stretched, 2 + 64 = 66; unlike the page header it does not publish
        // PrintChildIfInvisible.
        PublishBand(builder, oChild | oStretched);
    });
    return info;
}

const classes::TClassInfo& TrptColumnFooter::StaticClass()
{
    using B = TrptColumnFooter;
    static const classes::TClassInfo info("TrptColumnFooter", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        PublishBand(builder, 0);
    });
    return info;
}

const classes::TClassInfo& TrptOverlay::StaticClass()
{
    using B = TrptOverlay;
    static const classes::TClassInfo info("TrptOverlay", &TrptBand::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<B> builder(c);
        PublishBand(builder, 0);
        builder.Property("PrintOnTop", &B::PrintOnTop).Default(0);
    });
    return info;
}

const std::vector<const classes::TClassInfo*>& BandKinds()
{
    // The order is what BandKindIndex returns: the data kinds take 6 to 11 and the group header
    // 12. A kind inserted in the middle shifts the index of all that follow.
    static const std::vector<const classes::TClassInfo*> kinds{
        &TrptReportTitle::StaticClass(),  &TrptReportSummary::StaticClass(), &TrptPageHeader::StaticClass(),
        &TrptPageFooter::StaticClass(),   &TrptHeader::StaticClass(),        &TrptFooter::StaticClass(),
        &TrptMasterData::StaticClass(),   &TrptDetailData::StaticClass(),    &TrptSubdetailData::StaticClass(),
        &TrptDataBand4::StaticClass(),    &TrptDataBand5::StaticClass(),     &TrptDataBand6::StaticClass(),
        &TrptGroupHeader::StaticClass(),  &TrptGroupFooter::StaticClass(),   &TrptChild::StaticClass(),
        &TrptColumnHeader::StaticClass(), &TrptColumnFooter::StaticClass(),  &TrptOverlay::StaticClass()};
    return kinds;
}

}  // namespace report
