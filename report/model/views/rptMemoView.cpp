/*
 * Holds a memo's text and turns data fields and expressions into what is shown. In a print,
 * SaveState keeps the text with its expressions, FetchData replaces it by values, and RestoreState
 * puts it back for the next record. FetchData goes through CalcAndFormat and FormatValue, then
 * sets the highlight, blanks repeats and passes overflow to another memo; these steps share Value
 * and the memo's lines. Page totals and copy names stay in the text as macros until
 * ApplyPageMacros fills them in at drawing. DiffToXML writes a finished memo as its differences
 * from an original, and also moves the paragraph flags on to the next part.
 */
#include "report/model/views/rptMemoView.h"

#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptStoredText.h"
#include "report/model/rptStyles.h"
#include "report/model/rptUtils.h"
#include "report/model/rptVariables.h"
#include "report/model/xml/rptUnicodeUtils.h"

#include <algorithm>

namespace report {

namespace {

// Text is kept apart from numbers, so a string "0" is not taken for a zero by HideZeros.
bool IsTextVariant(const rtl::Variant& value)
{
    const rtl::VarTypeCode type = value.Type();
    return type == rtl::varString || type == rtl::varOleStr;
}

// A value that is a number equal to 0 (HideZeros shows it as nothing).
bool IsNumericZero(const rtl::Variant& value)
{
    // Null and empty values are ruled out before the conversion, so that a missing value is not
    // taken for the number 0.
    if (value.IsNull() || value.IsEmpty() || IsTextVariant(value))
        return false;
    try {
        return value.ToDouble() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The position of the first occurrence of what in text without regard to (ASCII) case.
std::size_t FindNoCase(const std::u16string& text, std::u16string_view what)
{
    // Only a to z are raised, one unit for one unit, so the position found also holds in the
    // unchanged text.
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    const auto found = std::search(text.begin(), text.end(), what.begin(), what.end(),
                                   [&upper](char16_t a, char16_t b) { return upper(a) == upper(b); });
    return found == text.end() ? std::u16string::npos : std::size_t(found - text.begin());
}

// Decides how 8-bit text is converted: such a font uses the ANSI code page, any other the code
// page of its own character set. Reading and writing have to ask the same question, or the
// characters would not survive the way to the report and back.
bool IsDefaultCharset(const gui::TFont& font)
{
    return font.Charset() == 1;
}

}  // namespace

// The names are given without numbers, so their order has to match the enumerators.
const classes::TTypeInfo& HAlignType()
{
    static const classes::TTypeInfo type = classes::EnumType("TrptHAlign", {"haLeft", "haRight", "haCenter", "haBlock"});
    return type;
}

const classes::TTypeInfo& VAlignType()
{
    static const classes::TTypeInfo type = classes::EnumType("TrptVAlign", {"vaTop", "vaBottom", "vaCenter"});
    return type;
}

TrptCustomMemoView::TrptCustomMemoView(classes::TComponent* owner)
    : TrptStretcheable(owner), memo_(std::make_unique<TrptWideStringList>()),
      displayFormat_(std::make_unique<TrptFormat>()), highlight_(std::make_unique<TrptHighlight>())
{
    // With pfWhole cleared, prepared pages hold the memo through DiffToXML and not as a whole
    // object.
    SetPreparedFlags(PreparedFlags() & ~(1 << pfWhole));
}

TrptCustomMemoView::~TrptCustomMemoView() = default;

// Publishes nothing itself; the two derived classes call PublishMemo with their own type, so that
// each gets its own set from one list.
const classes::TClassInfo& TrptCustomMemoView::StaticClass()
{
    static const classes::TClassInfo info("TrptCustomMemoView", &TrptStretcheable::StaticClass());
    return info;
}

// The defaults given here must equal the starting values in the class: a property at its default
// is left out when stored, and reading then relies on the constructor's value. The numbers with
// fractions use the Is...Stored methods instead, which repeat the same starting values, such as 2
// for GapX and 1 for GapY. Change a starting value in both places.
template <class M>
void TrptCustomMemoView::PublishMemo(classes::ClassBuilder<M>& builder, bool all)
{
    builder.Property("Memo", &M::Memo, &M::SetMemo);
    if (all)
        builder.Property("AllowExpressions", &M::AllowExpressions).Default(1)
            .Property("ExpressionDelimiters", &M::ExpressionDelimiters).Stored(&M::IsDelimitersStored)
            .Property("AllowHTMLTags", &M::AllowHTMLTags).Default(0);
    builder.Property("AutoWidth", &M::AutoWidth).Default(0)
        .Property("CharSpacing", &M::CharSpacing).Stored(&M::IsCharSpacingStored);
    if (all)
        builder.Property("Clipped", &M::Clipped).Default(1)
            .Property("DataSet", &M::DataSet, &M::SetDataSet)
            .Property("DataSetName", &M::DataSetName, &M::SetDataSetName)
            .Property("DataField", &M::DataField, &M::SetDataField);
    builder.Property("DisplayFormat", &M::DisplayFormat, &M::SetDisplayFormat);
    if (all)
        builder.Property("FlowTo", &M::FlowTo, &M::SetFlowTo);
    builder.Property("GapX", &M::GapX).Stored(&M::IsGapXStored)
        .Property("GapY", &M::GapY).Stored(&M::IsGapYStored)
        .Property("HAlign", HAlignType(), &M::HAlign).Default(haLeft)
        .Property("VAlign", VAlignType(), &M::VAlign).Default(vaTop)
        .Property("HideZeros", &M::HideZeros).Default(0)
        .Property("Highlight", &M::Highlight, &M::SetHighlight).Stored(&M::IsHighlightStored);
    if (all)
        builder.Property("LineSpacing", &M::LineSpacing).Stored(&M::IsLineSpacingStored)
            .Property("ParagraphGap", &M::ParagraphGap).Stored(&M::IsParagraphGapStored);
    builder.Property("Rotation", &M::Rotation, &M::SetRotation).Default(0)
        .Property("RTLReading", &M::RTLReading).Default(0)
        .Property("Style", &M::Style, &M::SetStyle)
        .Property("SuppressRepeated", &M::SuppressRepeated).Default(0);
    if (all)
        builder.Property("Underlines", &M::Underlines).Default(0)
            .Property("WordBreak", &M::WordBreak).Default(0);
    builder.Property("WordWrap", &M::WordWrap).Default(1);
    if (all)
        builder.Property("Wysiwyg", &M::Wysiwyg).Default(1)
            .Property("FirstParaBreak", &M::FirstParaBreak).Default(0)
            .Property("LastParaBreak", &M::LastParaBreak).Default(0);
    builder.Property("BrushStyle", gui::BrushStyleType(), &M::BrushStyle, &M::SetBrushStyle).Default(gui::bsSolid)
        .Property("Color", gui::ColorType(), &M::Color, &M::SetColor).Default(gui::clNone);
    if (all)
        builder.Property("Cursor", &M::Cursor, &M::SetCursor).Default(0);
    builder.Property("Font", &M::Font, &M::SetFont).Stored(&M::IsFontStored)
        .Property("ParentFont", &M::ParentFont, &M::SetParentFont).Default(1)
        .Property("Frame", &M::Frame, &M::SetFrame);
    if (all)
        builder.Property("TagStr", &M::TagStr, &M::SetTagStr)
            .Property("URL", &M::URL, &M::SetURL);
    PublishViewProperties(builder);
}

const classes::TClassInfo& TrptMemoView::StaticClass()
{
    static const classes::TClassInfo info("TrptMemoView", &TrptCustomMemoView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptMemoView> builder(c);
        PublishMemo(builder, true);
    });
    return info;
}

// Properties left out here still exist in the object and act with their starting values:
// AllowExpressions, for one, stays true, so expressions in a system text are calculated.
const classes::TClassInfo& TrptSysMemoView::StaticClass()
{
    static const classes::TClassInfo info("TrptSysMemoView", &TrptCustomMemoView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TrptSysMemoView> builder(c);
        PublishMemo(builder, false);
    });
    return info;
}

std::string TrptCustomMemoView::GetTypeName() const
{
    return rptGetResources().Get("obText");
}

std::string TrptSysMemoView::GetTypeName() const
{
    return rptGetResources().Get("obSysText");
}

// --- the text ---

std::u16string TrptCustomMemoView::Text() const
{
    std::u16string text;
    for (int i = 0; i < memo_->Count(); ++i)
        text += memo_->Strings(i) + u"\r\n";
    return text;
}

void TrptCustomMemoView::SetText(std::u16string_view text)
{
    memo_->SetText(text);
}

void TrptCustomMemoView::SetText(const std::string& text)
{
    memo_->SetText(rtl::AnsiToWide(text));
}

// The lines go to the drawer without their line breaks, unlike Text, which ends each one with CR
// LF.
std::vector<std::u16string> TrptCustomMemoView::Lines() const
{
    std::vector<std::u16string> lines;
    for (int i = 0; i < memo_->Count(); ++i)
        lines.push_back(memo_->Strings(i));
    return lines;
}

// A highlight whose condition is blank is not stored, and its colour and font are left out with
// it.
bool TrptCustomMemoView::IsHighlightStored() const
{
    return !rtl::Trim(highlight_->Condition).empty();
}

void TrptCustomMemoView::SetStyle(const std::string& name)
{
    // The name is kept even when there is no report or no such style; the look of the memo then
    // stays as it was.
    style_ = name;
    TrptReport* report = OwningReport();
    TrptStyleItem* style = report ? report->Styles()->Find(name) : nullptr;
    if (!style)
        return;
    SetColor(style->Color);
    SetFont(style->Font());
    SetFrame(style->Frame());
}

// The target is not owned. Watching it lets Notification clear the pointer when the target goes
// away; without that, FetchData would write into a destroyed memo. Null ends the flow.
void TrptCustomMemoView::SetFlowTo(TrptCustomMemoView* memo)
{
    flowTo_ = memo;
    if (memo)
        Watch(memo);
}

void TrptCustomMemoView::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TrptStretcheable::Notification(component, operation);
    // Only addresses are compared, so the component being removed is not used as a memo here.
    if (operation == classes::TOperation::Remove && component == static_cast<classes::TComponent*>(flowTo_))
        flowTo_ = nullptr;
}

