#pragma once
// The text of the layout a manager stores, written into a memory INI file, to compare one stored layout
// with another.

#include "bars/model/uxBarLayout.h"
#include "bars/model/uxBarManager.h"

#include "platform/rtl/IniFiles.h"

#include <string>

namespace barstest {

inline std::string StoredLayoutText(bars::TuxBarManager* manager, const std::string& sectionBase = "Layout.")
{
    rtl::TMemIniFile ini("");
    manager->WriteLayout(&ini, sectionBase, bars::skIniFile);
    return ini.Text();
}

}  // namespace barstest
