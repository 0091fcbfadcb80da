#pragma once
// The text of the layout a manager stores, written into a memory INI file, to compare one stored layout
// with another; a stored layout copied to be edited; and where a layout read has placed the bars.

#include "bars/model/toolbars/uxBarLayout.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/rtl/IniFiles.h"

#include <sstream>
#include <string>

namespace barstest {

inline std::string StoredLayoutText(bars::TuxBarManager* manager, const std::string& sectionBase = "Layout.")
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, sectionBase, bars::skIniFile);
    return ini.Text();
}

inline void CopyInto(rtl::TMemIniFile& from, rtl::TMemIniFile& to)
{
    rtl::TStringList lines;
    from.GetStrings(lines);
    to.SetStrings(lines);
}

// Each bar's visibility, docking style, row and docked place, and where its control stands.
inline std::string BarPlaces(bars::TuxBarManager* manager)
{
    std::ostringstream out;
    for (int i = 0; i < manager->Bars()->Count(); ++i) {
        bars::TuxBar* bar = manager->Bars()->GetBarAt(i);
        out << bar->Caption() << " visible " << bar->Visible() << " style " << bar->DockingStyle() << " row "
            << bar->Row() << " docked at " << bar->DockedLeft() << ',' << bar->DockedTop();
        if (bars::TCustomuxBarControl* control = bar->Control()) {
            const win::RECT bounds = bars::uxBarLinkControls().Window(control)->BoundsRect();
            out << " control at " << bounds.left << ',' << bounds.top << ',' << bounds.right << ',' << bounds.bottom;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace barstest
