#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "platform/classes/Errors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SyncObjs.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptGlobalDataSetList.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptBand.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptView.h"
#include "report/model/xml/rptXML.h"
#include "report/model/xml/rptXMLItem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace report {

namespace {

// A report object is owned by the report of the parent that makes it; any other owner owns it itself.
classes::TComponent* HostOwner(classes::TComponent* owner)
{
    if (auto* parent = classes::ClassCast<TrptComponent>(owner))
        return parent->OwningReport();
    return owner;
}

// Reads root from a template element, or, without one, from the XML document in stream: after Clear,
// the problems of the read going to the owning report's Errors.
void ReadTemplate(TrptComponent& root, rtl::TStream* stream, TrptXMLItem* element)
{
    root.Clear();
    TrptReport* report = root.OwningReport();
    TrptXMLSerializer serializer(stream);
    serializer.Owner = report;
    // The report's stored collections read their items through the serializer of the template.
    const rtl::ScopeExit current([report] {
        if (report)
            report->SetCurrentSerializer(nullptr);
    });
    if (report)
        report->SetCurrentSerializer(&serializer);
    auto passErrors = [&] {
        if (report)
            report->Errors().AddStrings(serializer.Errors());
    };
    try {
        if (report && report->EngineOptions()->ThreadSafeMode) {
            rtl::CriticalSectionGuard lock(rptGlobalLock());
            serializer.ReadRootComponent(&root, element);
        } else {
            serializer.ReadRootComponent(&root, element);
        }
    } catch (...) {
        passErrors();
        throw;
    }
    passErrors();
}

// Writes root into a template element, or, without one, as an XML document to stream.
void WriteTemplate(TrptComponent& root, rtl::TStream* stream, TrptXMLItem* element, bool saveChildren,
                   bool saveDefaultValues, bool forceClassNames)
{
    TrptXMLSerializer serializer(stream);
    serializer.Owner = root.OwningReport();
    serializer.SerializeDefaultValues = saveDefaultValues;
    if (auto* report = classes::ClassCast<TrptReport>(&root))
        serializer.OnGetAncestor = rtl::MethodOf<&TrptReport::LookupAncestorObject>(report);
    serializer.WriteRootComponent(&root, saveChildren, forceClassNames, element);
}

}  // namespace

void rptAddDiffItem(std::string& text, std::string_view name, const std::string& value)
{
    text += " ";
    text += name;
    text += "=\"" + value + "\"";
}

std::string rptDiffBool(bool value)
{
    return value ? "1" : "0";
}

double rptRound8(double x)
{
    return std::nearbyint(x * 1e8) / 1e8;
}

bool rptFloatDiff(double a, double b)
{
    return std::fabs(a - b) > 0.0001;
}

const classes::TTypeInfo& RestrictionsType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TrptRestriction", {"rfDontModify", "rfDontSize", "rfDontMove", "rfDontDelete", "rfDontEdit"});
    static const classes::TTypeInfo type = classes::SetType("TrptRestrictions", element);
    return type;
}

// --- TrptComponent ---

struct TrptComponent::Watchers {
    // How many of the owned components are report objects (each marks the owner it counts in): they
    // enter when made and leave when they go. A mark on the object, not a set of their addresses, so that
    // making and freeing one reads no table as large as the report.
    std::size_t reportObjects = 0;
    // Watched object -> the report objects that watch it. What a watcher watches it keeps itself.
    std::unordered_map<const classes::TComponent*, std::unordered_set<classes::TComponent*>> of;
    // The other owned components (the report's own parts), as last listed: made again when the counts
    // show one came since.
    std::vector<classes::TComponent*> others;
};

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

void TrptComponent::Unlist()
{
    if (!listedBy_)
        return;
    --listedBy_->watchers_->reportObjects;
    listedBy_ = nullptr;
}

const classes::TClassInfo& TrptComponent::StaticClass()
{
    static const classes::TClassInfo info("TrptComponent", &classes::TComponent::StaticClass());
    return info;
}

