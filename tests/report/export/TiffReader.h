#pragma once
// Reads back what the TIFF writer wrote: the header, the one directory and any value it points to, each
// offset and count checked against the file's size.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace exporttest {

struct TiffEntry {
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint32_t value = 0;  // a SHORT's value, or the offset
};

struct TiffDirectory {
    std::uint32_t offset = 0;
    std::map<std::uint16_t, TiffEntry> entries;
    std::size_t entryCount = 0;
    std::uint32_t next = 0;
};

inline std::uint32_t LittleEndian(const std::string& file, std::size_t at, int bytes)
{
    if (at + std::size_t(bytes) > file.size())
        throw std::out_of_range("TIFF value past the end of the file");
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(file[at + std::size_t(i)]);
    return value;
}

inline TiffDirectory ReadTiffDirectory(const std::string& file)
{
    if (file.compare(0, 4, std::string("II\x2A\0", 4)) != 0)
        throw std::runtime_error("not a little-endian TIFF header");
    TiffDirectory directory;
    directory.offset = LittleEndian(file, 4, 4);
    directory.entryCount = LittleEndian(file, directory.offset, 2);
    for (std::size_t i = 0; i < directory.entryCount; ++i) {
        const std::size_t at = directory.offset + 2 + 12 * i;
        TiffEntry entry;
        entry.type = std::uint16_t(LittleEndian(file, at + 2, 2));
        entry.count = LittleEndian(file, at + 4, 4);
        entry.value = LittleEndian(file, at + 8, entry.type == 3 && entry.count == 1 ? 2 : 4);
        directory.entries[std::uint16_t(LittleEndian(file, at, 2))] = entry;
    }
    directory.next = LittleEndian(file, directory.offset + 2 + 12 * directory.entryCount, 4);
    return directory;
}

}  // namespace exporttest
