// The report object itself: its making and freeing, class, geometry, font, visibility and place in its
// report. Its tree is in rptComponentTree.cpp, its names in rptComponentNames.cpp, the watchers of its
// report's components in rptComponentWatchers.cpp, templates in rptComponentTemplates.cpp, the alignment
// of its children in rptComponentAlign.cpp and the difference text in rptComponentDiff.cpp.

#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "platform/gui/graphics/Font.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptGlobalDataSetList.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/detail/ComponentWatchers.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"

#include <cmath>
#include <memory>

namespace report {

namespace {

// A report object is owned by the report of the parent that makes it; any other owner owns it itself.
classes::TComponent* HostOwner(classes::TComponent* owner)
{
    if (auto* parent = classes::ClassCast<TrptComponent>(owner))
        return parent->OwningReport();
    return owner;
}

}  // namespace

double rptRound8(double x)
{
    return std::nearbyint(x * 1e8) / 1e8;
}

const classes::TTypeInfo& RestrictionsType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TrptRestriction", {"rfDontModify", "rfDontSize", "rfDontMove", "rfDontDelete", "rfDontEdit"});
    static const classes::TTypeInfo type = classes::SetType("TrptRestrictions", element);
    return type;
}

// --- TrptComponent ---

TrptComponent::TrptComponent(classes::TComponent* owner)
    : classes::TComponent(HostOwner(owner))
{
    if (auto* root = classes::ClassCast<TrptComponent>(Owner())) {
        if (!root->watchers_)
            root->watchers_ = std::make_unique<Watchers>();
        ++root->watchers_->reportObjects;
        listedBy_ = root;
    }
    if (auto* parent = classes::ClassCast<TrptComponent>(owner))
        SetParent(parent);
}

TrptComponent::~TrptComponent()
{
    if (original_ && original_->original_ == this)
        original_->original_ = nullptr;
    // Going away, the object keeps no font of its parent's.
    parentFont_ = false;
    SetParent(nullptr);
    Clear();
    FreeChildren();
    if (font_)
        font_->OnChange = nullptr;
    // Counted until now, so that the parents freeing it hear nothing of its going as others would. Its
    // owner's index is there while the owner is a report object still.
    if (auto* root = classes::ClassCast<TrptComponent>(Owner()); root && root->watchers_)
        StopWatching(*root->watchers_);
    Unlist();
    // The report objects it still owns are freed after its index, by the component it is: they count
    // nowhere from now on.
    if (watchers_)
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* object = classes::ClassCast<TrptComponent>(Components(i)); object && object->listedBy_ == this)
                object->listedBy_ = nullptr;
}

const classes::TClassInfo& TrptComponent::StaticClass()
{
    static const classes::TClassInfo info("TrptComponent", &classes::TComponent::StaticClass());
    return info;
}

void TrptComponent::SetLeft(double value)
{
    if (!designMode_ || !(restrictions_ & 1 << rfDontMove))
        left_ = value;
}

void TrptComponent::SetTop(double value)
{
    if (!designMode_ || !(restrictions_ & 1 << rfDontMove))
        top_ = value;
}

void TrptComponent::SetWidth(double value)
{
    if (!designMode_ || !(restrictions_ & 1 << rfDontSize))
        width_ = value;
}

void TrptComponent::SetHeight(double value)
{
    if (!designMode_ || !(restrictions_ & 1 << rfDontSize))
        height_ = value;
}

void TrptComponent::SetBounds(double left, double top, double width, double height)
{
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

gui::TFont* TrptComponent::MadeFont() const
{
    auto font = std::make_unique<gui::TFont>();
    font->SetPixelsPerInch(96);
    font->SetName("Arial");
    font->SetSize(10);
    font->SetColor(gui::clBlack);
    if (parent_ && parentFont_)
        font->Assign(parent_->Font());
    // Only changes made from now on are the object's own.
    font->OnChange = rtl::MethodOf<&TrptComponent::FontChanged>(const_cast<TrptComponent*>(this));
    font_ = std::move(font);
    return font_.get();
}

void TrptComponent::SetFont(const gui::TFont* value)
{
    Font()->Assign(value);
    parentFont_ = false;
}

void TrptComponent::SetParentFont(bool value)
{
    if (value && parent_) {
        if (font_)
            SetFont(parent_->Font());
        else
            // Nothing of its own to copy into: the font is the parent's when it is made. The children
            // that follow it still hear of the change, as they would from a copy: some keep more than
            // the font in step with their parent.
            for (TrptComponent* child : objects_)
                if (child->parentFont_)
                    child->SetParentFont(true);
    } else if (!value) {
        // The font shown so far becomes the object's own.
        Font();
    }
    parentFont_ = value;
}

void TrptComponent::SetVisible(bool value)
{
    visible_ = value;
}

void TrptComponent::FontChanged(classes::TObject*)
{
    parentFont_ = false;
    for (TrptComponent* child : objects_)
        if (child->parentFont_)
            child->SetParentFont(true);
}

std::string TrptComponent::GetTypeName() const
{
    return ClassName();
}

TrptPage* TrptComponent::Page() const
{
    for (const TrptComponent* c = this; c; c = c->parent_)
        if (auto* page = classes::ClassCast<TrptPage>(c))
            return const_cast<TrptPage*>(page);
    return nullptr;
}

TrptReport* TrptComponent::OwningReport() const
{
    for (const TrptComponent* c = this; c; c = c->parent_)
        if (auto* report = classes::ClassCast<TrptReport>(c))
            return const_cast<TrptReport*>(report);
    return nullptr;
}

double TrptComponent::AbsLeft() const
{
    return parent_ && parent_->OffsetsChildren() ? left_ + parent_->AbsLeft() : left_;
}

double TrptComponent::AbsTop() const
{
    return parent_ && parent_->OffsetsChildren() ? top_ + parent_->AbsTop() : top_;
}

bool TrptComponent::IsReading() const
{
    return reading_ || HasState(classes::csLoading);
}

bool TrptComponent::IsFromAncestor() const
{
    return HasState(classes::csAncestor) || fromAncestor_;
}

TrptDataSet* TrptComponent::ResolveDataSet(TrptDataSet* current, const std::string& userName) const
{
    TrptReport* report = OwningReport();
    if (!report || report->EngineOptions()->UseGlobalDataSetList)
        return rptFindDataSet(current, userName, report);
    TrptDataSetItem* item = report->LocalDataSets()->Find(userName);
    return item ? item->DataSet() : nullptr;
}

// --- TrptReportComponent ---

const classes::TClassInfo& TrptReportComponent::StaticClass()
{
    static const classes::TClassInfo info("TrptReportComponent", &TrptComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptReportComponent>(c).Property("Description", &TrptReportComponent::Description,
                                                               &TrptReportComponent::SetDescription);
    });
    return info;
}

void TrptReportComponent::SaveState()
{
    savedBounds_ = {Left(), Top(), Width(), Height()};
}

void TrptReportComponent::RestoreState()
{
    SetBounds(savedBounds_.left, savedBounds_.top, savedBounds_.width, savedBounds_.height);
}

TrptFloatRect TrptReportComponent::GetPageBounds() const
{
    return rptRectOf(AbsLeft(), AbsTop(), AbsLeft() + Width(), AbsTop() + Height());
}

}  // namespace report
