/*
 * Turns a logical font into one scaled, possibly rotated FreeType face and serves glyph indices,
 * widths and coverage masks from it. The constructor picks the file, reads its tables and settles
 * the pixel size, which then stay fixed. Characters, widths and masks are cached in pages filled
 * on request: the filler works under lock_ and publishes with a release store, and readers use an
 * acquire load without the lock. FreeType loads each glyph into the face's single slot, so loading
 * must happen under lock_. Widths are scaled from font units, so hinting and rotation of the masks
 * leave them unchanged.
 */
#include "platform/text/detail/FontFace.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <numbers>

namespace win {

using namespace detail;

// Owns the library and the face made from it. Either may still be null when the FontFace
// constructor throws half way, so each is tested, and the face goes first because closing the
// library destroys its faces too.
struct FontFace::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~FreeType()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

// The character set of each code-page bit of the OS/2 table's first range.
constexpr struct {
    int bit;
    int charset;
} kCodePageBits[] = {
    {0, ANSI_CHARSET},      {1, EASTEUROPE_CHARSET}, {2, RUSSIAN_CHARSET},      {3, GREEK_CHARSET},
    {4, TURKISH_CHARSET},   {5, HEBREW_CHARSET},     {6, ARABIC_CHARSET},       {7, BALTIC_CHARSET},
    {8, VIETNAMESE_CHARSET}, {16, THAI_CHARSET},     {17, SHIFTJIS_CHARSET},    {18, GB2312_CHARSET},
    {19, HANGEUL_CHARSET},  {20, CHINESEBIG5_CHARSET}, {21, JOHAB_CHARSET},     {29, MAC_CHARSET},
    {30, OEM_CHARSET},      {31, SYMBOL_CHARSET},
};

// A default logical font (height 0) asks for a cell of 12 points.
constexpr int kDefaultCellPoints = 12;

// Copies the metrics out of FreeType's tables, in font units. FreeType marks a missing OS/2 table
// with version 0xFFFF, and a zero em would later be a divisor, so both are refused.
FontTables ReadTables(FT_Face face, const std::string& path)
{
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    if (!head || !hhea || !os2 || !post || os2->version == 0xFFFF || head->Units_Per_EM == 0)
        throw rtl::EFOpenError("The font file " + path + " lacks the tables its metrics come from");
    FontTables t;
    t.unitsPerEm = head->Units_Per_EM;
    t.xMin = head->xMin;
    t.yMin = head->yMin;
    t.xMax = head->xMax;
    t.yMax = head->yMax;
    t.winAscent = os2->usWinAscent;
    t.winDescent = os2->usWinDescent;
    t.typoAscender = os2->sTypoAscender;
    t.typoDescender = os2->sTypoDescender;
    t.typoLineGap = os2->sTypoLineGap;
    t.hheaAscender = hhea->Ascender;
    t.hheaDescender = hhea->Descender;
    t.hheaLineGap = hhea->Line_Gap;
    t.advanceWidthMax = hhea->advance_Width_Max;
    t.avgCharWidth = os2->xAvgCharWidth;
    t.weightClass = os2->usWeightClass;
    t.fsSelection = os2->fsSelection;
    t.fsType = os2->fsType;
    t.firstChar = os2->usFirstCharIndex;
    t.lastChar = os2->usLastCharIndex;
    t.strikeoutSize = os2->yStrikeoutSize;
    t.strikeoutPosition = os2->yStrikeoutPosition;
    if (os2->version >= 1)
        t.codePageRange1 = static_cast<std::uint32_t>(os2->ulCodePageRange1);
    // These fields exist only from version 2 of the table on; an older one gets the blank as its
    // break character.
    if (os2->version >= 2) {
        t.xHeight = os2->sxHeight;
        t.capHeight = os2->sCapHeight;
        t.defaultChar = os2->usDefaultChar;
        t.breakChar = os2->usBreakChar;
    } else {
        t.breakChar = ' ';
    }
    std::copy(std::begin(os2->panose), std::end(os2->panose), t.panose.begin());
    // FreeType gives the centre of the underline where the table gives its top edge.
    t.underlinePosition = face->underline_position;
    t.underlineThickness = face->underline_thickness;
    // The angle is a 16.16 fixed-point number: -786432 becomes -12.0 degrees.
    t.italicAngle = double(post->italicAngle) / 65536.0;
    t.familyName = face->family_name ? face->family_name : "";
    t.styleName = face->style_name ? face->style_name : "";
    return t;
}

// Prefers the requested set if the font covers it, then the set of the process's code page, and
// last ANSI_CHARSET, which is answered even if the font does not list it.
int RealisedCharset(int requested, const std::vector<int>& covered)
{
    const auto has = [&](int charset) { return std::find(covered.begin(), covered.end(), charset) != covered.end(); };
    if (requested != DEFAULT_CHARSET && has(requested))
        return requested;
    const int processCharset = rtl::CodePageToCharset(rtl::AnsiCodePage());
    return has(processCharset) ? processCharset : ANSI_CHARSET;
}

int CheckedEm(double em, const char* what, LONG value)
{
    // The bounds are those that round to 1 and to kMaxFontEm: 0.5 gives 1, 0.49 is refused. The
    // negated form also refuses a NaN, and an infinite size from a zero divisor fails the upper
    // bound.
    if (!(em >= 0.5 && em < kMaxFontEm + 0.5))
        throw rtl::EInvalidArgument(std::string("The font ") + what + " " + std::to_string(value) +
                                    " is outside the sizes the fonts can be drawn at");
    return int(std::lround(em));
}

}  // namespace

