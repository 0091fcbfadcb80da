/*
 * Turns one key-tip description into upper-case text and into at most one label window, borrowed
 * from the windows manager.
 */
#include "bars/model/keyboard/uxBarKeyTips.h"

#include "platform/rtl/StringUtils.h"

namespace bars {

std::string TuxBarKeyTipData::NormalizedKeyTip() const { return rtl::AnsiUpperCase(info_.KeyTip); }

void TuxBarKeyTipData::PlaceLabelWindow(TuxBarKeyTipWindowsManager& windowsManager)
{
    if (window_) {
        return;
    }
    window_ = windowsManager.AcquireWindow(NormalizedKeyTip(), info_.BasePoint, info_.HorizontalAlign,
                                           info_.VerticalAlign, info_.Enabled);
}

void TuxBarKeyTipData::RemoveLabelWindow(TuxBarKeyTipWindowsManager& windowsManager)
{
    if (!window_) {
        return;
    }
    classes::TObject* window = window_;
    // Cleared before the release, so a nested call finds no window to release twice.
    window_ = nullptr;
    windowsManager.ReleaseWindow(window);
}

}  // namespace bars