// --- a print ---

void TrptCustomMemoView::SaveState()
{
    TrptStretcheable::SaveState();
    // A data field's text is not saved, since FetchData writes it anew from the field each time.
    // RestoreState has to make the same choice, or it would put back a text that was not saved.
    if (!IsDataField())
        savedText_ = Text();
}

void TrptCustomMemoView::RestoreState()
{
    if (!IsDataField())
        SetText(savedText_);
    TrptStretcheable::RestoreState();
}

void TrptCustomMemoView::FetchData()
{
    TrptStretcheable::FetchData();
    TrptReport* report = OwningReport();
    if (IsDataField()) {
        // The data set reads and formats the field in the locale that writes the font's character set.
        const bool ownCharset = !IsDefaultCharset(*Font());
        const int savedLocale = ownCharset ? rtl::SetThreadLocale(rptCharsetToLocale(Font()->Charset())) : 0;
        // The locale belongs to the whole thread, so it is put back on every way out of this
        // branch, an exception from the data set included.
        const rtl::ScopeExit localeBack([ownCharset, savedLocale] {
            if (ownCharset)
                rtl::SetThreadLocale(savedLocale);
        });
        TrptDataSet& data = *DataSet();
        // A blob goes into the text as it is: no display format, no HideZeros, and Value keeps
        // what it had before.
        if (data.IsBlobField(DataField())) {
            rtl::TMemoryStream blob;
            data.CopyBlobToStream(DataField(), blob);
            const std::string bytes(static_cast<const char*>(blob.Memory()), std::size_t(blob.Size()));
            SetText(IsDefaultCharset(*Font()) ? rtl::AnsiToWide(bytes) : rptMultiByteToWide(bytes, Font()->Charset()));
        } else {
            Value = data.GetValue(DataField());
            // For fkText the data set's own display text is used; the other kinds format the raw
            // value.
            std::u16string text = displayFormat_->Kind != fkText ? FormatValue(Value, *displayFormat_)
                                                                 : data.GetDisplayText(DataField());
            // The value is tested and not the formatted text: 0 is blanked, but 0.004 shown as
            // "0.00" stays.
            if (HideZeros && IsNumericZero(Value))
                text.clear();
            SetText(text);
        }
    } else if (AllowExpressions) {
        // Delimiters without a comma, or with an empty side, open no expressions.
        const std::size_t comma = ExpressionDelimiters.find(',');
        const std::u16string open =
            comma == std::string::npos ? std::u16string() : rtl::AnsiToWide(ExpressionDelimiters.substr(0, comma));
        const std::u16string close =
            comma == std::string::npos ? std::u16string() : rtl::AnsiToWide(ExpressionDelimiters.substr(comma + 1));
        const std::u16string text = Text();
        // A text without the opening delimiter is left untouched. With several expressions, Value
        // ends up as that of the last one calculated.
        if (!open.empty() && !close.empty() && text.find(open) != std::u16string::npos)
            SetText(rptExpandExpressions(text, open, close,
                                         [this](const std::u16string& expression) { return CalcAndFormat(expression); }));
    }
    // Set before the highlight's condition is calculated, so that the condition can refer to this
    // memo's value.
    if (report)
        report->SetValueVariable(Value);
    // Cleared first, so that a highlight from the record before does not carry over when there is
    // no condition or its calculation throws.
    highlight_->Active = false;
    if (!highlight_->Condition.empty() && report)
        highlight_->Active = report->Calc(highlight_->Condition).ToInteger() != 0;
    // Texts A, A, B show as A, nothing, B: the kept text changes only when a different one comes,
    // so a longer run stays blank after its first. The comparison is on the finished text, hence
    // after the expressions.
    if (SuppressRepeated) {
        const std::u16string text = Text();
        if (LastShownValue.IsNull() || LastShownValue.ToWideString() != text)
            LastShownValue = rtl::Variant(text);
        else
            SetText(std::u16string_view());
    }
    // SplitPart leaves in this memo what fits its height, and PartText is the remainder, empty if
    // all of it fitted. The target's expressions are turned off because the text it receives is
    // already calculated, and brackets that came from data must not be calculated again.
    if (flowTo_) {
        BeginSplit();
        SplitPart();
        flowTo_->SetText(PartText());
        flowTo_->AllowExpressions = false;
    }
}

