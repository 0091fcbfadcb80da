#include "report/model/views/rptHTMLTags.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>

namespace report {

namespace {

std::string UpperAscii(std::u16string_view text)
{
    std::string upper;
    for (const char16_t c : text)
        upper += c < 128 ? char(c >= 'a' && c <= 'z' ? c - 32 : c) : '?';
    return upper;
}

// The colour of a font tag's value: a quoted "#RRGGBB" or a colour name without its "cl".
bool TagColor(std::u16string_view value, gui::TColor& color)
{
    const std::string upper = UpperAscii(value);
    if (upper.size() == 9 && upper[0] == '"' && upper[1] == '#' && upper[8] == '"') {
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
            const int high = rtl::HexDigitValue(upper[std::size_t(2 + 2 * k)]);
            const int low = rtl::HexDigitValue(upper[std::size_t(3 + 2 * k)]);
            if (high < 0 || low < 0)
                return false;
            rgb[k] = high * 16 + low;
        }
        color = rgb[0] | rgb[1] << 8 | rgb[2] << 16;
        return true;
    }
    std::string name = "cl";
    for (const char16_t c : value) {
        if (c >= 128)
            return false;
        name += char(c);
    }
    return gui::IdentToColor(name, color);
}

}  // namespace

void TrptHTMLTagsList::SetDefaults(gui::TColor color, int size, gui::TFontStyles style)
{
    BaseColor = color_ = color;
    BaseSize = size_ = size;
    BaseStyle = style_ = style;
    shift_ = 0;
    noWrap_ = false;
    CurPos = 1;
    lines_.clear();
}

void TrptHTMLTagsList::AddTag()
{
    if (lines_.empty())
        lines_.emplace_back();
    bool sameAsPrevious = true;
    if (TagsEnabled) {
        const TrptHTMLTag* previous = nullptr;
        for (auto line = lines_.rbegin(); line != lines_.rend() && !previous; ++line)
            if (!line->empty())
                previous = &line->back();
        if (previous)
            sameAsPrevious = previous->FontStyle == style_ && previous->FontColor == color_ &&
                             previous->FontSize == size_ && previous->BaselineShift == shift_ &&
                             previous->NoWrap == noWrap_;
        else
            sameAsPrevious = style_ == BaseStyle && color_ == BaseColor && size_ == BaseSize;
    }
    // Filled where it lies: a record of mixed-width fields built aside and copied in is read back before
    // its bytes have settled, which costs more than all its fields (one record a character).
    TrptHTMLTag& tag = lines_.back().emplace_back();
    tag.SourcePos = CurPos;
    tag.FontSize = size_;
    tag.BaselineShift = std::int8_t(shift_);
    tag.FontStyle = style_;
    tag.FontColor = color_;
    tag.NoWrap = noWrap_;
    tag.SameAsPrevious = sameAsPrevious;
}

std::size_t TrptHTMLTagsList::TakeTag(const std::u16string& text, std::size_t i)
{
    const std::string after = UpperAscii(std::u16string_view(text).substr(i + 1, 16));
    auto is = [&after](std::string_view form) { return after.starts_with(form); };
    const gui::TFontStyles bold = 1 << gui::fsBold, italic = 1 << gui::fsItalic, underline = 1 << gui::fsUnderline,
                           strike = 1 << gui::fsStrikeOut;
    const int reduced = int(rtl::Round(BaseSize / 1.5));
    std::size_t length = 0;
    if (is("B>") || is("I>") || is("U>")) {
        style_ |= after[0] == 'B' ? bold : after[0] == 'I' ? italic : underline;
        length = 3;
    } else if (is("SUB>") || is("SUP>")) {
        size_ = reduced;
        shift_ = after[2] == 'B' ? 1 : 0;
        length = 5;
    } else if (is("NOWRAP>")) {
        noWrap_ = true;
        length = 8;
    } else if (is("STRIKE>")) {
        style_ |= strike;
        length = 8;
    } else if (is("FONT COLOR")) {
        const std::size_t close = text.find(u'>', i);
        const std::size_t equals = text.find(u'=', i);
        if (close == std::u16string::npos || equals == std::u16string::npos || equals > close)
            return 0;
        std::size_t start = equals + 1;
        while (start < close && text[start] == u' ')
            ++start;
        gui::TColor color;
        if (!TagColor(std::u16string_view(text).substr(start, close - start), color))
            return 0;
        color_ = color;
        length = close - i + 1;
    } else if (is("/B>") || is("/I>") || is("/U>")) {
        style_ &= gui::TFontStyles(~(after[1] == 'B' ? bold : after[1] == 'I' ? italic : underline));
        length = 4;
    } else if (is("/STRIKE>")) {
        style_ &= gui::TFontStyles(~strike);
        length = 9;
    } else if (is("/NOWRAP>")) {
        noWrap_ = false;
        length = 9;
    } else if (is("/FONT>")) {
        color_ = BaseColor;
        length = 7;
    } else if (is("/SUB>") || is("/SUP>")) {
        size_ = BaseSize;
        shift_ = 0;
        length = 6;
    } else {
        return 0;
    }
    CurPos += int(length);
    return length;
}

