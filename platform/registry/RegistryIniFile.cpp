/*
 * Serves the INI file interface from the registry through one owned TRegIniFile. Calls for
 * strings, section names and deletion are handed straight on. Calls for integers, binary data and
 * whole sections open the section with WithKey and look at the stored type there, so that one
 * entry may be text, a number or bytes. WithKey does not run its action for a missing section when
 * reading, so results are given their defaults beforehand.
 */
#include "platform/registry/RegistryIniFile.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/Streams.h"

#include <algorithm>

namespace win {

// The file name is a key path here. The owned object keeps the registry store open as long as this
// one lives, so closing other registry objects does not write the file meanwhile.
TRegistryIniFile::TRegistryIniFile(const std::string& fileName)
    : TCustomIniFile(fileName), regIniFile_(std::make_unique<TRegIniFile>(fileName))
{
}

TRegistryIniFile::~TRegistryIniFile() = default;

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue)
{
    return regIniFile_->ReadString(section, ident, defaultValue);
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    regIniFile_->WriteString(section, ident, value);
}

int TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue)
{
    TRegIniFile& reg = *regIniFile_;
    TRegDataType type = rdUnknown;
    int number = defaultValue;
    // A missing section or entry leaves type at rdUnknown and number at the default. Binary data
    // goes to ReadInteger too, which raises the type error.
    reg.WithKey(section, false, [&] {
        type = reg.GetDataType(ident);
        if (type != rdUnknown && type != rdString && type != rdExpandString)
            number = reg.ReadInteger(ident);
    });
    // Text is left to the base class only after WithKey has returned to the file's key. Inside the
    // action, a relative section "Main" would be looked for as "Main\Main".
    if (type == rdString || type == rdExpandString)
        return TCustomIniFile::ReadInteger(section, ident, defaultValue);
    return number;
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    TRegIniFile& reg = *regIniFile_;
    reg.WithKey(section, true, [&] {
        // With text "5" stored, writing 7 stores text "7"; a missing entry, or one of another type
        // than rdString, is written as a DWORD. The calls without a section act on the key that
        // WithKey has opened.
        if (reg.GetDataType(ident) == rdString)
            reg.WriteString(ident, std::to_string(value));
        else
            reg.WriteInteger(ident, value);
    });
}

int TRegistryIniFile::ReadBinaryStream(const std::string& section, const std::string& ident, rtl::TStream& value)
{
    TRegIniFile& reg = *regIniFile_;
    TRegDataType type = rdUnknown;
    std::string bytes;
    reg.WithKey(section, false, [&] {
        type = reg.GetDataType(ident);
        if (type != rdUnknown && type != rdString && type != rdExpandString) {
            bytes.resize(size_t(std::max(reg.GetDataSize(ident), 0)));
            reg.ReadBinaryData(ident, bytes.data(), int(bytes.size()));
        }
    });
    if (type == rdString || type == rdExpandString)
        return TCustomIniFile::ReadBinaryStream(section, ident, value);
    // The stream is put back to where the bytes begin, so the caller can read them at once. A
    // missing entry writes no bytes and returns 0.
    const std::int64_t start = value.Position();
    value.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    value.SetPosition(start);
    return int(bytes.size());
}

void TRegistryIniFile::WriteBinaryStream(const std::string& section, const std::string& ident, rtl::TStream& value)
{
    // Takes the whole stream whatever its position. It is read before WithKey, so a failing read
    // does not leave a newly created section behind.
    std::string bytes(size_t(value.Size()), '\0');
    value.SetPosition(0);
    value.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    TRegIniFile& reg = *regIniFile_;
    reg.WithKey(section, true, [&] { reg.WriteBinaryData(ident, bytes.data(), int(bytes.size())); });
}

void TRegistryIniFile::ReadSection(const std::string& section, rtl::TStrings& strings)
{
    regIniFile_->ReadSection(section, strings);
}

void TRegistryIniFile::ReadSections(rtl::TStrings& strings)
{
    regIniFile_->ReadSections(strings);
}

void TRegistryIniFile::ReadSubSections(const std::string& section, rtl::TStrings& strings)
{
    TRegIniFile& reg = *regIniFile_;
    // Cleared here because the action, and with it GetKeyNames, does not run for a missing
    // section.
    strings.Clear();
    reg.WithKey(section, false, [&] { reg.GetKeyNames(strings); });
}

void TRegistryIniFile::ReadSectionValues(const std::string& section, rtl::TStrings& strings)
{
    TRegIniFile& reg = *regIniFile_;
    rtl::TStringsUpdate update(strings);
    strings.Clear();
    reg.WithKey(section, false, [&] {
        rtl::TStringList names;
        reg.GetValueNames(names);
        for (int i = 0; i < names.Count(); ++i) {
            const std::string name = names.Strings(i);
            std::string text;
            switch (reg.GetDataType(name)) {
            case rdInteger:
                text = std::to_string(reg.ReadInteger(name));
                break;
            case rdBinary: {
                std::string bytes(size_t(reg.GetDataSize(name)), '\0');
                reg.ReadBinaryData(name, bytes.data(), int(bytes.size()));
                // Bytes 0x12 0x34 are listed as "1234", without separators.
                text = rtl::BinToHex(bytes);
                break;
            }
            default:
                text = reg.ReadString(name);
                break;
            }
            strings.Add(name + '=' + text);
        }
    });
}

void TRegistryIniFile::EraseSection(const std::string& section)
{
    regIniFile_->EraseSection(section);
}

void TRegistryIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    regIniFile_->DeleteKey(section, ident);
}

// Writes have already changed the tree in memory; FlushRegistry is the call that brings them to
// disk while stores are still open.
void TRegistryIniFile::UpdateFile()
{
}

}  // namespace win