std::u16string TrptCustomMemoView::CalcAndFormat(const std::u16string& e)
{
    std::u16string expression = e;
    std::unique_ptr<TrptFormat> format;
    // "Total #n%2,2f" splits into the expression "Total" and the format "n%2,2f". The space before
    // the sign is required, which keeps "TotalPages#" whole.
    if (const std::size_t p = e.find(u" #"); p != std::u16string::npos) {
        std::u16string f = e.substr(p + 2);
        // A closing bracket after the sign means that it stands inside the expression, as in a
        // call's arguments; then the whole text is calculated and the memo's display format
        // applies.
        if (f.find(u')') == std::u16string::npos && !f.empty()) {
            expression = e.substr(0, p);
            format = std::make_unique<TrptFormat>();
            switch (f[0]) {
            case u'B':
            case u'b':
                format->Kind = fkBoolean;
                break;
            case u'D':
            case u'd':
            case u'T':
            case u't':
                format->Kind = fkDateTime;
                break;
            case u'N':
            case u'n':
                format->Kind = fkNumeric;
                // The separator in the format says which one to show, while the formatting routine
                // needs a point. "n%2,2f" keeps "," as the separator and becomes "n%2.2f", so 3.5
                // comes out as "3,50". With more than one such character, the last decides.
                for (char16_t& c : f)
                    if (c == u',' || c == u'-' || c == u'.') {
                        format->DecimalSeparator = std::string(1, char(c));
                        c = u'.';
                    }
                break;
            default:
                break;
            }
            // Leaves out the kind letter and keeps at most 254 characters.
            format->FormatStr = rtl::WideToAnsi(f.substr(1, 254));
        }
    }
    const std::string upper = rtl::UpperCase(rtl::WideToAnsi(expression));
    // Neither the page total nor the copy's name is filled in yet, so the macro goes back into the
    // text, in square brackets whatever the memo's delimiters are, for ApplyPageMacros to find.
    if (upper == "TOTALPAGES#") {
        Value = rtl::Variant(std::string("[TotalPages#]"));
    } else if (upper == "COPYNAME#") {
        Value = rtl::Variant(std::string("[CopyName#]"));
    } else {
        TrptReport* report = OwningReport();
        if (!report)
            throw rtl::Exception("Error in expression");
        // The expression is calculated as 8-bit text, so it is narrowed by the font's character
        // set, the same one by which FormatValue widens a result.
        const std::string text = IsDefaultCharset(*Font()) ? rtl::WideToAnsi(expression)
                                                           : rptWideToMultiByte(expression, Font()->Charset());
        Value = report->Calc(text);
    }
    if (HideZeros && IsNumericZero(Value))
        return {};
    // A format written in the expression wins over the memo's display format.
    return FormatValue(Value, format ? *format : *displayFormat_);
}