FontFace::FontFace(const FontConfig& config, const LOGFONT& font, int dpi)
    : logFont_(font), dpi_(dpi), freeType_(std::make_unique<FreeType>())
{
    if (dpi <= 0)
        throw rtl::EInvalidArgument("The device resolution " + std::to_string(dpi) + " is not positive");
    const FontFile& file = config.Match(font.lfFaceName.View(), font.lfWeight >= FW_SEMIBOLD, font.lfItalic != 0);
    file_ = file;
    // FreeType reads a memory face from the caller's buffer without copying it, so data_ must be
    // held for as long as the face is open.
    data_ = config.FileData(file);
    faceName_ = std::string(FontConfig::FaceName(font.lfFaceName.View()));

    if (FT_Init_FreeType(&freeType_->library) != 0)
        throw rtl::EOutOfResources("The font engine cannot start");
    if (FT_New_Memory_Face(freeType_->library, data_->data(), FT_Long(data_->size()), 0, &freeType_->face) != 0)
        throw rtl::EFOpenError("The font file " + file_.path + " cannot be read as a font");
    FT_Face face = freeType_->face;
    tables_ = ReadTables(face, file_.path);

    // charsets_ keeps the order of kCodePageBits, which is also the order in which an enumeration
    // reports the sets.
    for (const auto& entry : kCodePageBits)
        if (tables_.codePageRange1 & (std::uint32_t(1) << entry.bit))
            charsets_.push_back(entry.charset);
    charset_ = RealisedCharset(font.lfCharSet, charsets_);

    // A negative height is the em height itself; a positive one is the cell, ascent plus descent,
    // and is converted to an em. Height 0 at 96 dpi gives a cell of 12 * 96 / 72 = 16 pixels; with
    // 2048 units per em and a cell of 2560 units the em is 12.8, rounded to 13.
    if (font.lfHeight < 0) {
        emHeight_ = CheckedEm(-double(font.lfHeight), "height", font.lfHeight);
    } else {
        const double cell = font.lfHeight > 0 ? double(font.lfHeight)
                                              : std::round(kDefaultCellPoints * double(dpi) / 72.0);
        emHeight_ = CheckedEm(cell * tables_.unitsPerEm / double(tables_.winAscent + tables_.winDescent), "height",
                              font.lfHeight);
    }
    // Width 0 keeps the font's proportions. Otherwise the em is stretched until the average
    // character has the asked width: 5 pixels with an average of 1024 in 2048 units gives 10. The
    // sign is ignored, and max keeps a zero average from dividing.
    emWidth_ = font.lfWidth == 0 ? emHeight_
                                 : CheckedEm(std::abs(double(font.lfWidth)) * tables_.unitsPerEm /
                                                 std::max(1, tables_.avgCharWidth),
                                             "width", font.lfWidth);
    // Brings tenths of a degree into 0 to 3599; C++ keeps the sign of a remainder, so -900 needs
    // the added turn to become 2700.
    escapement_ = ((font.lfEscapement % 3600) + 3600) % 3600;

    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel, so the em sizes are pixels here
    // whatever dpi_ is.
    if (FT_Set_Char_Size(face, FT_F26Dot6(emWidth_) * 64, FT_F26Dot6(emHeight_) * 64, 72, 72) != 0)
        throw rtl::EInvalidArgument("The font " + file_.family + " cannot be drawn at " + std::to_string(emHeight_) +
                                    " pixels");
    if (escapement_ != 0) {
        const double angle = escapement_ / 10.0 * std::numbers::pi / 180.0;
        const auto fixed = [](double v) { return FT_Fixed(std::lround(v * 65536.0)); };
        // A counter-clockwise turn in FreeType's coordinates, where y grows upwards, in 16.16
        // fixed point. FreeType applies it to each glyph loaded without FT_LOAD_IGNORE_TRANSFORM.
        FT_Matrix matrix = {fixed(std::cos(angle)), fixed(-std::sin(angle)), fixed(std::sin(angle)),
                            fixed(std::cos(angle))};
        FT_Set_Transform(face, &matrix, nullptr);
    }

    glyphCount_ = unsigned(std::max<FT_Long>(face->num_glyphs, 0));
    // Rounded up so that a partly used last page counts; the atomics start out null, meaning not
    // filled yet.
    const std::size_t pages = (glyphCount_ + kMaskPageSize - 1) / kMaskPageSize;
    maskPages_ = std::vector<std::atomic<MaskPage*>>(pages);
    advancePages_ = std::vector<std::atomic<const AdvancePage*>>(pages);
    // The first page holds the glyphs of plain text in most fonts: a file whose widths cannot be read
    // is refused here.
    if (glyphCount_ > 0)
        AdvanceUnitsLocked(0);
}

