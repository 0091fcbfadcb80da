/*
 * Finds resource bytes in one of two sources: tables registered in memory, or a folder compiled on
 * demand when the environment variable names one. FindResource picks the source on each call,
 * under the registry's one mutex, and hands out views of bytes it does not copy. The folder path
 * runs from CachedFolder through CompileResourceFolder and CompileFolder to a step per file, with
 * compile errors gaining the file's name on the way. Numbered string tables, and forms that have a
 * string table, need the translation compiler installed before they are compiled. TResourceStream
 * is a cursor over one such view.
 */
#include "platform/classes/Resources.h"

#include "platform/classes/TextForm.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace classes {

namespace {

namespace fs = std::filesystem;

constexpr char kTranslationClass[] = "TtrLingua";
constexpr char kTranslationProperty[] = "TranslationData";

// Atomic rather than guarded by the registry's mutex, which FindResource already holds when a
// folder compile reads this pointer. Only the pointer is kept, so the compiler object must outlive
// its installation.
std::atomic<const TTranslationSourceCompiler*> theTranslationCompiler{nullptr};

const TTranslationSourceCompiler& TranslationCompiler(const std::string& shown)
{
    const TTranslationSourceCompiler* compiler = theTranslationCompiler.load();
    if (!compiler)
        throw EParserError(shown + ": translation sources need the translation library, which is not started");
    return *compiler;
}

// A resource's type and name, each an id (no text) or a name (the text of a table entry or of the
// TResId looked for, alive while it is used).
struct ResourceKey {
    int typeId;
    std::optional<std::string_view> typeName;
    int nameId;
    std::optional<std::string_view> name;

    // A name overrides the id beside it, and the id is then zeroed. The defaulted comparison looks
    // at all four fields, so a leftover id would make two equal names differ.
    ResourceKey(int typeIdValue, const char* typeNameValue, int nameIdValue, const char* nameValue)
        : typeId(typeNameValue ? 0 : typeIdValue), nameId(nameValue ? 0 : nameIdValue)
    {
        if (typeNameValue)
            typeName = typeNameValue;
        if (nameValue)
            name = nameValue;
    }
    ResourceKey(const TResId& type, const TResId& nameValue)
        : typeId(type.IsId() ? type.Id() : 0), nameId(nameValue.IsId() ? nameValue.Id() : 0)
    {
        if (!type.IsId())
            typeName = type.Name();
        if (!nameValue.IsId())
            name = nameValue.Name();
    }
    friend bool operator==(const ResourceKey&, const ResourceKey&) = default;
};

struct ResourceKeyHash {
    std::size_t operator()(const ResourceKey& key) const
    {
        const std::hash<std::string_view> text;
        const std::size_t type = key.typeName ? text(*key.typeName) : std::size_t(key.typeId);
        const std::size_t name = key.name ? text(*key.name) : std::size_t(key.nameId);
        // The multiplication binds tighter than the xor and keeps the two halves from being
        // interchangeable: type 6 with name 10 hashes differently from type 10 with name 6.
        return type * 0x9E3779B97F4A7C15u ^ name;
    }
};

// A registered table and, once it is first searched, its entries by key (the program looks up a few
// hundred texts and pictures as it starts, in tables of thousands of entries).
struct ResourceTable {
    const TResourceEntry* entries;
    std::size_t count;
    // Keys and values point into the registered array and its texts, so these must stay in place
    // and unchanged while the table is registered.
    std::unordered_map<ResourceKey, const TResourceEntry*, ResourceKeyHash> index;

    // Builds the index on the first search, so even a look-up modifies the table; the caller must
    // hold the registry's lock.
    const TResourceEntry* Find(const ResourceKey& key)
    {
        if (index.empty() && count > 0) {
            index.reserve(count);
            // The table's first entry of a key is the one found.
            for (std::size_t i = 0; i < count; ++i) {
                const TResourceEntry& entry = entries[i];
                // emplace leaves an existing key alone, which is what lets the first of two equal
                // entries win.
                index.emplace(ResourceKey(entry.typeId, entry.typeName, entry.nameId, entry.name), &entry);
            }
        }
        const auto found = index.find(key);
        return found == index.end() ? nullptr : found->second;
    }
};

struct ResourceRegistry {
    std::mutex lock;
    std::vector<ResourceTable> tables;
    // Folders read through RIVUVE_RESOURCES; kept for the program's life, as found bytes are.
    std::map<std::string, std::unique_ptr<std::vector<TCompiledResource>>> folders;
};

ResourceRegistry& TheRegistry()
{
    static ResourceRegistry registry;
    return registry;
}

// The name or id a file stands for: digits only are an id.
TResId IdFromStem(const std::string& stem)
{
    // Five digits at most keep std::stoi in range: "41000" becomes the id 41000, while "123456"
    // stays a name.
    bool digits = !stem.empty() && stem.size() <= 5
        && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits)
        return TResId(std::stoi(stem));
    return TResId(stem);
}

