// The customising window's opening and closing, its building steps, the windows it disables while shown,
// its frame and the notifications the manager sends it.

#include "bars/customizing/uxBarCustForm.h"
#include "bars/customizing/uxBarNameEd.h"
#include "bars/customizing/uxBarPopupMenuEd.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/manager/uxBarRunTimeSelection.h"
#include "bars/model/uxBarUndoOnFailure.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarXPPainter.h"

#include "controls/clClasses.h"
#include "controls/clComponentCollections.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/ResourceStrings.h"
#include "platform/gui/controls/Bevel.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/SpeedButton.h"
#include "platform/gui/controls/TreeView.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Application.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/services/DialogService.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace bars {
namespace {

// The one customising window, or null. It is set after the constructor has finished and cleared by
// whichever comes first: ShowCustomizingForm, FormDestroy or RemoveCustomizingForm.
TuxBarCustomizingForm* activeForm = nullptr;
// Set while the window's destruction ends customising, so that ending it does not free the window again.
bool destroyingForm = false;

// The other managers' bars repaint in or out of the customising look: a bar of another manager is drawn
// double-buffered while a manager customises.
void RefreshOtherManagers(TuxBarManager* manager)
{
    TuxBarManagerList* managers = uxBarManagerList();
    for (int i = 0; managers && i < managers->Count(); ++i) {
        TuxBarManager* other = managers->GetManager(i);
        if (other == manager) {
            continue;
        }
        for (int j = 0; j < other->Bars()->Count(); ++j) {
            TuxBar* bar = other->Bars()->GetBarAt(j);
            TuxBarControl* control = bar->GetBarControl();
            // Hidden bars and bars without a window are passed over; asking for a handle that is
            // not there yet would be needless work for a mere repaint.
            if (bar->Visible() && control && control->HandleAllocated()) {
                control->UseDoubleBuffering();
                uxBarPainting().InvalidateAll(control);
                // InvalidateAll is followed by an explicit frame repaint: WM_NCPAINT with a wParam
                // of 1 stands for the whole frame, which lies outside the client area.
                win::SendMessage(control->Handle(), win::WM_NCPAINT, 1, 0);
            }
        }
    }
}

// A window beside the bars' form shows and hides with it; shown again, it leaves the activation where
// it is.
void FollowShown(gui::TWinControl* window, const win::WINDOWPOS& windowPos)
{
    if (!window || !window->HandleAllocated()) {
        return;
    }
    // A position change that neither shows nor hides, such as a move, leaves the window alone.
    // SW_SHOWNA shows it without activating it.
    if (windowPos.flags & win::SWP_SHOWWINDOW) {
        win::ShowWindow(window->Handle(), win::SW_SHOWNA);
    } else if (windowPos.flags & win::SWP_HIDEWINDOW) {
        win::ShowWindow(window->Handle(), win::SW_HIDE);
    }
}

// Every item's entry in the command list, drawn by the painter of its manager's look.
void DrawCommandEntry(TuxBarItem* item, gui::TCanvas* canvas, const win::RECT& rect, bool selected)
{
    TuxBarManager* manager = item->OwningBarManager();
    // An item without a manager passes a null painter class, which PainterClassForManager answers
    // with the standard painter.
    TuxBarCustomizingForm::PainterClassForManager(manager ? manager->GetPainterClass() : nullptr)
        ->DrawEntry(canvas, rect, selected, item);
}

// The bars library's customising window service.
class CustomizingFormWindow final : public IuxBarCustomizingWindow {
public:
    void Show(TuxBarManager* manager) const override { ShowCustomizingForm(manager, true); }
    void Hide(TuxBarManager* manager) const override { ShowCustomizingForm(manager, false); }
    bool IsOpen() const override { return activeForm != nullptr; }
    win::HWND Window() const override
    {
        // The handle is handed out only if it exists already, so that asking for the window does
        // not create one.
        return activeForm && activeForm->HandleAllocated() ? activeForm->Handle() : nullptr;
    }
    void Changed(TuxBarCustomizingChange change) const override
    {
        switch (change) {
        case ccStyle: uxBarRefreshCustomizingForm(); break;
        case ccHelpButton: uxBarUpdateCustomizingHelpButton(); break;
        case ccOptions: uxBarUpdateCustomizingOptions(); break;
        }
    }
    void FollowOwner(const win::WINDOWPOS& windowPos) const override
    {
        if (activeForm) {
            activeForm->FollowOwnerWindowPos(windowPos);
        }
        // The sub-menu editor is a window of its own and may be open without the customising
        // window, so it is followed outside the check above.
        FollowShown(uxBarActiveSubMenuEditor(), windowPos);
    }
    bool AskToolbarName(TuxBarManager* manager, TuxBar* bar, std::string& name) const override
    {
        return uxBarShowNameDialog(manager, nkToolbar, bar ? 1 : 0, bar, name);
    }
    bool DragsCommandsFrom(win::HWND window) const override
    {
        // A null window is refused first. The list's handle is then compared only if it has been
        // created.
        return window && activeForm && activeForm->lbItems->HandleAllocated()
               && activeForm->lbItems->Handle() == window;
    }
};

// Lives at namespace scope because InstallCustomizingForm registers its address, which has to stay
// valid until RemoveCustomizingForm takes it back.
const CustomizingFormWindow customizingFormWindow;

}  // namespace

