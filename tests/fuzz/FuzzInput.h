#pragma once
// What the fuzz targets share: a broken invariant stops the run where the fuzzer sees it, and the input
// is read byte by byte, giving zeros once it runs out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return pos_ < size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A text of up to most bytes, its length read first.
    std::string Text(std::size_t most)
    {
        const std::size_t length = Byte() % (most + 1);
        std::string text;
        for (std::size_t i = 0; i < length && More(); ++i)
            text += char(Byte());
        return text;
    }
    // A text as a window holds it: read as Text, ended at its first NUL as every window text is, so that a
    // target compares an editor's window text with what the window could have been given.
    std::string WindowText(std::size_t most)
    {
        std::string text = Text(most);
        return text.substr(0, text.find('\0'));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace fuzz