TResId TypeOfFolder(const std::string& folder)
{
    static const std::pair<const char*, int> standard[] = {
        {"CURSOR", RT_CURSOR}, {"BITMAP", RT_BITMAP}, {"ICON", RT_ICON}, {"STRING", RT_STRING}, {"RCDATA", RT_RCDATA}};
    std::string upper = rtl::UpperCase(folder);
    for (const auto& [name, id] : standard)
        if (upper == name)
            return TResId(id);
    // A folder named by number works too: "10" gives the id 10, the same type as "RCDATA".
    return IdFromStem(upper);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    if (file)
        content << file.rdbuf();
    // The test is on the file, not on the string stream: inserting an empty file's buffer sets the
    // fail state of the stream it is written to, and an empty file is a valid resource of no
    // bytes.
    if (!file || file.bad())
        throw rtl::EFOpenError("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
    return content.str();
}

// Runs a compile step with the source's name in front of its message.
template <class F>
auto Named(const std::string& source, F step)
{
    try {
        return step();
    } catch (const EParserError& e) {
        throw EParserError(source + ": " + e.what());
    } catch (const rtl::EStreamError& e) {
        // Stream errors of whatever kind leave as EReadError; exceptions of other types pass
        // through without the file's name.
        throw rtl::EReadError(source + ": " + e.what());
    }
}

// Compiles one text form and, when a string table lies beside it, embeds the table's block in the
// form. The table is compiled first because the callback needs the finished block while the form
// is being written.
std::string CompileForm(const fs::path& form, const fs::path& strings, const std::string& shown)
{
    std::optional<std::string> block;
    if (fs::exists(strings)) {
        // Cuts the four letters of "form" and keeps the dot: "forms/Main.form" becomes
        // "forms/Main.strings", so errors in the table name the right file.
        std::string shownStrings = shown.substr(0, shown.size() - 4) + "strings";
        const TTranslationSourceCompiler& compiler = TranslationCompiler(shownStrings);
        std::string source = ReadFile(strings);
        block = Named(shownStrings, [&] { return compiler.windowBlock(source); });
    }
    std::string text = ReadFile(form);
    int components = 0;
    std::string binary = Named(shown, [&] {
        // Adds the property name and then its value to a component of the translation class; the
        // class name must match exactly, case included.
        return ObjectTextToBinary(text, [&](const std::string& className, const std::string&, TBinaryWriter& writer) {
            if (!block || className != kTranslationClass)
                return;
            ++components;
            writer.WriteStr(kTranslationProperty);
            writer.WriteBinary(*block);
        });
    });
    // Checked only after the whole form is converted, since the count is not known earlier. With
    // none the texts would be lost, and with two the block would be stored twice; either way the
    // binary is dropped.
    if (block && components != 1)
        throw EParserError(shown + ": the string table needs exactly one " + kTranslationClass + " component, found "
                           + std::to_string(components));
    return binary;
}

void CompileStringTable(const std::string& source, const std::string& shown, std::vector<TCompiledResource>& out)
{
    const TTranslationSourceCompiler& compiler = TranslationCompiler(shown);
    for (auto& [number, text] : Named(shown, [&] { return compiler.stringTable(source); }))
        out.push_back({TResId(RT_STRING), TResId(number), std::move(text)});
}

std::vector<fs::path> SortedEntries(const fs::path& folder)
{
    std::vector<fs::path> entries;
    // Hidden files, whose names start with a dot, are left out instead of being taken for
    // resources.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string()[0] != '.')
            entries.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the result the same on each run.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void CompileFolder(const fs::path& root, std::vector<TCompiledResource>& out)
{
    for (const fs::path& typeFolder : SortedEntries(root)) {
        std::string typeName = typeFolder.filename().string();
        if (!fs::is_directory(typeFolder))
            throw rtl::EReadError(typeName + ": resources belong in a folder named after their type");
        for (const fs::path& file : SortedEntries(typeFolder)) {
            std::string shown = typeName + "/" + file.filename().string();
            std::string stem = file.stem().string();
            std::string extension = rtl::LowerCase(file.extension().string());
            if (typeName == "forms") {
                if (extension == ".strings") {
                    // A string table yields no resource of its own, as CompileForm picks it up
                    // with its form. One without a form would vanish silently, so it is refused.
                    if (!fs::exists(fs::path(file).replace_extension(".form")))
                        throw EParserError(shown + ": no form " + stem + ".form for this string table");
                    continue;
                }
                if (extension != ".form")
                    throw EParserError(shown + ": forms/ holds .form and .strings files only");
                out.push_back({TResId(RT_RCDATA), TResId(rtl::UpperCase(stem)),
                               CompileForm(file, fs::path(file).replace_extension(".strings"), shown)});
            } else if (typeName == "stringtables") {
                CompileStringTable(ReadFile(file), shown, out);
            } else {
                // The extension is dropped from the name, so a.bmp and a.png in one folder collide
                // and are reported as duplicates by CompileResourceFolder.
                out.push_back({TypeOfFolder(typeName), IdFromStem(rtl::UpperCase(stem)), ReadFile(file)});
            }
        }
    }
}

// Compiles a folder once and keeps the result, so later edits show only after a restart. If
// compiling throws, the map entry stays null and the next look-up tries again. It runs under the
// registry's non-recursive mutex, so no compile step may call FindResource.
std::vector<TCompiledResource>& CachedFolder(ResourceRegistry& registry, const std::string& folder)
{
    auto& cached = registry.folders[folder];
    if (!cached)
        cached = std::make_unique<std::vector<TCompiledResource>>(CompileResourceFolder(folder));
    return *cached;
}

}  // namespace

TResId::TResId(std::string_view name)
{
    // A lone "#" stays a name. For names id_ keeps its 0, which the defaulted comparison relies
    // on, and an empty name equals the id 0.
    if (name.size() > 1 && name[0] == '#') {
        id_ = std::atoi(std::string(name.substr(1)).c_str());
        return;
    }
    name_ = rtl::UpperCase(name);
}

std::string TResId::Text() const
{
    return IsId() ? "#" + std::to_string(id_) : name_;
}

void RegisterResources(const TResourceEntry* entries, std::size_t count)
{
    ResourceRegistry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.tables.push_back(ResourceTable{entries, count, {}});
}

void UnregisterResources(const TResourceEntry* entries)
{
    ResourceRegistry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // The array's address identifies the registration, so pass the same pointer that was given to
    // RegisterResources.
    std::erase_if(registry.tables, [&](const ResourceTable& table) { return table.entries == entries; });
}

std::optional<std::string_view> FindResource(const TResId& name, const TResId& type)
{
    ResourceRegistry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // A variable set to an empty text counts as not set.
    if (const char* folder = std::getenv("RIVUVE_RESOURCES"); folder && *folder) {
        for (const TCompiledResource& resource : CachedFolder(registry, folder))
            if (resource.type == type && resource.name == name)
                return std::string_view(resource.data);
        // The folder replaces the tables entirely: a resource missing from it is not looked for
        // among them.
        return std::nullopt;
    }
    const ResourceKey key(type, name);
    // Searched from the newest registration back, so a later table can override single resources
    // of an earlier one.
    for (auto table = registry.tables.rbegin(); table != registry.tables.rend(); ++table)
        if (const TResourceEntry* entry = table->Find(key))
            return std::string_view(entry->data, entry->size);
    return std::nullopt;
}

const TTranslationSourceCompiler* SetTranslationSourceCompiler(const TTranslationSourceCompiler* compiler)
{
    return theTranslationCompiler.exchange(compiler);
}

std::vector<TCompiledResource> CompileResourceFolder(const std::string& folder)
{
    std::vector<TCompiledResource> resources;
    try {
        if (!fs::is_directory(folder))
            throw rtl::EFOpenError("Cannot open resource folder \"" + folder + "\"");
        CompileFolder(folder, resources);
    } catch (const fs::filesystem_error& e) {
        throw rtl::EFOpenError("Cannot read resource folder \"" + folder + "\". " + e.code().message());
    }
    // Compares the parsed ids, not the file names, so "010.bmp" and "10.bmp" in one type folder
    // clash as id 10, as do names that differ only in case.
    for (std::size_t i = 0; i < resources.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (resources[i].type == resources[j].type && resources[i].name == resources[j].name)
                throw rtl::EReadError("Duplicate resource " + resources[i].name.Text() + " of type "
                                      + resources[i].type.Text() + " in \"" + folder + "\"");
    return resources;
}

TResourceStream::TResourceStream(const TResId& name, const TResId& type)
{
    std::optional<std::string_view> found = FindResource(name, type);
    // The message is a named string, so the default loader takes its text from the code and a
    // failed look-up does not start another one.
    if (!found)
        throw EResNotFound(rtl::Format(LoadResString(SResNotFound), {name.Text()}));
    data_ = *found;
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count)
{
    // Seek may leave the position past the end, which makes the difference negative; it then
    // counts as nothing left. With 10 bytes and position 8, a request for 5 returns 2; at position
    // 12 it returns 0.
    std::int64_t available = std::max<std::int64_t>(std::int64_t(data_.size()) - position_, 0);
    count = std::clamp<std::int64_t>(count, 0, available);
    if (count > 0)
        std::memcpy(buffer, data_.data() + position_, std::size_t(count));
    position_ += count;
    return count;
}

std::int64_t TResourceStream::Write(const void*, std::int64_t)
{
    throw rtl::EStreamError(LoadResString(SCantWriteResourceStream));
}

std::int64_t TResourceStream::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    std::int64_t base = origin == rtl::SeekOrigin::Beginning ? 0
                        : origin == rtl::SeekOrigin::Current ? position_ : std::int64_t(data_.size());
    // Both tests avoid overflow because base is never negative. With 100 bytes, an offset of -101
    // from the end is refused and the position stays as it was; a position beyond the end is
    // accepted.
    if (offset < -base || offset > INT64_MAX - base)
        return -1;
    position_ = base + offset;
    return position_;
}

}  // namespace classes
