#pragma once
// What the bar model owns of the controls (a link's item control, the bars' edge docks, the manager's
// painter, a combo's list) it frees through the controls, which know their classes.

#include <memory>

namespace bars {

class TuxBarDropDownListBox;
class TuxBarItemControl;
class TuxBarPainter;
class TuxDockControl;

struct TuxBarControlDeleter {
    void operator()(TuxBarItemControl* itemControl) const;
    void operator()(TuxBarPainter* painter) const;
    void operator()(TuxDockControl* dockControl) const;
    void operator()(TuxBarDropDownListBox* list) const;
};
template <class T>
using TuxBarControlPtr = std::unique_ptr<T, TuxBarControlDeleter>;

}  // namespace bars
