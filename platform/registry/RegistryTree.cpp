/*
 * Subkeys are kept sorted by case-folded name, so that looking one up and inserting one share the
 * same binary search, while values stay in an unsorted list searched from the front. A path is
 * walked down from one of the two roots a level at a time: Find gives up at the first missing
 * level, Create adds it. ApplyChange turns a recorded change into these calls. Keys are stored by
 * value in their parent's vector, so adding or removing a key can invalidate pointers to its
 * siblings and to what lies below them.
 */
#include "platform/registry/detail/RegistryTree.h"

#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <utility>

namespace win {

using namespace detail;

namespace {

// Compares as the upper-case forms would, a character at a time: a look-up folds no copies of names, and
// folds only the characters that differ (names compared mostly share their spelling).
int CompareFolded(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        // Unsigned, so that bytes from 0x80 up sort after ASCII whether or not the platform's char
        // is signed.
        const auto x = static_cast<unsigned char>(rtl::AnsiUpperChar(a[i]));
        const auto y = static_cast<unsigned char>(rtl::AnsiUpperChar(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter name sorts first: "Soft" comes before "Software".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename Keys>
auto LowerBound(Keys& keys, std::string_view name)
{
    return std::lower_bound(keys.begin(), keys.end(), name,
                            [](const RegistryKey& key, std::string_view n) { return CompareFolded(key.name, n) < 0; });
}

// The return type takes its constness from the list, so one template serves both FindSubkey
// overloads.
template <typename Keys>
auto FindKeyIn(Keys& keys, std::string_view name) -> decltype(&keys.front())
{
    auto found = LowerBound(keys, name);
    // The lower bound may be a different key: "Fonts" looked up among "Colors" and "Forms" lands
    // on "Forms", and only the equality test turns that into nullptr.
    return found != keys.end() && CompareFolded(found->name, name) == 0 ? &*found : nullptr;
}

}  // namespace

RegistryKey::~RegistryKey()
{
    // Each key hands its subkeys to the pending list before it is destroyed, so its own destructor
    // meets only emptied ones and the nesting stops there.
    std::vector<RegistryKey> pending = std::move(subkeys);
    while (!pending.empty()) {
        RegistryKey last = std::move(pending.back());
        pending.pop_back();
        for (RegistryKey& subkey : last.subkeys)
            pending.push_back(std::move(subkey));
    }
}

bool detail::KeyPathFits(const RegistryPath& path)
{
    if (path.size() > MaxKeyDepth)
        return false;
    // Counts the separators between names: "Software" and "Fonts" give 1 + 8 + 5 = 14.
    std::size_t length = path.empty() ? 0 : path.size() - 1;
    for (const std::string& name : path)
        length += name.size();
    return length <= MaxKeyPathLength;
}

bool detail::SameRegistryName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareFolded(a, b) == 0;
}

RegistryKey* RegistryKey::FindSubkey(std::string_view subkeyName)
{
    return FindKeyIn(subkeys, subkeyName);
}

const RegistryKey* RegistryKey::FindSubkey(std::string_view subkeyName) const
{
    return FindKeyIn(subkeys, subkeyName);
}

RegistryKey& RegistryKey::AddSubkey(std::string_view subkeyName)
{
    if (RegistryKey* existing = FindSubkey(subkeyName))
        return *existing;
    // Inserting at the lower bound keeps the order the binary search relies on; the look-up before
    // it keeps names unique.
    return *subkeys.insert(LowerBound(subkeys, subkeyName), RegistryKey(std::string(subkeyName)));
}

bool RegistryKey::RemoveSubkey(std::string_view subkeyName)
{
    RegistryKey* found = FindSubkey(subkeyName);
    if (!found)
        return false;
    // The pointer's distance from the start of the vector is the index to erase; everything below
    // the key goes with it.
    subkeys.erase(subkeys.begin() + (found - subkeys.data()));
    return true;
}

const RegistryValue* RegistryKey::FindValue(std::string_view valueName) const
{
    for (const RegistryValue& value : values)
        if (SameRegistryName(value.name, valueName))
            return &value;
    return nullptr;
}

void RegistryKey::SetValue(const RegistryValue& value)
{
    for (RegistryValue& existing : values)
        if (SameRegistryName(existing.name, value.name)) {
            existing.type = value.type;
            existing.data = value.data;
            return;
        }
    values.push_back(value);
}

bool RegistryKey::RemoveValue(std::string_view valueName)
{
    return std::erase_if(values, [&](const RegistryValue& v) { return SameRegistryName(v.name, valueName); }) > 0;
}

const char* detail::RegistryRootName(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

RegistryKey& RegistryTree::Root(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? currentUser : localMachine;
}

const RegistryKey& RegistryTree::Root(RegistryRoot root) const
{
    return root == RegistryRoot::CurrentUser ? currentUser : localMachine;
}

const RegistryKey* RegistryTree::Find(RegistryRoot root, const RegistryPath& path) const
{
    const RegistryKey* key = &Root(root);
    for (const std::string& name : path) {
        key = key->FindSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

RegistryKey* RegistryTree::Find(RegistryRoot root, const RegistryPath& path)
{
    // The cast is sound because this tree is not const; without as_const the call would pick this
    // overload again and never end.
    return const_cast<RegistryKey*>(std::as_const(*this).Find(root, path));
}

RegistryKey& RegistryTree::Create(RegistryRoot root, const RegistryPath& path)
{
    RegistryKey* key = &Root(root);
    for (const std::string& name : path)
        key = &key->AddSubkey(name);
    return *key;
}

void detail::ApplyChange(RegistryTree& tree, const RegistryChange& change)
{
    switch (change.kind) {
    case RegistryChange::Kind::CreateKey:
        tree.Create(change.root, change.path);
        break;
    case RegistryChange::Kind::SetValue:
        tree.Create(change.root, change.path).SetValue(change.value);
        break;
    case RegistryChange::Kind::DeleteKey:
        // A root has no parent to be removed from, and back() needs a non-empty path, so deleting
        // a root is ignored.
        if (!change.path.empty()) {
            // Keys hold no link upwards, so the parent is found by the path without its last name.
            RegistryPath parentPath(change.path.begin(), change.path.end() - 1);
            if (RegistryKey* parent = tree.Find(change.root, parentPath))
                parent->RemoveSubkey(change.path.back());
        }
        break;
    case RegistryChange::Kind::DeleteValue:
        // Find rather than Create, so that deleting a value never makes its key.
        if (RegistryKey* key = tree.Find(change.root, change.path))
            key->RemoveValue(change.value.name);
        break;
    }
}

}  // namespace win
