#pragma once
// TrptDrawText: the one text layout of report texts. Paragraphs are wrapped at a fixed 600-dpi layout
// resolution, so lines break alike on screen, on any printer and in every export; each line is then
// drawn on its device with the glyph advances stretched or squeezed to the width it had in the layout.
// Justification, first-line indent, character and line spacing, rotation, right-to-left reading, the tag
// subset, syllable breaking of Russian words, and cutting a layout at a page's end so that the rest
// continues on the next page.

#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/wintypes/GdiTypes.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptHTMLTags.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gui {
class TCanvas;
}

namespace report {

enum TrptHAlign { haLeft, haRight, haCenter, haBlock };
enum TrptVAlign { vaTop, vaBottom, vaCenter };

// A wrapped line and its paragraph flags.
struct TrptWrappedLine {
    std::u16string text;
    // 1: the first line of its paragraph; 2: the last.
    int flags = 0;
};

// The layout resolution against report pixels: 600 / 96.
constexpr double kLayoutScale = 6.25;

class TrptDrawText;

// A text laid out once and cut into parts, each the lines that fill a height, as a text split over pages
// is: every part is cut from the one layout, so a long text costs its length once, not once a page.
class TrptTextCuts {
public:
    struct Part {
        // The source text of the lines, in the attributes in force where they start.
        std::u16string text;
        // 0 when not one line fits: the rest stays as it was.
        std::size_t lines = 0;
        // The cut falls inside a paragraph.
        bool paraBreak = false;
        // The height below the last whole line that the height holds.
        double unused = 0;
    };
    // The lines of the rest that fit height (report pixels). A cut inside a paragraph drops the blank the
    // rest would start with.
    Part Next(double height);
    // The text not cut off yet, in the attributes in force where it starts.
    std::u16string Rest() const;
    // Whether there were lines and every one has gone into a part.
    bool Done() const { return !lines_.empty() && next_ >= lines_.size(); }
    bool LaidOut() const { return !lines_.empty(); }

private:
    friend class TrptDrawText;
    struct LineStart {
        // 0-based place in the source of the line's first character.
        std::size_t sourcePos = 0;
        gui::TFontStyles style = 0;
        gui::TColor color = 0;
        bool paragraphEnd = false;
        bool hyphenEnd = false;
    };

    std::u16string source_;
    std::vector<LineStart> lines_;
    double step_ = 1;
    bool tags_ = false;
    bool wordBreak_ = false;
    // The first line and the first character of the rest, and the tags that give the rest its attributes.
    std::size_t next_ = 0;
    std::size_t restStart_ = 0;
    std::u16string restPrefix_;
};

class TrptDrawText {
public:
    TrptDrawText();
    ~TrptDrawText();
    TrptDrawText(const TrptDrawText&) = delete;
    TrptDrawText& operator=(const TrptDrawText&) = delete;

    // A lock between threads (a waiting thread lets its window messages through). The thread that holds
    // the drawer cannot take it again: EInvalidOperation "The text drawer is in use".
    void Lock();
    void Unlock();

    // The font's name, style, character set and colour at the 600-dpi height of its size.
    void SetFont(const gui::TFont& font);
    void SetOptions(bool wordWrap, bool tagsOn, int rotation, bool wysiwyg, bool clipped, bool wordBreak,
                    bool rtlReading);
    void SetSpacing(double lineSpacing, double charSpacing, double paragraphGap);
    // bounds: the text rectangle in report pixels at scale 1 (wrap width, fitting height); deviceRect:
    // the text rectangle on the output device (origin and clip).
    void SetDimensions(const TrptFloatRect& bounds, const win::RECT& deviceRect, double printScale, double scaleX,
                       double scaleY);
    // Wraps the lines; a font too large for the text library lays out nothing.
    void LayOut(const std::vector<std::u16string>& lines);
    // The first line continues a paragraph (no flag 1), the last is continued (no flag 2).
    void SetParaBreaks(bool first, bool last);
    // Draws the wrapped lines in the text rectangle.
    void OutputText(gui::TCanvas& canvas, TrptHAlign hAlign, TrptVAlign vAlign);

