#pragma once
// Writing an XML document of the report library.

#include "platform/rtl/Streams.h"

#include <string>
#include <string_view>

namespace report {

class TrptXMLDocument;
class TrptXMLItem;

// Writes items, through a text buffer flushed beyond 4096 characters and by Flush. With indented, one
// element per line ending in CR LF, two blanks of indentation per level. Unloaded items are read back
// from their document for writing and stay unloaded.
class TrptXMLWriter {
public:
    TrptXMLWriter(rtl::TStream& stream, bool indented, const TrptXMLDocument* document = nullptr);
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
    const TrptXMLDocument* document_;
    std::string buffer_;
};

}  // namespace report
