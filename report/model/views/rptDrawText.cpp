/*
 * Breaks text into lines that fit a width, measures them and cuts them into parts by height. Font,
 * options, spacing and dimensions are set first; LayOut then fills wrappedLines_ and tags_, with
 * one line of tags for each wrapped line, and the measuring methods and Cuts read both. Cuts gives
 * a TrptTextCuts, whose Next deals out the source text piece by piece. Widths are taken in a
 * memory device context at 600 units to the inch. One drawer is shared, and Lock reserves it for
 * one thread at a time.
 */
#include "report/model/views/rptDrawText.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "platform/text/TextMetrics.h"
#include "report/model/windows/rptWindows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace report {

namespace {

// The largest em the text library makes glyphs for.
constexpr int kLargestEm = 16384;

// Ends a word for the syllable search only; WrapLine itself breaks lines at spaces.
bool IsBreakChar(char16_t c)
{
    return c == u' ' || c == u'.' || c == u',' || c == u'-' || c == u';';
}

enum class Letter { Other, Vowel, Consonant, Sign, ShortI };

Letter LetterOf(char16_t c)
{
    static const std::u16string vowels = u"\u0410\u0415\u0401\u0418\u041E\u0423\u042B\u042D\u042E\u042F";
    if (vowels.find(c) != std::u16string::npos)
        return Letter::Vowel;
    if (c == u'\u042C' || c == u'\u042A')
        return Letter::Sign;
    if (c == u'\u0419')
        return Letter::ShortI;
    if (c >= u'\u0410' && c <= u'\u042F')
        return Letter::Consonant;
    return Letter::Other;
}

// The letters of the word from start (0-based) to the first break character at or after i, and the
// longest prefix of it the syllable rules allow before i; empty when none.
std::u16string SyllablePrefix(const std::u16string& text, std::size_t start, std::size_t i)
{
    std::size_t end = i;
    while (end < text.size() && !IsBreakChar(text[end]))
        ++end;
    const std::u16string word = text.substr(start, end - start);
    // The number of letters that fit, as i is the first that does not.
    const int before = int(i - start);
    int best = 0;
    // Strictly less, so at least one fitting letter gives up its place to the hyphen the caller
    // adds.
    for (const int b : rptSyllableBreaks(word))
        if (b < before)
            best = std::max(best, b);
    return word.substr(0, std::size_t(best));
}

std::unique_ptr<TrptDrawText>& TheSharedDrawText()
{
    static std::unique_ptr<TrptDrawText> drawer;
    return drawer;
}

}  // namespace

TrptDrawText& SharedDrawText()
{
    std::unique_ptr<TrptDrawText>& drawer = TheSharedDrawText();
    // Holds before InitializeDrawText and after FinalizeDrawText.
    if (!drawer)
        throw rtl::EInvalidOperation("The report library is not started");
    return *drawer;
}

void detail::InitializeDrawText()
{
    TheSharedDrawText() = std::make_unique<TrptDrawText>();
}

void detail::FinalizeDrawText()
{
    TheSharedDrawText().reset();
}

