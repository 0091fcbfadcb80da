#pragma once
// The calculator of an editor's look: made for one calculation with the properties, a style and the
// in-place flag (optionally bound to an editor), it fills a view info for given bounds, mouse point,
// button and shift state (container state, border, colours, buttons with their rectangles and states,
// client rectangle), and answers the sizes auto-sizing asks for.

#include "editors/base/clEditProperties.h"
#include "editors/base/clEditViewInfo.h"

#include "platform/gui/core/ControlTypes.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

class IclCustomInnerEdit;
class TclCustomEditStyle;

// What the size calculation is given: -1 a free height or width, 0 no line limit.
struct TclEditSizeParams {
    int height = -1;
    int maxLineCount = 0;
    int width = -1;
};

// What FillContentParams answers: the external border, four size corrections, two layout bytes and the
// native inner edit's height correction.
struct TclEditContentParams {
    win::RECT externalBorder{};
    int leftCorrection = 0;
    int topCorrection = 0;
    int rightCorrection = 0;
    int bottomCorrection = 0;
    std::uint8_t layout = 2;
    std::uint8_t horizontalSpace = 3;
    int nativeHeightCorrection = 0;
};

// Paint option bits: a host sets NoHeightForEmptyText, WordWrap and EndEllipsis for the cells it paints
// through a view data; the calculation adds ExternalBorder and HostContent.
inline constexpr std::uint8_t clEditPaintNoHeightForEmptyText = 1u << 0;
inline constexpr std::uint8_t clEditPaintWordWrap = 1u << 1;
inline constexpr std::uint8_t clEditPaintExternalBorder = 1u << 2;
inline constexpr std::uint8_t clEditPaintEndEllipsis = 1u << 3;
inline constexpr std::uint8_t clEditPaintHostContent = 1u << 4;

// Asked the width of a button whose Width is 0 (index: the button's in Buttons).
using TclEditDefaultButtonWidthEvent = rtl::Method<void(classes::TObject* sender, int index, int& width)>;
// Given the text a value shows, to change it.
using TclEditDisplayTextEvent = rtl::Method<void(classes::TObject* sender, std::string& text)>;

class TclCustomEditViewData : public classes::TPersistent {
public:
    TclCustomEditViewData(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool editsInPlace);
    ~TclCustomEditViewData() override = default;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditViewData* Create(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool inPlace)
    {
        return Made(new TclCustomEditViewData(properties, style, inPlace));
    }

