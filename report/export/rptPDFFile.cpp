/*
 * Collects pages and fonts while a report is exported and then writes them as one PDF. The pages'
 * operators gather in one content stream, in memory or in a temporary file. WriteTo emits the
 * objects in a fixed sequence, with object numbers worked out ahead so that the catalog and
 * bookmarks can point at pages not yet written; WriteObjectHeader notes positions for the
 * cross-reference table. PrepareDocumentId has to run before WriteTo, and the passwords and
 * permissions must be set before PrepareDocumentId.
 */
#include "report/export/rptPDFFile.h"

#include "platform/classes/Guids.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StringUtils.h"
#include "platform/rtl/SyncObjs.h"
#include "report/export/detail/Units.h"
#include "report/export/rptPDFBufferedStream.h"
#include "report/export/rptPDFFont.h"
#include "report/export/rptPDFPage.h"
#include "report/export/rptPDFPictures.h"
#include "report/export/rptPackedFonts.h"
#include "report/export/rptRC4.h"
#include "report/export/rptmd5.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace exporting {

namespace {

// Threads that deflate page contents side by side, and the operators they are handed at a time.
constexpr std::size_t kContentWorkers = 4;
constexpr std::size_t kContentBatchBytes = std::size_t(1) << 20;

std::string Decimal(std::int64_t value)
{
    return std::to_string(value);
}

}  // namespace

std::string rptPDFEscape(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    for (const char ch : bytes) {
        // Bare parentheses and backslashes could end or alter a literal string. Line ends matter
        // too: a reader takes a raw CR, or CR LF, as a single LF, which would spoil encrypted
        // bytes.
        switch (ch) {
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '(': result += "\\("; break;
        case ')': result += "\\)"; break;
        case '\\': result += "\\\\"; break;
        default: result += ch;
        }
    }
    return result;
}

TrptPDFFile::TrptPDFFile(bool useFileCache, std::string_view tempDir)
    : pictures_(std::make_unique<TrptPDFPictures>())
{
    if (useFileCache) {
        cacheFileName_ = report::rptCreateTempFileIn(tempDir);
        contentStream_ = std::make_unique<rtl::TFileStream>(cacheFileName_, rtl::fmCreate);
    } else {
        contentStream_ = std::make_unique<rtl::TMemoryStream>();
    }
    SetProtectionFlags(kAllPDFPermissions);
}

TrptPDFFile::~TrptPDFFile()
{
    // Pages and fonts are made with a reference to this document, so they go while it is still
    // whole. The stream is closed before its file is deleted, since Windows may refuse to delete
    // an open file.
    Clear();
    contentStream_.reset();
    if (!cacheFileName_.empty())
        rtl::DeleteFile(cacheFileName_);
}

void TrptPDFFile::Clear()
{
    pages_.clear();
    fonts_.clear();
    xrefTable_.clear();
    SetProtectionFlags(kAllPDFPermissions);
}

TrptPDFPage& TrptPDFFile::AddPage(const report::TrptReportPage& page)
{
    auto pdfPage = std::make_unique<TrptPDFPage>(*this);
    // The paper itself rather than the page's whole pixels, so an A4 page is A4 to the hundredth of a point.
    pdfPage->Width = page.PaperWidth() * report::fr01cm * 0.75;
    pdfPage->Height = page.PaperHeight() * report::fr01cm * 0.75;
    pdfPage->MarginLeft = page.LeftMargin() * 0.05;
    pdfPage->MarginTop = page.TopMargin() * 0.05;
    // The previous page writes out what it still holds before the seek, so that the new page's
    // start is also its end: a page starting at 0 followed by one at 5000 has the length 5000. The
    // final page has no successor and gets its length in WritePages.
    if (!pages_.empty())
        pages_.back()->FlushContent();
    // The page's content starts at the stream's end, where the stream is left for it (one seek, where
    // asking the size of a file stream takes three).
    pdfPage->ContentStart = contentStream_->Seek(0, rtl::SeekOrigin::End);
    if (!pages_.empty())
        pages_.back()->ContentLength = pdfPage->ContentStart - pages_.back()->ContentStart;
    pages_.push_back(std::move(pdfPage));
    pages_.back()->Index = int(pages_.size());
    ObjectCount = 2;
    return *pages_.back();
}

