#pragma once
// One font of the PDF document: a distinct name, style and character set used by a memo. When the
// document is written the font writes its objects: a simple TrueType font with its widths (and, for the
// character sets that need one, an encoding with its /Differences), or for the Japanese, Korean and
// Chinese sets a Type0 font with a CIDFontType2 descendant and a predefined CMap; a font descriptor; and
// with embedding the whole font file, deflated. Metrics are read at 1000 pixels per em, so every figure is
// in thousandths of an em.

#include "report/export/rptPDFDocument.h"
#include "report/export/rptPackedFonts.h"

#include <memory>
#include <string>

namespace win {
struct OUTLINETEXTMETRIC;
}

namespace exporting {

class TrptPDFFont : public TrptPDFElement {
public:
    TrptPDFFont(TrptPDFDocument& owner, const gui::TFont& font);
    ~TrptPDFFont() override;

    const gui::TFont& Font() const { return *font_; }
    int FirstObjectNumber() const { return ObjectBase + owner_.FontsBase; }

    // Reads the metrics, widths and (with embedding) the font file, and answers how many objects the font
    // will write: 2 for a simple font, 3 for a Type0 font, one more for an embedded file the system could
    // read. Raises "Error on get font info" when the system gives no metrics for the font nor for "Arial".
    int Measure();
    // Reads the font file the font will embed (none for the Japanese, Korean and Chinese sets) and starts
    // packing it, so that it is ready when the document is written.
    void StartPackingFile();
    // After Measure: the font file the font embeds, or null when it embeds none.
    TrptFontFile EmbeddedFile() const;
    // After Measure, for a font whose file an earlier font of the document embeds already (bold and
    // bold underlined, say): the descriptor names that font's file object, and the font writes one
    // object fewer than Measure said.
    void ShareFileOf(const TrptPDFFont& earlier);
    // Measures first when Measure was not called.
    void WriteTo(rtl::TStream& stream) override;

    int ObjectBase = 0;

private:
    struct Measures;
    class MeasuringContext;

    // Selects the font, or "Arial" when the system gives no metrics for it, into the context; false when
    // it gives none for either. name: the face selected.
    bool Select(MeasuringContext& context, win::OUTLINETEXTMETRIC& metrics, std::string& name) const;
    // The character set the font is encoded in.
    int Charset() const;
    int NextObject(rtl::TStream& stream);
    void WriteSimpleFont(rtl::TStream& stream, const Measures& measures);
    void WriteType0Font(rtl::TStream& stream, const Measures& measures);
    void WriteDescriptorMetrics(rtl::TStream& stream, const Measures& measures, bool simple);
    void WriteFontFile(rtl::TStream& stream, const TrptFontFile& file);

    TrptPDFDocument& owner_;
    std::unique_ptr<gui::TFont> font_;
    std::unique_ptr<Measures> measures_;
    // The font file StartPackingFile found, which Measure then takes.
    TrptFontFile file_;
    // The font whose file object this one names instead of writing its own.
    const TrptPDFFont* fileOwner_ = nullptr;
    // The number of the file object the font wrote; 0 before.
    int fileObject_ = 0;
};

// The code page of a font character set: the default set (1) is read as defaultCharset, the symbol set
// gives 42, the OEM set 1 (the OEM page of the process), the sets without a page of their own 1252.
int CharsetToCodePage(int charset, int defaultCharset);
// Text and the bytes of a page that CharsetToCodePage gives.
std::u16string CodePageText(std::string_view bytes, int codePage);
std::string CodePageBytes(std::u16string_view text, int codePage);

// The base font name: blanks, parentheses and every other delimiter of a name, bytes below 33 and bytes
// of 128 and above as "#" and two hexadecimal digits; ",Bold", ",Italic" or ",BoldItalic" by style.
std::string PdfFontName(const std::string& name, bool bold, bool italic);

}  // namespace exporting
