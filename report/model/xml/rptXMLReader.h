#pragma once
// Reading an XML document of the report library.

#include "platform/rtl/Streams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace report {

class TrptXMLItem;

// Reads one document from a stream, through a buffer of 4096 bytes; the stream is left just after what
// was read. Text between elements and comments are skipped; malformed input raises
// TrptInvalidXMLException, the items read so far staying in the tree; nesting past the limit leaves
// none.
class TrptXMLReader {
public:
    explicit TrptXMLReader(rtl::TStream& stream);
    ~TrptXMLReader();
    TrptXMLReader(const TrptXMLReader&) = delete;
    TrptXMLReader& operator=(const TrptXMLReader&) = delete;

    // Nesting deeper than this is refused.
    static constexpr int kMaxDepth = 1000;

    // The header tag, whose name must begin with "?xml".
    void ReadHeader();
    // One element with its children into item. With loadAll false the children of elements marked
    // ld="0" are not kept: the item becomes unloadable, unloaded, and remembers where it starts.
    void ReadRootItem(TrptXMLItem& item, bool loadAll = true);
    std::int64_t Position() const { return bufferStart_ + std::int64_t(next_); }

private:
    enum class Read { Element, EndTag, End };

    int NextChar();
    bool ReadTag(std::string& name, std::string& text);
    // Appends the tag's bytes up to the buffer's end or the tag's ">"; true when the tag is complete.
    bool TakeTagRun(std::string& tag);
    void SkipComment();
    Read ReadItem(TrptXMLItem& item, bool loadAll, int depth, std::string& endTag);
    [[noreturn]] void Fail(std::string reason) const;

    rtl::TStream& stream_;
    std::int64_t size_;
    std::int64_t bufferStart_;  // the stream position of the buffer's first byte
    std::array<char, 4096> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    // The read failed at the nesting limit.
    bool tooDeep_ = false;
};

}  // namespace report
