#pragma once
// What the text editor paints itself: the inner edit shows and edits the text of a focused editor, the
// view info paints it everywhere else (an editor whose inner edit is hidden or does not show the text, a
// copy painted for a data-bound cell), with the focus rectangle of such an editor and the hint of a cut
// text. The view data fills the view info: the text rectangle, the text-output flags and the text with
// its selection.

#include "editors/base/clEditViewData.h"
#include "editors/base/clEditViewInfo.h"
#include "editors/base/clTextLayout.h"
#include "editors/text/clInnerTextEdit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

using TclTextEditOwnerDrawEvent =
    rtl::Method<void(classes::TObject* sender, controls::TclCanvas& canvas, const win::RECT& rect)>;

class TclCustomTextEditViewInfo : public TclCustomEditViewInfo {
public:
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<TclCustomTextEditViewInfo>(); }

    virtual void PaintText(controls::TclCanvas& canvas);
    // The y of the text's baseline on the screen.
    virtual int TextBaseline();

    void PaintContent(controls::TclCanvas& canvas) override;
    void MoveBy(int dx, int dy) override;
    // A button's hint, else the whole text where it is cut.
    bool GetHintAt(win::POINT point, std::string& text) const override;

    // The whole text where it is cut within the visible part of the text rectangle: bounds (empty: the
    // whole text rectangle) in the coordinates of the view info's origin; point relative to that origin.
    bool QueryTextHint(const win::RECT& bounds, win::POINT point, std::string& hint, bool& isMultiLine,
                       win::RECT& hintRect) const;

    // Cleared by every calculation; a descendant sets it to paint the whole text as a selected bar.
    bool drawSelectionBar = false;
    TclTextEditingStyle editingStyle = tesEdit;
    bool innerEditShowsText = false;
    bool hasOpenPopup = false;
    bool ownerDrawing = false;
    TclTextEditOwnerDrawEvent OnOwnerDraw;
    // 0: no limit.
    int maxLineCount = 0;
    int selStart = 0;
    int selLength = 0;
    gui::TColor selTextColor = gui::clHighlightText;
    gui::TColor selBackgroundColor = gui::clHighlight;
    std::string text;
    win::RECT textRect{};
    std::uint32_t textFlags = 0;
    // The layout kept between paints until the next calculation.
    bool layoutReady = false;

private:
    // Whether the rows of the text overflow the visible rectangle or their own layout width.
    bool TextIsCut(const win::RECT& visible) const;

    bool forceEndEllipsis_ = false;
    TclTextLayoutParams layoutParams_;
    win::RECT layoutRect_{};
    TclTextRows rows_;
    int rowCount_ = 0;
    int layoutSelStart_ = 0;
    int layoutSelLength_ = 0;
};

class TclCustomTextEditViewData : public TclCustomEditViewData {
public:
    using TclCustomEditViewData::TclCustomEditViewData;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditViewData* Create(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool inPlace)
    {
        return Made(new TclCustomTextEditViewData(properties, style, inPlace));
    }

    // --- the operations the text editor's view data adds, in their slot order ---
    virtual bool InnerEditShowsText();
    virtual int MaxLineCount() { return maxLineCount; }
    virtual bool HasComboAppearance() const { return false; }
    virtual void CalculateTextFlags(controls::TclCanvas& canvas, TclCustomTextEditViewInfo& viewInfo);
    virtual void SetDisplayText(const rtl::Variant& value, TclCustomTextEditViewInfo& viewInfo);
    virtual std::uint32_t BaseTextFlags();
    virtual void TextInsets(win::RECT& insets);

    void Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                   gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent) override;
    std::string EditValueToDisplayText(const rtl::Variant& value) override;
    // The size of the text on one row, or in rows of the given width, for auto-sizing.
    win::SIZE GetEditContentSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                 const TclEditSizeParams& params) override;
    void CalculateButtonNativeInfo(TclEditButtonViewInfo& button) override;
    // A standalone editor that looks a combo box natively has its text area one pixel wider at the right.
    win::RECT GetClientExtentWithButtons(const TclCustomEditViewInfo& viewInfo) const override;

    // The view info's text and selection, set at the end of the calculation.
    void PrepareViewInfoText(TclCustomTextEditViewInfo& viewInfo);

    int maxLineCount = 0;
    // Paints an empty text, as a cell being edited does.
    bool paintsNoText = false;
    int selStart = 0;
    int selLength = 0;
    gui::TColor selTextColor = gui::clDefault;
    gui::TColor selBackgroundColor = gui::clDefault;

private:
    win::RECT CalculateTextRect(controls::TclCanvas& canvas, const TclCustomEditViewInfo& viewInfo);
    TclTextEditingStyle EditingStyle() const;
    // The host asks for words wrapped into rows, and the properties can show them so.
    bool AsksForWordWrap() const;
};

}  // namespace editors
