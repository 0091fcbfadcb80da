#include "platform/text/FontFileBytes.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace win {

FontFileBytes::FontFileBytes(std::size_t size) : size_(size)
{
    if (size == 0)
        return;
    // From the heap, not cleared (the file is read over it whole at once): mapped on its own, each of its
    // fresh small pages cost a fault, 200 for the two faces the start shows, where the heap is on huge pages.
    void* room = std::malloc(size);
    if (!room)
        throw rtl::EOutOfMemory("No memory for a font file of " + std::to_string(size) + " bytes");
    bytes_ = static_cast<std::uint8_t*>(room);
}

FontFileBytes::FontFileBytes(std::span<const std::uint8_t> bytes) : FontFileBytes(bytes.size())
{
    std::copy(bytes.begin(), bytes.end(), bytes_);
}

FontFileBytes::FontFileBytes(FontFileBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

FontFileBytes::~FontFileBytes()
{
    std::free(bytes_);
}

FontFileBytes FontFileBytes::Read(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0)
        throw rtl::EFOpenError("Cannot read the font file " + path);
    FontFileBytes file{std::size_t(size)};
    std::ifstream stream(path, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(file.bytes_), std::streamsize(size)))
        throw rtl::EFOpenError("Cannot read the font file " + path);
    return file;
}

bool FontFileBytes::operator==(const FontFileBytes& other) const
{
    return size_ == other.size_ && (size_ == 0 || std::memcmp(bytes_, other.bytes_, size_) == 0);
}

}  // namespace win