int TrptPDFFile::AddFont(const gui::TFont& font)
{
    // Size and colour play no part in the match, so the same face in 8 and 12 points shares one
    // entry.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const gui::TFont& known = fonts_[i]->Font();
        if (known.Name() == font.Name() && known.Style() == font.Style() && known.Charset() == font.Charset())
            return int(i);
    }
    fonts_.push_back(std::make_unique<TrptPDFFont>(*this, font));
    // Index counts from 1 while the result counts from 0: the first font has Index 1 and is
    // returned as 0.
    fonts_.back()->Index = int(fonts_.size());
    // Packed while the pages are made, instead of after them.
    if (EmbeddedFonts)
        fonts_.back()->StartPackingFile();
    return int(fonts_.size()) - 1;
}

void TrptPDFFile::AddXrefEntry(rtl::TStream& stream, int objectNumber)
{
    xrefTable_.push_back({stream.Position(), objectNumber});
}

void TrptPDFFile::SetProtectionFlags(TrptPDFEncBits flags)
{
    protectionFlags_ = flags & kAllPDFPermissions;
    // In binary, -64 is all ones above six zero bits, and each granted bit number adds 4 shifted
    // by it: number 0 turns -64 into -60, number 2 adds 16. The keys are derived from this value
    // and the trailer writes it, so a change after PrepareDocumentId would make the two disagree.
    permissionValue_ = -64;
    for (const TrptPDFEncBit bit : {ePrint, eModify, eCopy, eAnnot})
        if (protectionFlags_ & (1 << bit))
            permissionValue_ += 4 << bit;
}

void TrptPDFFile::PrepareDocumentId()
{
    classes::TGUID guid;
    if (classes::CreateGUID(guid) != classes::S_OK)
        throw rtl::Exception("No document identifier can be made: the system gives no random bytes");
    // The identifier enters the key derivation, so it is set before ComputeSecurityKeys; the
    // trailer writes the same text as /ID.
    DocumentId = MD5String(classes::GUIDToString(guid));
    if (Protection)
        ComputeSecurityKeys();
}

void TrptPDFFile::ComputeSecurityKeys()
{
    const TrptPDFKeys keys = rptPDFKeys(OwnerPassword, UserPassword, permissionValue_, DocumentId);
    ownerKey_ = keys.owner;
    userKey_ = keys.user;
    encryptionKey_ = keys.file;
}

std::string TrptPDFFile::PdfEncrypt(std::string_view data, int objectNumber) const
{
    // The number must be that of the object the bytes are written in, as a reader derives the key
    // from it.
    return rptRC4Crypt(rptPDFObjectKey(encryptionKey_, objectNumber), data);
}

std::string TrptPDFFile::PdfString(std::u16string_view text, int objectNumber) const
{
    // UTF-16 with the high byte first, after the mark FE FF: "A" becomes FE FF 00 41. A surrogate
    // pair passes as its two units.
    std::string bytes = "\xFE\xFF";
    for (const char16_t unit : text) {
        bytes += char(unit >> 8);
        bytes += char(unit & 0xFF);
    }
    // Encryption comes before escaping, because the encrypted bytes can themselves contain
    // parentheses, backslashes or line ends.
    if (Protection)
        return "(" + rptPDFEscape(PdfEncrypt(bytes, objectNumber)) + ")";
    return "<" + rtl::BinToHex(bytes) + ">";
}

void TrptPDFFile::WriteObjectHeader(rtl::TStream& stream, int objectNumber)
{
    AddXrefEntry(stream, objectNumber);
    WriteLine(stream, Decimal(objectNumber) + " 0 obj");
}

std::string TrptPDFFile::CreationDate() const
{
    const double now = rtl::Now();
    int year, month, day, hour, minute, second, millisecond;
    rtl::DecodeDate(now, year, month, day);
    rtl::DecodeTime(now, hour, minute, second, millisecond);
    char text[32];
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute, second);
    return text;
}

