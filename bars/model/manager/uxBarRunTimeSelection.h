#pragma once
// The designer of a bar manager while the program runs: the customising window attaches it, so that a bar
// or command chosen in the window and a link clicked on a bar are one selection. It holds at most one bar
// and at most one command (an item or a link of one); other components, such as the manager or groups,
// accumulate.

#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/Component.h"
#include "platform/classes/Interfaces.h"
#include "platform/rtl/Method.h"

#include <memory>
#include <string>
#include <vector>

namespace controls {
class TclFreeNotificator;
}

namespace bars {

class TuxBarRunTimeSelectionController : public classes::TNonRefCountedObject, public IuxBarDesigner {
public:
    using TSelectionChangedEvent =
        rtl::Method<void(TuxBarRunTimeSelectionController* sender, classes::TPersistent* object)>;

    TuxBarRunTimeSelectionController();
    ~TuxBarRunTimeSelectionController() override;
    TuxBarRunTimeSelectionController(const TuxBarRunTimeSelectionController&) = delete;
    TuxBarRunTimeSelectionController& operator=(const TuxBarRunTimeSelectionController&) = delete;

    bool MayDelete(classes::TComponent*) override { return true; }
    void ReadSelection(std::vector<classes::TPersistent*>& list) override;
    int SelectionState(classes::TPersistent* object) override { return HasSelected(object) ? 1 : 0; }
    bool HasSelected(classes::TPersistent* object) override;
    // Operations 0 and 2 add the object; operation 1 changes nothing.
    void ApplySelection(classes::TPersistent* object, int operation) override;
    // Adds each listed object; the change is reported once, at the end.
    void ReplaceSelection(const std::vector<classes::TPersistent*>& list) override;
    void OpenItemEditor(TuxBarItem*) override {}
    std::string MakeUniqueName(const std::string&) override { return {}; }

    // A bar replaces the selected bar; anything else replaces the selected command.
    void IncludeInSelection(classes::TPersistent* object);
    // An object that goes leaves the selection unasked; components are watched, links tell it themselves.
    void ForgetObject(classes::TPersistent* object);
    const std::vector<classes::TPersistent*>& Selection() const { return selection_; }

    // After each change of the selection, with the object that changed (null for several at once and for
    // one that went).
    TSelectionChangedEvent OnSelectionChanged;

private:
    void Add(classes::TPersistent* object);
    void Remove(classes::TPersistent* object);
    void Leave(classes::TPersistent* object);
    // Bars and links repaint their selection look.
    void Invalidate(classes::TPersistent* object);
    void Changed(classes::TPersistent* object);
    void ComponentFreed(classes::TComponent* component);

    std::vector<classes::TPersistent*> selection_;
    std::unique_ptr<controls::TclFreeNotificator> notificator_;
    int changeCount_ = 0;
};

}  // namespace bars
