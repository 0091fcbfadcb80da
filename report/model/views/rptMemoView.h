#pragma once
// The memo: the report's text object. A multi-line text whose [expressions] are replaced by their values
// when the report is built, or a data field's value, formatted, highlighted by a condition, wrapped,
// aligned, rotated and laid out by the text drawer so that preview and paper agree. It grows with its
// text, splits across pages where a page ends, and hands what does not fit to another memo. The
// application fills memos by name from OnBeforePrint through Text.
//
// TrptCustomMemoView's bodies: its text, values and pages in rptMemoView.cpp; its drawing side (the text
// rectangle inside the frame and gaps, the layout at a scale, the ruled lines under the text, and the
// heights and widths the engine asks for) in rptMemoDrawing.cpp.

#include "platform/rtl/Variant.h"
#include "report/model/views/rptDisplayFormat.h"
#include "report/model/views/rptDrawText.h"
#include "report/model/views/rptStretcheable.h"
#include "report/model/xml/rptUnicodeUtils.h"

#include <memory>
#include <optional>
#include <string>

namespace report {

const classes::TTypeInfo& HAlignType();
const classes::TTypeInfo& VAlignType();

class TrptCustomMemoView : public TrptStretcheable {
public:
    // Stored in prepared pages by its differences.
    explicit TrptCustomMemoView(classes::TComponent* owner);
    ~TrptCustomMemoView() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // --- the text ---

    // Every line followed by CR LF (empty for no lines).
    std::u16string Text() const;
    // The lines of the text, split at its line breaks; 8-bit text is widened through the ANSI code page.
    void SetText(std::u16string_view text);
    void SetText(const std::string& text);
    TrptWideStringList* Memo() const { return memo_.get(); }
    // Copies the lines.
    void SetMemo(TrptWideStringList* lines) { memo_->Assign(lines); }

    // --- published values ---

    bool AllowExpressions = true;
    // The opening and the closing delimiter, separated by the first comma.
    std::string ExpressionDelimiters = "[,]";
    bool AllowHTMLTags = false;
    bool AutoWidth = false;
    double CharSpacing = 0;
    bool Clipped = true;
    double GapX = 2;
    double GapY = 1;
    TrptHAlign HAlign = haLeft;
    TrptVAlign VAlign = vaTop;
    bool HideZeros = false;
    double LineSpacing = 2;
    double ParagraphGap = 0;
    bool RTLReading = false;
    bool SuppressRepeated = false;
    bool Underlines = false;
    bool WordBreak = false;
    bool WordWrap = true;
    bool Wysiwyg = true;
    bool FirstParaBreak = false;
    bool LastParaBreak = false;
    TrptFormat* DisplayFormat() const { return displayFormat_.get(); }
    void SetDisplayFormat(TrptFormat* format) { displayFormat_->Assign(format); }
    TrptHighlight* Highlight() const { return highlight_.get(); }
    void SetHighlight(TrptHighlight* highlight) { highlight_->Assign(highlight); }
    std::int32_t Rotation() const { return rotation_; }
    // Kept modulo 360.
    void SetRotation(std::int32_t value) { rotation_ = value % 360; }
    const std::string& Style() const { return style_; }
    // Takes colour, font and frame of the report's style of that name (a name it has not: nothing more).
    void SetStyle(const std::string& name);
    TrptCustomMemoView* FlowTo() const { return flowTo_; }
    void SetFlowTo(TrptCustomMemoView* memo);

    // --- run-time state ---

    // The last value computed (Null at first).
    rtl::Variant Value = rtl::Variant::Null();
    // The text still to place while splitting (in the attributes in force where it starts).
    std::u16string PartText() const;
    // The last text shown, for SuppressRepeated.
    rtl::Variant LastShownValue = rtl::Variant::Null();
    int PageTotal = 0;
    int CopyNumber = 0;
    // Set while printing, 0 otherwise.
    double PrintScale = 0;
    const win::RECT& TextArea() const { return textArea_; }