TuxBarCustomizingForm* uxBarActiveCustomizingForm() { return activeForm; }

void ShowCustomizingForm(TuxBarManager* manager, bool show)
{
    if (show) {
        // Returning before SuspendMerges keeps the calls balanced: a second request while the
        // window is open must not suspend merging again, as just one resume will follow.
        if (activeForm || !manager) {
            return;
        }
        // Undone by ResumeMerges either in the failure branch below or when the window is hidden
        // later.
        manager->SuspendMerges();
        std::unique_ptr<TuxBarCustomizingForm> form;
        try {
            if (manager->OnShowCustomizingForm) {
                manager->OnShowCustomizingForm(manager);
            }
            RefreshOtherManagers(manager);
            form = std::make_unique<TuxBarCustomizingForm>(manager);
            // Set before Show, so that code run while the window appears already finds it through
            // IsOpen. During construction it is still null, and the refresh functions then do
            // nothing.
            activeForm = form.get();
            form->Show();
        } catch (...) {
            // The half-made window goes without ending customising: the manager does that itself.
            activeForm = nullptr;
            // The flag makes FormDestroy skip its SetCustomizing call while the window that failed
            // to show is deleted.
            destroyingForm = true;
            form.reset();
            destroyingForm = false;
            manager->ResumeMerges();
            throw;
        }
        // From here on no smart pointer owns the window. It is deleted by the hiding branch below
        // or by RemoveCustomizingForm, or frees itself when the user closes it, as FormClose asks
        // for caFree.
        form.release();
        return;
    }
    if (!destroyingForm && activeForm) {
        TuxBarCustomizingForm* form = activeForm;
        // Cleared before the delete, so that anything asking for the active window during its
        // destruction finds none.
        activeForm = nullptr;
        delete form;
    }
    // Deleting null does nothing, so no check is needed when the editor is not open.
    delete uxBarActiveSubMenuEditor();
    // Without a manager the windows are still removed, but there is no one to notify and no
    // merging to resume.
    if (!manager) {
        return;
    }
    if (manager->OnHideCustomizingForm) {
        manager->OnHideCustomizingForm(manager);
    }
    RefreshOtherManagers(manager);
    manager->ResumeMerges();
}

void uxBarRefreshCustomizingForm()
{
    if (activeForm) {
        activeForm->RefreshAll();
    }
}

void uxBarUpdateCustomizingHelpButton()
{
    if (activeForm) {
        activeForm->UpdateHelpButton();
    }
}

void uxBarUpdateCustomizingOptions()
{
    if (activeForm) {
        activeForm->UpdateOptions();
    }
}

namespace detail {

std::string CustomizingText(int id) { return controls::clFetchResourceText(classes::NumberedResString(id)); }

void InstallCustomizingForm()
{
    // The window service and the entry drawer are registered together and taken back together in
    // RemoveCustomizingForm, so the bars library holds either both or neither.
    uxBarSetCustomizingWindow(&customizingFormWindow);
    uxBarSetCustomizingEntryDrawer(&DrawCommandEntry);
}

void RemoveCustomizingForm()
{
    // The windows go first, while the service is still registered, since destroying the form calls
    // back into its manager.
    delete uxBarActiveSubMenuEditor();
    delete activeForm;
    activeForm = nullptr;
    uxBarSetCustomizingWindow(nullptr);
    uxBarSetCustomizingEntryDrawer(nullptr);
}

}  // namespace detail

// --- Building ---

TuxBarCustomizingForm::TuxBarCustomizingForm(TuxBarManager* manager) : gui::TForm(nullptr), manager_(manager)
{
    CreateFromStoredData();
    // The half-made window is taken apart while it is still whole: nothing may keep pointing into it.
    const UndoOnFailure dismantle([this] { Dismantle(); });
    // When Build throws, the destructor of this class does not run, so the guard above does the
    // dismantling in its place. On success it does nothing and the destructor calls Dismantle
    // later.
    Build();
}