void TrptPDFFile::WriteTo(rtl::TStream& target)
{
    TrptPDFBufferedStream stream(target);
    TrptPDFElement::WriteTo(stream);
    xrefTable_.clear();
    outlineRoot_.reset();
    if (Outline && !OutlineSource)
        Outline = false;
    if (Outline)
        OutlineSource->LevelRoot();
    // Needed before WriteCatalog, whose outline building asks PagePosition which pages are
    // present.
    PreparePageRange();
    // The page dictionaries' numbers follow the fonts' objects, and bookmarks written before the fonts
    // point at them.
    // Each font file is embedded once, by the first font that uses it.
    int fontObjects = 0;
    std::vector<TrptFontFile> fontFiles;
    std::vector<const TrptPDFFont*> fileOwners;
    for (const auto& font : fonts_) {
        fontObjects += font->Measure();
        TrptFontFile file = font->EmbeddedFile();
        if (!file)
            continue;
        const auto same = std::find_if(fontFiles.begin(), fontFiles.end(),
                                       [&](const TrptFontFile& known) { return known == file || *known == *file; });
        // This font refers to the earlier owner's file instead of writing its own, so one object
        // is taken off the count: two fonts measured at 5 objects each that share a file make 9.
        // Without this the page numbers would come out too high.
        if (same != fontFiles.end()) {
            font->ShareFileOf(*fileOwners[std::size_t(same - fontFiles.begin())]);
            --fontObjects;
            continue;
        }
        fontFiles.push_back(std::move(file));
        fileOwners.push_back(font.get());
    }
    PackFontFiles(fontFiles);

    WriteHeader(stream);
    WriteCatalog(stream, fontObjects);
    WriteInformation(stream);
    WriteOutline(stream);
    WriteFonts(stream);
    WritePages(stream);
    WritePagesRoot(stream);
    WriteXref(stream);
    WriteTrailer(stream);
    // Sends the tail, which can be up to 65,535 bytes.
    stream.Flush();
    outlineRoot_.reset();
}

void TrptPDFFile::PreparePageRange()
{
    // Empty means that no range was given, and PagePosition then takes the report's page index as
    // the position.
    rangePages_.clear();
    if (PageNumbers.empty())
        return;
    rtl::TStringList list;
    report::rptParsePageNumbers(PageNumbers, list, TotalPages);
    for (int i = 0; i < list.Count(); ++i) {
        // Page numbers start at 1, indexes at 0. With the sorting and the removal of repeats
        // below, 5, 2, 2 becomes 1, 4, the ascending order that the binary search in PagePosition
        // requires.
        const int page = std::stoi(list.Strings(i)) - 1;
        if (page >= 0 && page < TotalPages)
            rangePages_.push_back(page);
    }
    std::sort(rangePages_.begin(), rangePages_.end());
    rangePages_.erase(std::unique(rangePages_.begin(), rangePages_.end()), rangePages_.end());
    // A range that names no page of the report leaves nothing to point at.
    if (rangePages_.empty())
        rangePages_.push_back(-1);
}

int TrptPDFFile::PagePosition(int pageIndex) const
{
    int position = pageIndex;
    // With the indexes 1, 4 and 5 in the range, index 4 is position 1 among the written pages and
    // index 2 gives -1.
    if (!rangePages_.empty()) {
        const auto found = std::lower_bound(rangePages_.begin(), rangePages_.end(), pageIndex);
        position = found != rangePages_.end() && *found == pageIndex ? int(found - rangePages_.begin()) : -1;
    }
    return position >= 0 && position < int(pages_.size()) ? position : -1;
}

void TrptPDFFile::BuildOutline()
{
    outlineRoot_ = std::make_unique<TrptPDFOutlineNode>();
    BuildOutlineLevel(*outlineRoot_);
    // Turned off when no bookmark is left, so that the catalog names no outline and WriteOutline
    // does not meet a root without children.
    if (outlineRoot_->DescendantCount == 0) {
        outlineRoot_.reset();
        Outline = false;
    }
}

