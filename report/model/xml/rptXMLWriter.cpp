/*
 * Turns an item tree into XML text by recursion, collecting it in one buffer that goes to the
 * stream at line ends once it is over the limit. What remains below the limit stays there, so the
 * caller must finish with Flush.
 */
#include "report/model/xml/rptXMLWriter.h"

#include "report/model/xml/detail/XMLMarks.h"
#include "report/model/xml/rptXMLItem.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace report {

namespace {

constexpr std::size_t kFlushSize = 4096;
constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

}  // namespace

TrptXMLWriter::TrptXMLWriter(rtl::TStream& stream, bool indented, TrptStoredReader readStored)
    : stream_(stream), indented_(indented), readStored_(std::move(readStored))
{
}

void TrptXMLWriter::Flush()
{
    stream_.WriteBuffer(buffer_.data(), std::int64_t(buffer_.size()));
    buffer_.clear();
}

// The level is a number of blanks, not a depth: WriteItem adds 2 for each generation, so
// grandchildren of a root at 0 get 4.
void TrptXMLWriter::Indent(int level)
{
    if (indented_)
        buffer_.append(std::size_t(level), ' ');
}

void TrptXMLWriter::EndLine()
{
    if (indented_)
        buffer_ += "\r\n";
    // Checked without indentation too, and only between tags, so one long element can take the
    // buffer well past the limit.
    if (buffer_.size() > kFlushSize)
        Flush();
}

void TrptXMLWriter::WriteLine(int level, std::string_view text)
{
    Indent(level);
    buffer_ += text;
    EndLine();
}

// "<" name, the item's attributes and the mark of an unloadable item, straight into the buffer: an element
// of a large template is copied once, not once for each piece.
void TrptXMLWriter::OpenTag(const TrptXMLItem& item, int level)
{
    Indent(level);
    buffer_ += '<';
    buffer_ += item.Name();
    if (!item.Text().empty()) {
        if (item.Text().front() != ' ')
            buffer_ += ' ';
        buffer_ += item.Text();
    }
    // The reader strips the mark from the attribute text, so it is put back here for the next
    // partial read.
    if (item.Unloadable()) {
        buffer_ += ' ';
        buffer_ += detail::kUnloadMark;
    }
}

void TrptXMLWriter::WriteHeader()
{
    WriteLine(0, kHeader);
}

void TrptXMLWriter::WriteItem(const TrptXMLItem& item, int level)
{
    // The children of an unloaded item are read back for the writing, and let go again afterwards.
    const TrptXMLItem* children = &item;
    // Being local, it frees the children read back on return or on an exception. Name and
    // attributes still come from item.
    TrptXMLItem stored;
    if (!item.Loaded() && readStored_) {
        readStored_(item, stored);
        children = &stored;
    }
    if (children->Count() > 0) {
        WriteStartTag(item, level);
        for (int i = 0; i < children->Count(); ++i)
            WriteItem(children->Items(i), level + 2);
        WriteEndTag(item.Name(), level);
        return;
    }
    OpenTag(item, level);
    // The value is copied as it stands, so it must already be escaped; an item with children never
    // gets here, and its value is not written.
    if (!item.Value().empty()) {
        buffer_ += '>';
        buffer_ += item.Value();
        buffer_ += "</";
        buffer_ += item.Name();
        buffer_ += '>';
    } else {
        buffer_ += "/>";
    }
    EndLine();
}

void TrptXMLWriter::WriteStartTag(const TrptXMLItem& item, int level)
{
    OpenTag(item, level);
    buffer_ += '>';
    EndLine();
}

void TrptXMLWriter::WriteEndTag(const std::string& name, int level)
{
    Indent(level);
    buffer_ += "</";
    buffer_ += name;
    buffer_ += '>';
    EndLine();
}

}  // namespace report
