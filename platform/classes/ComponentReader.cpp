/*
 * Rebuilds a component tree from its stored binary form. ReadRootComponent reads the root's header
 * and calls ReadState, which comes back through ReadData; that reads the properties with
 * ReadProperty and the children with ReadComponent, and so descends the tree. References to other
 * components are only collected in fixups_ on the way, since their target may come later in the
 * data. The lists loaded_ and created_ record what was touched and what was made, so that Undo can
 * take a failed read back. The fields current_, owner_, parent_ and faultPlace_ describe the place
 * reached and are put back as each level ends.
 */
#include "platform/classes/ComponentReader.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>

namespace classes {

namespace {

bool IsStringValue(TValueType type)
{
    return type == TValueType::String || type == TValueType::LString || type == TValueType::WString
        || type == TValueType::UTF8String;
}

}  // namespace

TReader::TReader(rtl::TStream& stream) : TBinaryReader(stream)
{
}

void TReader::ReadSignature()
{
    // The signature is stored as bare characters with no terminator, so it is compared by its
    // length.
    char signature[kFormSignature.size()];
    Read(signature, sizeof signature);
    if (std::string_view(signature, sizeof signature) != kFormSignature)
        throw rtl::EReadError("Invalid stream format");
}

// Starts from empty lists, because Undo works from them and must see only this read's components.
// A root that the caller passed in is not put in created_, so a failure strips its loading marks
// but does not delete it.
TComponent* TReader::ReadRootComponent(TComponent* root)
{
    loaded_.clear();
    created_.clear();
    fixups_.clear();
    try {
        ReadSignature();
        // The root's flags and position are not used, but the prefix must be consumed to reach the
        // class name.
        ReadPrefix();
        std::string className = ReadStr();
        std::string name = ReadStr();
        if (!root) {
            const TClassInfo& cls = FindClass(className);
            if (!cls.createComponent)
                throw EClassNotFound("Class " + className + " not found");
            root = cls.createComponent(nullptr);
            // Recorded before the next step that can fail, so that a refused name still leads to
            // the root's deletion in Undo.
            created_.push_back(root);
        }
        root_ = lookupRoot_ = owner_ = root;
        // An earlier SetRoot on this reader may have turned this off.
        placeFaults_ = true;
        root->SetState(csLoading | csReading);
        loaded_.push_back(root);
        root->SetName(name);
        current_ = root;
        root->ReadState(*this);
        // A reference its property refuses is that property's damage, as a refused value is.
        ResolveFixups(fixups_, true,
                      [this](const std::string& message) { return OnError && OnError(*this, message); });
        // Two passes: the reading mark is gone from the whole list before the first Loaded runs,
        // so a Loaded that looks at another component of the tree does not find it still reading.
        // The loading mark is left for Loaded itself to clear.
        for (TComponent* c : loaded_)
            c->ClearState(csReading);
        for (TComponent* c : loaded_)
            c->Loaded();
    } catch (...) {
        Undo();
        throw;
    }
    loaded_.clear();
    created_.clear();
    return root;
}

// For callers that read single properties. With placeFaults_ off, ReadProperty lets errors through
// unchanged and SkipFault does not ask OnError.
void TReader::SetRoot(TComponent* root)
{
    root_ = lookupRoot_ = owner_ = current_ = root;
    placeFaults_ = false;
}

void TReader::FixupReferences(bool keepPending)
{
    ResolveFixups(fixups_, keepPending);
}

void TReader::Undo()
{
    // The pending references point at components that are about to be deleted.
    fixups_.clear();
    // Newest first: a child is created after its owner, and deleting the owner first would delete
    // the child too and leave its pointer here to be deleted again.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        // Taken out before the delete, because the loop below goes through what is left in
        // loaded_.
        std::erase(loaded_, *it);
        delete *it;
    }
    for (TComponent* c : loaded_)
        c->ClearState(csLoading | csReading);
    loaded_.clear();
    created_.clear();
}

