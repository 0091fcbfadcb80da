#pragma once
// Edit and combo item controls: the text of their windows, the entry a combo follows, and the list a
// custom combo drops down.

#include "bars/model/services/uxBarControlServices.h"

#include <string>

namespace gui {
class TCustomListBox;
}

namespace bars {

class TuxBarCustomCombo;
class TuxBarDropDownListBox;
class TuxBarItemControl;

class IuxBarEditControlServices {
public:
    // A control with a window of its own (an edit or a combo), and the text of that window; the text
    // operations take such a control only.
    virtual bool IsWindowed(TuxBarItemControl* itemControl) = 0;
    virtual std::string WindowText(TuxBarItemControl* itemControl) = 0;
    virtual void SetWindowText(TuxBarItemControl* itemControl, const std::string& text) = 0;
    // A combo control: while it edits, it follows the typed text to an entry of its list (-1 for none). The
    // entry and drop-down operations take a combo control only.
    virtual bool IsComboControl(TuxBarItemControl* itemControl) = 0;
    virtual int ListItemIndex(TuxBarItemControl* itemControl) = 0;
    virtual void FollowText(TuxBarItemControl* itemControl, int index) = 0;
    virtual bool IsDroppedDown(TuxBarItemControl* itemControl) = 0;
    virtual TuxBarDropDownListBox* CreateComboList(TuxBarCustomCombo* combo) = 0;
    virtual void Free(TuxBarDropDownListBox* list) = 0;
    virtual gui::TCustomListBox* ListBox(TuxBarDropDownListBox* list) = 0;
    // The list takes the press that opened it: its release chooses the entry under it.
    virtual void SetWaitingForCapture(TuxBarDropDownListBox* list, bool value) = 0;

protected:
    ~IuxBarEditControlServices() = default;
};

inline IuxBarEditControlServices& uxBarEditControls() { return uxBarControls<IuxBarEditControlServices>(); }

}  // namespace bars
