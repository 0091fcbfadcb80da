/*
 * Parses XML text into a tree of items and writes it back, keeping the children of marked items
 * out of memory until they are wanted. The reader descends recursively through a buffered stream
 * and leaves an element's attributes as one escaped string, which the item searches when an
 * attribute is asked for. The writer walks the tree and has the document read unloaded children
 * back while it writes. An unloaded item holds just a store and an offset, so the document's
 * source stream and temporary file have to outlive the use of such items.
 */
#include "report/model/rptXML.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/TempFiles.h"

#include <algorithm>
#include <cstring>

namespace report {

namespace {

constexpr std::size_t kFlushSize = 4096;
constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr std::string_view kUnloadMark = "ld=\"0\"";

// Takes the marks of an element whose children may stay on disk out of its attribute text: after a
// blank or glued to the closing quotation mark of the attribute before it (as older files have them).
// The text is left without blanks at its ends, as the reader gives it. True when there was a mark.
bool TakeUnloadMarks(std::string& text)
{
    // Lowering a copy of the text for every element would cost most of a large template's reading; the
    // case-free end of the mark finds the few texts that may hold one.
    bool candidate = false;
    // Without its two letters the mark is ="0", which looks the same in upper and lower case, so
    // one plain search covers ld, LD and Ld.
    constexpr std::string_view kMarkEnd = kUnloadMark.substr(2);
    // Setting bit 0x20 lowers an ASCII letter, and at >= 2 keeps the look back inside the text. An
    // attribute such as gold="0" passes this rough test too; isMark refuses it below.
    for (std::size_t at = text.find(kMarkEnd); at != std::string::npos && !candidate; at = text.find(kMarkEnd, at + 1))
        candidate = at >= 2 && (text[at - 2] | 0x20) == 'l' && (text[at - 1] | 0x20) == 'd';
    if (!candidate)
        return false;
    bool found = false;
    while (true) {
        // The blank in front gives a mark at the very start a character before it, so lower[i - 1]
        // exists. It also shifts positions: p in lower is p - 1 in text. The copy is made again on
        // each pass because an erasure moves what follows.
        const std::string lower = " " + rtl::LowerCase(text);
        // A mark after a "/" is none: the text would then end the element.
        auto isMark = [&](std::size_t i) {
            if (lower[i - 1] != ' ' && lower[i - 1] != '"')
                return false;
            const std::size_t before = lower.find_last_not_of(' ', i - 1);
            return before == std::string::npos || lower[before] != '/';
        };
        std::size_t at = lower.find(kUnloadMark);
        while (at != std::string::npos && !isMark(at))
            at = lower.find(kUnloadMark, at + 1);
        if (at == std::string::npos)
            break;
        // In text the mark starts at at - 1; a blank before it goes with it.
        std::size_t from = at - 1;
        // In a="1" ld="0" the mark is at 7 in lower, so from is 6; the blank before it moves from
        // to 5 and count to 7. In a="1"ld="0" there is no blank to take, and six characters go
        // from position 5.
        std::size_t count = kUnloadMark.size();
        if (lower[at - 1] == ' ' && from > 0) {
            --from;
            ++count;
        }
        text.erase(from, count);
        found = true;
    }
    if (found) {
        // For a text of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole
        // text goes. The min in the next line then keeps erase from being handed npos.
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    }
    return found;
}

// Where the attribute starts in text (at its name), or npos.
std::size_t FindAttribute(const std::string& text, std::string_view name)
{
    const std::string upper = " " + rtl::AnsiUpperCase(text);
    // The blank in the pattern keeps Name from being found inside FullName. The equals sign and
    // quotation mark have to follow the name directly.
    const std::size_t at = upper.find(" " + rtl::AnsiUpperCase(name) + "=\"");
    return at;  // the blank put in front makes this the attribute's position in text
}

}  // namespace

TrptInvalidXMLException::TrptInvalidXMLException(std::int64_t offset, std::string reason)
    : rtl::Exception("Invalid file format"), offset_(offset), reason_(std::move(reason))
{
}

// --- items ---

TrptXMLItem::~TrptXMLItem()
{
    // Clear cuts the children loose before deleting them, so the Detach in their own destructors
    // has no parent to go back to.
    Clear();
    Detach();
}

// Undoes the link on both sides and deletes nothing: the detached item belongs to whoever called
// until it is inserted again or deleted.
void TrptXMLItem::Detach()
{
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void TrptXMLItem::Clear()
{
    // The list is swapped out and each child loses its parent_ before deletion; otherwise the
    // child's destructor would erase it from the very list being walked.
    std::vector<TrptXMLItem*> children;
    children.swap(children_);
    for (TrptXMLItem* child : children) {
        child->parent_ = nullptr;
        delete child;
    }
    // UnloadItem relies on this to mark the item as unloaded. An item cleared while its store is
    // still None has nothing to be read back from, and LoadItem then gives it no children.
    if (unloadable_)
        loaded_ = false;
}

TrptXMLItem& TrptXMLItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *children_[std::size_t(index)];
}

TrptXMLItem& TrptXMLItem::Add()
{
    auto* item = new TrptXMLItem;
    item->parent_ = this;
    children_.push_back(item);
    return *item;
}

void TrptXMLItem::AddItem(TrptXMLItem& item)
{
    InsertItem(Count(), item);
}

void TrptXMLItem::InsertItem(int index, TrptXMLItem& item)
{
    // Goes up from this item to the root. If item were met on the way, inserting it would close a
    // ring of owners that no longer hangs on the root.
    for (const TrptXMLItem* up = this; up; up = up->parent_)
        if (up == &item)
            throw rtl::EInvalidOperation("An XML item cannot become a child of itself");
    item.Detach();
    // The index is limited after Detach because the item may already be a child here. With three
    // children, moving the first to index 3 leaves two after Detach, so the index becomes 2 and
    // the item ends up last.
    index = std::clamp(index, 0, Count());
    children_.insert(children_.begin() + index, &item);
    item.parent_ = this;
}

int TrptXMLItem::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (rtl::AnsiSameText(children_[i]->name_, name))
            return int(i);
    return -1;
}

