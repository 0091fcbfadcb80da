/*
 * Loads a component's translation tables from a binary file that stores one translation component
 * per window class. The header and its entry table are read and checked first; the entry of the
 * wanted class is then streamed into a scratch instance, and its lists, language names and
 * extended items are copied into the target. Because the copy comes last, a file that fails to
 * parse leaves the target's tables as they were. LoadFromSIB takes the whole table and applies it,
 * LoadTypeFromSIB a single list, and both key the file by the owner's class name.
 */
#include "translation/SIBFile.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringUtils.h"
#include "platform/classes/Errors.h"
#include "translation/Lang.h"
#include "translation/LangStrUtils.h"

#include <cstdint>
#include <optional>

namespace translation {

namespace {

constexpr const char* kUnrecognized = "Unrecognized stream format!";
constexpr const char* kNoClassReference =
    "Unable to obtain %s class reference! Please be sure you don't use two GUI class libraries in same application.";

[[noreturn]] void Unrecognized()
{
    throw rtl::Exception(kUnrecognized);
}

// Reads within the stream's size only; anything past the end is an unrecognised file.
class Cursor {
public:
    explicit Cursor(rtl::TStream& stream) : stream_(stream), size_(stream.Size()) { stream_.Seek(0, rtl::SeekOrigin::Beginning); }

    std::string Bytes(std::int64_t count)
    {
        // Compares with what is left before anything is allocated. With size 20 and position 18 a
        // count of 2 passes and 3 is refused.
        if (count < 0 || count > size_ - position_)
            Unrecognized();
        std::string bytes(std::size_t(count), '\0');
        if (count > 0)
            stream_.ReadBuffer(bytes.data(), count);
        position_ += count;
        return bytes;
    }
    // The lowest byte comes first, so the loop runs from the last byte down: 0x34 0x12 gives 0x12,
    // then 0x1234, which is 4660. The cast to an unsigned byte stops values from 0x80 up being
    // sign-extended. Widths above 4 would not fit the result.
    std::uint32_t Unsigned(int width)
    {
        const std::string bytes = Bytes(width);
        std::uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | std::uint8_t(bytes[std::size_t(i)]);
        return value;
    }
    std::int64_t Position() const { return position_; }
    std::int64_t Size() const { return size_; }

private:
    rtl::TStream& stream_;
    std::int64_t size_;
    std::int64_t position_ = 0;
};

struct Entry {
    std::string windowClass;
    // Counted from the start of the stream, not from the end of the header.
    std::uint32_t offset;
};

struct Header {
    std::string fixedLanguages;
    std::vector<Entry> entries;
    // The position just after the entry table, and so the lowest offset an entry may have.
    std::int64_t end;
};

// The signature (never more of the file than its length), the fixed languages and the whole entry table.
Header ReadHeader(rtl::TStream& stream, const std::string& signature)
{
    Cursor cursor(stream);
    // The terminating zero is part of the comparison, so a longer signature that merely begins the
    // same way is refused.
    const std::string expected = signature + '\0';
    if (cursor.Size() < std::int64_t(expected.size()) || cursor.Bytes(std::int64_t(expected.size())) != expected)
        Unrecognized();
    Header header;
    // The reads follow the file's layout and cannot be reordered: a 2-byte entry count, the fixed
    // languages behind a 2-byte length, then the entries. An entry is a 2-byte length, the class
    // name and a 4-byte offset, so one for TMainForm takes 2 + 9 + 4 = 15 bytes.
    const std::uint32_t count = cursor.Unsigned(2);
    header.fixedLanguages = cursor.Bytes(cursor.Unsigned(2));
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.windowClass = cursor.Bytes(cursor.Unsigned(2));
        entry.offset = cursor.Unsigned(4);
        header.entries.push_back(std::move(entry));
    }
    header.end = cursor.Position();
    return header;
}

// The stored component's class name, read from its stream's start; a root with a prefix (inherited,
// positioned) is no stored translation component.
std::string StoredClassName(const std::string& data)
{
    if (data.size() < 5 || data.compare(0, 4, "RVF0") != 0)
        Unrecognized();
    // The name follows a 4-byte mark and one length byte. For TtrLingua the length is 9, so at
    // least 14 bytes are needed and the name is taken from index 5. A length byte from 0xF0 up is
    // read as a prefix, which limits names to 239 characters.
    const std::size_t length = std::uint8_t(data[4]);
    if ((length & 0xF0) == 0xF0 || data.size() < 5 + length)
        Unrecognized();
    return data.substr(5, length);
}

// Sets IsAuxiliary for the time of a read and puts the earlier value back however it ends.
class AuxiliaryScope {
public:
    explicit AuxiliaryScope(TtrCustomLang& language) : language_(language), was_(language.IsAuxiliary())
    {
        language_.SetIsAuxiliary(true);
    }
    ~AuxiliaryScope() { language_.SetIsAuxiliary(was_); }
    // Not copyable, since a copy would put the earlier value back a second time, at the wrong
    // moment.
    AuxiliaryScope(const AuxiliaryScope&) = delete;
    AuxiliaryScope& operator=(const AuxiliaryScope&) = delete;

private:
    TtrCustomLang& language_;
    bool was_;
};

const classes::TClassInfo& RegisteredClassOf(const TtrCustomLang& component)
{
    const classes::TClassInfo* cls = classes::GetClass(component.ClassName());
    // The callers cast the created instance to TtrCustomLang and rely on the inheritance tested
    // here.
    if (!cls || !cls->createComponent || !cls->InheritsFrom(TtrCustomLang::StaticClass()))
        throw rtl::Exception(rtl::Format(kNoClassReference, {component.ClassName()}));
    return *cls;
}

// The scratch instance's lines in the target's delimiter.
void CopyListLines(rtl::TStrings& target, const rtl::TStrings& source, char from, char to)
{
    // The target is cleared before the source is read, so the two must be different lists.
    rtl::TStringsUpdate update(target);
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        std::string line = source.Strings(i);
        if (from != to)
            for (char& c : line)
                if (c == from)
                    c = to;
        target.Add(line);
    }
}

