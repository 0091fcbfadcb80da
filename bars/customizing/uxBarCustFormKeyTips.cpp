// The customising window's Key Tips tree: the visible elements keyboard navigation reaches in the owner
// window's bars, nested as they are, as they stand when the page shows. The page has no tab.

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/keyboard/clAccessibility.h"
#include "bars/model/keyboard/uxBarAccessibility.h"
#include "bars/model/manager/uxBarHooks.h"

#include "platform/gui/controls/TreeView.h"
#include "platform/win/ScrollBar.h"

namespace bars {
namespace {

void AddKeyTipNodes(gui::TTreeNodes* nodes, gui::TTreeNode* parent, TclAccessibilityHelper* helper)
{
    if (!helper || (helper->StateOf(0) & win::STATE_SYSTEM_INVISIBLE) != 0) {
        return;
    }
    gui::TTreeNode* node =
        nodes->AddChild(parent, helper->OwnerObject() ? helper->OwnerObject()->ClassType().Name() : std::string());
    for (int i = 0; i < helper->ChildElementCount(); ++i) {
        AddKeyTipNodes(nodes, node, helper->ChildHelperAt(i));
    }
}

}  // namespace

void TuxBarCustomizingForm::KeyTipsShow(classes::TObject*)
{
    tvKeyTips->Items()->Clear();
    auto* owner = dynamic_cast<gui::TWinControl*>(manager_->OwnerComponent());
    if (!owner || !owner->HandleAllocated()) {
        return;
    }
    if (IuxBarAccessibilityHelper* root = uxBarRootAccessibleObject(owner->Handle())) {
        AddKeyTipNodes(tvKeyTips->Items(), nullptr, root->GetHelper());
    }
}

}  // namespace bars