int TrptXMLItem::IndexOfItem(const TrptXMLItem& item) const
{
    auto it = std::find(children_.begin(), children_.end(), &item);
    return it == children_.end() ? -1 : int(it - children_.begin());
}

TrptXMLItem& TrptXMLItem::FindItem(std::string_view name)
{
    const int index = IndexOf(name);
    if (index >= 0)
        return *children_[std::size_t(index)];
    // A failed search changes the tree; IndexOf is the way to look without adding a child.
    TrptXMLItem& item = Add();
    item.name_ = name;
    return item;
}

std::string TrptXMLItem::Prop(std::string_view name) const
{
    const std::size_t at = FindAttribute(text_, name);
    if (at == std::string::npos)
        return {};
    // The 2 steps over the equals sign and the opening quotation mark: for Left="10" found at 0,
    // the value starts at 6. A value without a closing mark runs to the end of the text.
    const std::size_t start = at + name.size() + 2;
    const std::size_t end = text_.find('"', start);
    return XMLToStr(std::string_view(text_).substr(start, end == std::string::npos ? std::string::npos : end - start));
}

void TrptXMLItem::SetProp(std::string_view name, std::string_view value)
{
    const std::string attribute = std::string(name) + "=\"" + StrToXML(value) + "\"";
    const std::size_t at = FindAttribute(text_, name);
    if (at != std::string::npos) {
        // Values are stored escaped, so the next quotation mark is the closing one. In A="1" B="2"
        // the name B is at 6 and its value's end at 10, so five characters are replaced and A
        // stays untouched.
        const std::size_t close = text_.find('"', at + name.size() + 2);
        text_.replace(at, close == std::string::npos ? std::string::npos : close + 1 - at, attribute);
    } else {
        // FindAttribute finds an attribute by the blank before it, so an appended one must be
        // separated from the text already there.
        if (!text_.empty() && text_.back() != ' ')
            text_ += ' ';
        text_ += attribute;
    }
}

// --- reader ---

TrptXMLReader::TrptXMLReader(rtl::TStream& stream)
    : stream_(stream), size_(stream.Size()), bufferStart_(stream.Position())
{
}

