#pragma once
// The tag subset of report texts (bold, italic, underline, strike-out, subscript, superscript, no-wrap and
// font colour) and the attributes they give each character of a wrapped line. The text drawer lays text
// out with them; export filters use them to strip or interpret tags.

#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace report {

// The attributes of one character. A layout holds one for every character of its text, millions for a
// long one: kept to 16 bytes (a character smaller than the base size is one whose FontSize differs from
// the list's BaseSize).
struct TrptHTMLTag {
    // 1-based place of the character in the drawer's source text (tags and line ends counted).
    int SourcePos = 0;
    int FontSize = 0;
    gui::TColor FontColor = 0;
    // 1 for subscript.
    std::int8_t BaselineShift = 0;
    gui::TFontStyles FontStyle = 0;
    // No font change before this character.
    bool SameAsPrevious = true;
    bool NoWrap = false;
};

// The characters' attributes of one wrapped line.
using TrptHTMLTags = std::vector<TrptHTMLTag>;

// Cumulative extents of a text in a font style, one per character.
using TrptMeasure = std::function<std::vector<int>(const std::u16string& text, gui::TFontStyles style)>;

class TrptHTMLTagsList {
public:
    // Base and current attributes, no shift, no no-wrap, CurPos 1, no lines.
    void SetDefaults(gui::TColor color, int size, gui::TFontStyles style);
    // Takes the tags out of text, giving every remaining character its attributes on the last line; a
    // tag outside the subset, or one not finished, stays as text. Nothing left: one blank.
    void ExtractTags(std::u16string& text);
    void NewTagLine()
    {
        lines_.emplace_back();
        splitOff_ = 0;
    }
    // Cuts the next count tags of the last line, which holds a paragraph being wrapped, off into a line of
    // their own before it. With hyphen that line gets one more tag, for the "-" added there; otherwise the
    // first tag left, when it changes nothing, takes all the attributes of the last one cut off. The tags
    // cut off stay in the last line, out of view of RestTag, until EndSplit: a long paragraph is not
    // copied again for every line cut from it.
    void SplitTags(int count, bool hyphen);
    // The tag index places past those cut off from the last line; null past its end.
    const TrptHTMLTag* RestTag(std::size_t index) const;
    // Drops the tags cut off from the last line.
    void EndSplit();
    // The advances of the line's characters measured run by run in their styles (a reduced character's
    // advance is two thirds), each with spacing added; with cumulative, running sums. Answers the total.
    int MeasureRuns(std::vector<int>& widths, const std::u16string& text, bool cumulative, int spacing, int lineIndex,
                    const TrptMeasure& measure) const;

    int Count() const { return int(lines_.size()); }
    TrptHTMLTags& Items(int index) { return lines_.at(std::size_t(index)); }
    const TrptHTMLTags& Items(int index) const { return lines_.at(std::size_t(index)); }
    void RemoveFrom(int index)
    {
        lines_.resize(std::size_t(index));
        splitOff_ = 0;
    }

    bool TagsEnabled = true;
    gui::TColor BaseColor = 0;
    int BaseSize = 10;
    gui::TFontStyles BaseStyle = 0;
    int CurPos = 1;

private:
    void AddTag();
    // The tag at text[i] (its "<") applied; answers its length, 0 when it is text.
    std::size_t TakeTag(const std::u16string& text, std::size_t i);

    std::vector<TrptHTMLTags> lines_;
    // How many tags at the front of the last line were cut off by SplitTags.
    std::size_t splitOff_ = 0;
    gui::TColor color_ = 0;
    int size_ = 10;
    gui::TFontStyles style_ = 0;
    int shift_ = 0;
    bool noWrap_ = false;
};

}  // namespace report
