// The names of report objects: the stem of a free name, the renaming rules, and the index of a tree's
// names that finds an object by its name.

#include "report/model/rptComponent.h"

#include "platform/classes/Errors.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringList.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"

#include <memory>

namespace report {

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

}  // namespace report