void TuxBarCustomizingForm::Build()
{
    // Dismantle calls UnhookListMessages as the counterpart of this step.
    HookListMessages();
    SetPopupMode(gui::pmAuto);
    uxBarAssignManagerFont(Font(), manager_);
    BarManager1->Font()->Assign(manager_->Font());
    // At design time the manager already has the designer's own selection. At run time the window
    // supplies a controller, which must be attached before the first bar is selected, so that the
    // selection has somewhere to go.
    if (!Designing()) {
        selection_ = std::make_unique<TuxBarRunTimeSelectionController>();
        selection_->OnSelectionChanged =
            TuxBarRunTimeSelectionController::TSelectionChangedEvent::Of<&TuxBarCustomizingForm::RunTimeSelectionChanged>(
                this);
        manager_->SetDesigner(selection_.get());
        if (manager_->Bars()->Count() > 0) {
            manager_->Bars()->GetBarAt(0)->SelectComponent(2);
        }
    }
    SetCaption(detail::CustomizingText(64439));
    BuildButtons();
    BuildToolbarsPage();
    BuildCommandsPage();
    BuildOptionsPage();
    BuildAllCommandsPage();
    BuildGroupsPage();
    // The tree reads the owner window's accessible objects, making those the bar controls lack: only a page
    // that shows needs it.
    TabSheet1->OnShow = classes::TNotifyEvent::Of<&TuxBarCustomizingForm::KeyTipsShow>(this);
    TabSheet1->SetTabVisible(false);
    PageControl->SetActivePage(tsToolbars);
    // Fills the lists after the building steps for the pages are through, and before the change
    // handlers go in below.
    RefreshAll();
    for (auto [bevel, label] : {std::pair{Bevel1, LabelDescription}, std::pair{Bevel3, Label3}, std::pair{Bevel2, Label2}}) {
        // Each bevel is the line that follows a caption: its left end moves to the end of the
        // label while its right end stays. With a label at 8 of width 70 and a bevel at 60 of
        // width 300, the bevel moves to 78 and gets 360 - 78 = 282. A label that reaches past the
        // right end gives width 0 rather than a negative one.
        const int left = label->Left() + label->Width();
        bevel->SetBounds(left, bevel->Top(), std::max(0, bevel->Left() + bevel->Width() - left), bevel->Height());
    }
    // The manager may have handlers of its own on its bars, items and groups. Each is saved before
    // it is replaced, so that FormDestroy can put it back.
    previousBarsChange_ = manager_->Bars()->OnChange;
    manager_->Bars()->OnChange =
        controls::TclComponentCollectionChangeEvent::Of<&TuxBarCustomizingForm::BarsChanged>(this);
    previousItemsChange_ = manager_->ItemList()->OnChange();
    manager_->ItemList()->SetOnChange(TuxComponentList::TChangeEvent::Of<&TuxBarCustomizingForm::ItemsChanged>(this));
    previousGroupsChange_ = manager_->GroupList()->OnChange();
    manager_->GroupList()->SetOnChange(TuxComponentList::TChangeEvent::Of<&TuxBarCustomizingForm::GroupsChanged>(this));
    // Set last, when all three previous handlers have been saved: FormDestroy restores them only
    // if this is set, and would otherwise write back empty ones.
    watchingManager_ = true;
}

TuxBarCustomizingForm::~TuxBarCustomizingForm() { Dismantle(); }

// A window that failed while building may not have put every handler in yet.
void TuxBarCustomizingForm::Dismantle()
{
    // The manager is cut off from the selection controller before the controller is freed with
    // this form. A designer that someone else has attached in the meantime is left in place.
    if (!Designing() && selection_ && manager_->Designer() == selection_.get()) {
        manager_->SetDesigner(nullptr);
    }
    // FormDestroy runs now, while the components it reads are still there; the lists' messages reach their
    // own handling again before the window goes.
    BeforeDestruction();
    UnhookListMessages();
    // A last call for the case that neither FormHide nor DestroyWindowHandle has run; after either
    // of them the window list is empty and no window is enabled a second time.
    EnableDisabledWindows();
}

void TuxBarCustomizingForm::RunTimeSelectionChanged(TuxBarRunTimeSelectionController* sender,
                                                    classes::TPersistent* object)
{
    // Only forwards: the run-time controller's event takes the same path as a selection change in
    // the designer.
    DesignerSelectionChanged(sender, object);
}