TrptXMLReader::~TrptXMLReader()
{
    // The buffer usually holds bytes beyond the last tag taken, so the stream is moved back to the
    // logical position for whoever reads on. The exception is caught because one leaving a
    // destructor ends the program.
    try {
        stream_.SetPosition(Position());
    } catch (...) {
        // Nothing more to do for a stream that cannot move back.
    }
}

void TrptXMLReader::Fail(std::string reason) const
{
    // Position counts the bytes already taken, so the reported offset lies just behind the last
    // one consumed.
    throw TrptInvalidXMLException(Position(), std::move(reason));
}

int TrptXMLReader::NextChar()
{
    if (next_ == end_) {
        // The used-up buffer's length moves bufferStart_ on before the refill, which keeps
        // Position right across buffers. The limit is the size the stream had when the reader was
        // made; at the end each further call gives -1 again.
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
    // The cast keeps byte 255 from turning into -1, which means the end of the stream.
    return static_cast<unsigned char>(buffer_[next_++]);
}

void TrptXMLReader::SkipComment()
{
    // Called when the opening of the comment has been taken. Starting from zeros keeps its two
    // dashes from counting towards the end, so <!--> does not close itself.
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
            // A raw ">" ends the tag even between quotation marks; StrToXML writes it as &#62; in
            // values. Tags of fewer than three bytes, such as <a>, end here, and c then tells the
            // code below that nothing is left to take.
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
    // With the trailing blanks gone, a blank found next has something behind it, so
    // find_first_not_of below cannot fail. A tag that begins with a blank gives an empty name,
    // which ReadItem refuses.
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
        // NextChar is called for its refill; the byte it took is put back by stepping next_ down.
        if (NextChar() < 0)
            Fail("the stream ends inside a tag");
        --next_;
    }
    const char* run = buffer_.data() + next_;
    const std::size_t length = end_ - next_;
    const void* close = std::memchr(run, '>', length);
    std::size_t stop = close ? std::size_t(static_cast<const char*>(close) - run) : length;
    // Looks just at the bytes before the ">", so the "<" that opens the following tag is not taken
    // for an error.
    if (const void* open = std::memchr(run, '<', stop))
        stop = std::size_t(static_cast<const char*>(open) - run);
    tag.append(run, stop);
    next_ += stop;
    // Neither delimiter was in this run: the whole of it now belongs to the tag, and ReadTag calls
    // again for the next buffer.
    if (stop == length)
        return false;
    ++next_;
    if (run[stop] == '<')
        Fail("'<' inside a tag");
    return true;
}