// The prefix is optional. Without one the result has no flags and position -1.
TReader::Prefix TReader::ReadPrefix()
{
    Prefix prefix;
    std::uint8_t byte;
    Read(&byte, 1);
    if ((byte & kPrefixMark) != kPrefixMark) {
        // The byte was not a prefix but the start of the class name, so it is given back for
        // ReadStr.
        Stream().Seek(-1, rtl::SeekOrigin::Current);
        return prefix;
    }
    prefix.flags = byte & 0x0F;
    if (prefix.flags & kPrefixChildPos) {
        std::int64_t position = ReadInteger();
        // Checked while still 64 bits wide: 2147483648 is refused here instead of turning negative
        // in the cast to int.
        if (position < 0 || position > INT32_MAX)
            InvalidValue();
        prefix.position = int(position);
    }
    return prefix;
}

TComponent* TReader::ReadComponent()
{
    Nesting nesting(*this);
    Prefix prefix = ReadPrefix();
    std::string className = ReadStr();
    std::string name = ReadStr();
    TComponent* result = nullptr;
    // An inherited component already exists among the owner's components and is only updated. It
    // is not added to created_, so Undo leaves it alive; the class name read above is not used for
    // it.
    if (prefix.flags & kPrefixInherited) {
        result = owner_->FindComponent(name);
        if (!result && OnAncestorNotFound)
            result = OnAncestorNotFound(*this, name);
        if (!result)
            throw rtl::EReadError("Ancestor for '" + name + "' not found");
    } else {
        const TClassInfo& cls = FindClass(className);
        if (!cls.createComponent)
            throw EClassNotFound("Class " + className + " not found");
        result = cls.createComponent(owner_);
        // Recorded before SetName, which raises on an invalid or duplicate name; Undo then still
        // deletes the component.
        created_.push_back(result);
        result->SetName(name);
    }
    result->SetState(csLoading | csReading);
    if (prefix.flags & kPrefixInline)
        result->SetState(csInline);
    // A component that the data names twice must stay in the list once, or its Loaded would run
    // twice.
    if (std::find(loaded_.begin(), loaded_.end(), result) == loaded_.end())
        loaded_.push_back(result);
    // parent_ is what ReadData got from the enclosing component's GetChildParent; it is null when
    // no component's children are being read, and the position is then ignored.
    if ((prefix.flags & kPrefixChildPos) && parent_)
        parent_->SetChildOrder(result, prefix.position);
    // Faults are named after current_, so it must return to the enclosing component when this
    // child is done, also when an exception leaves.
    const auto keepCurrent = rtl::RestoreOnExit(current_);
    current_ = result;
    result->ReadState(*this);
    return result;
}

// The data is two lists, each closed by its own end marker: properties first, then children.
void TReader::ReadData(TComponent* instance)
{
    while (!EndOfList())
        ReadProperty(instance);
    ReadListEnd();
    // Owner and parent change only for the children below. With the default GetChildOwner, which
    // gives null, children at every depth belong to the root: for a Button1 inside Panel1 on
    // Form1, the owner is Form1 and the parent is what Panel1's GetChildParent returns.
    const auto keepOwner = rtl::RestoreOnExit(owner_);
    const auto keepParent = rtl::RestoreOnExit(parent_);
    parent_ = instance->GetChildParent();
    owner_ = instance->GetChildOwner();
    if (!owner_)
        owner_ = root_;
    while (!EndOfList())
        ReadComponent();
    ReadListEnd();
}

// Reads a name and its value and decides what happens to a fault. Calls nest when a collection
// item has properties: a bad Width in an item of Grid1.Columns is reported as "Error reading
// Grid1.Columns: Error reading Grid1.Width: Invalid property value". The inner call throws only
// its own part, and the outer one puts its part in front, so the final error reads the same as the
// message given to OnError.
void TReader::ReadProperty(TPersistent* instance)
{
    const std::string fullName = ReadStr();
    // Taken after the name, so that SkipFault can return here and step over the whole value.
    const std::int64_t valueStart = Stream().Position();
    // This property's place is appended to the enclosing ones while it is read and cut off again after:
    // the text keeps its room, so that reading a window's properties makes no text per property.
    const std::size_t enclosing = faultPlace_.size();
    const rtl::ScopeExit keepPlace([this, enclosing] { faultPlace_.resize(enclosing); });
    // Only the outermost property clears the mark; an inner one must leave it, as it tells the
    // enclosing calls that the read is already ending.
    if (enclosing == 0)
        faultEndsRead_ = false;
    // Where the data is damaged: the component and the property, as the defined properties say it.
    faultPlace_ += "Error reading ";
    if (current_ && !current_->Name().empty())
        faultPlace_.append(current_->Name()).append(".");
    faultPlace_.append(fullName).append(": ");
    try {
        ReadNamedProperty(instance, fullName);
    } catch (const EDefinedPropertyError& e) {
        if (!SkipFault(valueStart, e.Message()))
            throw;
    } catch (const rtl::Exception& e) {
        // Properties read after SetRoot are placed by their caller, which knows more.
        if (!current_ || !placeFaults_)
            throw;
        rtl::EReadError placed(faultPlace_.substr(enclosing) + e.Message());
        if (!SkipFault(valueStart, faultPlace_.substr(0, enclosing) + placed.Message()))
            throw placed;
    }
}