const classes::TClassInfo& TuxBarCustomizingForm::StaticClass()
{
    using F = TuxBarCustomizingForm;
    static const classes::TClassInfo info("TuxBarCustomizingForm", &gui::TForm::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              // These names are what stored form data can refer to
                                              // for its events. Handlers set in code, such as
                                              // those in Build, need no entry here.
                                              classes::ClassBuilder<F>(c)
                                                  .Method<&F::FormCreate>("FormCreate")
                                                  .Method<&F::FormShow>("FormShow")
                                                  .Method<&F::FormHide>("FormHide")
                                                  .Method<&F::FormClose>("FormClose")
                                                  .Method<&F::FormDestroy>("FormDestroy")
                                                  .Method<&F::BCloseClick>("BCloseClick")
                                                  .Method<&F::BHelpClick>("BHelpClick");
                                          });
    return info;
}

void TuxBarCustomizingForm::BindComponents()
{
    // Each string is the component's name in the stored form and has to match it letter for
    // letter, LabelToobars included. The building steps use these pointers unchecked, so a new
    // component needs its line here before Build touches it.
    Panel1 = gui::Stored<gui::TPanel>(*this, "Panel1");
    BClose = gui::Stored<gui::TButton>(*this, "BClose");
    BHelp = gui::Stored<gui::TBitBtn>(*this, "BHelp");
    PageControl = gui::Stored<gui::TPageControl>(*this, "PageControl");
    tsToolbars = gui::Stored<gui::TTabSheet>(*this, "tsToolbars");
    tsItems = gui::Stored<gui::TTabSheet>(*this, "tsItems");
    tsOptions = gui::Stored<gui::TTabSheet>(*this, "tsOptions");
    tsCommands = gui::Stored<gui::TTabSheet>(*this, "tsCommands");
    tsGroups = gui::Stored<gui::TTabSheet>(*this, "tsGroups");
    TabSheet1 = gui::Stored<gui::TTabSheet>(*this, "TabSheet1");
    LabelToobars = gui::Stored<gui::TLabel>(*this, "LabelToobars");
    lbBarsList = gui::Stored<gui::TListBox>(*this, "lbBarsList");
    BBarNew = gui::Stored<gui::TButton>(*this, "BBarNew");
    BBarRename = gui::Stored<gui::TButton>(*this, "BBarRename");
    BBarDelete = gui::Stored<gui::TButton>(*this, "BBarDelete");
    BBarReset = gui::Stored<gui::TButton>(*this, "BBarReset");
    LabelCategories = gui::Stored<gui::TLabel>(*this, "LabelCategories");
    LabelCommands = gui::Stored<gui::TLabel>(*this, "LabelCommands");
    lbCategories = gui::Stored<gui::TListBox>(*this, "lbCategories");
    lbItems = gui::Stored<gui::TListBox>(*this, "lbItems");
    LabelDescription = gui::Stored<gui::TLabel>(*this, "LabelDescription");
    Bevel1 = gui::Stored<gui::TBevel>(*this, "Bevel1");
    DescriptionLabel = gui::Stored<gui::TLabel>(*this, "DescriptionLabel");
    StandardOptionsPanel = gui::Stored<gui::TPanel>(*this, "StandardOptionsPanel");
    EnhancedOptionsPanel = gui::Stored<gui::TPanel>(*this, "EnhancedOptionsPanel");
    CBLargeIcons = gui::Stored<gui::TCheckBox>(*this, "CBLargeIcons");
    CBHint1 = gui::Stored<gui::TCheckBox>(*this, "CBHint1");
    CBHint2 = gui::Stored<gui::TCheckBox>(*this, "CBHint2");
    LabelMenuAnimations = gui::Stored<gui::TLabel>(*this, "LabelMenuAnimations");
    ComboBoxMenuAnimations = gui::Stored<gui::TComboBox>(*this, "ComboBoxMenuAnimations");
    Label3 = gui::Stored<gui::TLabel>(*this, "Label3");
    Bevel3 = gui::Stored<gui::TBevel>(*this, "Bevel3");
    CBMenusShowRecentItemsFirst = gui::Stored<gui::TCheckBox>(*this, "CBMenusShowRecentItemsFirst");
    CBShowFullMenusAfterDelay = gui::Stored<gui::TCheckBox>(*this, "CBShowFullMenusAfterDelay");
    BResetUsageData = gui::Stored<gui::TButton>(*this, "BResetUsageData");
    Label2 = gui::Stored<gui::TLabel>(*this, "Label2");
    Bevel2 = gui::Stored<gui::TBevel>(*this, "Bevel2");
    CBLargeIconsEx = gui::Stored<gui::TCheckBox>(*this, "CBLargeIconsEx");
    CBHint1Ex = gui::Stored<gui::TCheckBox>(*this, "CBHint1Ex");
    CBHint2Ex = gui::Stored<gui::TCheckBox>(*this, "CBHint2Ex");
    Label1 = gui::Stored<gui::TLabel>(*this, "Label1");
    ComboBoxMenuAnimationsEx = gui::Stored<gui::TComboBox>(*this, "ComboBoxMenuAnimationsEx");
    LAllCommands = gui::Stored<gui::TListBox>(*this, "LAllCommands");
    CBShowCommandsWithShortCut = gui::Stored<gui::TCheckBox>(*this, "CBShowCommandsWithShortCut");
    lbGroups = gui::Stored<gui::TListBox>(*this, "lbGroups");
    lbGroupItems = gui::Stored<gui::TListBox>(*this, "lbGroupItems");
    tvKeyTips = gui::Stored<gui::TTreeView>(*this, "tvKeyTips");
    BarManager1 = gui::Stored<TuxBarManager>(*this, "BarManager1");
    CategoriesAdd = gui::Stored<TuxBarButton>(*this, "CategoriesAdd");
    CategoriesInsert = gui::Stored<TuxBarButton>(*this, "CategoriesInsert");
    CategoriesRename = gui::Stored<TuxBarButton>(*this, "CategoriesRename");
    CategoriesVisible = gui::Stored<TuxBarButton>(*this, "CategoriesVisible");
    CategoriesItemsVisible = gui::Stored<TuxBarCombo>(*this, "CategoriesItemsVisible");
    CategoriesDelete = gui::Stored<TuxBarButton>(*this, "CategoriesDelete");
    CommandsAdd = gui::Stored<TuxBarButton>(*this, "CommandsAdd");
    CommandsDelete = gui::Stored<TuxBarButton>(*this, "CommandsDelete");
    CommandsClear = gui::Stored<TuxBarButton>(*this, "CommandsClear");
    CommandsMoveUp = gui::Stored<TuxBarButton>(*this, "CommandsMoveUp");
    CommandsMoveDown = gui::Stored<TuxBarButton>(*this, "CommandsMoveDown");
    CommandsSubMenuEditor = gui::Stored<TuxBarButton>(*this, "CommandsSubMenuEditor");
    CategoriesPopupMenu = gui::Stored<TuxBarPopupMenu>(*this, "CategoriesPopupMenu");
    CommandsPopupMenu = gui::Stored<TuxBarPopupMenu>(*this, "CommandsPopupMenu");
    alCustomize = gui::Stored<gui::TActionList>(*this, "alCustomize");
    aNewToolBar = gui::Stored<gui::TAction>(*this, "aNewToolBar");
    aRenameToolBar = gui::Stored<gui::TAction>(*this, "aRenameToolBar");
    aDeleteToolBar = gui::Stored<gui::TAction>(*this, "aDeleteToolBar");
    aResetToolBar = gui::Stored<gui::TAction>(*this, "aResetToolBar");
    aAddItem = gui::Stored<gui::TAction>(*this, "aAddItem");
    aDeleteItem = gui::Stored<gui::TAction>(*this, "aDeleteItem");
    aClearItemList = gui::Stored<gui::TAction>(*this, "aClearItemList");
    aSubMenuEditor = gui::Stored<gui::TAction>(*this, "aSubMenuEditor");
    aMoveUpItem = gui::Stored<gui::TAction>(*this, "aMoveUpItem");
    aMoveDownItem = gui::Stored<gui::TAction>(*this, "aMoveDownItem");
    aAddGroup = gui::Stored<gui::TAction>(*this, "aAddGroup");
    aDeleteGroup = gui::Stored<gui::TAction>(*this, "aDeleteGroup");
    aMoveUpGroup = gui::Stored<gui::TAction>(*this, "aMoveUpGroup");
    aMoveDownGroup = gui::Stored<gui::TAction>(*this, "aMoveDownGroup");
    aAddGroupItem = gui::Stored<gui::TAction>(*this, "aAddGroupItem");
    aDeleteGroupItem = gui::Stored<gui::TAction>(*this, "aDeleteGroupItem");
    aMoveUpGroupItem = gui::Stored<gui::TAction>(*this, "aMoveUpGroupItem");
    aMoveDownGroupItem = gui::Stored<gui::TAction>(*this, "aMoveDownGroupItem");
    imgGroups = gui::Stored<gui::TImageList>(*this, "imgGroups");
}

