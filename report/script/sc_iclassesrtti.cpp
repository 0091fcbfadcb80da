/*
 * Makes the basic runtime classes usable from report scripts. Tables of constants, enumerations
 * and class declarations tell a script what it may write, and three handler tables, keyed by class
 * and upper-case member name, carry out calls, reads and writes. A handler takes its object and
 * arguments from a MemberCall, works on the native object and returns a Variant. Objects handed to
 * scripts are recorded by address in a shared table, so code that destroys collection items, XML
 * items or script-made objects takes them out of it first. Constructors mark what they make as the
 * script's own, and adoption by an XML tree ends that ownership.
 */
#include "report/script/sc_iclassesrtti.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "report/script/Bindings.h"
#include "report/script/sc_ihostclasses.h"
#include "report/script/sc_xml.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace script::sc_iclassesrtti {

namespace {

using namespace bindings;

// Open modes and share modes use different bits, so a script can add them: fmOpenReadWrite +
// fmShareDenyWrite is 2 + 32 = 34. FileStreamCreate narrows the mode to 16 bits, and 65535 is the
// largest value that survives this. The soFrom values are the ones Origin accepts.
constexpr ConstEntry FileModes[] = {
    {"fmCreate", 65535},        {"fmOpenRead", 0},        {"fmOpenWrite", 1},
    {"fmOpenReadWrite", 2},     {"fmShareExclusive", 16}, {"fmShareDenyWrite", 32},
    {"fmShareDenyNone", 64},    {"soFromBeginning", 0},   {"soFromCurrent", 1},
    {"soFromEnd", 2},
};

// The order of the names matters: Duplicates below reads 1 as accept and 2 as error, which fits
// these names counted from 0.
constexpr EnumEntry Enumerations[] = {
    {"TDuplicates", "dupIgnore,dupAccept,dupError"},
    {"TPrinterOrientation", "poPortrait,poLandscape"},
};

// An entry holds a class, the name of its ancestor and its members as script declarations;
// ancestors stand before their descendants. A member declared here is served by a row under its
// upper-case name in Calls, Reads or Writes. Indexed properties have a NAME.GET row in Calls, and
// a NAME.SET row as well when their last argument is true.
const ClassEntry Classes[] = {
    {&classes::TObject::StaticClass, "",
     {Constructor("constructor Create"), Method("procedure Free"), Method("function ClassName: String")}},
    {&classes::TPersistent::StaticClass, "TObject", {Method("procedure Assign(Source: TPersistent)")}},
    {&classes::TCollectionItem::StaticClass, "TPersistent", {}},
    {&classes::TCollection::StaticClass, "TPersistent",
     {Method("procedure Clear"), ReadProperty("Count", "Integer"),
      DefaultProperty("Items", "Integer", "TCollectionItem", false)}},
    {&ListClass, "TObject",
     {Method("function Add(Item: TObject): Integer"), Method("procedure Clear"),
      Method("procedure Delete(Index: Integer)"), Method("function IndexOf(Item: TObject): Integer"),
      Method("procedure Insert(Index: Integer; Item: TObject)"), Method("function Remove(Item: TObject): Integer"),
      ReadProperty("Count", "Integer"), DefaultProperty("Items", "Integer", "TObject", true)}},
    {&classes::StringsClass, "TPersistent",
     {Method("function Add(const S: string): Integer"),
      Method("function AddObject(const S: string; AObject: TObject): Integer"), Method("procedure Clear"),
      Method("procedure Delete(Index: Integer)"), Method("function IndexOf(const S: string): Integer"),
      Method("function IndexOfName(const Name: string): Integer"),
      Method("function IndexOfObject(AObject: TObject): Integer"),
      Method("procedure Insert(Index: Integer; const S: string)"),
      Method("procedure InsertObject(Index: Integer; const S: string; AObject: TObject)"),
      Method("procedure LoadFromFile(const FileName: string)"), Method("procedure LoadFromStream(Stream: TStream)"),
      Method("procedure SaveToFile(const FileName: string)"), Method("procedure Move(CurIndex, NewIndex: Integer)"),
      Method("procedure SaveToStream(Stream: TStream)"), Property("CommaText", "string"),
      ReadProperty("Count", "Integer"), Property("Text", "string"),
      IndexProperty("Names", "Integer", "string", false), IndexProperty("Objects", "Integer", "TObject", true),
      IndexProperty("Values", "String", "string", true), DefaultProperty("Strings", "Integer", "string", true)}},
    {&StringListClass, "TStrings",
     {Method("function Find(s: String; var Index: Integer): Boolean"), Method("procedure Sort"),
      Property("Duplicates", "TDuplicates"), Property("Sorted", "Boolean")}},
    {&StreamClass, "TObject",
     {Method("function Read(var Buffer: string; Count: Longint): Longint"),
      Method("function Write(Buffer: string; Count: Longint): Longint"),
      Method("function Seek(Offset: Longint; Origin: Word): Longint"),
      Method("function CopyFrom(Source: TStream; Count: Longint): Longint"), Property("Position", "Longint"),
      ReadProperty("Size", "Longint")}},
    {&FileStreamClass, "TStream", {Constructor("constructor Create(Filename: String; Mode: Word)")}},
    {&MemoryStreamClass, "TStream",
     {Method("procedure Clear"), Method("procedure LoadFromStream(Stream: TStream)"),
      Method("procedure LoadFromFile(Filename: String)"), Method("procedure SaveToStream(Stream: TStream)"),
      Method("procedure SaveToFile(Filename: String)")}},
    {&classes::TComponent::StaticClass, "TPersistent",
     {Constructor("constructor Create(AOwner: TComponent)"), ReadProperty("Owner", "TComponent")}},
    {&XMLItemClass, "TObject",
     {Constructor("constructor Create"), Method("procedure AddItem(Item: TscXMLItem)"), Method("procedure Clear"),
      Method("procedure InsertItem(Index: Integer; Item: TscXMLItem)"), Method("function Add: TscXMLItem"),
      Method("function Find(const Name: String): Integer"),
      Method("function FindItem(const Name: String): TscXMLItem"), Method("function Root: TscXMLItem"),
      Property("Data", "Integer"), ReadProperty("Count", "Integer"), Property("Name", "String"),
      ReadProperty("Parent", "TscXMLItem"), Property("Text", "String"),
      IndexProperty("Prop", "String", "String", true), DefaultProperty("Items", "Integer", "TscXMLItem", false)}},
    {&XMLDocumentClass, "TObject",
     {Constructor("constructor Create"), Method("procedure SaveToStream(Stream: TStream)"),
      Method("procedure LoadFromStream(Stream: TStream)"), Method("procedure SaveToFile(const FileName: String)"),
      Method("procedure LoadFromFile(const FileName: String)"), ReadProperty("Root", "TscXMLItem")}},
};

// --- making and freeing ---

// An item with every item below it.
std::vector<const void*> ItemTree(const TscXMLItem& top, bool withTop)
{
    // The walk uses its own stack instead of recursion, so a deeply nested tree does not use up
    // the call stack. If the top has children A and B, and A has a child C, the items are popped
    // as top, B, A, C: a parent comes before its descendants, but siblings come in reverse.
    std::vector<const void*> tree;
    std::vector<const TscXMLItem*> pending{&top};
    while (!pending.empty()) {
        const TscXMLItem* item = pending.back();
        pending.pop_back();
        // The children of the top are pushed in either case; withTop decides only about the top
        // itself. ClearItem leaves it out because that item stays, and FreeMade because it forgets
        // the instance separately.
        if (item != &top || withTop)
            tree.push_back(item);
        for (int i = 0; i < item->Count(); ++i)
            pending.push_back(item->Items(i));
    }
    return tree;
}

// Works on addresses alone and does not touch the objects, so destroying them is left to the
// caller. The list may hold addresses that were never recorded, since ItemTree lists items whether
// or not a script has seen them.
void ForgetAll(const std::vector<const void*>& objects)
{
    for (const void* object : objects)
        ForgetObject(object);
}

// The objects that go with the instance besides itself.
std::vector<const void*> GoingWith(const TscInstance& instance)
{
    // The tree is read through the live object, so this has to run before the instance is
    // destroyed. An item's own address is not in its list, while a document's list includes the
    // root, which is a separate object from the document.
    if (auto* item = HostCast<TscXMLItem>(instance))
        return ItemTree(*item, false);
    if (auto* document = HostCast<TscXMLDocument>(instance))
        return ItemTree(*document->Root(), true);
    return {};
}

// Declared ahead because FreeMade and FreeInstance call each other: a part is freed as a full
// instance and may have parts of its own.
void FreeInstance(const TscInstance& instance);

// An object leaves the table before it goes: once its memory is free, the script of another report on
// another thread may make an object there, which a later forgetting would take from the table.
void FreeMade(const TscInstance& instance)
{
    // Parts go before the object they belong to. Freeing one part can take another out of the
    // table, so each is looked up right before it is turned into an instance; without the check,
    // the address of a part already gone would be used.
    for (const void* part : MadePartsOf(instance.address))
        if (IsRecorded(part))
            FreeInstance(InstanceOf(rtl::Variant::FromObject(part)));
    ForgetAll(GoingWith(instance));
    ForgetObject(instance.address);
    // A host class brings its own destroy function, which works from the bare address. Objects of
    // other classes are deleted through their TObject pointer.
    if (const TscHostClass* host = HostClassOf(*instance.scriptClass))
        host->destroy(instance.address);
    else
        delete instance.object;
}

// What a script made, and components other than the application; nothing else is the script's to free.
void FreeInstance(const TscInstance& instance)
{
    // Free on nil is an error here, unlike in Pascal, where it does nothing. The code after this
    // check relies on InvalidObject not returning.
    if (!instance)
        MemberCall::InvalidObject();
    // Asked before the component test, so a component that a script made also goes through
    // FreeMade and takes its recorded parts with it.
    if (MadeByScript(instance.address)) {
        FreeMade(instance);
        return;
    }
    // The cast gives null for an instance without a TObject pointer as well as for an object that
    // is no component, so both are refused in the same way as the application.
    auto* component = dynamic_cast<classes::TComponent*>(instance.object);
    if (!component || component == gui::Application())
        MemberCall::InvalidObject();
    // Its free notification forgets it with what was read through it.
    delete component;
}

// The items go, and with them what a script read of them.
rtl::Variant ClearCollection(const MemberCall& call)
{
    classes::TCollection& collection = call.Self<classes::TCollection>();
    std::vector<const void*> going;
    // The addresses are collected up front because after Clear the collection no longer leads to
    // its items. With three items, three addresses leave the table, and only then are the items
    // cleared.
    for (int i = 0; i < collection.Count(); ++i)
        going.push_back(collection.Items(i));
    ForgetAll(going);
    collection.Clear();
    return Nothing();
}

// The roots of the class library have no maker of their own: a script makes them as their constructors
// without arguments do (a collection of plain items, an item of no collection).
std::unique_ptr<classes::TObject> MakeRoot(const classes::TClassInfo& cls)
{
    // Classes are told apart by the address of their class info, which relies on StaticClass
    // returning the same object each time. The match is exact: a class derived from TCollection
    // gets null here, and ObjectCreate passes it on to MakeObject.
    if (&cls == &classes::TObject::StaticClass())
        return std::make_unique<classes::TObject>();
    if (&cls == &classes::TPersistent::StaticClass())
        return std::make_unique<classes::TPersistent>();
    if (&cls == &classes::TCollection::StaticClass())
        return std::make_unique<classes::TCollection>(classes::TCollectionItem::StaticClass());
    if (&cls == &classes::TCollectionItem::StaticClass())
        return std::make_unique<classes::TCollectionItem>(nullptr);
    return nullptr;
}

// TObject's constructor, which every class without one of its own inherits.
rtl::Variant ObjectCreate(const MemberCall& call)
{
    // Construct supplies the class to be made and calls back; the callback decides only how. Roots
    // come from MakeRoot, other classes from MakeObject.
    return Construct(call, [](const classes::TClassInfo& cls) {
        std::unique_ptr<classes::TObject> root = MakeRoot(cls);
        if (!root)
            return MakeObject(cls);
        // The object is recorded while the unique_ptr still owns it, so if recording throws, the
        // object is destroyed and not leaked. Releasing it earlier would lose that protection.
        rtl::Variant made = RecordMadeObject(root.get());
        root.release();
        return made;
    });
}

// --- objects in lists ---

void* Address(const MemberCall& call, int index)
{
    // Lists store this bare address with no class beside it, which is why Held has to go back to
    // the table when a script reads an entry.
    return call.Object(index).address;
}

// Only an object the table still knows becomes a script value again.
rtl::Variant Held(void* object)
{
    // An empty entry and an address that has been forgotten both read as the integer 0, so a
    // script does not get a reference to an object that was freed while a list still held it.
    return object && IsRecorded(object) ? rtl::Variant::FromObject(object) : Int(0);
}

// --- streams ---

rtl::SeekOrigin Origin(int origin)
{
    // The numbers are those of the soFrom constants. Any other value raises an error instead of
    // falling back to a default, so Seek(0, 3) fails before the stream moves.
    switch (origin) {
    case 0: return rtl::SeekOrigin::Beginning;
    case 1: return rtl::SeekOrigin::Current;
    case 2: return rtl::SeekOrigin::End;
    default: throw rtl::EStreamError(rtl::Format("Invalid seek origin (%d)", {origin}));
    }
}

// The buffer never grows past what the stream still holds; a count below 1 reads nothing.
rtl::Variant StreamRead(const MemberCall& call)
{
    rtl::TStream& stream = call.Self<rtl::TStream>();
    // This early return leaves the script's Buffer variable as it was. A positive count at the end
    // of the stream goes on instead and sets Buffer to an empty text.
    const std::int64_t count = call.Int(1);
    if (count <= 0)
        return Int(0);
    // A position beyond the end would make the difference negative, and converted to size_t it
    // would ask for a huge buffer, so it is raised to 0. With size 100, position 90 and a count of
    // 50, the buffer gets min(50, 10) = 10 bytes.
    const std::int64_t available = std::max<std::int64_t>(0, stream.Size() - stream.Position());
    std::string buffer(size_t(std::min(count, available)), '\0');
    const std::int64_t read = stream.Read(buffer.data(), std::int64_t(buffer.size()));
    // Read may deliver less than was asked for, and a negative result counts as nothing. Cutting
    // the buffer keeps unused zero bytes out of the script's text and makes the returned count
    // equal to its length.
    buffer.resize(size_t(std::max<std::int64_t>(0, read)));
    call.SetVar(0, rtl::Variant(buffer));
    return Int(int(buffer.size()));
}

// The count is capped at the length of the text so that nothing behind its end is written: a text
// of 3 bytes with a count of 10 writes 3. An empty text or a count below 1 returns 0 without
// calling the stream.
rtl::Variant StreamWrite(const MemberCall& call)
{
    rtl::TStream& stream = call.Self<rtl::TStream>();
    const std::string text = call.Text(0);
    const std::int64_t count = std::min<std::int64_t>(call.Int(1), std::int64_t(text.size()));
    if (count <= 0)
        return Int(0);
    return Int(int(stream.Write(text.data(), count)));
}

// Only a negative count is stopped here. Zero is passed on, unlike in StreamRead and StreamWrite,
// so CopyFrom decides what it means.
rtl::Variant StreamCopyFrom(const MemberCall& call)
{
    rtl::TStream& stream = call.Self<rtl::TStream>();
    rtl::TStream& source = call.RequiredArg<rtl::TStream>(0);
    const std::int64_t count = call.Int(1);
    if (count < 0)
        return Int64(0);
    return Int64(stream.CopyFrom(source, count));
}

rtl::Variant FileStreamCreate(const MemberCall& call)
{
    return Construct(call, [&](const classes::TClassInfo& cls) {
        // The callback makes a TFileStream whatever class is asked for, so a class that merely
        // inherits this constructor is refused; otherwise its object would be of the wrong type.
        if (&cls != &FileStreamClass())
            CannotCreate(cls);
        // The pointer is held as a TStream so that the address recorded is that of the TStream
        // base, the type the stream handlers ask Self for.
        rtl::TStream* stream = new rtl::TFileStream(call.Text(0), std::uint16_t(call.Int(1)));
        return RecordMadeObject(stream, FileStreamClass());
    });
}

// --- string lists ---

rtl::Variant StringListFind(const MemberCall& call)
{
    // The result says whether the text was found, and the index travels back through the var
    // parameter. It is written on a miss too, with whatever Find left in it, starting from 0.
    int index = 0;
    const bool found = call.Self<rtl::TStringList>().Find(call.Text(0), index);
    call.SetVar(1, Int(index));
    return rtl::Variant(found);
}

// A number other than 1 or 2, such as 0 or 7, becomes Ignore without an error. The matching read
// casts the enum straight to int, so a value comes back unchanged only while the native numbers
// agree with these cases.
rtl::TDuplicates Duplicates(int value)
{
    switch (value) {
    case 1: return rtl::TDuplicates::Accept;
    case 2: return rtl::TDuplicates::Error;
    default: return rtl::TDuplicates::Ignore;
    }
}

// --- persistent objects ---

rtl::Variant Assign(const MemberCall& call)
{
    const TscInstance& self = call.Instance();
    const TscInstance source = call.Object(0);
    // String lists are tried first and take their lines only from another string list; a source of
    // another kind ends in the error at the bottom.
    if (auto* lines = HostCast<rtl::TStrings>(self)) {
        if (auto* sourceLines = HostCast<rtl::TStrings>(source)) {
            lines->Assign(*sourceLines);
            return Nothing();
        }
    } else if (auto* persistent = HostCast<classes::TPersistent>(self)) {
        auto* sourcePersistent = HostCast<classes::TPersistent>(source);
        // For other persistent objects nil is a valid source and reaches Assign as a null pointer,
        // which leaves its meaning to the object. A source that exists but is not persistent is
        // refused.
        if (sourcePersistent || !source) {
            persistent->Assign(sourcePersistent);
            return Nothing();
        }
    } else {
        MemberCall::InvalidObject();
    }
    // A nil source has no class whose name could be read, so the message says nil in its place.
    throw rtl::EConvertError("Cannot assign a " + (source ? source.scriptClass->Name() : std::string("nil")) +
                             " to a " + self.scriptClass->Name());
}

rtl::Variant ComponentCreate(const MemberCall& call)
{
    return Construct(call, [&](const classes::TClassInfo& cls) {
        auto* owner = call.ObjectArg<classes::TComponent>(0);
        // The function pointer is null for classes that cannot be made this way, so it is tested
        // before the call. The new component is recorded as made by the script even when it has an
        // owner.
        if (!cls.createComponent)
            CannotCreate(cls);
        return RecordMadeObject(cls.createComponent(owner));
    });
}

// --- XML items and documents ---

rtl::Variant Item(TscXMLItem* item)
{
    // XML items handed to a script pass through here, so they are recorded under the XML item
    // class. The pointer can be null, as Parent gives for the top of a tree.
    return RecordObject(item, XMLItemClass());
}

// A document's root belongs to the document: only items a script made, or items of a tree, can move.
TscXMLItem& Adoptable(const MemberCall& call, int index)
{
    TscXMLItem& item = call.RequiredArg<TscXMLItem>(index);
    // An item with a parent passes, and so does a parentless one the script made. What remains is
    // a root held by someone else; moving it would give it two owners, the document and its new
    // parent.
    if (!item.Parent() && !MadeByScript(&item))
        MemberCall::InvalidObject();
    return item;
}

rtl::Variant AddItem(const MemberCall& call)
{
    TscXMLItem& item = Adoptable(call, 0);
    call.Self<TscXMLItem>().AddItem(&item);
    // The tree owns the item from here on, so the script's claim has to end or both would free it.
    // This comes after AddItem: if that throws, the item still counts as the script's and can be
    // freed.
    DisownObject(&item);
    return Nothing();
}

// The item is the second argument here, behind the index, and goes through the same test and
// handover as in AddItem.
rtl::Variant InsertItem(const MemberCall& call)
{
    TscXMLItem& item = Adoptable(call, 1);
    call.Self<TscXMLItem>().InsertItem(call.Int(0), &item);
    DisownObject(&item);
    return Nothing();
}

rtl::Variant ClearItem(const MemberCall& call)
{
    TscXMLItem& self = call.Self<TscXMLItem>();
    // Everything below the item is forgotten, not just its direct children, because the deeper
    // levels go with them. The item itself survives and stays recorded.
    ForgetAll(ItemTree(self, false));
    self.Clear();
    return Nothing();
}

// The old tree goes only when the new one was read. Its items leave the table before they go; a read
// that fails keeps them, and the script keeps what it held of them.
template <class Load>
rtl::Variant LoadDocument(const MemberCall& call, Load load)
{
    TscXMLDocument& document = call.Self<TscXMLDocument>();
    std::vector<const void*> held = ItemTree(*document.Root(), false);
    // Only items that were recorded remain in the list, so a failed load puts back just these and
    // does not record items the script never held. The root is not among them and stays recorded
    // throughout.
    std::erase_if(held, [](const void* item) { return !IsRecorded(item); });
    ForgetAll(held);
    try {
        load(document);
    } catch (...) {
        // After a failed read the old items still stand at the same addresses, so they can be
        // recorded again before the error goes on to the script. The const_cast removes only the
        // const that ItemTree added.
        for (const void* item : held)
            Item(static_cast<TscXMLItem*>(const_cast<void*>(item)));
        throw;
    }
    return Nothing();
}

// The table is built on the first call and then shared by each TFunctions; C++ initialises such a
// static once even when several threads arrive together. A member is listed under the class that
// declares it, so TStringList has rows only for Find and Sort and relies on TStrings for the rest.
const MemberTable& Calls()
{
    static const MemberTable table{
        {"TObject", "CREATE", ObjectCreate},
        {"TObject", "FREE",
         [](const MemberCall& c) {
             // The check has to come before FreeInstance, since a destroyed object cannot be
             // brought back.
             c.Module().Script().CheckFree(c.Instance());
             FreeInstance(c.Instance());
             return Nothing();
         }},
        {"TObject", "CLASSNAME",
         [](const MemberCall& c) {
             // A nil instance has no script class to take the name from, so it is refused first.
             if (!c.Instance())
                 MemberCall::InvalidObject();
             return rtl::Variant(c.Instance().scriptClass->Name());
         }},
        {"TPersistent", "ASSIGN", Assign},
        {"TCollection", "CLEAR", ClearCollection},
        {"TCollection", "ITEMS.GET",
         [](const MemberCall& c) {
             // The item is recorded together with the collection it belongs to, not as an object
             // standing alone.
             auto& collection = c.Self<classes::TCollection>();
             return RecordPart(collection.Items(c.Int(0)), &collection);
         }},
        {"TList", "ADD", [](const MemberCall& c) { return Int(c.Self<rtl::TList>().Add(Address(c, 0))); }},
        {"TList", "CLEAR", [](const MemberCall& c) { c.Self<rtl::TList>().Clear(); return Nothing(); }},
        {"TList", "DELETE", [](const MemberCall& c) { c.Self<rtl::TList>().Delete(c.Int(0)); return Nothing(); }},
        {"TList", "INDEXOF", [](const MemberCall& c) { return Int(c.Self<rtl::TList>().IndexOf(Address(c, 0))); }},
        {"TList", "INSERT",
         [](const MemberCall& c) { c.Self<rtl::TList>().Insert(c.Int(0), Address(c, 1)); return Nothing(); }},
        {"TList", "REMOVE", [](const MemberCall& c) { return Int(c.Self<rtl::TList>().Remove(Address(c, 0))); }},
        {"TList", "ITEMS.GET", [](const MemberCall& c) { return Held(c.Self<rtl::TList>().Get(c.Int(0))); }},
        {"TList", "ITEMS.SET",
         [](const MemberCall& c) {
             // In the SET handlers the index is argument 0 and the assigned value comes from
             // Written. The list receives only the object's address.
             c.Self<rtl::TList>().Put(c.Int(0), InstanceOf(c.Written()).address);
             return Nothing();
         }},
        {"TStrings", "ADD", [](const MemberCall& c) { return Int(c.Self<rtl::TStrings>().Add(c.Text(0))); }},
        {"TStrings", "ADDOBJECT",
         [](const MemberCall& c) { return Int(c.Self<rtl::TStrings>().AddObject(c.Text(0), Address(c, 1))); }},
        {"TStrings", "CLEAR", [](const MemberCall& c) { c.Self<rtl::TStrings>().Clear(); return Nothing(); }},
        {"TStrings", "DELETE", [](const MemberCall& c) { c.Self<rtl::TStrings>().Delete(c.Int(0)); return Nothing(); }},
        {"TStrings", "INDEXOF", [](const MemberCall& c) { return Int(c.Self<rtl::TStrings>().IndexOf(c.Text(0))); }},
        {"TStrings", "INDEXOFNAME",
         [](const MemberCall& c) { return Int(c.Self<rtl::TStrings>().IndexOfName(c.Text(0))); }},
        {"TStrings", "INDEXOFOBJECT",
         [](const MemberCall& c) { return Int(c.Self<rtl::TStrings>().IndexOfObject(Address(c, 0))); }},
        {"TStrings", "INSERT",
         [](const MemberCall& c) { c.Self<rtl::TStrings>().Insert(c.Int(0), c.Text(1)); return Nothing(); }},
        {"TStrings", "INSERTOBJECT",
         [](const MemberCall& c) {
             c.Self<rtl::TStrings>().InsertObject(c.Int(0), c.Text(1), Address(c, 2));
             return Nothing();
         }},
        {"TStrings", "LOADFROMFILE",
         [](const MemberCall& c) { c.Self<rtl::TStrings>().LoadFromFile(c.Text(0)); return Nothing(); }},
        {"TStrings", "LOADFROMSTREAM",
         [](const MemberCall& c) {
             c.Self<rtl::TStrings>().LoadFromStream(c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TStrings", "SAVETOFILE",
         [](const MemberCall& c) { c.Self<rtl::TStrings>().SaveToFile(c.Text(0)); return Nothing(); }},
        {"TStrings", "MOVE",
         [](const MemberCall& c) { c.Self<rtl::TStrings>().Move(c.Int(0), c.Int(1)); return Nothing(); }},
        {"TStrings", "SAVETOSTREAM",
         [](const MemberCall& c) {
             c.Self<rtl::TStrings>().SaveToStream(c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TStrings", "NAMES.GET", [](const MemberCall& c) {
             rtl::TStrings& lines = c.Self<rtl::TStrings>();
             // The index is tested before Names sees it; with three lines, 0 to 2 are valid.
             rtl::CheckListIndex(c.Int(0), lines.Count());
             return rtl::Variant(lines.Names(c.Int(0)));
         }},
        {"TStrings", "OBJECTS.GET", [](const MemberCall& c) { return Held(c.Self<rtl::TStrings>().Objects(c.Int(0))); }},
        {"TStrings", "OBJECTS.SET",
         [](const MemberCall& c) {
             c.Self<rtl::TStrings>().SetObjects(c.Int(0), InstanceOf(c.Written()).address);
             return Nothing();
         }},
        {"TStrings", "VALUES.GET", [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TStrings>().Values(c.Text(0))); }},
        {"TStrings", "VALUES.SET",
         [](const MemberCall& c) {
             // VarToStr lets a script assign values other than text: writing the number 5 stores
             // the text 5.
             c.Self<rtl::TStrings>().SetValues(c.Text(0), rtl::VarToStr(c.Written()));
             return Nothing();
         }},
        {"TStrings", "STRINGS.GET", [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TStrings>().Strings(c.Int(0))); }},
        {"TStrings", "STRINGS.SET",
         [](const MemberCall& c) {
             c.Self<rtl::TStrings>().SetStrings(c.Int(0), rtl::VarToStr(c.Written()));
             return Nothing();
         }},
        {"TStringList", "FIND", StringListFind},
        {"TStringList", "SORT", [](const MemberCall& c) { c.Self<rtl::TStringList>().Sort(); return Nothing(); }},
        {"TStream", "READ", StreamRead},
        {"TStream", "WRITE", StreamWrite},
        {"TStream", "SEEK",
         [](const MemberCall& c) { return Int64(c.Self<rtl::TStream>().Seek(c.Int(0), Origin(c.Int(1)))); }},
        {"TStream", "COPYFROM", StreamCopyFrom},
        {"TFileStream", "CREATE", FileStreamCreate},
        {"TMemoryStream", "CLEAR", [](const MemberCall& c) { c.Self<rtl::TMemoryStream>().Clear(); return Nothing(); }},
        {"TMemoryStream", "LOADFROMSTREAM",
         [](const MemberCall& c) {
             c.Self<rtl::TMemoryStream>().LoadFromStream(c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TMemoryStream", "LOADFROMFILE",
         [](const MemberCall& c) { c.Self<rtl::TMemoryStream>().LoadFromFile(c.Text(0)); return Nothing(); }},
        {"TMemoryStream", "SAVETOSTREAM",
         [](const MemberCall& c) {
             c.Self<rtl::TMemoryStream>().SaveToStream(c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TMemoryStream", "SAVETOFILE",
         [](const MemberCall& c) { c.Self<rtl::TMemoryStream>().SaveToFile(c.Text(0)); return Nothing(); }},
        {"TComponent", "CREATE", ComponentCreate},
        {"TscXMLItem", "CREATE", [](const MemberCall& c) { return Construct(c, MakeObject); }},
        {"TscXMLItem", "ADDITEM", AddItem},
        {"TscXMLItem", "CLEAR", ClearItem},
        {"TscXMLItem", "INSERTITEM", InsertItem},
        {"TscXMLItem", "ADD", [](const MemberCall& c) { return Item(c.Self<TscXMLItem>().Add()); }},
        {"TscXMLItem", "FIND", [](const MemberCall& c) { return Int(c.Self<TscXMLItem>().IndexOf(c.Text(0))); }},
        {"TscXMLItem", "FINDITEM", [](const MemberCall& c) { return Item(c.Self<TscXMLItem>().FindItem(c.Text(0))); }},
        {"TscXMLItem", "ROOT", [](const MemberCall& c) { return Item(c.Self<TscXMLItem>().Root()); }},
        {"TscXMLItem", "PROP.GET", [](const MemberCall& c) { return rtl::Variant(c.Self<TscXMLItem>().Prop(c.Text(0))); }},
        {"TscXMLItem", "PROP.SET",
         [](const MemberCall& c) {
             c.Self<TscXMLItem>().SetProp(c.Text(0), rtl::VarToStr(c.Written()));
             return Nothing();
         }},
        {"TscXMLItem", "ITEMS.GET", [](const MemberCall& c) { return Item(c.Self<TscXMLItem>().Items(c.Int(0))); }},
        {"TscXMLDocument", "CREATE", [](const MemberCall& c) { return Construct(c, MakeObject); }},
        {"TscXMLDocument", "SAVETOSTREAM",
         [](const MemberCall& c) {
             c.Self<TscXMLDocument>().SaveToStream(c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TscXMLDocument", "LOADFROMSTREAM",
         [](const MemberCall& c) {
             // The stream is resolved before LoadDocument forgets anything, so a wrong argument
             // fails with the old items still recorded.
             rtl::TStream& stream = c.RequiredArg<rtl::TStream>(0);
             return LoadDocument(c, [&](TscXMLDocument& document) { document.LoadFromStream(stream); });
         }},
        {"TscXMLDocument", "SAVETOFILE",
         [](const MemberCall& c) { c.Self<TscXMLDocument>().SaveToFile(c.Text(0)); return Nothing(); }},
        {"TscXMLDocument", "LOADFROMFILE",
         [](const MemberCall& c) {
             // Read ahead for the same reason as the stream above. The callback refers to this
             // local, which is fine because LoadDocument runs it before returning.
             const std::string fileName = c.Text(0);
             return LoadDocument(c, [&](TscXMLDocument& document) { document.LoadFromFile(fileName); });
         }},
    };
    return table;
}

// Serves plain properties, whose keys have no GET suffix; indexed ones are in Calls. Position and
// Size are returned as 64-bit values because a stream can be longer than an int can count.
const MemberTable& Reads()
{
    static const MemberTable table{
        {"TCollection", "COUNT", [](const MemberCall& c) { return Int(c.Self<classes::TCollection>().Count()); }},
        {"TList", "COUNT", [](const MemberCall& c) { return Int(c.Self<rtl::TList>().Count()); }},
        {"TStrings", "COMMATEXT", [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TStrings>().CommaText()); }},
        {"TStrings", "COUNT", [](const MemberCall& c) { return Int(c.Self<rtl::TStrings>().Count()); }},
        {"TStrings", "TEXT", [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TStrings>().Text()); }},
        {"TStringList", "DUPLICATES",
         [](const MemberCall& c) { return Int(int(c.Self<rtl::TStringList>().Duplicates())); }},
        {"TStringList", "SORTED", [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TStringList>().Sorted()); }},
        {"TStream", "POSITION", [](const MemberCall& c) { return Int64(c.Self<rtl::TStream>().Position()); }},
        {"TStream", "SIZE", [](const MemberCall& c) { return Int64(c.Self<rtl::TStream>().Size()); }},
        {"TComponent", "OWNER",
         [](const MemberCall& c) { return RecordObject(c.Self<classes::TComponent>().Owner()); }},
        {"TscXMLItem", "DATA",
         [](const MemberCall& c) { return Int(int(reinterpret_cast<std::intptr_t>(c.Self<TscXMLItem>().Data))); }},
        {"TscXMLItem", "COUNT", [](const MemberCall& c) { return Int(c.Self<TscXMLItem>().Count()); }},
        {"TscXMLItem", "NAME", [](const MemberCall& c) { return rtl::Variant(c.Self<TscXMLItem>().Name); }},
        {"TscXMLItem", "PARENT", [](const MemberCall& c) { return Item(c.Self<TscXMLItem>().Parent()); }},
        {"TscXMLItem", "TEXT", [](const MemberCall& c) { return rtl::Variant(c.Self<TscXMLItem>().Text); }},
        {"TscXMLDocument", "ROOT", [](const MemberCall& c) { return Item(c.Self<TscXMLDocument>().Root()); }},
    };
    return table;
}

// Properties that scripts may only read, namely Count, Size, Owner, Parent and Root, have no row
// here.
const MemberTable& Writes()
{
    static const MemberTable table{
        {"TStrings", "COMMATEXT",
         [](const MemberCall& c) { c.Self<rtl::TStrings>().SetCommaText(rtl::VarToStr(c.Written())); return Nothing(); }},
        {"TStrings", "TEXT",
         [](const MemberCall& c) { c.Self<rtl::TStrings>().SetText(rtl::VarToStr(c.Written())); return Nothing(); }},
        {"TStringList", "DUPLICATES",
         [](const MemberCall& c) {
             c.Self<rtl::TStringList>().SetDuplicates(Duplicates(c.Written().ToInteger()));
             return Nothing();
         }},
        {"TStringList", "SORTED",
         [](const MemberCall& c) { c.Self<rtl::TStringList>().SetSorted(c.Written().ToBoolean()); return Nothing(); }},
        {"TStream", "POSITION",
         [](const MemberCall& c) { c.Self<rtl::TStream>().SetPosition(c.Written().ToInt64()); return Nothing(); }},
        {"TscXMLItem", "DATA",
         [](const MemberCall& c) {
             // Data holds a number in a pointer field and is not followed as an address here. A
             // script's -1 is widened to pointer size on writing and cut back to -1 on reading.
             c.Self<TscXMLItem>().Data = reinterpret_cast<void*>(std::intptr_t(c.Written().ToInteger()));
             return Nothing();
         }},
        {"TscXMLItem", "NAME",
         [](const MemberCall& c) { c.Self<TscXMLItem>().Name = rtl::VarToStr(c.Written()); return Nothing(); }},
        {"TscXMLItem", "TEXT",
         [](const MemberCall& c) { c.Self<TscXMLItem>().Text = rtl::VarToStr(c.Written()); return Nothing(); }},
    };
    return table;
}

}  // namespace

// The base receives the handler tables first because AddClasses asks for them through Handlers.
// They are statics that live until the program ends, so the pointers passed stay valid. The
// enumerations are added before the classes, since the Duplicates property names TDuplicates as
// its type.
TFunctions::TFunctions(TscScript& script) : TableModule(script, Calls(), &Reads(), &Writes())
{
    AddConsts(script, "Integer", FileModes);
    AddEnums(script, Enumerations);
    AddClasses(script, Classes, Handlers());
}

}  // namespace script::sc_iclassesrtti
