#pragma once
// Published tables merged from parts. Stored windows write an editor's settings in the order of its
// table: the properties by name, then the events by name. The editors publish largely the same entries,
// interleaved with their own; each shared group is written once, as a part, and a class's table is
// merged from its parts by name into that order, so no part has to know where its entries fall.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"

#include <initializer_list>

namespace editors {

// Adds its entries to a table being built; for any class T that has the members it names.
template <class T>
using TclPublishedGroup = void (*)(classes::ClassBuilder<T>& table);

// Adds the entries of staged to target in stored order.
void clAddInStoredOrder(classes::TClassInfo& target, const classes::TClassInfo& staged);

// Fills target's table from parts. An entry of a later part replaces an earlier one of the same name,
// so a class's own part, given last, can publish a shared entry with another default.
template <class T>
void clPublishMerged(classes::TClassInfo& target, std::initializer_list<TclPublishedGroup<T>> parts)
{
    // The factories a table built in place would have set.
    classes::ClassBuilder<T>{target};
    classes::TClassInfo staged(target.Name(), nullptr);
    classes::ClassBuilder<T> table(staged);
    for (const TclPublishedGroup<T> part : parts)
        part(table);
    clAddInStoredOrder(target, staged);
}

}  // namespace editors