void TuxBarCustomizingForm::BuildButtons()
{
    // Usage data is gathered while the program runs, so there is nothing to reset at design time.
    BResetUsageData->SetEnabled(!Designing());
    BClose->SetCaption(detail::CustomizingText(64438));
    // The form's canvas is only borrowed for measuring and needs the button's font first, or the
    // width would be that of another font.
    Canvas()->Font()->Assign(BClose->Font());
    // The accelerator mark is stripped because it is not drawn as a character. Width goes before
    // left, which depends on it: a text of 31 pixels gives a button of 80, and in a panel 400 wide
    // it starts at 400 - 6 - 80 = 314.
    BClose->SetWidth(Canvas()->TextWidth(uxBarStripAccelChars(BClose->Caption())) + 49);
    BClose->SetLeft(Panel1->ClientWidth() - 6 - BClose->Width());
    UpdateHelpButton();
}

TuxBarCustomizingFormPainterClass TuxBarCustomizingForm::PainterClassForManager(TuxBarPainterClass painterClass)
{
    // Painter classes are compared for equality, so a class that is none of the three, even one
    // derived from them, gets the standard painter, and so does null.
    if (painterClass == TuxBarXPPainter::Class()) {
        return TuxBarCustomizingFormXPPainter::Class();
    }
    if (painterClass == TuxBarOffice11Painter::Class()) {
        return TuxBarCustomizingFormOffice11Painter::Class();
    }
    if (painterClass == TuxBarFlatPainter::Class()) {
        return TuxBarCustomizingFormFlatPainter::Class();
    }
    return TuxBarCustomizingFormStandardPainter::Class();
}

