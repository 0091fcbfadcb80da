#include "bars/uxBarComponents.h"

namespace bars {

void TuxObjectList::AddUnique(classes::TObject* object)
{
    if (object && IndexOf(object) < 0) {
        Add(object);
    }
}

classes::TObject* TuxObjectList::Items(int index) const
{
    return index >= 0 && index < Count() ? static_cast<classes::TObject*>(Get(index)) : nullptr;
}

classes::TObject* TuxObjectList::LastItem() const
{
    return Items(Count() - 1);
}

void TuxObjectList::CopyTo(rtl::TList& target) const
{
    target.Clear();
    target.SetCapacity(Capacity());
    auto* unique = dynamic_cast<TuxObjectList*>(&target);
    for (int i = 0; i < Count(); ++i) {
        if (unique) {
            unique->AddUnique(Items(i));
        } else {
            target.Add(Get(i));
        }
    }
}

}  // namespace bars
