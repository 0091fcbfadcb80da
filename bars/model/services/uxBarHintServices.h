#pragma once
// Hints as the bar controls show them: where a control's hint goes and how it looks, and the one hint
// window all managers share.

#include "bars/model/services/uxBarControlServices.h"
#include "platform/wintypes/Types.h"

#include <string>

namespace classes {
class TObject;
}

namespace bars {

class IuxBarHintWindow;
class TCustomuxBarControl;
class TuxBarCustomHintViewInfo;
class TuxBarScreenTip;

class IuxBarHintServices {
public:
    // Shows the hint of a caption button that became hot and hides it otherwise.
    virtual void UpdateHint(TCustomuxBarControl* control, bool activate, const std::string& text,
                            classes::TObject* owner) = 0;
    // The look of a hint shown for an element of the control, made by its painter; the caller owns it.
    virtual TuxBarCustomHintViewInfo* CreateHintViewInfo(TCustomuxBarControl* control, const std::string& text,
                                                         const std::string& shortCutText,
                                                         TuxBarScreenTip* screenTip) = 0;
    virtual win::POINT CalcHintPosition(TCustomuxBarControl* control, win::POINT cursorPos, win::SIZE hintSize) = 0;
    // A bar of the keyboard-navigated kind shows no hints for its selection while the keys move through it.
    virtual bool SuppressesHints(TCustomuxBarControl* control) = 0;
    // Null while there is none.
    virtual IuxBarHintWindow* HintWindow() = 0;
    // Made with the first manager used at run time, freed with the hooks.
    virtual void CreateHintWindow() = 0;
    virtual void FreeHintWindow() = 0;

protected:
    ~IuxBarHintServices() = default;
};

inline IuxBarHintServices& uxBarHints() { return uxBarControls<IuxBarHintServices>(); }

}  // namespace bars