void TuxBarCustomizingForm::UpdateHelpButton()
{
    // Run on building and again whenever the manager reports a change of its help button, so glyph
    // and visibility are always taken afresh from the manager.
    BHelp->SetGlyph(manager_->HelpButtonGlyph());
    BHelp->SetVisible(manager_->ShowHelpButton());
}

void TuxBarCustomizingForm::RefreshAll()
{
    // Rebuilds each list from the manager's present state, so it serves both the first filling in
    // Build and a later change of style.
    RefillBarsList();
    RefillCategories();
    UpdateList(LAllCommands, nullptr, lcAdded);
    RefillGroups();
    UpdateOptions();
    // The window's own bar manager, which its popup menus use, takes over the look of the manager
    // being customised.
    BarManager1->SetStyle(manager_->Style());
    BarManager1->SetLookAndFeel(manager_->LookAndFeel());
    // The background depends on the effective style, not on the one set, and the list is redrawn
    // because its entries come from a painter chosen by that look.
    lbItems->SetColor(manager_->EffectiveBarStyle() == bmsFlat ? gui::clWindow : gui::clBtnFace);
    lbItems->Invalidate();
}

bool TuxBarCustomizingForm::Confirmed(const std::string& question)
{
    // Anything but OK, including closing the box, counts as a refusal.
    return uxBarAppMessageBox(question, win::MB_OKCANCEL | win::MB_ICONEXCLAMATION) == win::IDOK;
}

gui::TShiftState TuxBarCustomizingForm::Modifiers(gui::TShiftState shift)
{
    // Each enumerator is a bit position, so the mask keeps three bits and drops the rest. The
    // result can then be compared with a plain combination of Shift, Ctrl and Alt even if other
    // state bits were set.
    return shift & gui::TShiftState((1u << gui::ssShift) | (1u << gui::ssCtrl) | (1u << gui::ssAlt));
}

// --- The window's life ---

void TuxBarCustomizingForm::FormCreate(classes::TObject*)
{
    // The height the window is created with becomes its least height: the user can make it taller
    // but not shorter.
    Constraints()->SetMinHeight(Height());
    // At run time no designer is attached yet: nothing is saved.
    savedSelection_ = std::make_unique<TuxComponentList>();
    std::vector<classes::TPersistent*> selection;
    // Taken before customising changes the selection; FormDestroy hands these objects back to the
    // designer.
    manager_->SelectedDesignObjects(selection);
    for (classes::TPersistent* object : selection) {
        savedSelection_->Add(dynamic_cast<classes::TComponent*>(object));
    }
}

