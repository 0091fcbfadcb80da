/*
 * Supplies class records for lists, string lists, streams, INI files and XML objects, which have
 * none of their own in the class library. Each accessor builds its record once and links it to its
 * parent's, so inheritance tests work across a family. HostClassOf then pairs a record with the
 * functions that make and free its instances. Both functions of a pair work on a void pointer
 * holding the address of the same base type, and that agreement must be kept when an entry is
 * added.
 */
#include "report/script/sc_ihostclasses.h"

#include "platform/classes/Persistent.h"

#include <initializer_list>

namespace script {

namespace {

// The inner cast turns the T into its Base before the type is dropped. Without it the void pointer
// would hold the address of the T, which may differ from that of its Base, and the cast back in
// Destroy would be wrong.
template <class Base, class T>
void* Create()
{
    return static_cast<void*>(static_cast<Base*>(new T()));
}

// Must be given the Base that Create used. Where the object is of a derived type, as a TStringList
// freed as a TStrings, the delete relies on a virtual destructor in Base.
template <class Base>
void Destroy(void* object)
{
    delete static_cast<Base*>(object);
}

}  // namespace

// Records are told apart by address, so there must be one per class; the local static gives that.
// It is built on first use, and a derived record calls its parent's accessor, so the parent exists
// by then whatever the order of start-up.
const classes::TClassInfo& ListClass()
{
    static const classes::TClassInfo info("TList", &classes::TObject::StaticClass());
    return info;
}

const classes::TClassInfo& StringListClass()
{
    static const classes::TClassInfo info("TStringList", &classes::StringsClass());
    return info;
}

// Its parent is TPersistent and not the TStrings record, so HostCast to an rtl::TStrings gives
// null for a wide list, which is stored at the address of another type.
const classes::TClassInfo& WideStringsClass()
{
    static const classes::TClassInfo info("TWideStrings", &classes::TPersistent::StaticClass());
    return info;
}

const classes::TClassInfo& StreamClass()
{
    static const classes::TClassInfo info("TStream", &classes::TObject::StaticClass());
    return info;
}

const classes::TClassInfo& FileStreamClass()
{
    static const classes::TClassInfo info("TFileStream", &StreamClass());
    return info;
}

const classes::TClassInfo& MemoryStreamClass()
{
    static const classes::TClassInfo info("TMemoryStream", &StreamClass());
    return info;
}

const classes::TClassInfo& CustomIniFileClass()
{
    static const classes::TClassInfo info("TCustomIniFile", &classes::TObject::StaticClass());
    return info;
}

const classes::TClassInfo& IniFileClass()
{
    static const classes::TClassInfo info("TIniFile", &CustomIniFileClass());
    return info;
}

const classes::TClassInfo& MemIniFileClass()
{
    static const classes::TClassInfo info("TMemIniFile", &CustomIniFileClass());
    return info;
}

const classes::TClassInfo& XMLItemClass()
{
    static const classes::TClassInfo info("TscXMLItem", &classes::TObject::StaticClass());
    return info;
}

const classes::TClassInfo& XMLDocumentClass()
{
    static const classes::TClassInfo info("TscXMLDocument", &classes::TObject::StaticClass());
    return info;
}

const TscHostClass* HostClassOf(const classes::TClassInfo& cls)
{
    // The abstract bases are made by none of their constructors; the INI files and the file stream only
    // by theirs, which take arguments.
    static const TscHostClass records[] = {
        {ListClass(), Create<rtl::TList, rtl::TList>, Destroy<rtl::TList>},
        {classes::StringsClass(), nullptr, Destroy<rtl::TStrings>},
        {StringListClass(), Create<rtl::TStrings, rtl::TStringList>, Destroy<rtl::TStrings>},
        {WideStringsClass(), Create<rtl::TWideStringList, rtl::TWideStringList>, Destroy<rtl::TWideStringList>},
        {StreamClass(), nullptr, Destroy<rtl::TStream>},
        {FileStreamClass(), nullptr, Destroy<rtl::TStream>},
        {MemoryStreamClass(), Create<rtl::TStream, rtl::TMemoryStream>, Destroy<rtl::TStream>},
        {CustomIniFileClass(), nullptr, Destroy<rtl::TCustomIniFile>},
        {IniFileClass(), nullptr, Destroy<rtl::TCustomIniFile>},
        {MemIniFileClass(), nullptr, Destroy<rtl::TCustomIniFile>},
        {XMLItemClass(), Create<TscXMLItem, TscXMLItem>, Destroy<TscXMLItem>},
        {XMLDocumentClass(), Create<TscXMLDocument, TscXMLDocument>, Destroy<TscXMLDocument>},
    };
    // Matches the exact record by address: a class derived from one of these, or another record
    // with the same name, is not found.
    for (const TscHostClass& record : records)
        if (&record.info == &cls)
            return &record;
    return nullptr;
}

}  // namespace script