TrptXMLReader::Read TrptXMLReader::ReadItem(TrptXMLItem& item, bool loadAll, int depth, std::string& endTag)
{
    // Taken before the tag is searched for. Text or comments skipped on the way may lie between
    // entry and the "<", which does no harm: a later read from entry skips them again.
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
    // Each level of elements is a level of recursion here, so the limit also bounds the use of the
    // stack.
    if (depth > kMaxDepth)
        Fail("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // The slashes that close an empty element are no part of its name.
    bool empty = false;
    // End tags have returned above, so the name does not begin with a slash and this loop stops
    // before the name is empty. <a/> arrives as the name "a/", while <a b="1"/> has its slash at
    // the end of the text.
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
        // The child is hung into the tree before it is read, so that it remains there if its
        // content turns out malformed. The one that meets the end tag or the end of the stream is
        // a mere placeholder and is deleted again.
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
    // The children had to be parsed to find the end tag, and are dropped now. Clear ran while
    // unloadable_ was still false, hence loaded_ is set by hand. With loadAll the item stays an
    // ordinary one, its mark gone from the text.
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
    switch (ReadItem(item, loadAll, 1, endTag)) {
    case Read::Element: return;
    case Read::EndTag: Fail("<" + endTag + "> where an element begins");
    case Read::End: Fail("the stream ends before the element");
    }
}

// --- writer ---

TrptXMLWriter::TrptXMLWriter(rtl::TStream& stream, bool indented, const TrptXMLDocument* document)
    : stream_(stream), indented_(indented), document_(document)
{
}

void TrptXMLWriter::Write(std::string_view text)
{
    buffer_ += text;
    // The size is tested after appending, so one long text can take the buffer well past the limit
    // before it is written.
    if (buffer_.size() > kFlushSize)
        Flush();
}

void TrptXMLWriter::Flush()
{
    // The destructor does not flush: whoever makes a writer must call Flush at the end, or up to
    // 4096 characters stay behind.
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
    // The text normally has no blank in front, and without one the first attribute would run into
    // the name.
    if (!item.Text().empty())
        attributes = item.Text().front() == ' ' ? item.Text() : " " + item.Text();
    if (item.Unloadable())
        attributes += " " + std::string(kUnloadMark);
    // The children of an unloaded item are read back for the writing, and let go again afterwards.
    const TrptXMLItem* children = &item;
    TrptXMLItem stored;
    if (!item.Loaded() && document_) {
        document_->ReadStored(item, stored);
        children = &stored;
    }
    const std::string& name = item.Name();
    if (children->Count() > 0) {
        WriteLine(level, "<" + name + attributes + ">");
        for (int i = 0; i < children->Count(); ++i)
            WriteItem(children->Items(i), level + 2);
        WriteLine(level, "</" + name + ">");
    } else if (!item.Value().empty()) {
        // The value counts for an item without children alone, and goes out as it stands, without
        // escaping.
        WriteLine(level, "<" + name + attributes + ">" + item.Value() + "</" + name + ">");
    } else {
        WriteLine(level, "<" + name + attributes + "/>");
    }
}

// --- document ---

TrptXMLDocument::TrptXMLDocument() : root_(std::make_unique<TrptXMLItem>())
{
}

TrptXMLDocument::~TrptXMLDocument()
{
    root_.reset();
    DeleteTempFile();
}

void TrptXMLDocument::Clear()
{
    // The root object itself stays, with its name and text, so a reference from Root() remains
    // valid.
    root_->Clear();
    DeleteTempFile();
}

void TrptXMLDocument::LoadFromStream(rtl::TStream& stream)
{
    Clear();
    TrptXMLReader reader(stream);
    reader.ReadHeader();
    reader.ReadRootItem(*root_, true);
}

void TrptXMLDocument::LoadPartially(std::unique_ptr<rtl::TStream> stream)
{
    // Must come before the new stream is stored, because clearing also resets source_.
    Clear();
    source_ = std::move(stream);
    TrptXMLReader reader(*source_);
    reader.ReadHeader();
    reader.ReadRootItem(*root_, false);
}

void TrptXMLDocument::SaveToStream(rtl::TStream& stream) const
{
    TrptXMLWriter writer(stream, indented_, this);
    writer.WriteHeader();
    writer.WriteItem(*root_);
    writer.Flush();
}

void TrptXMLDocument::ReadStored(const TrptXMLItem& item, TrptXMLItem& scratch) const
{
    rtl::TStream* store = item.store_ == TrptXMLItem::Store::Source ? source_.get()
                        : item.store_ == TrptXMLItem::Store::TempFile ? tempFile_.get() : nullptr;
    if (!store)
        return;
    // The reader takes the stream's position as its start when it is constructed, so the stream is
    // moved first. An item without a store has returned above with scratch still empty.
    store->SetPosition(item.offset_);
    TrptXMLReader reader(*store);
    reader.ReadRootItem(scratch, true);
}

void TrptXMLDocument::LoadItem(TrptXMLItem& item)
{
    if (item.loaded_ || !item.unloadable_)
        return;
    // Reading into a scratch item keeps a half-read element out of the tree when the stored data
    // is malformed.
    TrptXMLItem stored;
    ReadStored(item, stored);
    // AddItem takes the child out of stored, so index 0 is the next one until none is left.
    while (stored.Count() > 0)
        item.AddItem(stored.Items(0));
    item.loaded_ = true;
}

void TrptXMLDocument::UnloadItem(TrptXMLItem& item)
{
    if (!item.loaded_ || !item.unloadable_)
        return;
    // A partial read's stream is the caller's file: unloading never writes into it.
    CreateTempFile();
    const std::int64_t offset = tempFile_->Seek(0, rtl::SeekOrigin::End);
    TrptXMLWriter writer(*tempFile_, false, this);
    writer.WriteItem(item);
    writer.Flush();
    // The children are deleted after the flush, so a failed write leaves the item loaded and
    // complete.
    item.Clear();
    item.offset_ = offset;
    item.store_ = TrptXMLItem::Store::TempFile;
}

void TrptXMLDocument::CreateTempFile()
{
    if (tempFile_)
        return;
    const std::string folder = !tempDir_.empty() && rtl::DirectoryExists(tempDir_) ? tempDir_ : std::string();
    std::string name = rtl::CreateTempFileName("fr", folder);
    try {
        tempFile_ = std::make_unique<rtl::TFileStream>(name, rtl::fmOpenReadWrite);
    } catch (...) {
        // The file goes again when it cannot be opened. tempFileName_ is set after success, so it
        // names a file just while tempFile_ is open.
        rtl::DeleteFile(name);
        throw;
    }
    tempFileName_ = std::move(name);
}

void TrptXMLDocument::DeleteTempFile()
{
    source_.reset();
    if (!tempFile_)
        return;
    // The stream is closed first, since an open file cannot be deleted on some platforms.
    tempFile_.reset();
    rtl::DeleteFile(tempFileName_);
    tempFileName_.clear();
}

// --- escaping ---

std::string StrToXML(std::string_view text)
{
    // Runs without a character to escape are copied whole: most values have none.
    constexpr std::string_view kSpecial = "&\n\r\"<>";
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t special = text.find_first_of(kSpecial, i);
        result.append(text.substr(i, special - i));
        if (special == std::string_view::npos)
            return result;
        i = special + 1;
        switch (text[special]) {
        case '&':
            // A ready-made &quot; is taken as one quotation mark. Other references are escaped at
            // their ampersand: &amp; becomes &#38;amp; and XMLToStr gives &amp; back, as it does
            // not look again at what it has decoded.
            if (text.substr(special, 6) == "&quot;") {
                result += "&#34;";
                i = special + 6;
            } else {
                result += "&#38;";
            }
            break;
        case '\n': result += "&#10;"; break;
        case '\r': result += "&#13;"; break;
        case '"': result += "&#34;"; break;
        case '<': result += "&#60;"; break;
        default: result += "&#62;"; break;
        }
    }
}