void TrptComponent::FreeChildren()
{
    if (TrptComponent* root = TreeRoot(); root == this)
        treeNames_.reset();
    else
        for (TrptComponent* child : objects_)
            child->IndexTree(root, false);
    std::vector<TrptComponent*> children;
    children.swap(objects_);
    // The last first, as the owner lists them: each leaves the owner's list at its end.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->parent_ = nullptr;
        delete *child;
    }
}

const std::vector<TrptComponent*>& TrptComponent::AllObjects()
{
    allObjects_.clear();
    auto collect = [this](auto& self, const TrptComponent& parent) -> void {
        for (TrptComponent* child : parent.objects_) {
            allObjects_.push_back(child);
            self(self, *child);
        }
    };
    collect(collect, *this);
    return allObjects_;
}

std::string TrptComponent::NameStem() const
{
    if (!nameStem_.empty())
        return nameStem_;
    std::string stem = ClassName();
    for (std::string_view part : {"Trpt", "View"})
        if (const std::size_t at = stem.find(part); at != std::string::npos)
            stem.erase(at, part.size());
    return stem;
}

void TrptComponent::SetParent(TrptComponent* value)
{
    if (value == parent_)
        return;
    for (const TrptComponent* up = value; up; up = up->parent_)
        if (up == this)
            throw classes::EComponentError("An object cannot be placed inside itself");
    // Taken out of its parent, an object keeps the font it showed there.
    if (!value && parentFont_)
        Font();
    if (parent_) {
        IndexTree(TreeRoot(), false);
        std::erase(parent_->objects_, this);
    }
    if (value)
        value->objects_.push_back(this);
    parent_ = value;
    if (value) {
        treeNames_.reset();
        IndexTree(TreeRoot(), true);
        SetParentFont(parentFont_);
    }
}

TrptComponent* TrptComponent::TreeRoot()
{
    TrptComponent* root = this;
    while (root->parent_)
        root = root->parent_;
    return root;
}