    // --- a print ---

    void SaveState() override;
    void RestoreState() override;
    // The data field's value, or the text with its expressions replaced; the highlight's condition;
    // repeated texts blanked; the overflow handed on.
    void FetchData() override;
    // The value of an expression with an optional format after " #".
    std::u16string CalcAndFormat(const std::u16string& expression);
    // A value as text in a format; anything the format cannot take gives the value's plain text.
    std::u16string FormatValue(const rtl::Variant& value, const TrptFormat& format) const;
    // The first page-total and copy-name macros of a prepared memo.
    void ApplyPageMacros();
    // The text as 8-bit text, its first "[TOTALPAGES]" the page total.
    std::string GetPlainText() override;
    // A band that moves to a new page shows a repeated text again.
    void ResetRepeated() { LastShownValue = rtl::Variant(std::string()); }
    // The wrapped lines joined by CR LF, or the text without its tags.
    std::u16string GetLaidOutText(bool wrapped);

    // --- layout and drawing ---

    std::string GetTypeName() const override;
    void PrepareDraw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    double CalcHeight() override;
    virtual double CalcWidth();
    double SplitPart() override;
    void BeginSplit() override;
    // The space between the frame and the text, up and down (across), report pixels.
    double VerticalGaps() const;
    double HorizontalGaps() const;
    // The drawer the memo lays out with: its report's, else the shared one.
    TrptDrawText& Drawer() const;

    // The view's differences, the memo's own, the text ("u") and the paragraph breaks, which pass on to
    // the next part of a split memo.
    std::string DiffToXML(const TrptComponent& original) const override;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    // The memo's published properties, each defined here once: all of them for the text object, the
    // twenty of the system text (all false), in the same order.
    template <class M>
    static void PublishMemo(classes::ClassBuilder<M>& builder, bool all);
    bool IsDelimitersStored() const { return ExpressionDelimiters != "[,]"; }
    bool IsHighlightStored() const;
    bool IsCharSpacingStored() const { return CharSpacing != 0; }
    bool IsGapXStored() const { return GapX != 2; }
    bool IsGapYStored() const { return GapY != 1; }
    bool IsLineSpacingStored() const { return LineSpacing != 2; }
    bool IsParagraphGapStored() const { return ParagraphGap != 0; }

private:
    // Font, options and spacing of the drawer as the memo asks (the highlight's font when active).
    void SetUpDrawer(TrptDrawText& drawer) const;
    // The area the text is laid out in, report pixels: the memo's size less its frame and gaps, wherever
    // the memo lies. The device's text area is rounded to whole pixels at the memo's place, so its width
    // changes by a pixel with the place; a text laid out in it broke its lines in one output and not in
    // another, and lost its second line to the height of a one-line box.
    TrptFloatRect LayoutArea() const;
    // Sets up the drawer and lays the memo out for the device at this scale and offset.
    void BeginDraw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    void DrawUnderlines(const TrptDrawText& drawer);
    std::vector<std::u16string> Lines() const;

    std::unique_ptr<TrptWideStringList> memo_;
    std::unique_ptr<TrptFormat> displayFormat_;
    std::unique_ptr<TrptHighlight> highlight_;
    std::int32_t rotation_ = 0;
    std::string style_;
    TrptCustomMemoView* flowTo_ = nullptr;
    std::u16string savedText_;
    win::RECT textArea_{};
    // A split: the text at its start, and from the first part on the layout the parts are cut from.
    std::u16string splitText_;
    std::optional<TrptTextCuts> cuts_;
};

class TrptMemoView : public TrptCustomMemoView {
public:
    using TrptCustomMemoView::TrptCustomMemoView;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// The same text object with fewer published properties.
class TrptSysMemoView : public TrptCustomMemoView {
public:
    using TrptCustomMemoView::TrptCustomMemoView;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetTypeName() const override;
};

}  // namespace report
