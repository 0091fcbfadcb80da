#pragma once
// How one check box is drawn, shared by the check box editor and any control that shows check boxes:
// a user glyph strip, a look-and-feel painter, the theme's check-box part, or the classic box (a frame
// control, or a flat frame with the check mark drawn from the process-wide check-mark bitmap).

#include "editors/base/clEditStyles.h"
#include "editors/text/clTextEditPainting.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clRegion.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace editors {

enum TclCheckBoxState : std::uint8_t { cbsUnchecked, cbsChecked, cbsGrayed };
enum TclCheckBoxNullValueShowingStyle : std::uint8_t { nssUnchecked, nssInactive, nssGrayedChecked };

// The box's own state under the mouse and the keyboard.
using TclCheckBoxCheckState = std::uint8_t;
enum : TclCheckBoxCheckState { cbcsNormal, cbcsHot, cbcsPressed, cbcsDisabled };

struct TclCheckImageParams {
    TclCheckBoxState state = cbsUnchecked;
    TclCheckBoxNullValueShowingStyle nullStyle = nssGrayedChecked;
    // Null: no painter, the classic or the theme's box.
    controls::TclCustomLookAndFeelPainterClass painter = nullptr;
    bool focused = false;
    bool designing = false;
    bool isBackgroundOpaque = true;
    gui::TColor backgroundColor = gui::clWindow;
    gui::TColor borderColor = gui::clBtnShadow;
    bool nativeStyle = false;
    TclEditBorderStyle borderStyle = ebs3D;
    int glyphCount = 0;
    gui::TBitmap* glyph = nullptr;
    TclCheckBoxCheckState checkState = cbcsNormal;
};

// Draws one check box in rect (the box rectangle).
void PaintCheckImage(controls::TclCanvas& canvas, const win::RECT& rect, const TclCheckImageParams& params);
// The size of one box of the look: one image of a glyph strip, the painter's box, the theme's or the
// classic one.
void CheckImageSize(controls::TclCanvas& canvas, bool nativeStyle, gui::TBitmap* glyph, win::SIZE& size,
                    controls::TclCustomLookAndFeelPainterClass painter, int glyphCount);
// The image of a glyph strip for a state: groups of three (unchecked, checked, grayed) or two, the
// pressed group after the normal one. Never at or beyond a positive glyphCount.
int CheckImageIndex(TclCheckBoxState state, TclCheckBoxCheckState checkState, bool supportsGrayed, int glyphCount);
// The room between the box rectangle and the drawn frame of the border style.
int CheckImageInset(TclEditBorderStyle borderStyle, bool nativeStyle, bool hasGlyph,
                    controls::TclCustomLookAndFeelPainterClass painter);
// Whether a glyph strip of that count is drawn instead of the look's box.
bool HasCheckGlyph(gui::TBitmap* glyph, int glyphCount);

class TclCustomCheckBox;

// A check box's style: the box has no container frame.
class TclCheckBoxStyle : public TclEditStyle {
public:
    using TclEditStyle::TclEditStyle;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclContainerStyle* Create(classes::TPersistent* owner, bool directAccessMode, TclContainerStyle* parentStyle,
                                     TclContainerStyleState state)
    {
        return Made(new TclCheckBoxStyle(owner, directAccessMode, parentStyle, state));
    }
    bool BorderAllowed() const override { return false; }
};

class TclCustomCheckBoxViewInfo : public TclCustomTextEditViewInfo {
public:
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<TclCustomCheckBoxViewInfo>(); }

    void PaintContent(controls::TclCanvas& canvas) override;
    void AssignFrom(const TclContainerViewInfo& other) override;
    std::unique_ptr<controls::TclRegion> CreateUpdateRegion(const TclContainerViewInfo& old) override;
    void MoveBy(int dx, int dy) override;
    int HotButtonIndex() const override;
    bool IsPointOnButton(win::POINT point) const override;
    bool GetHintAt(win::POINT, std::string&) const override { return false; }
    bool RepaintChanged(gui::TWinControl* control, win::POINT offset, const TclCustomEditViewInfo* old) override;
    void PaintText(controls::TclCanvas& canvas) override;

    // The caption is drawn enabled for an inner control, an enabled box, an assigned text colour or the
    // native look.
    bool CaptionEnabled() const;
    // The box's drawing on a background of the kind given.
    TclCheckImageParams ImageParams(TclEditBackgroundKind background) const;

    gui::TAlignment alignment = gui::taLeftJustify;
    int borderOffset = 0;
    TclEditBorderStyle checkBorderStyle = ebsNone;
    gui::TBitmap* glyph = nullptr;
    int glyphCount = 0;
    win::RECT checkBoxRect{};
    TclCheckBoxCheckState checkState = cbcsNormal;
    win::RECT focusRect{};
    bool hasGlyph = false;
    bool textColorAssigned = false;
    TclCheckBoxNullValueShowingStyle nullStyle = nssGrayedChecked;
    TclCheckBoxState state = cbsUnchecked;

private:
    // Runs paint with the box left out where the box will cover its place.
    void PaintBackgroundAroundBox(controls::TclCanvas& canvas, bool transparentBackground,
                                  const std::function<void()>& paint);
    // The background of a kind the box paints itself: nothing, the parent's picture, the parent's themed
    // background or the colour.
    void PaintBoxBackground(controls::TclCanvas& canvas, TclEditBackgroundKind background);
};

class TclCustomCheckBoxViewData : public TclCustomEditViewData {
public:
    using TclCustomEditViewData::TclCustomEditViewData;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditViewData* Create(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool inPlace)
    {
        return Made(new TclCustomCheckBoxViewData(properties, style, inPlace));
    }

    void Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                   gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent) override;
    TclContainerBorderStyle DrawnBorderStyle() const override { return ebsNone; }
    win::SIZE GetEditContentSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                 const TclEditSizeParams& params) override;
    // The state of value and the caption of a standalone box; then the focus rectangle.
    void PrepareValueForDrawing(controls::TclCanvas& canvas, const rtl::Variant& value,
                                TclCustomEditViewInfo& viewInfo) override;
    std::uint32_t GetDrawTextFlags() const;

private:
    void CalculateFocusRect(TclCustomCheckBoxViewInfo& viewInfo) const;
    TclCheckBoxCheckState CheckStateAt(const TclCustomCheckBoxViewInfo& viewInfo, win::POINT p, int button,
                                       gui::TShiftState shift) const;
    TclCustomCheckBox* CheckBox() const;
};

// Where the box and the caption go in the client rectangle: the text rectangle text and the box
// rectangle box (empty: (0, 0, 0, 0)).
struct TclCheckBoxLayoutParams {
    win::RECT clientRect{};
    win::SIZE checkSize{};
    gui::TAlignment alignment = gui::taLeftJustify;
    bool inPlace = false;
    bool nativeStyle = false;
    // The in-place content offsets' top and bottom.
    int offsetTop = 0;
    int offsetBottom = 0;
    // A disabled box that is neither native nor skinned draws its caption one pixel wider and higher.
    bool widenText = false;
};
void LayoutCheckRects(const TclCheckBoxLayoutParams& params, win::RECT& text, win::RECT& box);

// The process-wide check mark: black on white, of the classic box's size; null before start-up.
win::HBITMAP CheckMarkBitmap();

namespace detail {
void InitializeCheckBoxPainting();
void FinalizeCheckBoxPainting();
}  // namespace detail

}  // namespace editors