std::string XMLToStr(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        // The text up to the next reference is copied as it stands.
        const std::size_t amp = text.find('&', i);
        result.append(text.substr(i, amp - i));
        if (amp == std::string_view::npos)
            return result;
        i = amp;
        if (text.substr(i, 2) == "&#") {
            std::size_t j = i + 2;
            int code = 0;
            // Stopping at 256 keeps a long row of digits from overflowing the int, and 256 still
            // fails the test below. Leading zeros do no harm: &#0034; gives 34, a quotation mark.
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
                code = std::min(code * 10 + (text[j] - '0'), 256);
            if (j > i + 2 && j < text.size() && text[j] == ';' && code <= 255) {
                result += char(code);
                i = j + 1;
                continue;
            }
        }
        bool named = false;
        for (auto [entity, c] : kEntities)
            if (text.substr(i, entity.size()) == entity) {
                result += c;
                i += entity.size();
                named = true;
                break;
            }
        if (!named) {
            // Copying the lone ampersand and stepping past it keeps the loop moving; the rest of
            // the unknown reference is copied as plain text in the next round.
            result += '&';
            ++i;
        }
    }
}

std::string ValueToXML(const rtl::Variant& value)
{
    switch (value.Type()) {
    case rtl::varSmallint:
    case rtl::varInteger:
    case rtl::varByte: return rtl::IntToStr(value.ToInt64());
    case rtl::varSingle:
    case rtl::varDouble:
    case rtl::varCurrency: return rtl::FloatToStr(value.ToDouble());
    case rtl::varDate: return rtl::DateToStr(value.ToDate());
    case rtl::varOleStr:
    case rtl::varString: return StrToXML(value.ToString());
    case rtl::varBoolean: return value.ToBoolean() ? "1" : "0";
    default: return {};
    }
}

}  // namespace report