void TrptPDFFile::BuildOutlineLevel(TrptPDFOutlineNode& parent)
{
    TrptPDFOutlineNode* previous = nullptr;
    const int count = OutlineSource->GetItemCount();
    for (int i = 0; i < count; ++i) {
        std::string text;
        int page = -1;
        int top = 0;
        OutlineSource->ReadItem(i, text, page, top);
        // Items on pages left out go with all their sub-items.
        if (PagePosition(page) < 0)
            continue;
        auto node = std::make_unique<TrptPDFOutlineNode>();
        node->Title = rtl::AnsiToWide(text);
        node->PageIndex = page;
        node->Top = top;
        node->Parent = &parent;
        node->PrevSibling = previous;
        TrptPDFOutlineNode& added = *node;
        if (previous)
            previous->NextSibling = std::move(node);
        else
            parent.FirstChild = std::move(node);
        // OutlineSource keeps a current level: EnterItem goes down for the recursion, and LevelUp
        // must follow it or the next ReadItem would read from the wrong level.
        OutlineSource->EnterItem(i);
        BuildOutlineLevel(added);
        OutlineSource->LevelUp();
        ++parent.ChildCount;
        // Each child counts for itself and for everything below it: one with two leaves adds 3.
        parent.DescendantCount += added.DescendantCount + 1;
        previous = &added;
    }
    parent.LastChild = previous;
}

int TrptPDFFile::NumberOutline(TrptPDFOutlineNode& node, int number)
{
    // Numbers go to an item, then its sub-items, then its next sibling: under root 3, an item with
    // two sub-items takes 4, they take 5 and 6, and its sibling takes 7. The result is the next
    // free number.
    for (TrptPDFOutlineNode* child = node.FirstChild.get(); child; child = child->NextSibling.get()) {
        child->ObjectNumber = number;
        number = NumberOutline(*child, number + 1);
    }
    return number;
}

void TrptPDFFile::WriteOutline(rtl::TStream& stream)
{
    if (!Outline)
        return;
    constexpr int kRoot = 3;
    outlineRoot_->ObjectNumber = kRoot;
    NumberOutline(*outlineRoot_, kRoot + 1);
    WriteObjectHeader(stream, kRoot);
    WriteLine(stream, "<<");
    // The items written: those of pages left out are not among them.
    WriteLine(stream, "/Count " + Decimal(outlineRoot_->ChildCount));
    WriteLine(stream, "/First " + Decimal(outlineRoot_->FirstChild->ObjectNumber) + " 0 R");
    WriteLine(stream, "/Last " + Decimal(outlineRoot_->LastChild->ObjectNumber) + " 0 R");
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
    WriteOutlineItem(stream, *outlineRoot_);
}

void TrptPDFFile::WriteOutlineItem(rtl::TStream& stream, const TrptPDFOutlineNode& parent)
{
    for (const TrptPDFOutlineNode* node = parent.FirstChild.get(); node; node = node->NextSibling.get()) {
        const int number = node->ObjectNumber;
        WriteObjectHeader(stream, number);
        WriteLine(stream, "<<");
        WriteLine(stream, "/Title " + PdfString(node->Title, number));
        WriteLine(stream, "/Parent " + Decimal(node->Parent->ObjectNumber) + " 0 R");
        if (node->PrevSibling)
            WriteLine(stream, "/Prev " + Decimal(node->PrevSibling->ObjectNumber) + " 0 R");
        if (node->FirstChild) {
            WriteLine(stream, "/First " + Decimal(node->FirstChild->ObjectNumber) + " 0 R");
            WriteLine(stream, "/Last " + Decimal(node->LastChild->ObjectNumber) + " 0 R");
            WriteLine(stream, "/Count " + Decimal(node->ChildCount));
        }
        if (node->NextSibling)
            WriteLine(stream, "/Next " + Decimal(node->NextSibling->ObjectNumber) + " 0 R");
        // Pages take two numbers each: with FirstPageObject 10, position 1 lies at 12.
        // BuildOutlineLevel dropped the items without a position, so the index into pages_ below
        // is not negative.
        const int page = FirstPageObject + 2 * PagePosition(node->PageIndex);
        // PDF measures up from the bottom edge while Top runs down from the top: with a height of
        // 842, a Top of 100 gives 842 - 75 = 767.
        const double y = pages_[std::size_t(PagePosition(node->PageIndex))]->Height - 0.75 * node->Top;
        WriteLine(stream, "/Dest [" + Decimal(page) + " 0 R /XYZ 0 " + Decimal(rtl::RoundToInt(y)) + " 0]");
        WriteLine(stream, ">>");
        WriteLine(stream, "endobj");
        WriteOutlineItem(stream, *node);
    }
}

