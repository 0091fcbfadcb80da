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
    // An element written as its children come: its start tag with the item's name and attributes (not its
    // children), then the children, then its end tag.
    void WriteStartTag(const TrptXMLItem& item, int level);
    void WriteEndTag(const std::string& name, int level);
    void Flush();

private:
    void WriteLine(int level, std::string_view text);
    void Indent(int level);
    // Ends a line (when indented) and flushes a full buffer.
    void EndLine();
    void OpenTag(const TrptXMLItem& item, int level);

    rtl::TStream& stream_;
    bool indented_;
    TrptStoredReader readStored_;
    std::string buffer_;
};

}  // namespace report
