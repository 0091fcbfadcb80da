#pragma once
// The PDF document as its pages and fonts see it while they are made and written: the object numbers and
// switches of the file, its cross-reference table and encryption, the content stream the pages' operators
// go into, the pictures and the fonts. TrptPDFFile is the document; it makes and owns the pages and
// fonts, which know it only through this class.

#include "report/export/rptPDFElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {
class TFont;
}

namespace exporting {

class TrptPDFFont;
class TrptPDFPictures;

class TrptPDFDocument : public TrptPDFElement {
public:
    // The 0-based index of the font of this name, style and character set; a new one is added at the end.
    virtual int AddFont(const gui::TFont& font) = 0;
    virtual const std::vector<std::unique_ptr<TrptPDFFont>>& Fonts() const = 0;
    // The stream's position as the byte offset of the object's header.
    virtual void AddXrefEntry(rtl::TStream& stream, int objectNumber) = 0;
    // The bytes encrypted with the key of objectNumber.
    virtual std::string PdfEncrypt(std::string_view data, int objectNumber) const = 0;
    virtual rtl::TStream& ContentStream() = 0;
    // What the pages' pictures are drawn on and compressed with.
    virtual TrptPDFPictures& Pictures() = 0;

    // Numbers of the document being written.
    int FontsBase = 0;
    int FirstPageObject = 0;
    int PagesRootObject = 0;
    int ObjectCount = 0;

    bool Compressed = true;
    bool PrintOptimized = false;
    bool Background = false;
    bool HTMLTags = false;
    bool EmbeddedFonts = false;
    bool Protection = false;
};

}  // namespace exporting