void MoveOwnLineFirst(rtl::TStrings& list, const std::string& prefix)
{
    // Starts at 1 because a match at 0 needs no move. The prefix ends with the delimiter, so TMain
    // does not match a line of TMainForm. Moving, rather than swapping, keeps the other lines in
    // order.
    for (int i = 1; i < list.Count(); ++i)
        if (list.Strings(i).starts_with(prefix)) {
            list.Move(i, 0);
            return;
        }
}

// Steps 4 to 6 of a read: everything the scratch instance holds, into the target.
void TakeScratchTables(TtrCustomLang& target, const TtrCustomLang& scratch)
{
    const char from = char(scratch.LangDelim());
    const char to = char(target.LangDelim());
    const std::string ownerClass = target.Owner() ? target.Owner()->ClassName() : "";
    // Relies on the TStringsType values running from 0 to kStringsTypeCount - 1 without gaps. A
    // type that either side has no list for is skipped.
    for (int type = 0; type < kStringsTypeCount; ++type) {
        rtl::TStringList* own = target.GetListByType(TStringsType(type));
        rtl::TStringList* read = scratch.GetListByType(TStringsType(type));
        if (!own || !read)
            continue;
        CopyListLines(*own, *read, from, to);
        const TStringsType t = TStringsType(type);
        if (t == TStringsType::stCaptions || t == TStringsType::stHints || t == TStringsType::stFonts
            || t == TStringsType::stCharSets)
            MoveOwnLineFirst(*own, ownerClass + to);
    }
    target.SetLangNames(*scratch.LangNames());
    // The target keeps its own delimiter, so the values of each copied item are converted just as
    // the list lines are.
    TtrExtendedItems& items = *target.ExtendedTranslations();
    items.Clear();
    for (int i = 0; i < scratch.ExtendedTranslations()->Count(); ++i) {
        TtrExtendedItem& item = items.Add();
        item.Assign(scratch.ExtendedTranslations()->Items(i));
        if (from != to)
            item.SetValues(ReplaceSubstring(item.Values(), std::string(1, from), std::string(1, to), true));
    }
}

}  // namespace

TSIBFileManager::TSIBFileManager() : signature_(kSIBSignature)
{
    fixedLanguages_.SetSorted(true);
}

TSIBFileManager::~TSIBFileManager()
{
    Clear();
}

void TSIBFileManager::Clear()
{
    // A component with an owner is left to that owner; deleting it here as well would free it
    // twice.
    for (classes::TComponent* component : components_)
        if (!component->Owner())
            delete component;
    components_.clear();
}

// The two additions belong together: the class name describes the component added with it. A
// component without an owner passes to the manager, which deletes it in Clear.
void TSIBFileManager::Hold(classes::TComponent* component, const std::string& windowClass)
{
    components_.push_back(component);
    owners_.Add(windowClass);
}

void TSIBFileManager::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TSIBFileManager*>(source);
    if (!other) {
        classes::TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    // Every copy is made before anything of this manager changes.
    std::vector<std::unique_ptr<classes::TComponent>> copies;
    // A component is copied by writing it to memory and reading it back as a new root without an
    // owner, so that Clear will delete the copy later.
    for (classes::TComponent* component : other->components_) {
        rtl::TMemoryStream stream;
        classes::TWriter(stream).WriteRootComponent(component);
        stream.Seek(0, rtl::SeekOrigin::Beginning);
        copies.emplace_back(classes::TReader(stream).ReadRootComponent(nullptr));
    }
    signature_ = other->signature_;
    fixedLanguages_.Assign(other->fixedLanguages_);
    Clear();
    owners_.Assign(other->owners_);
    for (auto& copy : copies)
        components_.push_back(copy.release());
}

void TSIBFileManager::ReadFile(TtrCustomLang& component, const std::string& windowClass, const std::string& fileName)
{
    rtl::TFileStream file(fileName, rtl::fmOpenRead | rtl::fmShareDenyNone);
    ReadFromStream(component, windowClass, file);
}

