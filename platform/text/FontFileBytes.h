#pragma once
// The bytes of a whole font file as the font engine read it: a private copy made once, shared by every
// face of the file and by whoever embeds the file, and never changed. The copy is the program's own, so a
// file changed or cut on disk afterwards changes nothing here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace win {

class FontFileBytes {
public:
    // Reads the whole file; raises EFOpenError "Cannot read the font file ..." when it cannot be read
    // whole or is empty.
    static FontFileBytes Read(const std::string& path);
    // A copy of bytes read elsewhere.
    explicit FontFileBytes(std::span<const std::uint8_t> bytes);
    ~FontFileBytes();
    FontFileBytes(FontFileBytes&& other) noexcept;
    FontFileBytes& operator=(FontFileBytes&&) = delete;
    FontFileBytes(const FontFileBytes&) = delete;
    FontFileBytes& operator=(const FontFileBytes&) = delete;

    const std::uint8_t* data() const { return bytes_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const std::uint8_t> Bytes() const { return {bytes_, size_}; }

    // The same bytes, wherever they are held.
    bool operator==(const FontFileBytes& other) const;

private:
    // Room for size bytes, its pages made present at once: a file of several hundred kilobytes touched
    // page by page costs a fault a page.
    explicit FontFileBytes(std::size_t size);

    std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace win