std::u16string TrptCustomMemoView::FormatValue(const rtl::Variant& value, const TrptFormat& format) const
{
    // Null shows as nothing in every format; a boolean format does not show its "no" text for it.
    if (value.IsNull())
        return {};
    // Wide text is returned unchanged; only other values pass through 8-bit text and the font's
    // character set.
    auto plain = [&]() -> std::u16string {
        if (value.Type() == rtl::varOleStr)
            return value.ToWideString();
        const std::string text = rtl::VarToStr(value);
        return IsDefaultCharset(*Font()) ? rtl::AnsiToWide(text) : rptMultiByteToWide(text, Font()->Charset());
    };
    try {
        switch (format.Kind) {
        case fkText:
            return plain();
        case fkNumeric: {
            std::string text;
            // A "#" selects a picture such as "#,##0.00"; otherwise a "d" or "u" selects an
            // integer, as in "%d", and the rest take a floating-point number, as in "%2.2f". The
            // argument's type has to suit the format, which is why the two Format calls differ.
            if (format.FormatStr.find('#') != std::string::npos)
                text = rtl::FormatFloat(format.FormatStr, value.ToDouble());
            else if (format.FormatStr.find_first_of("du") != std::string::npos)
                text = rtl::Format(format.FormatStr, {value.ToInt64()});
            else
                text = rtl::Format(format.FormatStr, {value.ToDouble()});
            const char system = rtl::DefaultFormatSettings().DecimalSeparator;
            // The routines write the system's separator, which is exchanged afterwards: with "."
            // as the system's and "," asked for, "3.50" becomes "3,50".
            if (format.DecimalSeparator.size() == 1 && format.DecimalSeparator[0] != system)
                std::replace(text.begin(), text.end(), system, format.DecimalSeparator[0]);
            return rtl::AnsiToWide(text);
        }
        case fkDateTime:
            return rtl::AnsiToWide(rtl::FormatDateTime(format.FormatStr, value.ToDate()));
        case fkBoolean: {
            // "Yes,No" gives "Yes" for true and "No" for false. Without a comma the whole string
            // stands for true, and false shows as nothing.
            const std::size_t comma = format.FormatStr.find(',');
            const std::string yes = format.FormatStr.substr(0, comma);
            const std::string no = comma == std::string::npos ? std::string() : format.FormatStr.substr(comma + 1);
            return rtl::AnsiToWide(value.ToBoolean() ? yes : no);
        }
        }
    } catch (const std::exception&) {
        // A value the format cannot take shows as it is.
    }
    // Reached after a failed conversion and for a kind not listed above.
    return plain();
}