void TrptHTMLTagsList::ExtractTags(std::u16string& text)
{
    // The text without its tags is made aside: taking each tag out where it stands would move the rest
    // of the text every time.
    if (lines_.empty())
        lines_.emplace_back();
    TrptHTMLTags& line = lines_.back();
    if (!TagsEnabled && !text.empty()) {
        // Nothing to take out: every character gets the attributes in force, at its own place.
        TrptHTMLTag tag;
        tag.FontSize = size_;
        tag.BaselineShift = std::int8_t(shift_);
        tag.FontStyle = style_;
        tag.FontColor = color_;
        tag.NoWrap = noWrap_;
        const std::size_t from = line.size();
        line.resize(from + text.size(), tag);
        for (std::size_t k = from; k < line.size(); ++k)
            line[k].SourcePos = CurPos++;
        return;
    }
    std::u16string kept;
    kept.reserve(text.size());
    // A tag a character: a long paragraph's tags get their room at once instead of being moved to a new
    // place at every doubling.
    line.reserve(line.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (TagsEnabled && text[i] == u'<') {
            if (const std::size_t length = TakeTag(text, i)) {
                i += length;
                continue;
            }
        }
        AddTag();
        ++CurPos;
        kept += text[i++];
    }
    text = std::move(kept);
    if (text.empty()) {
        AddTag();
        text = u" ";
    }
}

void TrptHTMLTagsList::SplitTags(int count, bool hyphen)
{
    TrptHTMLTags& paragraph = lines_.back();
    const auto from = paragraph.begin() + std::ptrdiff_t(splitOff_);
    const std::size_t kept = std::min(std::size_t(std::max(count, 0)), paragraph.size() - splitOff_);
    TrptHTMLTags line(from, from + std::ptrdiff_t(kept));
    splitOff_ += kept;
    if (hyphen && !line.empty()) {
        line.push_back(line.back());
        line.back().SameAsPrevious = true;
    } else if (splitOff_ < paragraph.size() && paragraph[splitOff_].SameAsPrevious && !line.empty()) {
        // The attributes in force, at the character's own place: a rest cut there starts with it, not
        // with the character before (which a cut inside a word would give twice).
        TrptHTMLTag& first = paragraph[splitOff_];
        const int place = first.SourcePos;
        first = line.back();
        first.SourcePos = place;
        first.SameAsPrevious = true;
    }
    lines_.insert(lines_.end() - 1, std::move(line));
}

const TrptHTMLTag* TrptHTMLTagsList::RestTag(std::size_t index) const
{
    const TrptHTMLTags& paragraph = lines_.back();
    return splitOff_ + index < paragraph.size() ? &paragraph[splitOff_ + index] : nullptr;
}

void TrptHTMLTagsList::EndSplit()
{
    if (splitOff_ == 0)
        return;
    // The last line keeps room for its own tags only.
    TrptHTMLTags& paragraph = lines_.back();
    TrptHTMLTags(paragraph.begin() + std::ptrdiff_t(splitOff_), paragraph.end()).swap(paragraph);
    splitOff_ = 0;
}

int TrptHTMLTagsList::MeasureRuns(std::vector<int>& widths, const std::u16string& text, bool cumulative, int spacing,
                                  int lineIndex, const TrptMeasure& measure) const
{
    const TrptHTMLTags* tags = lineIndex >= 0 && lineIndex < Count() ? &Items(lineIndex) : nullptr;
    auto tagAt = [tags](std::size_t i) -> const TrptHTMLTag* {
        return tags && i < tags->size() ? &(*tags)[i] : nullptr;
    };
    widths.assign(text.size(), 0);
    gui::TFontStyles style = BaseStyle;
    if (const TrptHTMLTag* first = tagAt(0); first && TagsEnabled)
        style = first->FontStyle;
    // Each run of one style is measured from the character before it (whose pair with the run's first
    // character counts in its advance) to the next change: measuring the whole text again at every
    // change would grow with the square of a long paragraph.
    auto runEnd = [&](std::size_t from) {
        std::size_t end = from + 1;
        while (end < text.size()) {
            const TrptHTMLTag* tag = tagAt(end);
            if (tag && !tag->SameAsPrevious && TagsEnabled && tag->FontStyle != style)
                break;
            ++end;
        }
        return end;
    };
    std::size_t runStop = text.empty() ? 0 : runEnd(0);
    std::vector<int> extents = text.empty() ? std::vector<int>() : measure(text.substr(0, runStop), style);
    // Where extents starts in the text.
    std::size_t origin = 0;
    int total = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const TrptHTMLTag* tag = tagAt(i);
        if (i == runStop) {
            style = tag->FontStyle;
            runStop = runEnd(i);
            origin = i - 1;
            extents = measure(text.substr(origin, runStop - origin), style);
        }
        const std::size_t at = i - origin;
        int advance = extents[at] - (at > 0 ? extents[at - 1] : 0) + spacing;
        if (tag && tag->FontSize != BaseSize)
            advance = int(rtl::Round(advance / 1.5));
        total += advance;
        widths[i] = cumulative ? total : advance;
    }
    return total;
}

}  // namespace report
