#pragma once
// An object of the PDF document (the document itself, a page, a font): where it starts in the file and
// its place in its owner's list, and the writing of raw text and lines.

#include "platform/rtl/Streams.h"

#include <cstdint>
#include <string_view>

namespace exporting {

class TrptPDFElement {
public:
    virtual ~TrptPDFElement() = default;

    // The base records where the element starts.
    virtual void WriteTo(rtl::TStream& stream);
    static void WriteRaw(rtl::TStream& stream, std::string_view text);
    // The text and CR LF.
    static void WriteLine(rtl::TStream& stream, std::string_view text);

    std::int64_t Offset = 0;
    // 1-based position in its owner's list; 0 for the document.
    int Index = 0;
};

}  // namespace exporting