// Called once the properties are read, so there is no value to step over: a normal return means
// that OnError agreed to go on.
void TReader::PropertyFault(const std::string& fullName, const std::string& message)
{
    const std::string component = current_ ? current_->Name() : std::string();
    const std::string placed =
        faultPlace_ + "Error reading " + (component.empty() ? std::string() : component + ".") + fullName + ": " + message;
    if (!OnError || !current_ || !placeFaults_ || !OnError(*this, placed)) {
        throw rtl::EReadError(placed);
    }
}

bool TReader::SkipFault(std::int64_t valueStart, const std::string& message)
{
    // Once a fault has been refused, the enclosing properties see the same exception on its way
    // out; the mark keeps the handler from being asked about it again.
    if (faultEndsRead_ || !OnError || !current_ || !placeFaults_) {
        faultEndsRead_ = true;
        return false;
    }
    try {
        // The failed read may have stopped anywhere inside the value. Going back and skipping it
        // whole leaves the stream at the next property, and it comes before the question because a
        // value that cannot be skipped leaves nothing to go on with.
        Stream().SetPosition(valueStart);
        SkipValue();
    } catch (const rtl::Exception&) {
        faultEndsRead_ = true;
        return false;
    }
    if (!OnError(*this, message)) {
        faultEndsRead_ = true;
        return false;
    }
    return true;
}

// Follows a dotted path from object to object. For "Font.Name" the loop moves target to the Font
// object and leaves "Name" to be looked up there. A published property wins; otherwise the
// target's DefineProperties is given the chance to claim the name.
void TReader::ReadNamedProperty(TPersistent* instance, const std::string& fullName)
{
    std::string_view name = fullName;
    TPersistent* target = instance;
    for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.')) {
        const TPropInfo* prop = target->ClassType().FindProperty(name.substr(0, dot));
        // A string list is not a TPersistent step in the path, so "Lines.Strings" is caught here
        // and read as a list of strings.
        if (prop && prop->getStrings && rtl::SameText(name.substr(dot + 1), "Strings")) {
            rtl::TStrings* lines = prop->getStrings(*target);
            if (!lines)
                InvalidValue();
            return ReadStrings(*lines);
        }
        TPersistent* next = prop && prop->getObject ? dynamic_cast<TPersistent*>(prop->getObject(*target)) : nullptr;
        if (!next)
            throw rtl::EReadError("Property " + fullName + " does not exist");
        target = next;
        name.remove_prefix(dot + 1);
    }
    if (const TPropInfo* prop = target->ClassType().FindProperty(name))
        return ReadPropValue(target, *prop);
    // A defined property's reader may read further properties through this same reader, which
    // would overwrite these three.
    const auto keepName = rtl::RestoreOnExit(pendingName_);
    const auto keepDone = rtl::RestoreOnExit(pendingDone_);
    const auto keepPath = rtl::RestoreOnExit(pendingPath_);
    pendingName_ = std::string(name);
    pendingPath_ = fullName;
    pendingDone_ = false;
    // The target calls back DefineProperty or DefineBinaryProperty for what it defines, and the
    // one whose name matches reads the value and sets pendingDone_.
    target->DefineProperties(*this);
    if (!pendingDone_)
        throw rtl::EReadError("Property " + fullName + " does not exist");
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop)
{
    const TTypeInfo& type = *prop.type;
    // Comes before the writable check, because a collection is filled through its getter and needs
    // no setter.
    if (type.kind == TTypeKind::Class)
        return ReadObjectValue(instance, prop);
    if (!prop.IsWritable())
        InvalidValue();
    switch (type.kind) {
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::WChar:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
    case TTypeKind::Int64:
        return SetOrdProp(*instance, prop, ReadOrdinal(prop));
    case TTypeKind::Float:
        if (prop.setCurrency) {
            // A value stored as currency is read as such and does not pass through floating point.
            rtl::Currency value = NextValue() == TValueType::Currency ? ReadCurrency()
                                                                      : rtl::Currency::FromDouble(ReadFloat());
            return prop.setCurrency(*instance, value);
        }
        return SetFloatProp(*instance, prop, ReadFloat());
    case TTypeKind::String:
    case TTypeKind::LString:
        return SetStrProp(*instance, prop, ReadString());
    case TTypeKind::WString:
        return SetWideStrProp(*instance, prop, ReadWideString());
    case TTypeKind::Variant:
        return SetVariantProp(*instance, prop, ReadVariant());
    case TTypeKind::Method: {
        if (NextValue() == TValueType::Nil) {
            ReadValue();
            return SetMethodProp(*instance, prop, nullptr, {});
        }
        std::string name = ReadIdent();
        // Events are bound by name to methods of the root's class, not to those of the component
        // that has the event.
        if (!lookupRoot_ || !lookupRoot_->ClassType().FindMethod(name))
            throw rtl::EReadError("Method " + name + " not found");
        try {
            return SetMethodProp(*instance, prop, lookupRoot_, name);
        } catch (const EPropertyError& e) {
            throw rtl::EReadError(e.Message());
        }
    }
    case TTypeKind::Class:
    case TTypeKind::Unknown:
        break;
    }
    InvalidValue();
}

