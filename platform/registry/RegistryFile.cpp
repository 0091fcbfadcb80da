/*
 * Turns a registry tree into text and parses that text back into a tree. The text is a header
 * line, then for each of the two writable roots its key lines in brackets, each followed by the
 * lines of that key's values. Writing appends everything to one string; reading goes line by line
 * and sets each value in the key named last. Both directions share one rule for which bytes must
 * be escaped, and the reader refuses such bytes when they stand raw. One line that does not parse
 * refuses the whole text, so a caller gets a complete tree or none.
 */
#include "platform/registry/detail/RegistryFile.h"

#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <vector>

namespace win {

using namespace detail;

namespace {

// Must match to the byte when read. A file with another first line does not parse, and the store
// then treats it as damaged.
constexpr std::string_view kHeader = "RIVUVE REGISTRY 1";
// ---- writing ----

void AppendHexByte(std::string& out, unsigned char byte)
{
    const char c = static_cast<char>(byte);
    out += rtl::BinToHex(std::string_view(&c, 1), rtl::HexCase::Lower);
}

// Escaping line breaks keeps each value on one line, and escaping quotes, backslashes and brackets
// keeps them free for the syntax. The reader applies the same test, so adding a character here
// makes files that already hold it raw unreadable.
bool NeedsEscape(unsigned char c)
{
    return c < 0x20 || c > 0x7e || c == '"' || c == '\\' || c == '[' || c == ']';
}

void AppendEscaped(std::string& out, std::string_view bytes, bool keyLevel)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // After the separator "\", a level named "x41" would look like the escape "\x41" and be
        // read as part of the level before it. Its first letter is therefore escaped, giving
        // "\x7841" after the separator.
        if (NeedsEscape(c) || (keyLevel && i == 0 && c == 'x')) {
            out += "\\x";
            AppendHexByte(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
}

void AppendValue(std::string& out, const RegistryValue& value)
{
    out += '"';
    AppendEscaped(out, value.name, false);
    out += "\"=";
    switch (value.type) {
    case RegistryValueType::String:
        out += "sz:\"";
        AppendEscaped(out, value.data, false);
        out += '"';
        break;
    case RegistryValueType::DWord:
        out += "dword:";
        // The data holds the low byte first and the text shows the high byte first: bytes 0a 00 00
        // 00 become "0000000a". Data shorter than four bytes is filled up with zeros, since the
        // reader insists on eight digits.
        for (size_t i = 4; i-- > 0;)
            AppendHexByte(out, i < value.data.size() ? static_cast<unsigned char>(value.data[i]) : 0);
        break;
    case RegistryValueType::Binary:
        out += "hex:";
        for (size_t i = 0; i < value.data.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendHexByte(out, static_cast<unsigned char>(value.data[i]));
        }
        break;
    }
    out += '\n';
}

// A key that holds no value and has subkeys is left out: reading its subkeys makes it again.
void AppendKey(std::string& out, const RegistryKey& key, std::string_view keyLine)
{
    if (key.values.empty() && !key.subkeys.empty())
        return;
    out += '\n';
    out += '[';
    out += keyLine;
    out += "]\n";
    for (const RegistryValue& value : key.values)
        AppendValue(out, value);
}

// Every key below the root after its parent, in the order of the subkeys. One line holds the path of
// the key being written and is cut back on the way up, so each key costs the length of its own line.
void AppendTree(std::string& out, const RegistryKey& root, std::string_view rootName)
{
    // One key on the way down from the root: next is the index of its first subkey not yet
    // written, and lineLength is how much of line its own path takes.
    struct Level {
        const RegistryKey* key;
        std::size_t next;
        std::size_t lineLength;
    };
    std::string line(rootName);
    AppendKey(out, root, line);
    std::vector<Level> levels{{&root, 0, line.size()}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.key->subkeys.size()) {
            levels.pop_back();
            continue;
        }
        const RegistryKey& subkey = level.key->subkeys[level.next++];
        // Drops what an earlier subkey left behind: after "ROOT\a\b", the next subkey c of a cuts
        // the line to "ROOT\a" and makes it "ROOT\a\c".
        line.resize(level.lineLength);
        line += '\\';
        AppendEscaped(line, subkey.name, true);
        AppendKey(out, subkey, line);
        // This may move the stack's elements, so level must not be used afterwards; subkey lies in
        // the tree and stays valid.
        levels.push_back({&subkey, 0, line.size()});
    }
}

// ---- reading ----

int HexValue(char c)
{
    // Lower case only, as the writer produces; upper-case digits are refused.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads "\xNN" at pos into byte; false when there is no escape there.
bool ReadEscape(std::string_view line, size_t pos, char& byte)
{
    if (pos + 3 >= line.size() || line[pos] != '\\' || line[pos + 1] != 'x')
        return false;
    const int high = HexValue(line[pos + 2]);
    const int low = HexValue(line[pos + 3]);
    if (high < 0 || low < 0)
        return false;
    byte = static_cast<char>(high * 16 + low);
    return true;
}

bool ReadHexByte(std::string_view text, size_t pos, char& byte)
{
    if (pos + 2 > text.size())
        return false;
    const int high = HexValue(text[pos]);
    const int low = HexValue(text[pos + 1]);
    if (high < 0 || low < 0)
        return false;
    byte = static_cast<char>(high * 16 + low);
    return true;
}

// Reads a quoted, escaped text starting at pos (at its opening quote); pos ends after the closing quote.
bool ReadQuoted(std::string_view line, size_t& pos, std::string& text)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    text.clear();
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        char byte;
        if (c == '\\') {
            // Within quotes a backslash can only begin an escape; only key lines also use it as a
            // separator.
            if (!ReadEscape(line, pos, byte))
                return false;
            text += byte;
            pos += 4;
        } else if (NeedsEscape(static_cast<unsigned char>(c))) {
            return false;
        } else {
            text += c;
            ++pos;
        }
    }
    return false;
}

// "[ROOT\level\level]" into root and path; a path deeper or longer than a key may be is refused as soon
// as the line shows it.
bool ReadKeyLine(std::string_view line, RegistryRoot& root, RegistryPath& path)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    const std::string_view inner = line.substr(1, line.size() - 2);
    // Without a separator the root's name is the whole inner text, the loop below does not run,
    // and the empty path means the root itself.
    const size_t rootEnd = std::min(inner.find('\\'), inner.size());
    const std::string_view rootName = inner.substr(0, rootEnd);
    if (rootName == RegistryRootName(RegistryRoot::CurrentUser))
        root = RegistryRoot::CurrentUser;
    else if (rootName == RegistryRootName(RegistryRoot::LocalMachine))
        root = RegistryRoot::LocalMachine;
    else
        return false;

