#pragma once
// The mark of a toolbar: the "More Buttons" drop-down at the end of a docked toolbar or at the right of a
// floating toolbar's caption. It says where it lies (in the docked toolbar's client, in the floating
// toolbar's window, on the screen), keeps the quick popup customisation shows hanging from it while it is
// dropped, takes that popup along when the toolbar moves, and polls the pointer over a floating toolbar's
// hot mark, whose caption the mouse-leave tracking does not see. The state it is in is the toolbar's.

#include "controls/clObjectLinkHolder.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Types.h"

#include <cstdint>

namespace bars {

class TuxBarControl;

class TuxBarToolbarMark {
public:
    explicit TuxBarToolbarMark(TuxBarControl& toolbar) : toolbar_(toolbar) {}
    TuxBarToolbarMark(const TuxBarToolbarMark&) = delete;
    TuxBarToolbarMark& operator=(const TuxBarToolbarMark&) = delete;

    // Whether the mark shows with links hidden or with none hidden: hidden links raise it, and a painter
    // and bar that offer quick customising show it always.
    bool ShowsWhen(bool itemsHidden) const;
    // Docked, in the toolbar's client; floating, in its window, whose caption holds it.
    void GetRect(win::RECT& rect) const;
    void GetScreenRect(win::RECT& rect) const;
    // Whether a point of the toolbar's client area, or the cursor, lies on the shown mark.
    bool Contains(win::POINT clientPoint) const;
    bool ContainsCursor() const;

    // The toolbar's mark took the state: dropped (2), the quick popup opens below it; otherwise the popup
    // goes, and hot (1) over a floating toolbar the poll starts and the hint says "More Buttons". False when
    // the popup going freed the toolbar.
    bool Enter(std::uint8_t state);
    // The quick popup opened at the mark; null once it closed and went.
    TuxBarControl* QuickPopup() const;
    // The toolbar moved or changed its size: the open popup's frame joins the mark where it is now.
    void FollowToolbar();

    // The poll of a floating toolbar's hot mark, on the toolbar's window timer of that id.
    bool IsPollTimer(win::WPARAM id) const { return id == PollTimerId && timerId_ != 0; }
    // Whether the cursor is still on the mark of the shown window; when it is not, the poll stops.
    bool PointerStays();
    void StopPoll();

    static constexpr win::UINT_PTR PollTimerId = 1;
    static constexpr win::UINT PollInterval = 50;

private:
    TuxBarControl& toolbar_;
    // The quick popup frees itself when it closes on its own: the mark holds it only while it lives.
    controls::TclObjectLinkHolder quickPopup_;
    win::UINT_PTR timerId_ = 0;
};

}  // namespace bars
