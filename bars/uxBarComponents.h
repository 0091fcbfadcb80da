#pragma once
// The manager's vocabulary of components and the lists that hold them. Here: the plain object list the
// bars keep their collections of managers, bars and controls in.

#include "platform/classes/Persistent.h"
#include "platform/rtl/List.h"

namespace bars {

// A list of objects it does not own.
class TuxObjectList : public rtl::TList {
public:
    // Adds the object unless it is null or already listed.
    void AddUnique(classes::TObject* object);
    // Null outside 0 .. Count() - 1.
    classes::TObject* Items(int index) const;
    classes::TObject* LastItem() const;
    // The target is emptied, takes this list's capacity and receives each object; a target that is a
    // TuxObjectList itself takes each object once.
    void CopyTo(rtl::TList& target) const;
};

}  // namespace bars