void TrptCustomMemoView::ApplyPageMacros()
{
    if (!AllowExpressions)
        return;
    std::u16string text = Text();
    const std::u16string total = u"[TOTALPAGES#]";
    // With a PageTotal of 12, "of [TotalPages#]" becomes "of 12".
    if (const std::size_t at = FindNoCase(text, total); at != std::u16string::npos)
        text.replace(at, total.size(), rtl::AnsiToWide(std::to_string(PageTotal)));
    const std::u16string copy = u"[COPYNAME#]";
    if (const std::size_t at = FindNoCase(text, copy); at != std::u16string::npos) {
        // The name comes from a global variable numbered by the copy: CopyNumber 2 reads
        // "CopyName2".
        const rtl::Variant name = rptGlobalVariables().Variables("CopyName" + std::to_string(CopyNumber));
        text.replace(at, copy.size(), rtl::AnsiToWide(rtl::VarToStr(name)));
    }
    // The macros found are overwritten in the memo itself, so PageTotal and CopyNumber must be set
    // before the memo is drawn.
    SetText(text);
}

std::string TrptCustomMemoView::GetPlainText()
{
    // Works on a copy, so that asking for the plain text leaves the memo unchanged.
    std::u16string text = Text();
    if (AllowExpressions) {
        const std::u16string total = u"[TOTALPAGES]";
        if (const std::size_t at = FindNoCase(text, total); at != std::u16string::npos)
            text.replace(at, total.size(), rtl::AnsiToWide(std::to_string(PageTotal)));
    }
    return rtl::WideToAnsi(text);
}

