/*
 * Offers registry keys and typed values on top of a shared tree: a path is split into levels,
 * looked up through a RegistryAccess, and changed by applying one RegistryChange to it. A
 * TRegistry carries its root, the levels of its current key and a read-only flag, plus two caches
 * made from the levels, the joined path and the key's place in the tree, which must be dropped or
 * replaced whenever the levels change. TRegIniFile treats subkeys as sections and stores its items
 * as strings; WithKey makes a section the current key while the ordinary TRegistry methods work on
 * it.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/detail/RegistryStore.h"
#include "platform/registry/detail/RegistryTree.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringList.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace win {

using namespace detail;

namespace {

using Levels = std::vector<std::string>;

// Only these two roots hold data. Under any other root nothing can be created, written or deleted,
// so each change asks here first.
std::optional<RegistryRoot> DataRoot(HKEY root)
{
    if (root == HKEY_CURRENT_USER)
        return RegistryRoot::CurrentUser;
    if (root == HKEY_LOCAL_MACHINE)
        return RegistryRoot::LocalMachine;
    return std::nullopt;
}

// No leading separator: the levels Software and App give Software\App, and no levels give an empty
// path.
std::string JoinLevels(const Levels& levels)
{
    std::string path;
    for (const std::string& level : levels) {
        if (!path.empty())
            path += '\\';
        path += level;
    }
    return path;
}

[[noreturn]] void RaiseInvalidType(const std::string& name)
{
    throw ERegistryException("Invalid data type for '" + name + "'");
}

[[noreturn]] void RaiseGetData(const std::string& name)
{
    throw ERegistryException("Failed to get data for '" + name + "'");
}

[[noreturn]] void RaiseCreateKey(const std::string& key)
{
    throw ERegistryException("Failed to create key " + key);
}

// Accepts a null key, so a current key that no longer exists reads like a missing value.
const RegistryValue* FindValue(const RegistryKey* key, const std::string& name)
{
    return key ? key->FindValue(name) : nullptr;
}

// The value of that name, which must exist and be of that type.
const RegistryValue& TypedValue(const RegistryKey* key, const std::string& name, RegistryValueType type)
{
    // A missing value and one of another type raise different messages; the reference returned
    // points into the tree.
    const RegistryValue* value = FindValue(key, name);
    if (!value)
        RaiseGetData(name);
    if (value->type != type)
        RaiseInvalidType(name);
    return *value;
}

}  // namespace

// ---- TRegistry ----

TRegistry::TRegistry()
{
    OpenRegistryStore();
}

TRegistry::~TRegistry()
{
    CloseRegistryStore();
}

// The current levels mean something only under the root they were opened in, so a new root starts
// again at its root key.
void TRegistry::SetRootKey(HKEY rootKey)
{
    CloseKey();
    rootKey_ = rootKey;
}

bool TRegistry::ResolveKey(const std::string& key, Levels& levels) const
{
    std::string_view rest = key;
    // Room for every level at once: a section below the current key would otherwise grow the copy.
    const std::size_t named = std::size_t(std::count(rest.begin(), rest.end(), '\\')) + 1;
    if (rest.starts_with('\\')) {
        levels.clear();
        levels.reserve(named);
        rest.remove_prefix(1);
    } else {
        levels.clear();
        levels.reserve(currentLevels_.size() + named);
        levels.insert(levels.end(), currentLevels_.begin(), currentLevels_.end());
    }
    // A trailing "\" names the same key; an empty level anywhere else is no key.
    if (rest.ends_with('\\'))
        rest.remove_suffix(1);
    // Nothing left to split names the starting point itself: the current key, or the root for a
    // lone backslash.
    if (rest.empty())
        return true;
    for (;;) {
        const size_t end = rest.find('\\');
        const std::string_view level = rest.substr(0, end);
        if (level.empty())
            return false;
        levels.emplace_back(level);
        if (end == std::string_view::npos)
            return true;
        rest.remove_prefix(end + 1);
    }
}

// Walks down the tree level by level and gives null at the first one missing.
const RegistryKey* TRegistry::Locate(const RegistryAccess& access, const Levels& levels) const
{
    // The read-only roots have only their root key, which has no data.
    static const RegistryKey emptyRoot;
    const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
    if (!dataRoot)
        return levels.empty() ? &emptyRoot : nullptr;
    const RegistryKey* key = &access.Tree().Root(*dataRoot);
    std::size_t walked = 0;
    // A path that begins with the current levels starts from the remembered place: with
    // Software\App current, Software\App\View takes one step instead of three. If the current key
    // is gone, the walk starts at null and ends there, as nothing can exist below it.
    if (levels.size() >= currentLevels_.size() &&
        std::equal(currentLevels_.begin(), currentLevels_.end(), levels.begin())) {
        key = CurrentKey(access);
        walked = currentLevels_.size();
    }
    for (; key && walked < levels.size(); ++walked)
        key = key->FindSubkey(levels[walked]);
    return key;
}

const RegistryKey* TRegistry::CurrentKey(const RegistryAccess& access) const
{
    const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
    // Locate answers for such a root before it would call back here, so the two methods do not
    // recurse endlessly.
    if (!dataRoot)
        return Locate(access, currentLevels_);
    // The remembered pointer is used only in the generation it was found in; in another one the
    // key is searched again from the root. A key not found is remembered too, as null.
    if (currentPlace_.generation != access.Generation())
        currentPlace_ = {access.Generation(), access.Tree().Find(*dataRoot, currentLevels_)};
    return currentPlace_.key;
}

const std::string& TRegistry::CurrentPath() const
{
    // Joined on first use and kept. The reference holds until the current key next changes.
    if (!currentPath_)
        currentPath_ = JoinLevels(currentLevels_);
    return *currentPath_;
}

void TRegistry::SetCurrentKey(Levels levels, bool readOnly)
{
    currentLevels_ = std::move(levels);
    readOnly_ = readOnly;
    // Both caches describe the old levels; keeping either would make later calls answer for the
    // previous key.
    currentPath_.reset();
    currentPlace_ = {};
}

// On false the current key stays what it was; it moves only once the new key is known to exist.
bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    Levels levels;
    if (!ResolveKey(key, levels))
        return false;
    {
        RegistryAccess access;
        if (!Locate(access, levels)) {
            const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
            if (!canCreate || !dataRoot || !KeyPathFits(levels))
                return false;
            access.Apply({RegistryChange::Kind::CreateKey, *dataRoot, levels, {}});
        }
    }
    SetCurrentKey(std::move(levels), false);
    return true;
}

// Never creates the key. The flag it sets makes WriteValue raise and DeleteValue return false.
bool TRegistry::OpenKeyReadOnly(const std::string& key)
{
    Levels levels;
    if (!ResolveKey(key, levels) || !Locate(RegistryAccess(), levels))
        return false;
    SetCurrentKey(std::move(levels), true);
    return true;
}

void TRegistry::CloseKey()
{
    // No levels stand for the root key, so relative paths then start from the root.
    SetCurrentKey({}, false);
}

bool TRegistry::KeyExists(const std::string& key)
{
    Levels levels;
    return ResolveKey(key, levels) && Locate(RegistryAccess(), levels);
}

// With create unset, a malformed path or a missing key gives null. With it set, the caller gets
// the key, or ERegistryException when the path is malformed or too large or the root holds no
// data.
const RegistryKey* TRegistry::FindKey(RegistryAccess& access, const std::string& key, Levels& levels,
                                      bool create) const
{
    const bool resolved = ResolveKey(key, levels);
    const RegistryKey* found = resolved ? Locate(access, levels) : nullptr;
    if (found || !create)
        return found;
    const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
    if (!resolved || !dataRoot || !KeyPathFits(levels))
        RaiseCreateKey(key);
    access.Apply({RegistryChange::Kind::CreateKey, *dataRoot, levels, {}});
    // Searched again because the first lookup found nothing to point to.
    return Locate(access, levels);
}

// Succeeds for a key that already exists and raises instead of returning false. The current key
// does not move.
bool TRegistry::CreateKey(const std::string& key)
{
    Levels levels;
    RegistryAccess access;
    FindKey(access, key, levels, true);
    return true;
}

bool TRegistry::DeleteKey(const std::string& key)
{
    // A key must name a level of its own: "" and "\" would delete the current key or the root.
    if (key.find_first_not_of('\\') == std::string::npos)
        return false;
    Levels levels;
    const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
    if (!ResolveKey(key, levels) || !dataRoot)
        return false;
    RegistryAccess access;
    if (!Locate(access, levels))
        return false;
    access.Apply({RegistryChange::Kind::DeleteKey, *dataRoot, levels, {}});
    return true;
}

void TRegistry::GetKeyNames(rtl::TStrings& strings)
{
    // Cleared before the lookup, so a missing key leaves an empty list and not the caller's old
    // lines.
    strings.Clear();
    RegistryAccess access;
    if (const RegistryKey* key = CurrentKey(access))
        for (const RegistryKey& subkey : key->subkeys)
            strings.Add(subkey.name);
}

void TRegistry::GetValueNames(rtl::TStrings& strings)
{
    strings.Clear();
    RegistryAccess access;
    if (const RegistryKey* key = CurrentKey(access))
        for (const RegistryValue& value : key->values)
            strings.Add(value.name);
}

bool TRegistry::ValueExists(const std::string& name)
{
    return FindValue(CurrentKey(RegistryAccess()), name) != nullptr;
}

bool TRegistry::DeleteValue(const std::string& name)
{
    const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
    RegistryAccess access;
    // Refusal and absence both answer false here, whereas WriteValue raises.
    if (readOnly_ || !dataRoot || !FindValue(CurrentKey(access), name))
        return false;
    access.Apply({RegistryChange::Kind::DeleteValue, *dataRoot, currentLevels_, {name, {}, {}}});
    return true;
}

TRegDataType TRegistry::GetDataType(const std::string& name)
{
    const RegistryValue* value = FindValue(CurrentKey(RegistryAccess()), name);
    if (!value)
        return rdUnknown;
    switch (value->type) {
    case RegistryValueType::String:
        return rdString;
    case RegistryValueType::DWord:
        return rdInteger;
    case RegistryValueType::Binary:
        return rdBinary;
    }
    return rdUnknown;
}

int TRegistry::GetDataSize(const std::string& name)
{
    const RegistryValue* value = FindValue(CurrentKey(RegistryAccess()), name);
    if (!value)
        return -1;
    // A string counts its terminating zero, which is not stored: "abc" gives 4. Binary and integer
    // values count their bytes alone.
    return static_cast<int>(value->data.size()) + (value->type == RegistryValueType::String ? 1 : 0);
}

// The typed Write methods of TRegistry all end here with their data already encoded as bytes. The
// current key must still exist; it is not created again.
void TRegistry::WriteValue(const std::string& name, RegistryValueType type, std::string data)
{
    const std::optional<RegistryRoot> dataRoot = DataRoot(rootKey_);
    RegistryAccess access;
    if (readOnly_ || !dataRoot || !CurrentKey(access))
        throw ERegistryException("Failed to set data for '" + name + "'");
    access.Apply({RegistryChange::Kind::SetValue, *dataRoot, currentLevels_, {name, type, std::move(data)}});
}

// A missing value reads as an empty string, unlike ReadInteger and ReadBinaryData, which raise. A
// value of another type raises in all three.
std::string TRegistry::ReadString(const std::string& name)
{
    RegistryAccess access;
    const RegistryValue* value = FindValue(CurrentKey(access), name);
    if (!value)
        return {};
    if (value->type != RegistryValueType::String)
        RaiseInvalidType(name);
    return value->data;
}

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    WriteValue(name, RegistryValueType::String, value);
}

int TRegistry::ReadInteger(const std::string& name)
{
    RegistryAccess access;
    const std::string& data = TypedValue(CurrentKey(access), name, RegistryValueType::DWord).data;
    std::uint32_t number = 0;
    // Stored lowest byte first, so reading starts at the last: 2C 01 00 00 (hex) gives 1, then 1 *
    // 256 + 44 = 300. The cast to unsigned char keeps a byte above 7F from spreading its sign over
    // the higher bits.
    for (size_t i = 4; i-- > 0;)
        number = number << 8 | static_cast<unsigned char>(data[i]);
    return static_cast<int>(number);
}

void TRegistry::WriteInteger(const std::string& name, int value)
{
    std::string data(4, '\0');
    // Shifted as unsigned, so negative numbers split into plain bytes: -1 is stored as FF FF FF FF
    // and reads back as -1.
    const auto number = static_cast<std::uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        data[i] = static_cast<char>(number >> (8 * i));
    WriteValue(name, RegistryValueType::DWord, std::move(data));
}

bool TRegistry::ReadBool(const std::string& name)
{
    return ReadInteger(name) != 0;
}

void TRegistry::WriteBool(const std::string& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

int TRegistry::ReadBinaryData(const std::string& name, void* buffer, int bufferSize)
{
    RegistryAccess access;
    const std::string& data = TypedValue(CurrentKey(access), name, RegistryValueType::Binary).data;
    // A buffer too small raises before anything is copied, so the caller never gets part of a
    // value. A negative size counts as 0.
    if (data.size() > static_cast<size_t>(std::max(bufferSize, 0)))
        RaiseGetData(name);
    // An empty value leaves the buffer untouched, which lets the caller pass null for it; memcpy
    // must not be given null even for no bytes.
    if (!data.empty())
        std::memcpy(buffer, data.data(), data.size());
    return static_cast<int>(data.size());
}

void TRegistry::WriteBinaryData(const std::string& name, const void* buffer, int bufferSize)
{
    // A size of zero or less writes an empty value without reading the buffer.
    WriteValue(name, RegistryValueType::Binary,
               bufferSize > 0 ? std::string(static_cast<const char*>(buffer), size_t(bufferSize)) : std::string());
}

// Runs action with key as the current key, then goes back. A missing key gives false without
// running action, unless create is set.
bool TRegistry::WithKey(const std::string& key, bool create, const std::function<void()>& action)
{
    Levels levels;
    KeyPlace place;
    {
        // The key is resolved and looked up once, created in the same access when it is missing: every
        // item read or written through a section comes here.
        RegistryAccess access;
        // Must come before the levels are exchanged below, since a relative key is resolved
        // against the current ones.
        const RegistryKey* found = FindKey(access, key, levels, create);
        if (!found)
            return false;
        place = {access.Generation(), found};
    }

    // The current key comes back with its remembered place, which its generation still guards.
    Levels previousLevels = std::exchange(currentLevels_, std::move(levels));
    // The section is writable during action, whatever the flag of the key it was reached from.
    const bool previousReadOnly = std::exchange(readOnly_, false);
    const KeyPlace previousPlace = std::exchange(currentPlace_, place);
    currentPath_.reset();
    // Set up before action runs, so the previous key comes back even when action raises. The
    // joined path is dropped again because action may have built the section's.
    const rtl::ScopeExit restore([&] {
        currentLevels_ = std::move(previousLevels);
        readOnly_ = previousReadOnly;
        currentPlace_ = previousPlace;
        currentPath_.reset();
    });
    action();
    return true;
}

// ---- TRegIniFile ----

TRegIniFile::TRegIniFile(const std::string& fileName) : fileName_(fileName)
{
    // The file name serves as a key path, so the sections become subkeys of that key.
    OpenKey(fileName, true);
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue)
{
    // The default stands when either the section or the value is missing; reading creates neither.
    // A value that is no string raises.
    std::string result = defaultValue;
    WithKey(section, false, [&] {
        if (ValueExists(ident))
            result = ReadString(ident);
    });
    return result;
}

void TRegIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    WithKey(section, true, [&] { WriteString(ident, value); });
}

int TRegIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue)
{
    // Reads the decimal text WriteInteger of this class stores; text that is no number gives the
    // default. A value stored as a real integer by TRegistry raises instead.
    return rtl::StrToIntDef(ReadString(section, ident, std::string()), defaultValue);
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

bool TRegIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue)
{
    // The default travels as 1 or 0 through ReadInteger, so any number but zero is true and other
    // text gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

void TRegIniFile::ReadSection(const std::string& section, rtl::TStrings& strings)
{
    strings.Clear();
    WithKey(section, false, [&] { GetValueNames(strings); });
}

void TRegIniFile::ReadSections(rtl::TStrings& strings)
{
    GetKeyNames(strings);
}

void TRegIniFile::ReadSectionValues(const std::string& section, rtl::TStrings& strings)
{
    strings.Clear();
    WithKey(section, false, [&] {
        // Names are gathered first, then each value is read in an access of its own. Zoom holding
        // 150 becomes the line Zoom=150; a value that is no string raises and leaves the lines
        // added so far.
        rtl::TStringList names;
        GetValueNames(names);
        for (int i = 0; i < names.Count(); ++i)
            strings.Add(names.Strings(i) + '=' + ReadString(names.Strings(i)));
    });
}

void TRegIniFile::EraseSection(const std::string& section)
{
    // Named with its class because the DeleteKey of this class, which takes a section and an item,
    // hides it. Its guard also keeps an empty section name from deleting the current key.
    TRegistry::DeleteKey(section);
}

void TRegIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    // Removes one value, not a key, and a missing section is not created for it.
    WithKey(section, false, [&] { DeleteValue(ident); });
}

}  // namespace win