void TSIBFileManager::ReadFromStream(TtrCustomLang& component, const std::string& windowClass, rtl::TStream& stream)
{
    const Header header = ReadHeader(stream, signature_);
    std::optional<Entry> wanted;
    // All offsets are checked, also those after the match, so one bad entry refuses the file
    // whichever window asks. With a header ending at 60 and a size of 500, offsets 60 to 499 pass.
    // Of several entries for one class the first counts, and case matters.
    for (const Entry& entry : header.entries) {
        if (entry.offset < header.end || entry.offset >= stream.Size())
            Unrecognized();
        if (!wanted && entry.windowClass == windowClass)
            wanted = entry;
    }
    // Taken over even when the window has no entry; in that case the component is left unchanged.
    fixedLanguages_.SetText(header.fixedLanguages);
    if (!wanted)
        return;

    const classes::TClassInfo& cls = RegisteredClassOf(component);
    // The component's stream ends where the file does, so that reading past it fails.
    std::string rest(std::size_t(stream.Size() - wanted->offset), '\0');
    stream.Seek(wanted->offset, rtl::SeekOrigin::Beginning);
    stream.ReadBuffer(rest.data(), std::int64_t(rest.size()));
    rtl::TStringStream data(std::move(rest));
    // The stored class must be the component's own, case ignored, and this is settled before an
    // instance is created.
    if (!rtl::AnsiSameText(StoredClassName(data.DataString()), component.ClassName()))
        Unrecognized();

    // The scratch root belongs to the component, so that nothing of the read outlives it.
    std::unique_ptr<classes::TComponent> root = std::make_unique<classes::TComponent>(&component);
    // The cast cannot give null, because RegisteredClassOf has accepted only classes derived from
    // TtrCustomLang.
    auto* scratch = dynamic_cast<TtrCustomLang*>(cls.createComponent(root.get()));
    // Declared after root so that it is destroyed first: it still writes to the scratch instance,
    // which root frees.
    AuxiliaryScope scratchAuxiliary(*scratch);
    AuxiliaryScope targetAuxiliary(component);
    try {
        // Read errors and unknown classes are reported as an unrecognised file; other exceptions
        // pass through as they are.
        classes::TReader(data).ReadRootComponent(scratch);
    } catch (const rtl::EReadError&) {
        Unrecognized();
    } catch (const classes::EClassNotFound&) {
        Unrecognized();
    }
    // A stored translation component owns no others, so children mean the data is something else.
    if (scratch->ComponentCount() > 0)
        Unrecognized();
    TakeScratchTables(component, *scratch);
}

// --- the component's side ---

bool TtrCustomLang::IsSIBFile(const std::string& fileName)
{
    // The last point counts: a.b.sib is accepted, lang.sib.bak and a name without a point are not.
    const std::size_t point = fileName.rfind('.');
    return point != std::string::npos && rtl::UpperCase(fileName.substr(point)) == ".SIB";
}

void TtrCustomLang::LoadTypeFromSIB(TStringsType type, const std::string& fileName)
{
    if (!Owner())
        return;
    TSIBFileManager().LoadType(type, fileName, Owner()->ClassName(), *this);
    // Run-time look-ups of strings read the sorted collection instead of the list, so it has to be
    // rebuilt once the lines change. The other types do not feed it.
    if (type == TStringsType::stStrings)
        RebuildStringLookup();
}

void TtrCustomLang::LoadFromSIB(const std::string& fileName)
{
    if (!Owner())
        return;
    // A reader the dispatcher keeps for this file is used in place, so its fixed languages are
    // updated too; otherwise the temporary one does the work.
    TSIBFileManager* shared = dispatcher_ ? dispatcher_->BinaryFileReader(fileName) : nullptr;
    TSIBFileManager temporary;
    (shared ? *shared : temporary).ReadFile(*this, Owner()->ClassName(), fileName);
    // Must come before the table is applied, so that look-ups made meanwhile find the new strings.
    RebuildStringLookup();
    ApplyWholeTable();
}

void TSIBFileManager::LoadType(TStringsType type, const std::string& fileName, const std::string& windowClass,
                               TtrCustomLang& component)
{
    const classes::TClassInfo& cls = RegisteredClassOf(component);
    std::unique_ptr<classes::TComponent> made(cls.createComponent(nullptr));
    auto& scratch = dynamic_cast<TtrCustomLang&>(*made);
    scratch.SetIsAuxiliary(true);
    // The scratch instance needs the owner before the read: TakeScratchTables uses the owner's
    // class name to bring the window's own line to the front.
    if (component.Owner())
        component.Owner()->InsertComponent(&scratch);
    ReadFile(scratch, windowClass, fileName);
    rtl::TStringList* own = component.GetListByType(type);
    rtl::TStringList* read = scratch.GetListByType(type);
    // Only the requested list reaches the component. The read has already turned the file's
    // delimiter into the scratch instance's, and this copy turns that into the component's.
    if (own && read)
        CopyListLines(*own, *read, char(scratch.LangDelim()), char(component.LangDelim()));
}

}  // namespace translation
