#include "report/model/xml/rptXMLReader.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/xml/detail/XMLMarks.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXMLItem.h"

#include <algorithm>
#include <cstring>

namespace report {

namespace {

// Takes the marks of an element whose children may stay on disk out of its attribute text: after a
// blank or glued to the closing quotation mark of the attribute before it (as older files have them).
// The text is left without blanks at its ends, as the reader gives it. True when there was a mark.
bool TakeUnloadMarks(std::string& text)
{
    // Lowering a copy of the text for every element would cost most of a large template's reading; the
    // case-free end of the mark finds the few texts that may hold one.
    bool candidate = false;
    constexpr std::string_view kMarkEnd = detail::kUnloadMark.substr(2);
    for (std::size_t at = text.find(kMarkEnd); at != std::string::npos && !candidate; at = text.find(kMarkEnd, at + 1))
        candidate = at >= 2 && (text[at - 2] | 0x20) == 'l' && (text[at - 1] | 0x20) == 'd';
    if (!candidate)
        return false;
    bool found = false;
    while (true) {
        const std::string lower = " " + rtl::LowerCase(text);
        // A mark after a "/" is none: the text would then end the element.
        auto isMark = [&](std::size_t i) {
            if (lower[i - 1] != ' ' && lower[i - 1] != '"')
                return false;
            const std::size_t before = lower.find_last_not_of(' ', i - 1);
            return before == std::string::npos || lower[before] != '/';
        };
        std::size_t at = lower.find(detail::kUnloadMark);
        while (at != std::string::npos && !isMark(at))
            at = lower.find(detail::kUnloadMark, at + 1);
        if (at == std::string::npos)
            break;
        // In text the mark starts at at - 1; a blank before it goes with it.
        std::size_t from = at - 1;
        std::size_t count = detail::kUnloadMark.size();
        if (lower[at - 1] == ' ' && from > 0) {
            --from;
            ++count;
        }
        text.erase(from, count);
        found = true;
    }
    if (found) {
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    }
    return found;
}

}  // namespace

TrptXMLReader::TrptXMLReader(rtl::TStream& stream)
    : stream_(stream), size_(stream.Size()), bufferStart_(stream.Position())
{
}

TrptXMLReader::~TrptXMLReader()
{
    try {
        stream_.SetPosition(Position());
    } catch (...) {
        // Nothing more to do for a stream that cannot move back.
    }
}

void TrptXMLReader::Fail(std::string reason) const
{
    throw TrptInvalidXMLException(Position(), std::move(reason));
}

int TrptXMLReader::NextChar()
{
    if (next_ == end_) {
        bufferStart_ += std::int64_t(end_);
        next_ = end_ = 0;
        const std::int64_t left = size_ - bufferStart_;
        if (left <= 0)
            return -1;
        const std::int64_t n = stream_.Read(buffer_.data(), std::min<std::int64_t>(left, std::int64_t(buffer_.size())));
        if (n <= 0)
            return -1;
        end_ = std::size_t(n);
    }
    return static_cast<unsigned char>(buffer_[next_++]);
}

void TrptXMLReader::SkipComment()
{
    int before = 0, last = 0;
    for (int c; (c = NextChar()) >= 0; before = last, last = c)
        if (c == '>' && last == '-' && before == '-')
            return;
    Fail("the stream ends inside a comment");
}

bool TrptXMLReader::ReadTag(std::string& name, std::string& text)
{
    std::string tag;
    for (bool comment = true; comment;) {
        int c;
        do {
            if ((c = NextChar()) < 0)
                return false;  // text content, if any, is skipped
        } while (c != '<');
        tag.clear();
        comment = false;
        // The first bytes one by one, to see a comment begin.
        while (tag.size() < 3) {
            if ((c = NextChar()) < 0)
                Fail("the stream ends inside a tag");
            if (c == '>')
                break;
            if (c == '<')
                Fail("'<' inside a tag");
            tag += char(c);
            if (tag == "!--") {
                SkipComment();
                comment = true;
            }
        }
        // The rest a buffer's run at a time: a picture's data makes tags of hundreds of kilobytes.
        if (!comment && c != '>')
            while (!TakeTagRun(tag)) {
            }
    }
    tag.erase(tag.find_last_not_of(' ') + 1);
    const std::size_t blank = tag.find(' ');
    name = tag.substr(0, blank);
    text.clear();
    if (blank != std::string::npos) {
        tag.erase(0, tag.find_first_not_of(' ', blank));
        text = std::move(tag);
    }
    return true;
}

bool TrptXMLReader::TakeTagRun(std::string& tag)
{
    if (next_ == end_) {
        if (NextChar() < 0)
            Fail("the stream ends inside a tag");
        --next_;
    }
    const char* run = buffer_.data() + next_;
    const std::size_t length = end_ - next_;
    const void* close = std::memchr(run, '>', length);
    std::size_t stop = close ? std::size_t(static_cast<const char*>(close) - run) : length;
    if (const void* open = std::memchr(run, '<', stop))
        stop = std::size_t(static_cast<const char*>(open) - run);
    tag.append(run, stop);
    next_ += stop;
    if (stop == length)
        return false;
    ++next_;
    if (run[stop] == '<')
        Fail("'<' inside a tag");
    return true;
}

TrptXMLReader::Read TrptXMLReader::ReadItem(TrptXMLItem& item, bool loadAll, int depth, std::string& endTag)
{
    const std::int64_t entry = Position();
    std::string name, text;
    if (!ReadTag(name, text))
        return Read::End;
    if (!name.empty() && name.front() == '/') {
        endTag = name;
        return Read::EndTag;
    }
    if (name.empty())
        Fail("an element without a name");
    if (depth > kMaxDepth) {
        tooDeep_ = true;
        Fail("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    // The slashes that close an empty element are no part of its name.
    bool empty = false;
    while (name.back() == '/') {
        name.pop_back();
        empty = true;
    }
    if (!text.empty() && text.back() == '/') {
        text.pop_back();
        empty = true;
    }
    item.name_ = std::move(name);
    item.text_ = std::move(text);
    // The mark matters only for an element with children; an empty one loses it all the same.
    const bool marked = TakeUnloadMarks(item.text_);
    if (empty)
        return Read::Element;
    while (true) {
        TrptXMLItem& child = item.Add();
        std::string childEnd;
        Read read;
        try {
            read = ReadItem(child, loadAll, depth + 1, childEnd);
        } catch (...) {
            // A child whose tag could not be read is no item: only what was read stays.
            if (child.name_.empty())
                delete &child;
            throw;
        }
        if (read == Read::Element)
            continue;
        delete &child;
        if (read == Read::End)
            Fail("the stream ends before </" + item.name_ + ">");
        if (!rtl::AnsiSameText(std::string_view(childEnd).substr(1), item.name_))
            Fail("<" + childEnd + "> does not close <" + item.name_ + ">");
        break;
    }
    if (marked && !loadAll) {
        item.Clear();
        item.unloadable_ = true;
        item.loaded_ = false;
        item.offset_ = entry;
        item.store_ = TrptXMLItem::Store::Source;
    }
    return Read::Element;
}

void TrptXMLReader::ReadHeader()
{
    std::string name, text;
    if (!ReadTag(name, text) || !name.starts_with("?xml"))
        Fail("the document does not begin with <?xml ...?>");
}

void TrptXMLReader::ReadRootItem(TrptXMLItem& item, bool loadAll)
{
    std::string endTag;
    try {
        switch (ReadItem(item, loadAll, 1, endTag)) {
        case Read::Element: return;
        case Read::EndTag: Fail("<" + endTag + "> where an element begins");
        case Read::End: Fail("the stream ends before the element");
        }
    } catch (const TrptInvalidXMLException&) {
        // A document cut off at the nesting limit would read as another, smaller one: it is refused whole.
        if (tooDeep_) {
            item.Clear();
            item.name_.clear();
            item.text_.clear();
        }
        throw;
    }
}

}  // namespace report