    path.clear();
    size_t length = 0;
    size_t pos = rootEnd;
    while (pos < inner.size()) {
        if (path.size() == MaxKeyDepth)
            return false;
        // Here stands a separator: a "\" that does not begin an escape.
        ++pos;
        std::string name;
        while (pos < inner.size()) {
            char byte;
            // The escape must be tried before the separator, because both begin with "\".
            if (ReadEscape(inner, pos, byte)) {
                name += byte;
                pos += 4;
            } else if (inner[pos] == '\\') {
                break;
            } else if (NeedsEscape(static_cast<unsigned char>(inner[pos]))) {
                return false;
            } else {
                name += inner[pos++];
            }
            // Counts unescaped bytes, with one separator for each earlier level: in "a\bc" length
            // is 2 after "a", and "bc" brings it to 4.
            if (length + name.size() > MaxKeyPathLength)
                return false;
        }
        // Refuses a separator with no name after it, as in "ROOT\" or "ROOT\\a".
        if (name.empty())
            return false;
        length += name.size() + 1;
        path.push_back(std::move(name));
    }
    return true;
}

bool ReadValueData(std::string_view rest, RegistryValue& value)
{
    if (rest.starts_with("sz:")) {
        size_t pos = 3;
        value.type = RegistryValueType::String;
        // The closing quote must end the line; anything after it refuses the value.
        return ReadQuoted(rest, pos, value.data) && pos == rest.size();
    }
    if (rest.starts_with("dword:")) {
        const std::string_view digits = rest.substr(6);
        if (digits.size() != 8)
            return false;
        value.type = RegistryValueType::DWord;
        value.data.assign(4, '\0');
        // Undoes the writer's order: the first pair of digits goes to data[3] and the last to
        // data[0].
        for (size_t i = 0; i < 4; ++i)
            if (!ReadHexByte(digits, 2 * i, value.data[3 - i]))
                return false;
        return true;
    }
    if (rest.starts_with("hex:")) {
        const std::string_view bytes = rest.substr(4);
        value.type = RegistryValueType::Binary;
        value.data.clear();
        // Each step takes two digits and the comma after them. No digits at all is valid and gives
        // an empty value, which is how the writer stores one.
        for (size_t pos = 0; pos < bytes.size(); pos += 3) {
            char byte;
            if (!ReadHexByte(bytes, pos, byte) || (pos + 2 < bytes.size() && bytes[pos + 2] != ','))
                return false;
            value.data += byte;
            // For "0a," the size is 3, so at pos 0 the comma at index 2 is the last character.
            // Without this test the loop would simply end and accept it.
            if (pos + 2 == bytes.size() - 1)
                return false;  // a trailing comma
        }
        return true;
    }
    return false;
}

bool ReadValueLine(std::string_view line, RegistryValue& value)
{
    size_t pos = 0;
    if (!ReadQuoted(line, pos, value.name) || pos >= line.size() || line[pos] != '=')
        return false;
    return ReadValueData(line.substr(pos + 1), value);
}

}  // namespace

// Equal content in equal order gives equal text. The store relies on this when it compares the
// result with the bytes on disk to leave out a needless write.
std::string detail::FormatRegistryFile(const RegistryTree& tree)
{
    std::string out(kHeader);
    out += '\n';
    for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
        AppendTree(out, tree.Root(root), RegistryRootName(root));
    return out;
}

std::optional<RegistryTree> detail::ParseRegistryFile(std::string_view text)
{
    // The required final line break refuses a text cut off within a line, and it guarantees that
    // the search for each line's end below finds one.
    if (!text.starts_with(kHeader) || text.size() == kHeader.size() || text[kHeader.size()] != '\n' ||
        text.back() != '\n')
        return std::nullopt;

    RegistryTree tree;
    RegistryKey* key = nullptr;
    size_t start = kHeader.size() + 1;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            RegistryRoot root;
            RegistryPath path;
            if (!ReadKeyLine(line, root, path))
                return std::nullopt;
            key = &tree.Create(root, path);
        } else {
            RegistryValue value;
            // A value line before the first key line has no key to belong to and refuses the text.
            if (!key || !ReadValueLine(line, value))
                return std::nullopt;
            key->SetValue(value);
        }
    }
    return tree;
}

}  // namespace win
