#pragma once
// The objects a script may hold. A reference travels as an integer Variant, but it enters script
// values only through this table, which records the address with the object's script class; taking a
// value as an object accepts nil and recorded objects only, so no integer a script computes is ever
// used as an address. A recorded component is watched: when it is destroyed its entry goes, with the
// entries of the sub-objects that were read through its properties.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <vector>

namespace script {

class EscObjectError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EscObjectError"; }
};

// An object as handlers receive it: nil (both null), a recorded object, or, for a class name awaiting
// its constructor, only the class.
struct TscInstance {
    void* address = nullptr;
    const classes::TClassInfo* scriptClass = nullptr;
    // The address as an object of the class library; null for nil and for objects that are not one
    // (string lists, streams).
    classes::TObject* object = nullptr;
    // The component the object was read through, or the object itself when it is a component; its
    // own class-typed properties are read through it.
    classes::TComponent* component = nullptr;

    explicit operator bool() const { return address != nullptr; }
};

// Records the object under its own class. through: the component whose property gave it, which takes
// the entry with it when it goes.
rtl::Variant RecordObject(classes::TObject* object, classes::TComponent* through = nullptr);
// An object that is no classes::TObject, under the class it was made or read as.
rtl::Variant RecordObject(void* object, const classes::TClassInfo& scriptClass, classes::TComponent* through = nullptr);
// Null, Empty and 0 give nil; a recorded object gives its entry; anything else raises EscObjectError
// "Invalid object reference".
TscInstance InstanceOf(const rtl::Variant& value);
bool IsRecorded(const void* object);
// The address an integer value names (null for Null, Empty and 0); false for values of other kinds.
bool ReferenceAddress(const rtl::Variant& value, const void*& address);
// The object was freed through a script: its entry goes, with the entries of the parts recorded as held
// by it.
void ForgetObject(const void* object);

// An object a script constructed: only such objects (and components) may a script free.
rtl::Variant RecordMadeObject(classes::TObject* object);
rtl::Variant RecordMadeObject(void* object, const classes::TClassInfo& scriptClass);
bool MadeByScript(const void* object);
// The object passed into the keeping of another object: the script may no longer free it.
void DisownObject(const void* object);
// A made object that depends on holder (a canvas drawing into a metafile): a script freeing holder frees
// it first.
void HoldMadeObject(const void* object, const void* holder);
std::vector<const void*> MadePartsOf(const void* holder);
// A part that lives as long as holder (a bitmap's canvas, an object's font): forgetting holder forgets it.
rtl::Variant RecordPart(classes::TObject* object, const void* holder);
rtl::Variant RecordPart(void* object, const classes::TClassInfo& scriptClass, const void* holder);

namespace detail {
// finalize(): forgets every entry and stops watching.
void ClearObjectTable();
}  // namespace detail

}  // namespace script
