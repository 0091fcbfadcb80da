/*
 * Puts the entries of a staged table into stored order and adds them to the class's own table, and
 * supplies the type description shared by the mouse enter and leave events.
 */
#include "editors/base/clPublishedTables.h"

#include "editors/base/clEditorEntries.h"

#include "platform/rtl/Collation.h"

#include <algorithm>
#include <vector>

namespace editors {

const classes::TTypeInfo& MouseEnterLeaveEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(classes::TObject*, gui::TControl*)>("TclMouseEnterLeaveEvent");
    return type;
}

void clAddInStoredOrder(classes::TClassInfo& target, const classes::TClassInfo& staged)
{
    const classes::TPropertyList list = staged.Properties();
    std::vector<const classes::TPropInfo*> entries;
    for (const classes::TPropInfo& entry : list)
        entries.push_back(&entry);
    // Kind decides before name, so events follow all properties: Style, OnChange and Alignment
    // come out as Alignment, Style, OnChange.
    std::sort(entries.begin(), entries.end(), [](const classes::TPropInfo* a, const classes::TPropInfo* b) {
        const bool aEvent = a->Kind() == classes::TTypeKind::Method;
        const bool bEvent = b->Kind() == classes::TTypeKind::Method;
        if (aEvent != bEvent)
            return bEvent;
        return rtl::CompareText(a->name, b->name) < 0;
    });
    for (const classes::TPropInfo* entry : entries)
        target.AddProperty(*entry);
}

}  // namespace editors