// Returns the numbers of letters after which the word may be broken, in rising order. Spelt in
// Cyrillic, MOLOKO gives 2 and 4, and MASSA gives 3.
std::vector<int> rptSyllableBreaks(std::u16string_view word)
{
    // Upper case in the ANSI code page, read back: letters the page does not have are no letters.
    const std::u16string upper = rtl::AnsiToWide(rtl::AnsiUpperCase(rtl::WideToAnsi(word)));
    std::vector<int> breaks;
    const int n = int(upper.size());
    // A break needs two letters on each side, so a word of three or fewer has none.
    if (n <= 3)
        return breaks;
    // Positions count from 1, and those outside the word are Other, so the rules can look ahead
    // past the end.
    auto at = [&upper, n](int p) { return p >= 1 && p <= n ? LetterOf(upper[std::size_t(p - 1)]) : Letter::Other; };
    auto isConsonant = [](Letter l) { return l == Letter::Consonant || l == Letter::Sign || l == Letter::ShortI; };
    auto hasVowel = [&at](int from, int to) {
        for (int p = from; p <= to; ++p)
            if (at(p) == Letter::Vowel)
                return true;
        return false;
    };
    for (int p = 1; p < n; ++p) {
        bool candidate = false;
        const Letter here = at(p);
        const Letter next = at(p + 1);
        if (isConsonant(here)) {
            // A consonant is not parted from a vowel or a sign that follows it.
            candidate = next != Letter::Vowel && next != Letter::Sign;
        } else if (here == Letter::Vowel) {
            // With a doubled consonant before a vowel the break falls between the two letters: in
            // MASSA the place after the first A is refused here and the one after the first S is
            // allowed above.
            const bool doubled = isConsonant(next) && p + 2 <= n && upper[std::size_t(p)] == upper[std::size_t(p + 1)] &&
                                 at(p + 3) == Letter::Vowel;
            candidate = next != Letter::ShortI && !doubled;
        }
        // Each side must have two letters or more and a vowel.
        if (candidate && p >= 2 && n - p >= 2 && hasVowel(1, p) && hasVowel(p + 1, n))
            breaks.push_back(p);
    }
    return breaks;
}

TrptDrawText::TrptDrawText()
{
    measureDC_ = win::CreateCompatibleDC(nullptr);
    gui::TFont font;
    // A default font is set at once, so measureFont_ and savedFont_ are filled before the first
    // measurement.
    SetFont(font);
}

TrptDrawText::~TrptDrawText()
{
    DropKeptFonts();
    // The context's first font goes back in before the others are deleted, since GDI does not
    // delete a font that is selected.
    win::SelectObject(measureDC_, savedFont_);
    for (const Measuring& measuring : measuring_)
        win::DeleteObject(measuring.font);
    win::DeleteDC(measureDC_);
}

// A second Lock by the owning thread throws, as it would wait for itself. Another thread waits but
// keeps handling messages, and looks again at least about every 10 ms.
void TrptDrawText::Lock()
{
    std::unique_lock lock(lockMutex_);
    if (locked_ && owner_ == std::this_thread::get_id())
        throw rtl::EInvalidOperation("The text drawer is in use");
    while (locked_) {
        // The mutex is free while messages run, because their handlers may come back to Lock or
        // Unlock.
        lock.unlock();
        rptProcessMessages();
        lock.lock();
        // Tested again because Unlock may have run, and its notice passed, while the mutex was
        // free.
        if (locked_)
            lockFree_.wait_for(lock, std::chrono::milliseconds(10));
    }
    locked_ = true;
    owner_ = std::this_thread::get_id();
}

void TrptDrawText::Unlock()
{
    {
        std::lock_guard lock(lockMutex_);
        locked_ = false;
        owner_ = {};
    }
    // Sent after the mutex is released, so the woken thread can take it at once.
    lockFree_.notify_one();
}

win::HFONT TrptDrawText::MakeFont(gui::TFontStyles style, int height, bool rotated) const
{
    win::LOGFONT font = face_;
    // A negative height asks GDI for the height of the em rather than of the whole cell.
    font.lfHeight = -height;
    font.lfWeight = style & 1 << gui::fsBold ? win::FW_BOLD : win::FW_NORMAL;
    font.lfItalic = style & 1 << gui::fsItalic ? 1 : 0;
    font.lfUnderline = style & 1 << gui::fsUnderline ? 1 : 0;
    font.lfStrikeOut = style & 1 << gui::fsStrikeOut ? 1 : 0;
    if (rotated) {
        // GDI counts tenths of a degree, so 90 degrees becomes 900.
        font.lfEscapement = rotation_ * 10;
        font.lfOrientation = rotation_ * 10;
    }
    return win::CreateFontIndirect(&font);
}