// Gives the value as a number for SetOrdProp. Only values stored as numbers for the character and
// integer kinds reach the range check at the end; the other branches return earlier.
std::int64_t TReader::ReadOrdinal(const TPropInfo& prop)
{
    const TTypeInfo& type = *prop.type;
    std::int64_t value = 0;
    switch (type.kind) {
    case TTypeKind::Char:
        if (IsStringValue(NextValue())) {
            std::string s = ReadString();
            if (s.size() != 1)
                InvalidValue();
            // Through an unsigned type, so that a character above 127 does not become negative
            // where char is signed: 0xE9 gives 233, not -23.
            return std::uint8_t(s[0]);
        }
        value = ReadInteger();
        break;
    case TTypeKind::WChar:
        if (IsStringValue(NextValue())) {
            std::u16string s = ReadWideString();
            if (s.size() != 1)
                InvalidValue();
            return s[0];
        }
        value = ReadInteger();
        break;
    case TTypeKind::Enumeration: {
        const std::string ident = ReadIdent();
        value = GetEnumValue(type, ident);
        // A name missing from the enumeration gives a negative value; the type's own identToInt,
        // if it has one, is then tried.
        if (value < 0 && !(type.identToInt && type.identToInt(ident, value)))
            InvalidValue();
        return value;
    }
    case TTypeKind::Set:
        for (const std::string& name : ReadSet()) {
            int element = SetElementValue(*type.elementType, name);
            // The set is kept as 64 bits, and a shift by 64 or more is undefined. Elements 0 and 3
            // give 1 + 8 = 9.
            if (element < 0 || element > 63)
                InvalidValue();
            value |= std::int64_t(std::uint64_t(1) << element);
        }
        return value;
    case TTypeKind::Int64:
        return ReadInteger();
    default:
        if (NextValue() == TValueType::Ident) {
            if (!type.identToInt || !type.identToInt(ReadIdent(), value))
                InvalidValue();
            return value;
        }
        value = ReadInteger();
        break;
    }
    // With limits 0 and 255, a stored 256 is refused rather than cut down to fit.
    if (value < type.minValue || value > type.maxValue)
        InvalidValue();
    return value;
}