// Relaxed loads are enough because no thread may still be using the face. The mask pages hold only
// addresses; the masks themselves belong to glyphs_.
FontFace::~FontFace()
{
    for (auto& page : charPages_)
        delete page.load(std::memory_order_relaxed);
    for (auto& page : maskPages_)
        delete page.load(std::memory_order_relaxed);
    for (auto& page : advancePages_)
        delete page.load(std::memory_order_relaxed);
}

int FontFace::ScaleX(double units) const
{
    return int(std::lround(units * emWidth_ / tables_.unitsPerEm));
}

int FontFace::ScaleY(double units) const
{
    return int(std::lround(units * emHeight_ / tables_.unitsPerEm));
}

// Rounds towards positive infinity where ScaleY takes the nearest: at an em of 13 pixels and 2048
// units, 20 units are 0.13 pixels, 1 here and 0 there. Negative values therefore move towards
// zero.
int FontFace::CeilY(double units) const
{
    return int(std::ceil(units * emHeight_ / tables_.unitsPerEm));
}

// Characters up to U+FFFF come from pages of 256, filled whole: U+0416 is entry 0x16 of page 4.
// Higher ones are looked up under the lock each time.
FontFace::CharGlyph FontFace::Lookup(char32_t ch) const
{
    if (ch > 0xFFFF) {
        std::lock_guard lock(lock_);
        return LookUpLocked(ch);
    }
    auto& slot = charPages_[ch >> 8];
    const CharPage* page = slot.load(std::memory_order_acquire);
    if (!page) {
        std::lock_guard lock(lock_);
        // Another thread may have filled the page while this one waited. The lock already orders
        // the two, so a relaxed load will do.
        page = slot.load(std::memory_order_relaxed);
        if (!page) {
            // Owned until it is complete, since reading widths can throw; the slot then stays null
            // and a later call tries again.
            auto filled = std::make_unique<CharPage>();
            for (char32_t low = 0; low < 256; ++low)
                (*filled)[low] = LookUpLocked((ch & ~char32_t{0xFF}) | low);
            page = filled.release();
            slot.store(page, std::memory_order_release);
        }
    }
    return (*page)[ch & 0xFF];
}

FontFace::CharGlyph FontFace::LookUpLocked(char32_t ch) const
{
    // FreeType answers 0 for a character the font lacks, so such a character gets the index and
    // width of glyph 0.
    const unsigned glyph = FT_Get_Char_Index(freeType_->face, FT_ULong(ch));
    return CharGlyph{glyph, ScaleX(AdvanceUnitsLocked(glyph))};
}

// The width in font units, 0 for an index past the font's glyphs. Takes lock_ if the page is
// missing, so code already holding it must call AdvanceUnitsLocked.
int FontFace::AdvanceUnits(unsigned glyph) const
{
    if (glyph >= glyphCount_)
        return 0;
    if (const AdvancePage* page = advancePages_[glyph / kMaskPageSize].load(std::memory_order_acquire))
        return (*page)[glyph % kMaskPageSize];
    std::lock_guard lock(lock_);
    return AdvanceUnitsLocked(glyph);
}