// The list owns the font, which lasts until DropKeptFonts, so callers must not delete it. The face
// is not part of the key because SetFont empties the list when the face changes.
win::HFONT TrptDrawText::KeptFont(gui::TFontStyles style, int height, bool rotated)
{
    // Unrotated fonts are filed under 0 whatever the current rotation, so a turn does not make
    // them twice.
    const int rotation = rotated ? rotation_ : 0;
    for (const Kept& kept : keptFonts_)
        if (kept.style == style && kept.height == height && kept.rotation == rotation)
            return kept.font;
    // Text of many sizes and styles (tags) keeps only the fonts of the last few runs.
    constexpr std::size_t kMostKept = 16;
    if (keptFonts_.size() >= kMostKept)
        DropKeptFonts();
    keptFonts_.push_back({style, height, rotation, MakeFont(style, height, rotated)});
    return keptFonts_.back().font;
}

void TrptDrawText::DropKeptFonts()
{
    for (const Kept& kept : keptFonts_)
        win::DeleteObject(kept.font);
    keptFonts_.clear();
}

void TrptDrawText::SetFont(const gui::TFont& font)
{
    // Set before the early return, since a change of colour alone needs no new measuring font.
    fontColor_ = font.Color();
    // Objects of one font drawn one after another measure with the font made for the first.
    const win::LOGFONT face = font.LogFont();
    if (measureFont_ && face == face_ && font.Style() == fontStyle_ && font.Size() == fontSize_)
        return;
    DropKeptFonts();
    face_ = face;
    fontStyle_ = font.Style();
    fontSize_ = font.Size();
    // Points at 600 to the inch: 12 points give 100 units, 10 points give 83.
    measureHeight_ = std::abs(rtl::RoundToInt(fontSize_ * 600.0 / 72));
    fontUsable_ = measureHeight_ > 0 && measureHeight_ <= kLargestEm;
    // Reports alternate a few fonts object after object (a bold label, a regular value), so the measuring
    // fonts of the last few are kept rather than made again each time.
    const auto found = std::find_if(measuring_.begin(), measuring_.end(), [&](const Measuring& m) {
        return m.face == face_ && m.style == fontStyle_ && m.size == fontSize_;
    });
    // Noted now, because inserting into the list makes the iterator found invalid.
    const bool made = found == measuring_.end();
    if (made) {
        constexpr std::size_t kMostMeasuring = 8;
        // Only the first is selected, so the last can go.
        if (measuring_.size() >= kMostMeasuring) {
            win::DeleteObject(measuring_.back().font);
            measuring_.pop_back();
        }
        // A size that cannot be used still gets a font of 83 units, so the context has something
        // to measure with; LayOut then makes no lines.
        const win::HFONT font = MakeFont(fontStyle_, fontUsable_ ? measureHeight_ : 83, false);
        measuring_.insert(measuring_.begin(), {face_, fontStyle_, fontSize_, font, 0});
    } else {
        // Moves the match to the front and keeps the order of the rest: A, B, C with C found
        // becomes C, A, B. The last is thus the one unused for longest.
        std::rotate(measuring_.begin(), found, found + 1);
    }
    measureFont_ = measuring_.front().font;
    const win::HGDIOBJ previous = win::SelectObject(measureDC_, measureFont_);
    // Only the first selection returns the context's own font, which the destructor puts back.
    if (!savedFont_)
        savedFont_ = previous;
    // Read once for each font, after it is selected, as the metrics are those of the selected
    // font. If the call fails the leading stays 0.
    if (made) {
        win::TEXTMETRIC metrics;
        if (win::GetTextMetricsW(measureDC_, &metrics))
            measuring_.front().leading = metrics.tmInternalLeading + metrics.tmExternalLeading;
    }
    measureLeading_ = measuring_.front().leading;
}

void TrptDrawText::SetOptions(bool wordWrap, bool tagsOn, int rotation, bool wysiwyg, bool clipped, bool wordBreak,
                              bool rtlReading)
{
    wordWrap_ = wordWrap;
    tags_.TagsEnabled = tagsOn;
    // The remainder keeps its sign, so -450 becomes -90, and LayOut tests negative angles too.
    rotation_ = rotation % 360;
    wysiwyg_ = wysiwyg;
    clipped_ = clipped;
    wordBreak_ = wordBreak;
    rtlReading_ = rtlReading;
}