void TuxBarCustomizingForm::FormShow(classes::TObject*)
{
    // Like a modal window over every bar form, while the bars of its own manager keep working.
    TuxBarManagerList* managers = uxBarManagerList();
    // A missing manager list ends the loop at once. The window's own BarManager1 may be in the
    // list too, which is why this form and that manager are left out below.
    for (int i = 0; managers && i < managers->Count(); ++i) {
        TuxBarManager* manager = managers->GetManager(i);
        gui::TCustomForm* form = uxBarManagerForm(manager, pfkMDIChildOrTopLevel);
        // Only windows that are enabled now are disabled and remembered. One that something else
        // had disabled already must not be enabled on closing, and a form shared by two managers
        // is recorded once.
        if (form && form != this && form->HandleAllocated() && win::IsWindowEnabled(form->Handle())
            && std::find(disabledWindows_.begin(), disabledWindows_.end(), form->Handle()) == disabledWindows_.end()) {
            win::EnableWindow(form->Handle(), false);
            disabledWindows_.push_back(form->Handle());
        }
        // Floating bars are windows of their own, which disabling the form does not reach. Those
        // of the customised manager stay usable so that commands can be dragged to them.
        if (manager != manager_ && manager != BarManager1) {
            manager->DisableFloatingBars();
        }
    }
}

void TuxBarCustomizingForm::EnableDisabledWindows()
{
    // The list is moved out and emptied before any window is enabled, so a call that comes in
    // meanwhile, or a later one, finds nothing left to do.
    const std::vector<win::HWND> windows = std::move(disabledWindows_);
    disabledWindows_.clear();
    for (win::HWND window : windows) {
        // A form may have been destroyed while the customising window was open, so its handle is
        // checked before use.
        if (win::IsWindow(window)) {
            win::EnableWindow(window, true);
        }
    }
    TuxBarManagerList* managers = uxBarManagerList();
    for (int i = 0; managers && i < managers->Count(); ++i) {
        managers->GetManager(i)->EnableFloatingBars();
    }
}

void TuxBarCustomizingForm::FormHide(classes::TObject*) { EnableDisabledWindows(); }

void TuxBarCustomizingForm::DestroyWindowHandle()
{
    // The other windows are enabled before this one goes. If the owner were still disabled at that
    // moment, Windows would pass the activation to some other window, perhaps of another program.
    EnableDisabledWindows();
    gui::TForm::DestroyWindowHandle();
}

// Closing frees the window instead of hiding it. Its destruction then runs FormDestroy, which ends
// customising, so the Close button needs no more than Close.
void TuxBarCustomizingForm::FormClose(classes::TObject*, gui::TCloseAction& action) { action = gui::caFree; }

void TuxBarCustomizingForm::FormDestroy(classes::TObject*)
{
    // WndProc reads this flag and no longer passes activation on to the owner form once
    // destruction has begun.
    destroying_ = true;
    // Matters when the user closes the window; on hiding through ShowCustomizingForm the pointer
    // is null already.
    if (activeForm == this) {
        activeForm = nullptr;
    }
    // The handlers are put back before customising ends, so that changes to bars, items or groups
    // caused by ending it no longer reach this window.
    if (watchingManager_) {
        manager_->Bars()->OnChange = previousBarsChange_;
        manager_->ItemList()->SetOnChange(previousItemsChange_);
        manager_->GroupList()->SetOnChange(previousGroupsChange_);
    }
    // Ending customising may lead the manager back to ShowCustomizingForm to hide this window;
    // with the flag held, that call skips the delete. If the flag is already set, the window is
    // being dropped after a failed show, and customising is not ended from here.
    if (!destroyingForm) {
        const FlagHold destroying(destroyingForm);
        manager_->SetCustomizing(false);
    }
    // Restored after customising has ended, so that the designer is left with the selection it had
    // before. The objects are copied to a plain vector and the saved list is freed before the
    // call.
    if (savedSelection_) {
        std::vector<classes::TPersistent*> saved;
        for (int i = 0; i < savedSelection_->Count(); ++i) {
            saved.push_back(savedSelection_->Items(i));
        }
        savedSelection_.reset();
        manager_->DesignerReplaceSelection(saved);
    }
}

void TuxBarCustomizingForm::BCloseClick(classes::TObject*) { Close(); }

void TuxBarCustomizingForm::BHelpClick(classes::TObject*)
{
    // Help belongs to the running program, so the button does nothing at design time.
    if (Designing()) {
        return;
    }
    if (manager_->OnHelpButtonClick) {
        manager_->OnHelpButtonClick(manager_);
    }
    // The event and the help context are independent: a manager with both gets both, the event
    // first. A context of 0 means that no topic is set.
    if (manager_->HelpContext() != 0 && gui::Application()) {
        gui::Application()->HelpContext(manager_->HelpContext());
    }
}