int FontFace::AdvanceUnitsLocked(unsigned glyph) const
{
    if (glyph >= glyphCount_)
        return 0;
    auto& slot = advancePages_[glyph / kMaskPageSize];
    const AdvancePage* page = slot.load(std::memory_order_relaxed);
    if (!page) {
        const unsigned first = glyph / kMaskPageSize * kMaskPageSize;
        // The last page may reach past the final glyph; only existing glyphs are asked for and the
        // rest stay 0.
        const unsigned count = std::min<unsigned>(kMaskPageSize, glyphCount_ - first);
        std::array<FT_Fixed, kMaskPageSize> advances{};
        if (FT_Get_Advances(freeType_->face, first, count, FT_LOAD_NO_SCALE, advances.data()) != 0)
            throw rtl::EFOpenError("The font file " + file_.path + " has unreadable glyph widths");
        auto filled = std::make_unique<AdvancePage>();
        std::copy(advances.begin(), advances.end(), filled->begin());
        page = filled.release();
        slot.store(page, std::memory_order_release);
    }
    return (*page)[glyph % kMaskPageSize];
}

// The left and right edges of the glyph's ink in font units, without the font's rotation. A glyph
// that has no outline or cannot be loaded gives 0, 0, and that answer is cached too.
std::pair<int, int> FontFace::InkUnits(unsigned glyph) const
{
    std::lock_guard lock(lock_);
    if (auto found = ink_.find(glyph); found != ink_.end())
        return found->second;
    std::pair<int, int> ink{0, 0};
    FT_Face face = freeType_->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_BITMAP) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
        FT_BBox box;
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        ink = {int(box.xMin), int(box.xMax)};
    }
    ink_.emplace(glyph, ink);
    return ink;
}

// Masks are kept by glyph index, so characters sharing a glyph share a mask. The reference lasts
// as long as the face; pages store addresses of entries in glyphs_, so its entries must neither
// move nor be erased.
const GlyphMask& FontFace::Glyph(char32_t ch) const
{
    const unsigned glyph = GlyphIndex(ch);
    MaskPage* page = nullptr;
    if (glyph < glyphCount_) {
        page = maskPages_[glyph / kMaskPageSize].load(std::memory_order_acquire);
        if (page) {
            if (const GlyphMask* mask = (*page)[glyph % kMaskPageSize].load(std::memory_order_acquire))
                return *mask;
        }
    }
    std::lock_guard lock(lock_);
    auto found = glyphs_.find(glyph);
    if (found == glyphs_.end())
        found = glyphs_.emplace(glyph, Render(glyph)).first;
    if (glyph < glyphCount_) {
        auto& pageSlot = maskPages_[glyph / kMaskPageSize];
        page = pageSlot.load(std::memory_order_relaxed);
        if (!page) {
            // The braces set each entry to null, so the page can be published before its first
            // mask: a reader that finds null goes on to the lock.
            page = new MaskPage{};
            pageSlot.store(page, std::memory_order_release);
        }
        (*page)[glyph % kMaskPageSize].store(&found->second, std::memory_order_release);
    }
    return found->second;
}

// The caller holds lock_. If loading or rendering fails, the mask is returned as it was
// constructed, and Glyph caches it like any other.
GlyphMask FontFace::Render(unsigned glyph) const
{
    const bool mono = logFont_.lfQuality == NONANTIALIASED_QUALITY;
    // Light hinting only moves points vertically, which a rotated baseline would turn into distortion.
    const FT_Int32 hinting = escapement_ != 0 ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT;
    FT_Face face = freeType_->face;
    GlyphMask mask;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | hinting) == 0 &&
        FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        mask.left = face->glyph->bitmap_left;
        // FreeType counts the top row upwards from the baseline, the mask downwards: a bitmap_top
        // of 10 becomes -10.
        mask.top = -face->glyph->bitmap_top;
        mask.width = int(bitmap.width);
        mask.height = int(bitmap.rows);
        mask.coverage.resize(std::size_t(mask.width) * std::size_t(mask.height));
        for (int y = 0; y < mask.height; ++y) {
            // pitch is the step in bytes between rows, which may include padding or be negative,
            // so it is multiplied as a signed number. The mask's own rows have no padding.
            const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
            std::uint8_t* out = mask.coverage.data() + std::size_t(y) * std::size_t(mask.width);
            // A mono bitmap packs eight pixels to a byte, leftmost in the highest bit: x = 10
            // reads bit 5 of byte 1. Set bits become 255, giving both modes the same range of
            // coverage.
            for (int x = 0; x < mask.width; ++x)
                out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                                                 : row[x];
        }
    }
    return mask;
}

// The device step for a distance along the baseline, with y growing downwards: at an escapement of
// 900, a distance of 10 gives 0, -10, straight up.
std::pair<int, int> FontFace::BaselineOffset(int distance) const
{
    if (escapement_ == 0)
        return {distance, 0};
    const double angle = escapement_ / 10.0 * std::numbers::pi / 180.0;
    return {int(std::lround(distance * std::cos(angle))), int(-std::lround(distance * std::sin(angle)))};
}

}  // namespace win
