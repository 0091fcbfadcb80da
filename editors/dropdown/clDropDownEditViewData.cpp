/*
 * Works out how the drop-down button and the selection bar of an edit look while its popup is open
 * or has been closed by a click. Calculate sets keepPressed first, because ForcesButtonPressed
 * reads it, and lends out the view info through calculated_ during the base calculation. The
 * selection bar is decided after that, from the finished view info.
 */
#include "editors/dropdown/clDropDownEdit.h"

#include "editors/container/clDWMApi.h"

#include <cstddef>

namespace editors {

// ------------------------------------------------------------------------------------------------------------
// TclCustomDropDownEditViewData

const classes::TClassInfo& TclCustomDropDownEditViewData::StaticClass()
{
    static const classes::TClassInfo info("TclCustomDropDownEditViewData", &TclCustomTextEditViewData::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

// The index is a position in the view info's list, whereas buttonIndex names the button in the
// properties, so the entry is looked up and its buttonIndex compared.
bool TclCustomDropDownEditViewData::IsDropDownButton(const TclCustomEditViewInfo& viewInfo, int index) const
{
    const auto* dropDown = dynamic_cast<TclCustomDropDownEditProperties*>(properties);
    return dropDown && index >= 0 && std::size_t(index) < viewInfo.buttons.size() &&
           viewInfo.buttons[std::size_t(index)]->buttonIndex == dropDown->DropDownButtonIndex();
}

bool TclCustomDropDownEditViewData::CanPressButton(TclCustomEditViewInfo& viewInfo, int index)
{
    // While closedByClick is set, the drop-down button refuses the press; other buttons still take
    // it.
    return !(closedByClick && IsDropDownButton(viewInfo, index));
}

bool TclCustomDropDownEditViewData::ForcesButtonPressed(int index)
{
    if (TclCustomTextEditViewData::ForcesButtonPressed(index)) {
        return true;
    }
    // Holds just during Calculate, since calculated_ is null again afterwards.
    return edit && (hasPopupWindow || closedByClick) && keepPressed && calculated_ &&
           IsDropDownButton(*calculated_, index);
}

int TclCustomDropDownEditViewData::NativeEditState() const
{
    const int state = TclCustomTextEditViewData::NativeEditState();
    const auto* text = dynamic_cast<TclCustomTextEditProperties*>(properties);
    // A fixed list without an open popup turns state 3 into 2 when hot-tracked and into 1
    // otherwise; other states pass unchanged.
    if (state == 3 && text && text->EditingStyle() == tesFixedList && !hasPopupWindow) {
        return (containerState & csHotTrack) ? 2 : 1;
    }
    return state;
}

bool TclCustomDropDownEditViewData::DrawsSelectionBar(const TclCustomEditViewInfo& viewInfo) const
{
    const auto* text = dynamic_cast<TclCustomTextEditProperties*>(properties);
    const bool fixedList = text && text->EditingStyle() == tesFixedList;
    if (inPlace) {
        return false;
    }
    if (const auto* textEdit = dynamic_cast<TclCustomTextEdit*>(edit);
        textEdit && fixedList && text->ListOnlySelection() && textEdit->CompletedTail()) {
        return false;
    }
    return fixedList && focused && !viewInfo.transparent && !hasPopupWindow && !(nativeStyle && clDesktopCompositionOn());
}

void TclCustomDropDownEditViewData::Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p,
                                              int button, gui::TShiftState shift, TclCustomEditViewInfo& viewInfo,
                                              bool isMouseEvent)
{
    const auto* dropDown = dynamic_cast<TclCustomDropDownEditProperties*>(properties);
    keepPressed = (dropDown && dropDown->KeepDropDownButtonDown()) || (nativeStyle && clDesktopCompositionOn());
    calculated_ = &viewInfo;
    TclCustomTextEditViewData::Calculate(canvas, bounds, p, button, shift, viewInfo, isMouseEvent);
    // The view info belongs to the caller, so the pointer must not outlive the call.
    calculated_ = nullptr;
    if (auto* info = dynamic_cast<TclCustomTextEditViewInfo*>(&viewInfo)) {
        info->drawSelectionBar = DrawsSelectionBar(viewInfo);
    }
}

}  // namespace editors