void TrptDrawText::SetSpacing(double lineSpacing, double charSpacing, double paragraphGap)
{
    // LayOut wraps with these values and TextHeight and TextWidth read them again, so a change
    // after LayOut calls for a new one.
    lineSpacing_ = lineSpacing;
    charSpacing_ = charSpacing;
    paragraphGap_ = paragraphGap;
}

void TrptDrawText::SetDimensions(const TrptFloatRect& bounds, const win::RECT& deviceRect, double printScale,
                                 double scaleX, double scaleY)
{
    bounds_ = bounds;
    deviceRect_ = deviceRect;
    printScale_ = printScale;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

// Returns for each character the width of the text up to and including it. The zeros set first are
// what remains if the call writes nothing.
std::vector<int> TrptDrawText::Measure(const std::u16string& text, gui::TFontStyles style)
{
    std::vector<int> extents(text.size(), 0);
    if (text.empty())
        return extents;
    // The drawer's own style needs no other font, as measureFont_ is already selected.
    const win::HFONT styled = style == fontStyle_ ? nullptr : KeptFont(style, measureHeight_, false);
    if (styled)
        win::SelectObject(measureDC_, styled);
    win::SIZE size;
    win::GetTextExtentExPointW(measureDC_, text.data(), int(text.size()), 0, nullptr, extents.data(), &size);
    // Put back so that no kept font stays selected when DropKeptFonts deletes it.
    if (styled)
        win::SelectObject(measureDC_, measureFont_);
    return extents;
}

TrptMeasure TrptDrawText::Measurer()
{
    // Refers to this drawer and must not be used after it is gone.
    return [this](const std::u16string& text, gui::TFontStyles style) { return Measure(text, style); };
}

void TrptDrawText::LayOut(const std::vector<std::u16string>& lines)
{
    sourceText_.clear();
    wrappedLines_.clear();
    tags_.SetDefaults(fontColor_, fontSize_, fontStyle_);
    if (lines.empty() || !fontUsable_)
        return;
    // Text turned by 90 to 179 or 270 to 359 degrees, either way, runs along the height of the
    // bounds, so the height is the width to wrap to.
    const bool across = (rotation_ >= 90 && rotation_ < 180) || (rotation_ >= 270 && rotation_ < 360) ||
                        (rotation_ <= -90 && rotation_ > -180) || (rotation_ <= -270 && rotation_ > -360);
    const double w = across ? bounds_.Bottom - bounds_.Top : bounds_.Right - bounds_.Left;
    for (const std::u16string& source : lines) {
        // An empty line becomes a blank, so it still takes up a line.
        const std::u16string line = source.empty() ? u" " : source;
        sourceText_ += line + u"\r\n";
        const std::size_t before = wrappedLines_.size();
        // Only the first line of a paragraph is narrowed by the gap.
        WrapLine(line, rtl::RoundToInt(w * kLayoutScale), rtl::RoundToInt(charSpacing_ * kLayoutScale),
                 rtl::RoundToInt((w - paragraphGap_) * kLayoutScale));
        if (wrappedLines_.size() > before) {
            // Bit 1 marks the first line of a paragraph and bit 2 the last; a paragraph of one
            // line has both, 3.
            wrappedLines_[before].flags = wrappedLines_.size() - before == 1 ? 3 : 1;
            wrappedLines_.back().flags |= 2;
        }
    }
}

void TrptDrawText::WrapLine(std::u16string line, int maxWidth, int spacing, int firstWidth)
{
    tags_.NewTagLine();
    tags_.ExtractTags(line);
    // Steps over the CR LF that LayOut added to sourceText_, so the tags' positions keep matching
    // it.
    tags_.CurPos += 2;
    const std::size_t n = line.size();
    if (n <= 1 || !wordWrap_) {
        AddLine(line);
        return;
    }
    std::vector<int> cumulative;
    const int total = tags_.MeasureRuns(cumulative, line, true, spacing, tags_.Count() - 1, Measurer());
    if (total < firstWidth) {
        AddLine(line);
        return;
    }
    // The current piece begins at start, brk is the last space seen, and base is the width of what
    // earlier pieces used up. A brk not beyond start means there is no space to break at. With
    // characters 10 wide, no syllable breaks and a width of 50, "ab cdef" overflows at i = 5 (60),
    // breaks at the space at 2, and goes on from 3 with base 30.
    std::size_t start = 0;
    std::size_t brk = 0;
    long long base = 0;
    long long avail = firstWidth;
    std::size_t i = 0;
    while (i < n) {
        const TrptHTMLTag* tag = tags_.RestTag(i - start);
        const bool noWrap = tags_.TagsEnabled && tag && tag->NoWrap;
        // Noted before the width test, so a space that itself overflows can end the line.
        if (line[i] == u' ' && !noWrap)
            brk = i;
        if (cumulative[i] - base <= avail) {
            ++i;
            continue;
        }
        std::u16string piece;
        bool hyphen = false;
        if (brk <= start) {
            // Even the first character is too wide; it gets a line of its own, so the loop moves
            // on.
            if (i == start) {
                piece = line.substr(i, 1);
                brk = i;
            } else {
                const std::u16string prefix = wordBreak_ ? SyllablePrefix(line, start, i) : std::u16string();
                if (!prefix.empty()) {
                    piece = prefix + u"-";
                    hyphen = true;
                    // brk becomes the last source character used; the hyphen is not one of them.
                    brk = start + prefix.size() - 1;
                } else {
                    piece = line.substr(start, i - start);
                    brk = i - 1;
                }
            }
        } else {
            const std::u16string prefix = wordBreak_ ? SyllablePrefix(line, brk + 1, i) : std::u16string();
            if (!prefix.empty()) {
                piece = line.substr(start, brk - start + 1) + prefix + u"-";
                hyphen = true;
                brk += prefix.size();
            } else {
                // The space at brk is left out of the line but counts as used.
                piece = line.substr(start, brk - start);
            }
        }
        // Counts source characters, not the length of the piece: 3 for "ab" and its space.
        tags_.SplitTags(int(brk - start + 1), hyphen);
        AddLine(piece);
        base = cumulative[brk];
        start = brk + 1;
        // Goes back to the character after the break, so those already looked at are tested
        // against the new line.
        i = start;
        avail = maxWidth;
    }
    tags_.EndSplit();
    if (start < n)
        AddLine(line.substr(start));
    else
        tags_.RemoveFrom(tags_.Count() - 1);
}

void TrptDrawText::SetParaBreaks(bool first, bool last)
{
    if (wrappedLines_.empty())
        return;
    // Clears marks rather than setting them. Without bit 1 the first line gets no paragraph gap in
    // TextWidth, and without bit 2 the last is no paragraph end in Cuts.
    if (first)
        wrappedLines_.front().flags &= ~1;
    if (last)
        wrappedLines_.back().flags &= ~2;
}

double TrptDrawText::TextHeight() const
{
    const std::size_t n = wrappedLines_.size();
    if (n == 0)
        return 0;
    const double h = GetFontHeight();
    const double lead = measureLeading_ / kLayoutScale;
    if (n == 1)
        return lead + h;
    double height = lead + double(n) * (h + lineSpacing_);
    // A negative spacing pulls lines together only between them, so one is given back: three lines
    // of height 20 at -5 take 3 * 15 + 5 = 50, plus the leading.
    if (lineSpacing_ < 0)
        height += -lineSpacing_;
    return height;
}

double TrptDrawText::TextWidth()
{
    int widest = 0;
    for (std::size_t k = 0; k < wrappedLines_.size(); ++k) {
        const TrptWrappedLine& line = wrappedLines_[k];
        std::vector<int> widths;
        // Measured without spacing, which is added on the next line once for each character.
        const int measured = tags_.MeasureRuns(widths, line.text, false, 0, int(k), Measurer());
        int width = measured + rtl::RoundToInt(double(line.text.size()) * charSpacing_ * kLayoutScale);
        if (line.flags & 1)
            width += rtl::RoundToInt(paragraphGap_ * kLayoutScale);
        widest = std::max(widest, width);
    }
    return widest / kLayoutScale;
}

double TrptDrawText::LineStep() const
{
    // A line spacing of minus the font's height or less would give no step at all.
    return std::max(GetFontHeight() + lineSpacing_, 1.0);
}

TrptTextCuts TrptDrawText::Cuts() const
{
    TrptTextCuts cuts;
    cuts.source_ = sourceText_;
    cuts.step_ = LineStep();
    cuts.tags_ = tags_.TagsEnabled;
    cuts.wordBreak_ = wordBreak_;
    // Both lists are read by the same index, so the shorter one sets the bound.
    const std::size_t n = std::min(wrappedLines_.size(), std::size_t(tags_.Count()));
    cuts.lines_.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TrptHTMLTags& tags = tags_.Items(int(k));
        const TrptHTMLTag first = tags.empty() ? TrptHTMLTag{} : tags.front();
        const TrptWrappedLine& line = wrappedLines_[k];
        // SourcePos counts from 1, the offset kept here from 0, and it is held within the text.
        cuts.lines_.push_back({std::size_t(std::clamp(first.SourcePos - 1, 0, int(sourceText_.size()))),
                               first.FontStyle, first.FontColor, (line.flags & 2) != 0,
                               !line.text.empty() && line.text.back() == u'-'});
    }
    return cuts;
}

