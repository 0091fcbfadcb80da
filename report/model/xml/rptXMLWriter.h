#pragma once
// Writing an XML document of the report library.

#include "platform/rtl/Streams.h"

#include <functional>
#include <string>
#include <string_view>

namespace report {

class TrptXMLItem;

// Writes items, through a text buffer flushed beyond 4096 characters and by Flush. With indented, one
// element per line ending in CR LF, two blanks of indentation per level. Unloaded items are read back
// through readStored (their document's) for writing and stay unloaded; without it they are written
// without children.
class TrptXMLWriter {
public:
    // Reads the element of an unloaded item whole from its store into scratch.
    using TrptStoredReader = std::function<void(const TrptXMLItem& item, TrptXMLItem& scratch)>;

    TrptXMLWriter(rtl::TStream& stream, bool indented, TrptStoredReader readStored = nullptr);
    TrptXMLWriter(const TrptXMLWriter&) = delete;
    TrptXMLWriter& operator=(const TrptXMLWriter&) = delete;

    void WriteHeader();
    void WriteItem(const TrptXMLItem& item, int level = 0);
    void Flush();

private:
    void Write(std::string_view text);
    void WriteLine(int level, std::string_view text);

    rtl::TStream& stream_;
    bool indented_;
    TrptStoredReader readStored_;
    std::string buffer_;
};

}  // namespace report