// --- prepared pages ---

std::string TrptCustomMemoView::DiffToXML(const TrptComponent& original) const
{
    std::string text = TrptStretcheable::DiffToXML(original);
    const auto* memo = dynamic_cast<const TrptCustomMemoView*>(&original);
    // Against an original that is not a memo, only the view's own differences are written, without
    // the text.
    if (!memo)
        return text;
    if (AutoWidth != memo->AutoWidth)
        rptAddDiffItem(text, "AutoWidth", rptDiffBool(AutoWidth));
    if (rptFloatDiff(CharSpacing, memo->CharSpacing))
        rptAddDiffItem(text, "CharSpacing", rtl::FloatToStr(CharSpacing));
    if (rptFloatDiff(GapX, memo->GapX))
        rptAddDiffItem(text, "GapX", rtl::FloatToStr(GapX));
    if (rptFloatDiff(GapY, memo->GapY))
        rptAddDiffItem(text, "GapY", rtl::FloatToStr(GapY));
    // Alignments are written as numbers, so renumbering the enumerators would change how pages
    // already stored are read.
    if (HAlign != memo->HAlign)
        rptAddDiffItem(text, "HAlign", rtl::IntToStr(HAlign));
    // Only the result of the condition is written; its colour and font are not among the
    // differences.
    if (highlight_->Active != memo->highlight_->Active)
        rptAddDiffItem(text, "Highlight.Active", rptDiffBool(highlight_->Active));
    if (rptFloatDiff(LineSpacing, memo->LineSpacing))
        rptAddDiffItem(text, "LineSpacing", rtl::FloatToStr(LineSpacing));
    // The text is written whether or not it differs from the original's, without its last line
    // break: lines "a" and "b" make six characters in Text, of which "a", CR LF and "b" remain.
    std::u16string lines;
    if (memo_->Count() == 1)
        lines = memo_->Strings(0);
    else if (memo_->Count() > 1)
        lines = Text().substr(0, Text().size() - 2);
    rptAddDiffItem(text, "u", MemoTextToXML(lines));
    if (rptFloatDiff(ParagraphGap, memo->ParagraphGap))
        rptAddDiffItem(text, "ParagraphGap", rtl::FloatToStr(ParagraphGap));
    if (rotation_ != memo->rotation_)
        rptAddDiffItem(text, "Rotation", rtl::IntToStr(rotation_));
    if (RTLReading != memo->RTLReading)
        rptAddDiffItem(text, "RTLReading", rptDiffBool(RTLReading));
    if (Underlines != memo->Underlines)
        rptAddDiffItem(text, "Underlines", rptDiffBool(Underlines));
    if (VAlign != memo->VAlign)
        rptAddDiffItem(text, "VAlign", rtl::IntToStr(VAlign));
    if (WordWrap != memo->WordWrap)
        rptAddDiffItem(text, "WordWrap", rptDiffBool(WordWrap));
    // The two break flags are written whenever they are set, without a look at the original's.
    if (FirstParaBreak)
        rptAddDiffItem(text, "FirstParaBreak", "1");
    if (LastParaBreak)
        rptAddDiffItem(text, "LastParaBreak", "1");
    // The next part of a split memo continues the paragraph this part ends in.
    auto& self = const_cast<TrptCustomMemoView&>(*this);
    // Although the method is const, writing a part changes the memo, so it must be called once for
    // each part, after SplitPart has set LastParaBreak. A second call for the same part would
    // write other flags.
    self.FirstParaBreak = LastParaBreak;
    self.LastParaBreak = false;
    return text;
}

}  // namespace report
