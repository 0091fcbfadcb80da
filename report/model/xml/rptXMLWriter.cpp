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

void TrptXMLWriter::Write(std::string_view text)
{
    buffer_ += text;
    if (buffer_.size() > kFlushSize)
        Flush();
}

void TrptXMLWriter::Flush()
{
    stream_.WriteBuffer(buffer_.data(), std::int64_t(buffer_.size()));
    buffer_.clear();
}

void TrptXMLWriter::WriteLine(int level, std::string_view text)
{
    if (indented_)
        Write(std::string(std::size_t(level), ' '));
    Write(text);
    if (indented_)
        Write("\r\n");
}

void TrptXMLWriter::WriteHeader()
{
    WriteLine(0, kHeader);
}

void TrptXMLWriter::WriteItem(const TrptXMLItem& item, int level)
{
    std::string attributes;
    if (!item.Text().empty())
        attributes = item.Text().front() == ' ' ? item.Text() : " " + item.Text();
    if (item.Unloadable())
        attributes += " " + std::string(detail::kUnloadMark);
    // The children of an unloaded item are read back for the writing, and let go again afterwards.
    const TrptXMLItem* children = &item;
    TrptXMLItem stored;
    if (!item.Loaded() && readStored_) {
        readStored_(item, stored);
        children = &stored;
    }
    const std::string& name = item.Name();
    if (children->Count() > 0) {
        WriteLine(level, "<" + name + attributes + ">");
        for (int i = 0; i < children->Count(); ++i)
            WriteItem(children->Items(i), level + 2);
        WriteLine(level, "</" + name + ">");
    } else if (!item.Value().empty()) {
        WriteLine(level, "<" + name + attributes + ">" + item.Value() + "</" + name + ">");
    } else {
        WriteLine(level, "<" + name + attributes + "/>");
    }
}

}  // namespace report