void TReader::ReadObjectValue(TPersistent* instance, const TPropInfo& prop)
{
    switch (NextValue()) {
    case TValueType::Nil:
        ReadValue();
        if (!prop.setObject)
            InvalidValue();
        return SetObjectProp(*instance, prop, nullptr);
    case TValueType::Ident:
        if (!prop.setObject)
            InvalidValue();
        // Only the name is kept, together with the place it was found. ReadRootComponent resolves
        // it after the tree is read; after SetRoot the caller does so with FixupReferences.
        fixups_.push_back(TFixup{instance, &prop, current_, root_, ReadIdent()});
        return;
    case TValueType::Collection: {
        // Consumes the marker, since ReadCollection starts right after it.
        ReadValue();
        auto* collection = prop.getObject ? dynamic_cast<TCollection*>(prop.getObject(*instance)) : nullptr;
        if (!collection)
            InvalidValue();
        return ReadCollection(collection);
    }
    default:
        InvalidValue();
    }
}

void TReader::ReadStrings(rtl::TStrings& lines)
{
    ReadListBegin();
    // Read in full before lines is touched, so that a fault partway leaves the old lines in place.
    std::vector<std::string> read;
    while (!EndOfList())
        read.push_back(ReadString());
    ReadListEnd();
    lines.Clear();
    for (std::string& line : read)
        lines.Add(line);
}

// Replaces the collection's items. Each item is a list of properties read by ReadProperty, so a
// bad value inside an item can be skipped without giving up the collection. EndUpdate must match
// BeginUpdate on the failing path too.
void TReader::ReadCollection(TCollection* collection)
{
    Nesting nesting(*this);
    collection->BeginUpdate();
    try {
        collection->Clear();
        while (!EndOfList()) {
            ReadListBegin();
            TCollectionItem* item = collection->Add();
            while (!EndOfList())
                ReadProperty(item);
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

// The stored marker decides the variant's type: integers of up to 32 bits become 32-bit ones, and
// Nil and Null stay distinct.
rtl::Variant TReader::ReadVariant()
{
    switch (NextValue()) {
    case TValueType::Nil:
        ReadValue();
        return rtl::Variant();
    case TValueType::Null:
        ReadValue();
        return rtl::Variant::Null();
    case TValueType::False:
    case TValueType::True:
        return rtl::Variant(ReadBoolean());
    case TValueType::Int8:
    case TValueType::Int16:
    case TValueType::Int32:
        return rtl::Variant(std::int32_t(ReadInteger()));
    case TValueType::Int64:
        return rtl::Variant(ReadInteger());
    case TValueType::Single:
        return rtl::Variant(ReadSingle());
    case TValueType::Double:
    case TValueType::Extended:
        return rtl::Variant(ReadFloat());
    case TValueType::Currency:
        return rtl::Variant(ReadCurrency());
    case TValueType::Date:
        return rtl::Variant::FromDate(ReadDate());
    case TValueType::String:
    case TValueType::LString:
        return rtl::Variant(ReadString());
    case TValueType::WString:
    case TValueType::UTF8String:
        return rtl::Variant(ReadWideString());
    default:
        InvalidValue();
    }
}

// Called back from ReadNamedProperty through the target's DefineProperties. Names other than the
// pending one are passed over, and so is a second definition of a name already taken.
void TReader::DefineProperty(const std::string& name, const TReaderProc& readData, const TWriterProc&, bool)
{
    if (pendingDone_ || !readData || !rtl::SameText(name, pendingName_))
        return;
    pendingDone_ = true;
    ReadDefined([&] { readData(*this); });
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc&,
                                   bool)
{
    if (pendingDone_ || !readData || !rtl::SameText(name, pendingName_))
        return;
    pendingDone_ = true;
    // The block is taken whole from the main stream, so that stream stands after the value however
    // much of it readData uses.
    std::string bytes = ReadBinary();
    rtl::TMemoryStream block;
    block.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    // Writing left the position at the end; the reader must start at the first byte.
    block.SetPosition(0);
    ReadDefined([&] { readData(block); });
}

void TReader::ReadDefined(const std::function<void()>& read)
{
    try {
        read();
    } catch (const EDefinedPropertyError&) {
        throw;
    } catch (const rtl::Exception& e) {
        // A stored block (a picture, a translation table) says what is wrong with it, not where it is.
        const std::string component = current_ ? current_->Name() : std::string();
        throw EDefinedPropertyError("Error reading " + (component.empty() ? std::string() : component + ".") +
                                    pendingPath_ + ": " + e.Message());
    }
}

}  // namespace classes