void TrptPDFFile::WriteHeader(rtl::TStream& stream)
{
    WriteLine(stream, "%PDF-1.5");
    // A comment of four bytes above 127, by which transfer programs can tell that the file is
    // binary.
    WriteLine(stream, "%\xE2\xE3\xCF\xD3");
}

void TrptPDFFile::WriteCatalog(rtl::TStream& stream, int fontObjects)
{
    WriteObjectHeader(stream, 1);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /Catalog");
    // Built before the numbers are worked out, since it can turn Outline off and its item count
    // moves everything that follows.
    if (Outline)
        BuildOutline();
    // The last number used before the page tree: 2 without bookmarks, 3 plus the number of items
    // with them. Without bookmarks and with six font objects, the tree is object 3 and the pages
    // start at 2 + 2 + 6 = 10.
    FontsBase = Outline ? 3 + outlineRoot_->DescendantCount : 2;
    PagesRootObject = FontsBase + 1;
    FirstPageObject = FontsBase + 2 + fontObjects;
    WriteLine(stream, "/Pages " + Decimal(PagesRootObject) + " 0 R");
    WriteLine(stream, Outline ? "/PageMode /UseOutlines" : "/PageMode /UseNone");
    if (Outline)
        WriteLine(stream, "/Outlines 3 0 R");
    WriteLine(stream, "/ViewerPreferences <<");
    if (!Title.empty())
        WriteLine(stream, "/DisplayDocTitle true");
    if (HideToolbar)
        WriteLine(stream, "/HideToolbar true");
    if (HideMenubar)
        WriteLine(stream, "/HideMenubar true");
    if (HideWindowUI)
        WriteLine(stream, "/HideWindowUI true");
    if (FitWindow)
        WriteLine(stream, "/FitWindow true");
    if (CenterWindow)
        WriteLine(stream, "/CenterWindow true");
    if (!PrintScaling)
        WriteLine(stream, "/PrintScaling /None");
    WriteLine(stream, ">>");
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
}

void TrptPDFFile::WriteInformation(rtl::TStream& stream)
{
    constexpr int kInfo = 2;
    WriteObjectHeader(stream, kInfo);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Title " + PdfString(Title, kInfo));
    WriteLine(stream, "/Author " + PdfString(Author, kInfo));
    WriteLine(stream, "/Subject " + PdfString(Subject, kInfo));
    WriteLine(stream, "/Keywords " + PdfString(Keywords, kInfo));
    WriteLine(stream, "/Creator " + PdfString(Creator, kInfo));
    WriteLine(stream, "/Producer " + PdfString(Producer, kInfo));
    const std::string date = CreationDate();
    const std::string dateText
        = Protection ? "(" + rptPDFEscape(PdfEncrypt(date, kInfo)) + ")" : "(" + date + ")";
    WriteLine(stream, "/CreationDate " + dateText);
    WriteLine(stream, "/ModDate " + dateText);
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
}

void TrptPDFFile::WriteFonts(rtl::TStream& stream)
{
    // Starts at the same 2 that WriteCatalog added to FontsBase. After the fonts it must have
    // grown by the measured number of objects, or the FirstPageObject set in WritePages would
    // differ from the one the bookmarks used.
    ObjectCount = 2;
    for (const auto& font : fonts_)
        font->WriteTo(stream);
}