    // Report pixels.
    double TextHeight() const;
    double TextWidth();
    double GetLineHeight() const { return GetFontHeight() + lineSpacing_; }
    double GetFontHeight() const { return measureHeight_ / kLayoutScale; }
    // The layout as parts to cut at its line starts (a text split over pages).
    TrptTextCuts Cuts() const;
    // The wrapped lines, each followed by CR LF.
    std::u16string GetWrappedText() const;
    std::u16string StripTags(std::u16string text);

    const std::vector<TrptWrappedLine>& WrappedLines() const { return wrappedLines_; }
    TrptHTMLTagsList& Tags() { return tags_; }
    // The base font's size in points.
    int FontSize() const { return fontSize_; }
    double LineSpacing() const { return lineSpacing_; }

private:
    // How lines reach the device of one OutputText: printer or screen, its resolution, the base font's
    // device height.
    struct Device {
        bool printer = false;
        int dpiX = 96;
        int dpiY = 96;
        // The device height of a font size (pixels).
        int HeightOf(int size, double printScale, double scaleY) const;
    };
    // One wrapped line at (x, y) in a width: its advances brought to the width the layout gave it, then
    // drawn run by run.
    void OutputLine(gui::TCanvas& canvas, const Device& device, int lineIndex, TrptHAlign align, int width, int y,
                    int x);

    // A font of the drawer's face in a style at a height (pixels), turned by the rotation when asked.
    win::HFONT MakeFont(gui::TFontStyles style, int height, bool rotated) const;
    // The same, kept by the drawer until its face changes: every line is measured and drawn with the
    // same few fonts. The caller selects it out of any context again before the face can change.
    win::HFONT KeptFont(gui::TFontStyles style, int height, bool rotated);
    void DropKeptFonts();
    std::vector<int> Measure(const std::u16string& text, gui::TFontStyles style);
    TrptMeasure Measurer();
    void WrapLine(std::u16string line, int maxWidth, int spacing, int firstWidth);
    void AddLine(std::u16string text) { wrappedLines_.push_back({std::move(text), 0}); }
    // The step from one line to the next in report pixels, never below one pixel.
    double LineStep() const;

    struct Kept {
        gui::TFontStyles style;
        int height;
        int rotation;  // 0 when not turned
        win::HFONT font;
    };
    std::vector<Kept> keptFonts_;
    // The measuring fonts of the last few base fonts, the one in use first, each with its leading.
    struct Measuring {
        win::LOGFONT face;
        gui::TFontStyles style;
        int size;
        win::HFONT font;
        int leading;
    };
    std::vector<Measuring> measuring_;
    win::HDC measureDC_ = nullptr;
    win::HFONT measureFont_ = nullptr;
    win::HGDIOBJ savedFont_ = nullptr;
    win::LOGFONT face_;
    gui::TFontStyles fontStyle_ = 0;
    gui::TColor fontColor_ = 0;
    int fontSize_ = 10;
    // The measuring font's height at 600 dpi, its leading, and whether the text library takes it.
    int measureHeight_ = 83;
    int measureLeading_ = 0;
    bool fontUsable_ = true;

    TrptHTMLTagsList tags_;
    double charSpacing_ = 0;
    double lineSpacing_ = 0;
    double paragraphGap_ = 0;
    bool clipped_ = true;
    bool rtlReading_ = false;
    bool wordBreak_ = false;
    bool wordWrap_ = true;
    bool wysiwyg_ = true;
    int rotation_ = 0;
    TrptFloatRect bounds_;
    win::RECT deviceRect_{};
    double printScale_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::u16string sourceText_;
    std::vector<TrptWrappedLine> wrappedLines_;

    std::mutex lockMutex_;
    std::condition_variable lockFree_;
    bool locked_ = false;
    std::thread::id owner_;
};

// The drawer of text objects that belong to no report; made by the library's initialize(), freed by its
// finalize().
TrptDrawText& SharedDrawText();

namespace detail {
void InitializeDrawText();
void FinalizeDrawText();
}  // namespace detail

// The syllable break points of a word in the ANSI code page's upper case: the letter counts after which
// the word may break (Russian letter rules; a page without those letters gives none).
std::vector<int> rptSyllableBreaks(std::u16string_view word);

}  // namespace report