    virtual void CalculateButtonNativeInfo(TclEditButtonViewInfo& button);
    virtual bool CanPressButton(TclCustomEditViewInfo&, int) { return true; }
    virtual TclContainerState GetContainerState(const win::RECT& bounds, win::POINT p, bool isMouseEvent);
    // The room the host's size corrections take: left and right, top and bottom.
    virtual win::SIZE GetContentSizeCorrection() const;
    virtual int NativeEditState() const;
    virtual void Initialize();
    virtual void FillContentParams(TclEditContentParams& params);
    virtual void ApplyInitialValues();
    virtual std::string EditValueToDisplayText(const rtl::Variant&) { return {}; }
    virtual win::SIZE GetEditContentSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                         const TclEditSizeParams& params);
    virtual bool ForcesButtonPressed(int) { return false; }
    virtual void Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                           gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent);
    virtual void CalculateButtonBounds(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo, win::RECT& freeRect,
                                       int index);
    virtual void CalculateButtonsViewInfo(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p,
                                          int button, gui::TShiftState shift, TclCustomEditViewInfo& viewInfo,
                                          bool isMouseEvent);
    virtual void CalculateButtonViewInfo(controls::TclCanvas& canvas, TclCustomEditViewInfo& viewInfo, int index,
                                         win::RECT& freeRect);
    virtual void StretchButtons(TclCustomEditViewInfo& viewInfo, int freeWidth);
    // A host painting a value without an editor (a cell of its own) gives it the value here.
    virtual void PrepareValueForDrawing(controls::TclCanvas&, const rtl::Variant&, TclCustomEditViewInfo&) {}
    virtual gui::TColor EditFrameColor(const TclCustomEditViewInfo& viewInfo) const;
    virtual win::RECT GetBorderExtent() const;
    virtual TclContainerBorderStyle DrawnBorderStyle() const;
    virtual win::RECT GetClientExtent() const;
    virtual win::RECT GetClientExtentWithButtons(const TclCustomEditViewInfo& viewInfo) const;
    virtual win::SIZE GetEditSize(controls::TclCanvas& canvas, const rtl::Variant& value,
                                  const TclEditSizeParams& params);
    // Buttons that fill the editor have no content but a line of text; else GetEditContentSize.
    virtual win::SIZE GetEditContentSizeByViewStyle(controls::TclCanvas& canvas, const rtl::Variant& value,
                                                    const TclEditSizeParams& params);
    // The content parameters' offsets: the corrections and the free space beside them across, the
    // corrections and the native inner edit's correction down.
    virtual win::SIZE GetContentOffsetSum() const;
    virtual bool HasShadow() const;
    virtual bool KeepsButtonWidth(int) const { return false; }
    static bool IsNativeStyle(controls::TclLookAndFeel* lookAndFeel);

    // The text a value shows: EditValueToDisplayText, then the host's OnPrepareDisplayText.
    std::string PrepareDisplayText(const rtl::Variant& value);

    // The buttons' drawn style: the style's ButtonStyle, btsDefault resolved by the look or the border.
    TclEditButtonStyle ButtonsDrawStyle() const;
    TclEditPopupBorderStyle ResolvedPopupBorderStyle(const TclCustomEditViewInfo& viewInfo) const;

    // The host's own, untouched by the calculation.
    classes::TObject* hostData = nullptr;
    TclCustomEdit* edit = nullptr;
    TclCustomEditProperties* properties;
    TclCustomEditStyle* style;
    bool inPlace;
    bool enabled = true;
    bool focused = false;
    bool designing = false;
    bool selected = false;
    bool nativeStyle = false;
    bool isPreview = false;
    // The properties' alignment, which a host may change for what it paints.
    gui::TAlignment horzAlignment = gui::taLeftJustify;
    TclEditVertAlignment vertAlignment = taTopJustify;
    gui::TColor backgroundColor = gui::clDefault;
    gui::TColor textColor = gui::clDefault;
    win::RECT contentOffsets{};
    TclEditContentParams contentParams;
    // Set when an in-place editor gave its stored content parameters (its host's cell).
    bool contentParamsGiven = false;
    // The host's paint option bits (clEditPaintNoHeightForEmptyText, ...WordWrap, ...EndEllipsis).
    std::uint8_t paintOptionBits = 0;
    TclEditDefaultButtonWidthEvent OnGetDefaultButtonWidth;
    TclEditDisplayTextEvent OnPrepareDisplayText;
    TclContainerState containerState = csNormal;
    int visibleButtonCount = 0;
    win::HWND windowHandle = nullptr;
    // The editor's own scroll bars while it shows them: the content gives them room.
    gui::TControl* hScrollBar = nullptr;
    gui::TControl* vScrollBar = nullptr;
    IclCustomInnerEdit* innerEdit = nullptr;

protected:
    template <class T>
    static T* Made(T* viewData)
    {
        viewData->ApplyInitialValues();
        viewData->Initialize();
        return viewData;
    }

private:
    void CalculateStateAndBorder(const win::RECT& bounds, win::POINT p, bool isMouseEvent,
                                 TclCustomEditViewInfo& viewInfo);
    void CalculateColors(TclCustomEditViewInfo& viewInfo);
    // pressEvent: the left button went down just now.
    void CalculateButtonStates(TclCustomEditViewInfo& viewInfo, win::POINT p, gui::TShiftState shift,
                               bool pressEvent, int previouslyPressed);
    void SetEdgeFlags(TclCustomEditViewInfo& viewInfo);
    int BorderWidthOf(TclContainerBorderStyle borderStyle) const;

    int leftSideLeftmost_ = -1;
    int leftSideRightmost_ = -1;
    int rightSideLeftmost_ = -1;
    int rightSideRightmost_ = -1;
    bool stretchButtons_ = false;
};

}  // namespace editors
