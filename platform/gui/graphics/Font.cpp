/*
 * Describes a logical font and converts between that description and a GDI font. LogFont turns the
 * fields into the structure from which Handle makes the font when there is none, and SetHandle
 * reads the fields back out of a given font. Height in pixels is what is stored; Size is
 * calculated from it through the font's own pixels per inch. Setters act only on a real
 * difference, so setting the same value again notifies nobody.
 */
#include "platform/gui/graphics/Font.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

namespace gui {

const classes::TTypeInfo& FontStylesType()
{
    // The names must stay in the order of TFontStyle, whose ordinals are the bit numbers in
    // TFontStyles: fsUnderline is 2, so its bit is 4.
    static const classes::TTypeInfo element =
        classes::EnumType("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    static const classes::TTypeInfo type = classes::SetType("TFontStyles", element);
    return type;
}

const classes::TTypeInfo& FontPitchType()
{
    static const classes::TTypeInfo type = classes::EnumType("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
    return type;
}

// The screen's resolution is fixed for the run. Every font asks it when made: a device context made and
// freed for each cost more than the font, and a report of thousands of memos makes thousands of fonts.
int ScreenPixelsPerInch()
{
    static const int pixels = [] {
        // A null argument gives a memory context compatible with the screen. If none can be made,
        // 96 is assumed for the rest of the run.
        win::HDC screen = win::CreateCompatibleDC(nullptr);
        const int answer = screen ? win::GetDeviceCaps(screen, win::LOGPIXELSY) : 96;
        win::DeleteDC(screen);
        return answer;
    }();
    return pixels;
}

TFont::TFont() : charset_(win::DEFAULT_CHARSET), pixelsPerInch_(ScreenPixelsPerInch())
{
    // A negative height asks GDI for a character height, without the internal leading; a positive
    // one would mean the cell height.
    height_ = -win::MulDiv(8, pixelsPerInch_, 72);
}

const classes::TClassInfo& TFont::StaticClass()
{
    static const classes::TClassInfo info("TFont", &TGraphicsObject::StaticClass(), [](classes::TClassInfo& c) {
        // Size is published but not stored, since Height already carries the same information in
        // stored data.
        classes::ClassBuilder<TFont>(c)
            .Property("Charset", FontCharsetType(), &TFont::Charset, &TFont::SetCharset)
            .Property("Color", ColorType(), &TFont::Color, &TFont::SetColor)
            .Property("Height", &TFont::Height, &TFont::SetHeight)
            .Property("Name", &TFont::Name, &TFont::SetName)
            .Property("Pitch", FontPitchType(), &TFont::Pitch, &TFont::SetPitch)
            .Default(fpDefault)
            .Property("Size", &TFont::Size, &TFont::SetSize)
            .Stored(false)
            .Property("Style", FontStylesType(), &TFont::Style, &TFont::SetStyle);
    });
    return info;
}

void TFont::Assign(const classes::TPersistent* source)
{
    // The cast also yields null for a null source, which therefore goes to the base class as well.
    const auto* font = dynamic_cast<const TFont*>(source);
    if (!font) {
        return TGraphicsObject::Assign(source);
    }
    if (font == this) {
        return;
    }
    charset_ = font->charset_;
    color_ = font->color_;
    height_ = font->height_;
    name_ = font->name_;
    pitch_ = font->pitch_;
    style_ = font->style_;
    orientation_ = font->orientation_;
    // The target keeps its own resolution, so the point size is carried over instead of the
    // pixels. Height -11 at 96 is Size 8, which at 120 becomes -13.
    if (pixelsPerInch_ != font->pixelsPerInch_) {
        height_ = -win::MulDiv(font->Size(), pixelsPerInch_, 72);
    }
    Changed();
}

win::LOGFONT TFont::LogFont() const
{
    win::LOGFONT font;
    font.lfHeight = height_;
    font.lfEscapement = orientation_;
    font.lfOrientation = orientation_;
    font.lfWeight = style_ & (1 << fsBold) ? win::FW_BOLD : win::FW_NORMAL;
    font.lfItalic = style_ & (1 << fsItalic) ? 1 : 0;
    font.lfUnderline = style_ & (1 << fsUnderline) ? 1 : 0;
    font.lfStrikeOut = style_ & (1 << fsStrikeOut) ? 1 : 0;
    font.lfCharSet = charset_;
    font.lfFaceName = rtl::ShortString<win::LF_FACESIZE - 1>(name_);
    font.lfQuality = win::DEFAULT_QUALITY;
    font.lfPitchAndFamily = pitch_ == fpVariable ? win::VARIABLE_PITCH
                            : pitch_ == fpFixed  ? win::FIXED_PITCH
                                                 : win::DEFAULT_PITCH;
    return font;
}

win::HFONT TFont::Handle() const
{
    // If creation fails, handle_ stays null and the next call tries again.
    if (!handle_) {
        const win::LOGFONT font = LogFont();
        handle_ = win::CreateFontIndirect(&font);
    }
    return static_cast<win::HFONT>(handle_);
}

void TFont::SetHandle(win::HFONT handle)
{
    win::LOGFONT font;
    // The fields change only when a full LOGFONT comes back. Otherwise the old description stays,
    // though the handle, null included, is still passed on below.
    if (handle && win::GetObject(handle, sizeof font, &font) == int(sizeof font)) {
        height_ = font.lfHeight;
        // Weight is reduced to one bit: 600 reads as not bold, and LogFont would then give
        // FW_NORMAL for it.
        style_ = static_cast<TFontStyles>((font.lfWeight >= win::FW_BOLD ? 1 << fsBold : 0) |
                                          (font.lfItalic ? 1 << fsItalic : 0) |
                                          (font.lfUnderline ? 1 << fsUnderline : 0) |
                                          (font.lfStrikeOut ? 1 << fsStrikeOut : 0));
        charset_ = font.lfCharSet;
        name_ = font.lfFaceName.Str();
        orientation_ = font.lfEscapement;
        // The upper four bits hold the font family and are masked off: 0x22 leaves 2, which is
        // VARIABLE_PITCH.
        const int pitch = font.lfPitchAndFamily & 0x0F;
        pitch_ = pitch == win::VARIABLE_PITCH ? fpVariable : pitch == win::FIXED_PITCH ? fpFixed : fpDefault;
    }
    ChangedTo(handle);
}

void TFont::SetCharset(TFontCharset value)
{
    if (value != charset_) {
        charset_ = value;
        Changed();
    }
}

void TFont::SetColor(TColor value)
{
    // The colour is not part of the handle: only the owner needs to hear of it.
    if (value != color_) {
        color_ = value;
        if (OnChange) {
            OnChange(this);
        }
    }
}

void TFont::SetHeight(int value)
{
    if (value != height_) {
        height_ = value;
        Changed();
    }
}

void TFont::SetName(const std::string& value)
{
    // An empty name is ignored and the current face stays.
    if (!value.empty() && value != name_) {
        name_ = value;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch value)
{
    if (value != pitch_) {
        pitch_ = value;
        Changed();
    }
}

int TFont::Size() const
{
    // The sign is turned, so a positive (cell) height shows as a negative size: Height 20 at 96
    // gives -15.
    return -win::MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int value)
{
    // Rounding to whole pixels happens here: Size 10 at 96 is 13.33, stored as -13, which reads
    // back as 9.75 rounded to 10.
    SetHeight(-win::MulDiv(value, pixelsPerInch_, 72));
}

void TFont::SetStyle(TFontStyles value)
{
    if (value != style_) {
        style_ = value;
        Changed();
    }
}

}  // namespace gui
