/*
 * Stands in for a bar manager's designer, with the selection held as a plain list. ApplySelection
 * and ReplaceSelection change that list, and the query methods read it, so a test can set up or
 * check it directly.
 */
#pragma once
// A designer that keeps one selection and notes what it was asked.

#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Interfaces.h"

#include <algorithm>
#include <string>
#include <vector>

namespace barstest {

class SelectionDesigner : public classes::TNonRefCountedObject, public bars::IuxBarDesigner {
public:
    bool MayDelete(classes::TComponent*) override { return true; }
    // Appends to the caller's list; entries already in it stay ahead of the selection.
    void ReadSelection(std::vector<classes::TPersistent*>& list) override { list.insert(list.end(), selected.begin(), selected.end()); }
    int SelectionState(classes::TPersistent* object) override { return std::ranges::count(selected, object) ? 1 : 0; }
    bool HasSelected(classes::TPersistent* object) override { return SelectionState(object) == 1; }
    void ApplySelection(classes::TPersistent* object, int operation) override
    {
        // Operation 2 starts a new selection; any other value adds, even an object already listed.
        if (operation == 2) {
            selected.clear();
        }
        selected.push_back(object);
    }
    void ReplaceSelection(const std::vector<classes::TPersistent*>& list) override { selected = list; }
    void OpenItemEditor(bars::TuxBarItem*) override {}
    std::string MakeUniqueName(const std::string& baseName) override { return baseName; }

    std::vector<classes::TPersistent*> selected;
};

}  // namespace barstest