void TrptPDFFile::WritePages(rtl::TStream& stream)
{
    FirstPageObject = FontsBase + ObjectCount;
    if (!pages_.empty()) {
        pages_.back()->FlushContent();
        pages_.back()->ContentLength = contentStream_->Size() - pages_.back()->ContentStart;
    }
    // The pages' contents are deflated (and encrypted) side by side, a batch of pages at a time, so that the
    // memory held stays bounded however long the report.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kContentWorkers);
    std::size_t first = 0;
    while (first < pages_.size()) {
        std::vector<std::string> operators;
        std::size_t held = 0;
        // The first page is taken whatever its size, so the outer loop always moves on; after that
        // the batch closes once 1 MiB is held. Pages of 600 KB go in pairs.
        for (std::size_t i = first; i < pages_.size() && (i == first || held < kContentBatchBytes); ++i) {
            operators.push_back(pages_[i]->Operators());
            held += operators.back().size();
        }
        std::vector<std::string> data(operators.size());
        // Declared after operators and data, so it is destroyed before them: if one get throws,
        // the remaining futures wait for their threads while the buffers still exist.
        std::vector<std::future<void>> packing;
        for (std::size_t worker = 0; worker < workers; ++worker)
            packing.push_back(std::async(std::launch::async, [&, worker] {
                // Steps by the number of workers: of four, worker 1 takes 1, 5 and 9. No two write
                // the same element, so no lock is needed.
                for (std::size_t i = worker; i < operators.size(); i += workers)
                    data[i] = pages_[first + i]->ContentData(operators[i]);
            }));
        for (auto& done : packing)
            done.get();
        for (std::size_t i = 0; i < operators.size(); ++i)
            pages_[first + i]->WriteTo(stream, std::int64_t(operators[i].size()), data[i]);
        first += operators.size();
    }
}

void TrptPDFFile::WritePagesRoot(rtl::TStream& stream)
{
    WriteObjectHeader(stream, PagesRootObject);
    WriteLine(stream, "<<");
    WriteLine(stream, "/Type /Pages");
    std::string kids = "/Kids [";
    for (const auto& page : pages_)
        kids += Decimal(page->DictionaryNumber()) + " 0 R ";
    WriteLine(stream, kids + "]");
    WriteLine(stream, "/Count " + Decimal(std::int64_t(pages_.size())));
    WriteLine(stream, ">>");
    WriteLine(stream, "endobj");
}

void TrptPDFFile::WriteXref(rtl::TStream& stream)
{
    // The table gives offsets without object numbers, in one run from 0, so the entries must be in
    // number order without gaps or repeats. The page tree is written after the pages but has a
    // lower number.
    std::sort(xrefTable_.begin(), xrefTable_.end(),
              [](const XrefEntry& a, const XrefEntry& b) { return a.objectNumber < b.objectNumber; });
    XrefOffset = stream.Position();
    WriteLine(stream, "xref");
    WriteLine(stream, "0 " + Decimal(std::int64_t(xrefTable_.size()) + 1));
    WriteLine(stream, "0000000000 65535 f");
    for (const XrefEntry& entry : xrefTable_) {
        char line[32];
        // These 18 characters and CR LF make the 20 bytes that the format fixes for an entry,
        // which lets a reader jump straight to any of them.
        std::snprintf(line, sizeof line, "%010lld 00000 n", static_cast<long long>(entry.offset));
        WriteLine(stream, line);
    }
}

void TrptPDFFile::WriteTrailer(rtl::TStream& stream)
{
    WriteLine(stream, "trailer");
    WriteLine(stream, "<<");
    WriteLine(stream, "/Size " + Decimal(std::int64_t(xrefTable_.size()) + 1));
    WriteLine(stream, "/Root 1 0 R");
    WriteLine(stream, "/Info 2 0 R");
    WriteLine(stream, "/ID [<" + DocumentId + "><" + DocumentId + ">]");
    if (Protection) {
        // The strings in this dictionary are escaped but not encrypted, because a reader needs
        // them to work out the key.
        WriteLine(stream, "/Encrypt <<");
        WriteLine(stream, "/Filter /Standard");
        WriteLine(stream, "/V 2");
        WriteLine(stream, "/R 3");
        WriteLine(stream, "/Length 128");
        WriteLine(stream, "/P " + Decimal(permissionValue_));
        WriteLine(stream, "/O (" + rptPDFEscape({reinterpret_cast<const char*>(ownerKey_.data()), 32}) + ")");
        WriteLine(stream, "/U (" + rptPDFEscape({reinterpret_cast<const char*>(userKey_.data()), 32}) + ")");
        WriteLine(stream, ">>");
    }
    WriteLine(stream, ">>");
    WriteLine(stream, "startxref");
    WriteLine(stream, Decimal(XrefOffset));
    WriteLine(stream, "%%EOF");
}


}  // namespace exporting
