// The difference text with which prepared pages store an object against the template object it was
// made from.

#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include "report/model/rptBand.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/xml/rptXML.h"

#include <cmath>

namespace report {

// Builds a run of attribute items that holds only what changed from the original. BaseDiff
// compares geometry, visibility, font and tag in turn, and rptAddDiffItem appends each item with
// its own leading blank, so pieces join without separators. Values go in unescaped, which is why
// FontDiff passes the font name through StrToXML first; the other values here are numbers or
// flags.
void rptAddDiffItem(std::string& text, std::string_view name, const std::string& value)
{
    text += " ";
    text += name;
    text += "=\"" + value + "\"";
}

std::string rptDiffBool(bool value)
{
    return value ? "1" : "0";
}

// The tolerance keeps rounding noise out of the text: 10 against 10.00005 counts as equal, 10
// against 10.0002 does not.
bool rptFloatDiff(double a, double b)
{
    return std::fabs(a - b) > 0.0001;
}

// The virtual entry point; FullAttributes calls BaseDiff directly, so items an override adds here
// do not reach it.
std::string TrptComponent::DiffToXML(const TrptComponent& original) const
{
    return BaseDiff(original);
}

std::string TrptComponent::BaseDiff(const TrptComponent& original) const
{
    std::string text;
    if (rptFloatDiff(left_, original.left_))
        rptAddDiffItem(text, "l", rtl::FloatToStr(left_));
    // The engine places a prepared band by its top, wherever the template had it.
    if (rptFloatDiff(top_, original.top_) || classes::ClassCast<TrptBand>(this))
        rptAddDiffItem(text, "t", rtl::FloatToStr(top_));
    // A memo of automatic width gets its width again when its page is read.
    const auto* memo = classes::ClassCast<TrptCustomMemoView>(this);
    if (rptFloatDiff(width_, original.width_) && !(memo && memo->AutoWidth))
        rptAddDiffItem(text, "w", rtl::FloatToStr(width_));
    if (rptFloatDiff(height_, original.height_))
        rptAddDiffItem(text, "h", rtl::FloatToStr(height_));
    if (visible_ != original.visible_)
        rptAddDiffItem(text, "Visible", rptDiffBool(visible_));
    // A font taken from the parent is not compared, so an object that follows its parent where the
    // original did not yields only ParentFont="1". Font() may create either font on this first
    // request.
    if (!parentFont_)
        text += FontDiff(*Font(), *original.Font());
    if (parentFont_ != original.parentFont_)
        rptAddDiffItem(text, "ParentFont", rptDiffBool(parentFont_));
    if (Tag() != original.Tag())
        rptAddDiffItem(text, "Tag", rtl::IntToStr(Tag()));
    // Empty when nothing differs, except for a band, which has at least its "t" item.
    return text;
}

std::string TrptComponent::FontDiff(const gui::TFont& font, const gui::TFont& original)
{
    std::string text;
    if (font.Name() != original.Name())
        rptAddDiffItem(text, "Font.Name", StrToXML(font.Name()));
    if (font.Size() != original.Size())
        rptAddDiffItem(text, "Font.Size", rtl::IntToStr(font.Size()));
    if (font.Color() != original.Color())
        rptAddDiffItem(text, "Font.Color", rtl::IntToStr(font.Color()));
    if (font.Style() != original.Style())
        rptAddDiffItem(text, "Font.Style", rtl::IntToStr(font.Style()));
    if (font.Charset() != original.Charset())
        rptAddDiffItem(text, "Font.Charset", rtl::IntToStr(font.Charset()));
    return text;
}

}  // namespace report
