// The accelerator keys of links: the character marked in a caption, and the link of a bar or menu that
// a key chooses.

#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gui/core/WinControl.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"

namespace bars {

// Finds the link that a typed key chooses. uxBarCaptionMatchesKey takes the marked character of a
// caption, looks up the key and shift state that type it, and compares them with what was pressed.
// The two FindAcceleratedLink methods walk their links in a ring, beginning after startLink and
// trying it last, so repeated presses of one key move among the links that share it. Bars search
// their fully visible links, menus their showable ones.
bool uxBarCaptionMatchesKey(const std::string& caption, char key, gui::TShiftState shift)
{
    std::string text = caption;
    // The position counts from 1, hence pos - 1 below; zero or less means no marked character and
    // no match.
    const int pos = uxBarAcceleratorPos(text, false);
    if (pos <= 0) {
        return false;
    }
    // Alt is ignored, so F and Alt+F both choose a caption marked at F.
    shift &= gui::TShiftState(~(1u << gui::ssAlt));
    const unsigned char accelerator = static_cast<unsigned char>(text[std::size_t(pos - 1)]);
    const char lower = rtl::AnsiLowerCase(std::string(1, char(accelerator)))[0];
    // A marked capital is looked up as its small letter, so Shift is dropped as well: a marked F
    // matches with or without it, while a marked f does not match Shift+F.
    if (lower != char(accelerator)) {
        shift &= gui::TShiftState(~(1u << gui::ssShift));
    }
    // The key codes of digits equal their characters, so no layout lookup is needed.
    if (accelerator >= '0' && accelerator <= '9') {
        return shift == 0 && key == char(accelerator);
    }
    const std::int16_t scan = win::VkKeyScan(lower);
    // No key of the current keyboard layout types this character.
    if (scan == -1) {
        return false;
    }
    gui::TShiftState scanShift = 0;
    // The low byte holds the key code and the high byte the shift state. On a US layout '?' gives
    // 0x1BF: key 0xBF with Shift, so the press must have Shift too.
    if (scan & 0x100) {
        scanShift |= gui::TShiftState(1u << gui::ssShift);
    }
    if (scan & 0x200) {
        scanShift |= gui::TShiftState(1u << gui::ssCtrl);
    }
    return char(scan & 0xFF) == key && scanShift == shift;
}

TuxBarItemLink* TuxBarControlItemLinks::FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) const
{
    gui::TWinControl* bar = BarControl() ? uxBarLinkControls().Window(BarControl()) : nullptr;
    if (!bar || !bar->HandleAllocated() || !bar->Visible()) {
        return nullptr;
    }
    const int count = FullyVisibleLinkCount();
    // Starting at -1 makes link 0 the first one tried. With four links and startLink at 2, the
    // order is 3, 0, 1, 2.
    int index = startLink ? startLink->ShownIndex() : -1;
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        TuxBarItemLink* link = GetShownLink(index);
        if (link->Item() && link->Item()->CanSelect(link) && link->Control()
            && uxBarCaptionMatchesKey(link->EffectiveCaption(), key, shift)) {
            return link;
        }
    }
    return nullptr;
}

TuxBarItemLink* TuxBarSubMenuControlItemLinks::FindAcceleratedLink(char key, gui::TShiftState shift,
                                                                   TuxBarItemLink* startLink) const
{
    const int count = ShowableLinkCount();
    if (count == 0) {
        return nullptr;
    }
    int index = startLink ? startLink->ShowableIndex() : 0;
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        TuxBarItemLink* link = GetShowableLink(index);
        if (link->Item() && link->Item()->CanSelect(link) && uxBarCaptionMatchesKey(link->EffectiveCaption(), key, shift)) {
            return link;
        }
    }
    return nullptr;
}

}  // namespace bars
