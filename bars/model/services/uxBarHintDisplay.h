#pragma once
// The window the bar hints show in, as the managers' hint timing sees it: one window for all managers,
// which the bar controls make with the first manager used at run time and free with the hooks.

#include <string>

namespace bars {

class TuxBarManager;

class IuxBarHintWindow {
public:
    // How long a hint stays, and how long the mouse rests before one shows (milliseconds).
    virtual int HintHidePause() const = 0;
    virtual int HintPause() const = 0;
    // Shows the hint of the manager's hint object (or the text with the shortcut text as a plain hint);
    // false when there is nothing to show.
    virtual bool ActivateHintFor(TuxBarManager* manager, const std::string& text, const std::string& shortCutText) = 0;
    // Shows a screen tip rather than a plain hint.
    virtual bool ScreenTipMode() const = 0;
    virtual bool IsHintShowing() const = 0;
    virtual void HideHint() = 0;

protected:
    ~IuxBarHintWindow() = default;
};

}  // namespace bars