void TrptComponent::IndexTree(TrptComponent* root, bool add)
{
    if (!root->treeNames_)
        return;
    auto visit = [&](auto& self, TrptComponent* object) -> void {
        if (add)
            root->treeNames_->Add(object->Name(), object);
        else
            root->treeNames_->Remove(object->Name(), object);
        for (TrptComponent* child : object->objects_)
            self(self, child);
    };
    visit(visit, this);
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

void TrptComponent::Clear()
{
    // The children that go leave the list in one pass, and are freed last first (as the owner lists
    // them): each leaving the list by itself would search it every time.
    std::vector<TrptComponent*> freed;
    std::erase_if(objects_, [&freed](TrptComponent* child) {
        if (child->HasState(classes::csAncestor))
            return false;
        freed.push_back(child);
        return true;
    });
    TrptComponent* root = TreeRoot();
    for (auto child = freed.rbegin(); child != freed.rend(); ++child) {
        (*child)->IndexTree(root, false);
        (*child)->parent_ = nullptr;
        delete *child;
    }
    for (TrptComponent* child : objects_)
        child->Clear();
}

std::string TrptComponent::DiffToXML(const TrptComponent& original) const
{
    return BaseDiff(original);
}

void TrptComponent::SetBounds(double left, double top, double width, double height)
{
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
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

TrptComponent* TrptComponent::FindObject(std::string_view name)
{
    // Names are identifiers, and a text of identifier characters collates equal to one exactly when
    // it differs only in ASCII case: such a text is answered by the tree's index. Several objects of
    // the name (possible in trees joined later) leave the order to the walk.
    if (classes::IsValidIdent(name)) {
        TrptComponent* root = TreeRoot();
        if (!root->treeNames_) {
            root->treeNames_ = std::make_unique<classes::TNameIndex>();
            root->IndexTree(root, true);
        }
        TrptComponent* found = nullptr;
        int count = 0;
        root->treeNames_->ForEach(name, [&](classes::TComponent* indexed) {
            auto* object = static_cast<TrptComponent*>(indexed);  // the tree indexes its report objects
            for (const TrptComponent* up = object->parent_; up; up = up->parent_)
                if (up == this) {
                    found = object;
                    ++count;
                    return;
                }
        });
        if (count <= 1)
            return found;
    }
    for (TrptComponent* object : AllObjects())
        if (rtl::AnsiSameText(object->Name(), name))
            return object;
    return nullptr;
}

bool TrptComponent::IsReading() const
{
    return reading_ || HasState(classes::csLoading);
}

bool TrptComponent::IsFromAncestor() const
{
    return HasState(classes::csAncestor) || fromAncestor_;
}

void TrptComponent::AssignFreeName()
{
    rtl::TStringList names;
    names.SetSorted(true);
    TrptComponent* scope = OwningReport();
    if (!scope)
        scope = parent_;
    if (scope)
        for (TrptComponent* object : scope->AllObjects())
            names.Add(object->Name());
    const std::string stem = NameStem();
    for (int i = 1;; ++i) {
        const std::string name = stem + std::to_string(i);
        int index;
        if (!names.Find(name, index)) {
            SetName(name);
            return;
        }
    }
}

std::string TrptComponent::BaseDiff(const TrptComponent& original) const
{
    std::string text;
    if (rptFloatDiff(left_, original.left_))
        rptAddDiffItem(text, "l", rtl::FloatToStr(left_));
    // The engine places a prepared band by its top, wherever the template had it.
    if (rptFloatDiff(top_, original.top_) || classes::ClassCast<TrptBand>(this))
        rptAddDiffItem(text, "t", rtl::FloatToStr(top_));
    // A memo of automatic width gets its width again when its page is read.
    const auto* memo = classes::ClassCast<TrptCustomMemoView>(this);
    if (rptFloatDiff(width_, original.width_) && !(memo && memo->AutoWidth))
        rptAddDiffItem(text, "w", rtl::FloatToStr(width_));
    if (rptFloatDiff(height_, original.height_))
        rptAddDiffItem(text, "h", rtl::FloatToStr(height_));
    if (visible_ != original.visible_)
        rptAddDiffItem(text, "Visible", rptDiffBool(visible_));
    if (!parentFont_)
        text += FontDiff(*Font(), *original.Font());
    if (parentFont_ != original.parentFont_)
        rptAddDiffItem(text, "ParentFont", rptDiffBool(parentFont_));
    if (Tag() != original.Tag())
        rptAddDiffItem(text, "Tag", rtl::IntToStr(Tag()));
    return text;
}

std::string TrptComponent::FontDiff(const gui::TFont& font, const gui::TFont& original)
{
    std::string text;
    if (font.Name() != original.Name())
        rptAddDiffItem(text, "Font.Name", StrToXML(font.Name()));
    if (font.Size() != original.Size())
        rptAddDiffItem(text, "Font.Size", rtl::IntToStr(font.Size()));
    if (font.Color() != original.Color())
        rptAddDiffItem(text, "Font.Color", rtl::IntToStr(font.Color()));
    if (font.Style() != original.Style())
        rptAddDiffItem(text, "Font.Style", rtl::IntToStr(font.Style()));
    if (font.Charset() != original.Charset())
        rptAddDiffItem(text, "Font.Charset", rtl::IntToStr(font.Charset()));
    return text;
}

void TrptComponent::SetName(const std::string& name)
{
    if (rtl::AnsiSameText(name, Name()))
        return;
    if (TrptReport* report = OwningReport()) {
        TrptComponent* other = name.empty() ? nullptr : report->FindObject(name);
        if (other && other != this)
            throw classes::EComponentError(rptGetResources().Get("prDupl"));
        if (IsFromAncestor())
            throw classes::EComponentError("Could not rename " + Name() + ", it was introduced in the ancestor report");
    }
    const std::string old = Name();
    classes::TComponent::SetName(name);
    TrptComponent* root = TreeRoot();
    if (root->treeNames_) {
        root->treeNames_->Remove(old, this);
        root->treeNames_->Add(Name(), this);
    }
}

void TrptComponent::Notification(classes::TComponent* component, classes::TOperation operation)
{
    if (operation == classes::TOperation::Remove)
        classes::TComponent::Notification(component, operation);
}

void TrptComponent::Watch(classes::TComponent* target)
{
    if (!target)
        return;
    target->FreeNotification(this);
    auto* root = classes::ClassCast<TrptComponent>(Owner());
    if (!root || target->Owner() != root || !root->watchers_)
        return;
    classes::TComponent* self = this;
    root->watchers_->of[target].insert(self);
    if (std::find(watched_.begin(), watched_.end(), target) == watched_.end())
        watched_.push_back(target);
}

void TrptComponent::StopWatching(Watchers& index)
{
    for (const classes::TComponent* target : watched_)
        if (const auto watchers = index.of.find(target); watchers != index.of.end())
            watchers->second.erase(this);
    watched_.clear();
}

void TrptComponent::NotifyOwned(classes::TComponent* component, classes::TOperation operation)
{
    // Components of other owners are announced to all, as any owner does.
    if (!watchers_ || !component || component->Owner() != this) {
        classes::TComponent::NotifyOwned(component, operation);
        return;
    }
    Watchers& index = *watchers_;
    std::vector<classes::TComponent*> watching;
    if (const auto found = index.of.find(component); found != index.of.end()) {
        watching.assign(found->second.begin(), found->second.end());
        index.of.erase(found);
    }
    for (classes::TComponent* watcher : watching)
        Tell(*watcher, component, operation);
    // The component leaves the owner's lists now: a report object freed left the count and its watching
    // as it went, one that only changes owner leaves them here. The report objects being freed around
    // it (its parents) stay among the report objects until their turn, and hear nothing more.
    if (auto* object = classes::ClassCast<TrptComponent>(component)) {
        object->StopWatching(index);
        if (object->listedBy_ == this)
            object->Unlist();
    }
    std::erase(index.others, component);
    if (std::size_t(ComponentCount()) - 1 != index.reportObjects + index.others.size()) {
        index.others.clear();
        for (int i = 0; i < ComponentCount(); ++i) {
            classes::TComponent* other = Components(i);
            const auto* object = classes::ClassCast<TrptComponent>(other);
            if (other != component && !(object && object->listedBy_ == this))
                index.others.push_back(other);
        }
    }
    for (std::size_t i = 0; i < index.others.size(); ++i)
        Tell(*index.others[i], component, operation);
}

void TrptComponent::GetChildren(const classes::TGetChildProc& proc, classes::TComponent*)
{
    for (TrptComponent* child : objects_)
        proc(child);
}

void TrptComponent::SetParentComponent(classes::TComponent* value)
{
    if (auto* parent = classes::ClassCast<TrptComponent>(value))
        SetParent(parent);
}

void TrptComponent::SetChildOrder(classes::TComponent* child, int order)
{
    auto it = std::find(objects_.begin(), objects_.end(), child);
    if (it == objects_.end())
        return;
    TrptComponent* moved = *it;
    objects_.erase(it);
    objects_.insert(objects_.begin() + std::clamp(order, 0, int(objects_.size())), moved);
}

// --- templates ---

void TrptComponent::LoadFromStream(rtl::TStream& stream)
{
    ReadTemplate(*this, &stream, nullptr);
}

void TrptComponent::SaveToStream(rtl::TStream& stream, bool saveChildren, bool saveDefaultValues,
                                 bool forceClassNames)
{
    WriteTemplate(*this, &stream, nullptr, saveChildren, saveDefaultValues, forceClassNames);
}

void TrptComponent::Assign(const classes::TPersistent* source)
{
    auto* component = const_cast<TrptComponent*>(classes::ClassCast<TrptComponent>(source));
    if (!component)
        return;
    // A report reads and writes its templates in ways of its own, so it goes through the text; between
    // other objects the element passes in memory, as the text would give it back.
    if (classes::ClassCast<TrptReport>(this) || classes::ClassCast<TrptReport>(component)) {
        rtl::TMemoryStream stream;
        component->SaveToStream(stream, false, true, false);
        stream.SetPosition(0);
        LoadFromStream(stream);
        return;
    }
    TrptXMLItem element;
    WriteTemplate(*component, nullptr, &element, false, true, false);
    ReadTemplate(*this, nullptr, &element);
}

void TrptComponent::CopyTree(const TrptComponent* source, bool forceClassNames)
{
    rtl::TMemoryStream stream;
    const_cast<TrptComponent*>(source)->SaveToStream(stream, true, true, forceClassNames);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

std::string TrptComponent::FullAttributes(const TrptComponent* original)
{
    rtl::TStringStream stream;
    TrptXMLSerializer serializer(&stream);
    serializer.Owner = OwningReport();
    serializer.WriteObjectTag(this);
    const std::string tag = stream.DataString();
    const std::size_t blank = tag.find(' ');
    std::string text = blank == std::string::npos ? std::string() : tag.substr(blank + 1, tag.size() - 2 - (blank + 1));
    if (original)
        text += " " + BaseDiff(*original);
    return text;
}

TrptDataSet* TrptComponent::ResolveDataSet(TrptDataSet* current, const std::string& userName) const
{
    TrptReport* report = OwningReport();
    if (!report || report->EngineOptions()->UseGlobalDataSetList)
        return rptFindDataSet(current, userName, report);
    TrptDataSetItem* item = report->LocalDataSets()->Find(userName);
    return item ? item->DataSet() : nullptr;
}

// --- alignment ---

void TrptComponent::ApplyChildAlign()
{
    std::vector<TrptView*> sorted;
    for (TrptComponent* child : objects_)
        if (auto* view = classes::ClassCast<TrptView>(child))
            sorted.push_back(view);
    // By Left as a number; views with the same Left keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](TrptView* a, TrptView* b) { return a->Left() < b->Left(); });
    const int count = int(sorted.size());
    for (int i = 0; i < count; ++i)
        if (sorted[std::size_t(i)]->Align() == baLeft || sorted[std::size_t(i)]->Align() == baWidth)
            AlignBeside(sorted, sorted[std::size_t(i)], i, +1);
    for (int i = count - 1; i >= 0; --i)
        if (sorted[std::size_t(i)]->Align() == baRight || sorted[std::size_t(i)]->Align() == baWidth)
            AlignBeside(sorted, sorted[std::size_t(i)], i, -1);
    for (TrptComponent* child : objects_) {
        auto* view = classes::ClassCast<TrptView>(child);
        if (!view)
            continue;
        switch (view->Align()) {
        case baCenter: view->SetLeft((width_ - view->Width()) / 2); break;
        case baBottom: view->SetTop(height_ - view->Height()); break;
        case baClient: view->SetBounds(0, 0, width_, height_); break;
        default: break;
        }
    }
}

// Places a view beside the nearest view it overlaps vertically: on the left side (step +1) or the right.
void TrptComponent::AlignBeside(const std::vector<TrptView*>& sorted, TrptView* view, int index, int step)
{
    const TrptAlign align = view->Align();
    TrptView* neighbour = nullptr;
    for (int j = index; j >= 0 && j < int(sorted.size()); j -= step) {
        TrptView* other = sorted[std::size_t(j)];
        if (other == view)
            continue;
        const bool overlaps = !(other->AbsTop() >= view->AbsTop() + view->Height() - 0.0001)
                           && !(view->AbsTop() >= other->AbsTop() + other->Height() - 0.0001);
        if (!overlaps)
            continue;
        if (align == baWidth
            && ((step == 1 && other->Left() > view->Left())
                || (step == -1 && view->Left() + view->Width() > other->Left() + other->Width())))
            continue;
        neighbour = other;
        break;
    }
    if (step == 1 && (align == baLeft || align == baWidth))
        view->SetLeft(neighbour ? neighbour->Left() + neighbour->Width() : 0);
    else if (align == baRight)
        view->SetLeft((neighbour ? neighbour->Left() : width_) - view->Width());
    else if (step == -1 && align == baWidth)
        view->SetWidth((neighbour ? neighbour->Left() : width_) - view->Left());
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