void TuxBarCustomizingForm::FollowOwnerWindowPos(const win::WINDOWPOS& windowPos)
{
    FollowShown(this, windowPos);
}

// --- The frame ---

void TuxBarCustomizingForm::CreateParams(gui::TCreateParams& params)
{
    gui::TForm::CreateParams(params);
    // WS_THICKFRAME lets the user drag the borders; the hit test in WndProc then limits this to
    // the height.
    params.style = win::WS_POPUP | win::WS_CLIPSIBLINGS | win::WS_CAPTION | win::WS_SYSMENU | win::WS_THICKFRAME;
    params.exStyle = win::WS_EX_DLGMODALFRAME | win::WS_EX_WINDOWEDGE;
    params.windowClass.style = 0x820;
    if (auto* owner = dynamic_cast<gui::TWinControl*>(manager_->OwnerComponent()); owner) {
        // For a popup window the parent given here acts as its owner, which keeps this window
        // above the bars' form. If the manager's owner is not a window control, the parent set by
        // the base class stays.
        params.wndParent = owner->Handle();
    }
}

void TuxBarCustomizingForm::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_NCHITTEST:
        // The base class does the hit test first and only its answer is changed. A side border
        // becomes client area and cannot be dragged, while a corner acts as the plain top or
        // bottom border: HTTOPLEFT becomes HTTOP.
        gui::TForm::WndProc(message);
        // Only the height may change.
        switch (message.Result) {
        case win::HTLEFT:
        case win::HTRIGHT: message.Result = win::HTCLIENT; break;
        case win::HTTOPLEFT:
        case win::HTTOPRIGHT: message.Result = win::HTTOP; break;
        case win::HTBOTTOMLEFT:
        case win::HTBOTTOMRIGHT: message.Result = win::HTBOTTOM; break;
        default: break;
        }
        return;
    case win::WM_ACTIVATE: {
        // The form handles its own activation before the owner form hears of it.
        gui::TForm::WndProc(message);
        // The owner form keeps its active caption while the window is active.
        gui::TCustomForm* form = uxBarManagerForm(manager_, pfkMDIChildOrTopLevel);
        // An activation the manager passes on from its own form goes back no more.
        if (!destroying_ && !manager_->IsHandlingOwnerActivation() && form && form->HandleAllocated()
            && form->Handle() != win::HWND(message.LParam)) {
            // LParam names the other window taking part in the change. If that is the owner form
            // itself, the form gets its own message from Windows and is not sent a second one.
            win::SendMessage(form->Handle(), win::WM_ACTIVATE, message.WParam, message.LParam);
        }
        return;
    }
    case gui::CM_MOUSEWHEEL:
        // The wheel movement is the signed high word, so the cast matters: 0xFF88 has to be read
        // as -120, a turn towards the user, not as 65416.
        if (!ScrollListUnderCursor(std::int16_t(win::HIWORD(message.WParam)))) {
            gui::TForm::WndProc(message);
        } else {
            // A non-zero result marks the wheel message as handled.
            message.Result = 1;
        }
        return;
    default: gui::TForm::WndProc(message);
    }
}

// The wheel scrolls the list under the cursor, unless a list has the focus and scrolls itself.
bool TuxBarCustomizingForm::ScrollListUnderCursor(int wheelDelta)
{
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const win::HWND under = win::WindowFromPoint(cursor);
    // The cursor may be over another program's window or over none; the cast then gives null and
    // the message goes on to the base class.
    auto* list = dynamic_cast<gui::TListBox*>(gui::FindControl(under));
    win::RECT bounds{};
    if (!list || !win::GetWindowRect(under, &bounds) || !win::PtInRect(&bounds, cursor)
        || dynamic_cast<gui::TListBox*>(gui::FindControl(win::GetFocus()))) {
        return false;
    }
    // Preset so that a failed query still leaves a usable step of 3 lines.
    win::UINT lines = 3;
    win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    for (win::UINT i = 0; i < lines; ++i) {
        // Sent to the list's window one line at a time, as if its scroll bar arrows were clicked,
        // so the list keeps within its own limits. Only the sign of the movement counts: a
        // positive one scrolls up.
        win::SendMessage(under, win::WM_VSCROLL, wheelDelta > 0 ? win::SB_LINEUP : win::SB_LINEDOWN, 0);
    }
    return true;
}

}  // namespace bars
