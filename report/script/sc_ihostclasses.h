#pragma once
// The script classes of objects that are no objects of the class library: lists, string lists, streams,
// INI files and the script's own XML items and documents. Each has a class record that the object table
// records its instances under and through which a script makes and frees them. An instance is always
// recorded at the address of its family's base (rtl::TList, rtl::TStrings, rtl::TWideStringList,
// rtl::TStream, rtl::TCustomIniFile, TscXMLItem, TscXMLDocument), so one cast reads it back.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/List.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_xml.h"

#include <type_traits>

namespace script {

struct TscHostClass {
    const classes::TClassInfo& info;
    // Null for a class whose constructor takes arguments, or that cannot be made.
    void* (*create)();
    void (*destroy)(void* object);
};

// TStrings is the class library's classes::StringsClass().
const classes::TClassInfo& ListClass();
const classes::TClassInfo& StringListClass();
const classes::TClassInfo& WideStringsClass();
const classes::TClassInfo& StreamClass();
const classes::TClassInfo& FileStreamClass();
const classes::TClassInfo& MemoryStreamClass();
const classes::TClassInfo& CustomIniFileClass();
const classes::TClassInfo& IniFileClass();
const classes::TClassInfo& MemIniFileClass();
const classes::TClassInfo& XMLItemClass();
const classes::TClassInfo& XMLDocumentClass();

// The record of one of these classes; null for the classes of the class library.
const TscHostClass* HostClassOf(const classes::TClassInfo& cls);

// The instance as a T of its family, or null when it is nil or of another family (or type).
template <class T>
T* HostCast(const TscInstance& instance)
{
    if (!instance.address || !instance.scriptClass)
        return nullptr;
    const classes::TClassInfo& cls = *instance.scriptClass;
    if constexpr (std::is_base_of_v<classes::TObject, T>) {
        return dynamic_cast<T*>(instance.object);
    } else if constexpr (std::is_base_of_v<rtl::TStrings, T>) {
        return cls.InheritsFrom(classes::StringsClass())
                   ? dynamic_cast<T*>(static_cast<rtl::TStrings*>(instance.address)) : nullptr;
    } else if constexpr (std::is_base_of_v<rtl::TStream, T>) {
        return cls.InheritsFrom(StreamClass()) ? dynamic_cast<T*>(static_cast<rtl::TStream*>(instance.address))
                                               : nullptr;
    } else if constexpr (std::is_base_of_v<rtl::TCustomIniFile, T>) {
        return cls.InheritsFrom(CustomIniFileClass())
                   ? dynamic_cast<T*>(static_cast<rtl::TCustomIniFile*>(instance.address)) : nullptr;
    } else if constexpr (std::is_same_v<T, rtl::TList>) {
        return cls.InheritsFrom(ListClass()) ? static_cast<T*>(instance.address) : nullptr;
    } else if constexpr (std::is_same_v<T, rtl::TWideStringList>) {
        return cls.InheritsFrom(WideStringsClass()) ? static_cast<T*>(instance.address) : nullptr;
    } else if constexpr (std::is_same_v<T, TscXMLItem>) {
        return cls.InheritsFrom(XMLItemClass()) ? static_cast<T*>(instance.address) : nullptr;
    } else {
        static_assert(std::is_same_v<T, TscXMLDocument>, "no script class family for this type");
        return cls.InheritsFrom(XMLDocumentClass()) ? static_cast<T*>(instance.address) : nullptr;
    }
}

}  // namespace script
