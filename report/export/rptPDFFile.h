#pragma once
// The PDF document: pages, fonts and one content stream that every page's drawing operators go into
// while an export runs; at the end the whole file is written in one pass (header, catalog, document
// information, fonts, pages, pages tree, cross-reference table and trailer), encrypted with the
// standard security handler (revision 3, 128-bit RC4) when a password is set.
//
// Object numbers: catalog 1, information 2, with bookmarks the outline root 3 and its D items in
// pre-order, so B = 2 without and 3 + D with bookmarks; the pages tree root is B + 1, the font objects
// follow font by font, then every page's dictionary and content stream. Every cross-reference entry is
// taken just before its object's header is written, so it holds that header's byte offset.

#include "platform/rtl/Streams.h"
#include "report/export/rptPDFDocument.h"
#include "report/export/rptPDFKeys.h"
#include "report/export/rptPDFOutlineNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {
class TFont;
}
namespace report {
class TrptCustomOutline;
class TrptReportPage;
}

namespace exporting {

class TrptPDFPage;
class TrptPDFFont;

enum TrptPDFEncBit { ePrint, eModify, eCopy, eAnnot };
using TrptPDFEncBits = std::uint8_t;  // bit 1 << TrptPDFEncBit
constexpr TrptPDFEncBits kAllPDFPermissions = 0x0F;

class TrptPDFFile : public TrptPDFDocument {
public:
    // With useFileCache the page content goes to a new temporary file in tempDir (removed by the
    // destructor) instead of memory; a folder that cannot take the file raises the file error.
    TrptPDFFile(bool useFileCache, std::string_view tempDir);
    ~TrptPDFFile() override;
    TrptPDFFile(const TrptPDFFile&) = delete;
    TrptPDFFile& operator=(const TrptPDFFile&) = delete;

    // Frees the pages and fonts, forgets the cross-reference entries and grants every permission.
    void Clear();
    // A page the size of the report page's paper; its content starts at the end of the content stream.
    TrptPDFPage& AddPage(const report::TrptReportPage& page);
    int AddFont(const gui::TFont& font) override;
    void AddXrefEntry(rtl::TStream& stream, int objectNumber) override;

    // Stores the flags and the /P value made from them.
    void SetProtectionFlags(TrptPDFEncBits flags);
    // A new document ID; with Protection also the O, U and file keys.
    void PrepareDocumentId();
    void ComputeSecurityKeys();

    void WriteTo(rtl::TStream& stream) override;

    // Text strings of objectNumber: "<FEFF...>" in the clear, or the bytes FE FF and the UTF-16BE units
    // encrypted and escaped between "(" and ")" when protected.
    std::string PdfString(std::u16string_view text, int objectNumber) const;
    std::string PdfEncrypt(std::string_view data, int objectNumber) const override;

    const std::vector<std::unique_ptr<TrptPDFPage>>& Pages() const { return pages_; }
    const std::vector<std::unique_ptr<TrptPDFFont>>& Fonts() const override { return fonts_; }
    rtl::TStream& ContentStream() override { return *contentStream_; }
    TrptPDFPictures& Pictures() override { return *pictures_; }
    const std::string& CacheFileName() const { return cacheFileName_; }
    const TrptPDFKey& OwnerKey() const { return ownerKey_; }
    const TrptPDFKey& UserKey() const { return userKey_; }
    const TrptPDFFileKey& EncryptionKey() const { return encryptionKey_; }
    TrptPDFEncBits ProtectionFlags() const { return protectionFlags_; }
    std::int32_t PermissionValue() const { return permissionValue_; }

    std::int64_t XrefOffset = 0;

    // The report outline written as bookmarks with Outline; not owned.
    report::TrptCustomOutline* OutlineSource = nullptr;

    bool Outline = false;
    std::u16string Title;
    std::u16string Subject;
    std::u16string Author;
    std::u16string Creator;
    std::u16string Keywords;
    std::u16string Producer;
    std::string PageNumbers;
    int TotalPages = 0;
    std::string DocumentId;
    std::string OwnerPassword;
    std::string UserPassword;
    bool PrintScaling = false;
    bool FitWindow = false;
    bool HideMenubar = false;
    bool CenterWindow = false;
    bool HideWindowUI = false;
    bool HideToolbar = false;

private:
    struct XrefEntry {
        std::int64_t offset;
        int objectNumber;
    };

    void WriteObjectHeader(rtl::TStream& stream, int objectNumber);
    void PreparePageRange();
    // The position among the written pages of the page with that index; -1 when it is not written.
    int PagePosition(int pageIndex) const;
    void BuildOutline();
    void BuildOutlineLevel(TrptPDFOutlineNode& parent);
    int NumberOutline(TrptPDFOutlineNode& node, int number);
    void WriteOutline(rtl::TStream& stream);
    void WriteOutlineItem(rtl::TStream& stream, const TrptPDFOutlineNode& node);
    void WriteHeader(rtl::TStream& stream);
    void WriteCatalog(rtl::TStream& stream, int fontObjects);
    void WriteInformation(rtl::TStream& stream);
    void WriteFonts(rtl::TStream& stream);
    void WritePages(rtl::TStream& stream);
    void WritePagesRoot(rtl::TStream& stream);
    void WriteXref(rtl::TStream& stream);
    void WriteTrailer(rtl::TStream& stream);
    std::string CreationDate() const;

    std::vector<std::unique_ptr<TrptPDFPage>> pages_;
    std::vector<std::unique_ptr<TrptPDFFont>> fonts_;
    std::vector<XrefEntry> xrefTable_;
    std::unique_ptr<TrptPDFOutlineNode> outlineRoot_;
    // The page indexes the range names, in ascending order; empty for every page.
    std::vector<int> rangePages_;
    std::unique_ptr<rtl::TStream> contentStream_;
    std::unique_ptr<TrptPDFPictures> pictures_;
    std::string cacheFileName_;
    TrptPDFEncBits protectionFlags_ = 0;
    std::int32_t permissionValue_ = 0;
    TrptPDFFileKey encryptionKey_{};
    TrptPDFKey ownerKey_{};
    TrptPDFKey userKey_{};
};

// The PDF escapes of a literal string: LF, CR, "(", ")" and the backslash; every other byte as it is.
std::string rptPDFEscape(std::string_view bytes);

}  // namespace exporting
