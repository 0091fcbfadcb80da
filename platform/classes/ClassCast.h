#pragma once
// Casting down the object model by class record. Every class names its own record (ClassType), and a
// record knows its parent, so the question "is it a T" is a walk of pointer comparisons; dynamic_cast
// compares the type names of every base on the way, which tells where objects are copied property by
// property (the report template writer and reader ask it for every property).

#include "platform/classes/Persistent.h"

namespace classes {

// obj as a T when its class record descends from T's, else null. T declares StaticClass and overrides
// ClassType, and its record's parents follow its C++ bases.
template <class T>
T* ClassCast(TObject* obj)
{
    return obj && obj->InheritsFrom(T::StaticClass()) ? static_cast<T*>(obj) : nullptr;
}

template <class T>
const T* ClassCast(const TObject* obj)
{
    return obj && obj->InheritsFrom(T::StaticClass()) ? static_cast<const T*>(obj) : nullptr;
}

}  // namespace classes