// Each call takes the next whole lines that fit and moves on. With a step of 20, a height of 50
// takes two lines and leaves 10 unused.
TrptTextCuts::Part TrptTextCuts::Next(double height)
{
    Part part;
    const double fitting = std::floor(height / step_);
    if (fitting > 0) {
        const double unused = height - fitting * step_;
        // Never 0 once a line fits, so a full height can be told from one too small for any line.
        part.unused = unused == 0 ? 0.0001 : unused;
    }
    // Limited while still a double, so a huge or negative height does not reach the conversion.
    const std::size_t count = std::size_t(std::clamp(fitting, 0.0, double(lines_.size() - next_)));
    if (count == 0)
        return part;
    part.lines = count;
    const std::size_t end = next_ + count;
    next_ = end;
    // The last part takes all that is left of the source; later calls find no lines and return
    // empty text.
    if (end == lines_.size()) {
        part.text = restPrefix_ + source_.substr(restStart_);
        restStart_ = source_.size();
        restPrefix_.clear();
        return part;
    }
    const LineStart& first = lines_[end];
    const LineStart& last = lines_[end - 1];
    part.paraBreak = !last.paragraphEnd;
    // Never before the text already given out, so the length below cannot go negative.
    const std::size_t cut = std::max(first.sourcePos, restStart_);
    part.text = restPrefix_ + source_.substr(restStart_, cut - restStart_);
    if (wordBreak_ && last.hyphenEnd)
        part.text += u"-";
    // A space at a cut inside a paragraph goes to neither part, so the rest does not start with a
    // blank.
    restStart_ = cut + (part.paraBreak && cut < source_.size() && source_[cut] == u' ' ? 1 : 0);
    restPrefix_.clear();
    // The tags that opened the style may lie in a part already given out, so they are opened again
    // for the rest: colour first, then underline, italic and bold.
    if (tags_) {
        if (first.style & 1 << gui::fsUnderline)
            restPrefix_ += u"<u>";
        if (first.style & 1 << gui::fsItalic)
            restPrefix_ += u"<i>";
        if (first.style & 1 << gui::fsBold)
            restPrefix_ += u"<b>";
        restPrefix_ = u"<font color=\"" + rtl::AnsiToWide(rptColorToHtmlHex(first.color)) + u"\">" + restPrefix_;
    }
    return part;
}

std::u16string TrptTextCuts::Rest() const
{
    // Shows what is still to come without moving on.
    return restPrefix_ + source_.substr(std::min(restStart_, source_.size()));
}

std::u16string TrptDrawText::GetWrappedText() const
{
    std::u16string text;
    for (const TrptWrappedLine& line : wrappedLines_)
        text += line.text + u"\r\n";
    return text;
}

std::u16string TrptDrawText::StripTags(std::u16string text)
{
    // A list of its own, with tags always on, leaves the drawer's layout and options alone.
    TrptHTMLTagsList scratch;
    scratch.TagsEnabled = true;
    scratch.ExtractTags(text);
    return text;
}

}  // namespace report
