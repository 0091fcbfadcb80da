#pragma once
// The customising window: a user shows and hides, makes, renames, resets and deletes the toolbars of one
// manager, drags commands onto its bars and sets its options. While it is open its manager customises;
// closing it ends that. Every change goes straight into the manager; nothing is applied on closing.
// One window at most exists in the process. Its pages live in one unit each (toolbars, commands, options).

#include "bars/model/uxBarComponents.h"
#include "bars/model/uxBarManager.h"

#include "controls/clClasses.h"
#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/win/WindowPos.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TAction;
class TActionList;
class TBevel;
class TBitBtn;
class TButton;
class TCheckBox;
class TComboBox;
class TImageList;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TTreeView;
}  // namespace gui

namespace bars {

class TuxBarPopupMenu;
class TuxBarRunTimeSelectionController;

class TuxBarCustomizingForm : public gui::TForm {
public:
    // The stored window is read for the manager; the window is not shown yet.
    explicit TuxBarCustomizingForm(TuxBarManager* manager);
    ~TuxBarCustomizingForm() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarManager* BarManager() const { return manager_; }
    // The lists refill, the options are read again and the command list takes the manager's look.
    void RefreshAll();
    // The option controls show the manager's values.
    void UpdateOptions();
    void UpdateHelpButton();
    // Shows or hides the bar of the list's entry; a bar that may not be closed beeps.
    void ToggleBarVisible(int index);
    // The window follows its owner being shown or hidden.
    void FollowOwnerWindowPos(const win::WINDOWPOS& windowPos);

    gui::TPanel* Panel1 = nullptr;
    gui::TButton* BClose = nullptr;
    gui::TBitBtn* BHelp = nullptr;
    gui::TPageControl* PageControl = nullptr;
    gui::TTabSheet* tsToolbars = nullptr;
    gui::TTabSheet* tsItems = nullptr;
    gui::TTabSheet* tsOptions = nullptr;
    gui::TTabSheet* tsCommands = nullptr;
    gui::TTabSheet* tsGroups = nullptr;
    gui::TTabSheet* TabSheet1 = nullptr;
    gui::TLabel* LabelToobars = nullptr;
    gui::TListBox* lbBarsList = nullptr;
    gui::TButton* BBarNew = nullptr;
    gui::TButton* BBarRename = nullptr;
    gui::TButton* BBarDelete = nullptr;
    gui::TButton* BBarReset = nullptr;
    gui::TLabel* LabelCategories = nullptr;
    gui::TLabel* LabelCommands = nullptr;
    gui::TListBox* lbCategories = nullptr;
    gui::TListBox* lbItems = nullptr;
    gui::TLabel* LabelDescription = nullptr;
    gui::TBevel* Bevel1 = nullptr;
    gui::TLabel* DescriptionLabel = nullptr;
    gui::TPanel* StandardOptionsPanel = nullptr;
    gui::TPanel* EnhancedOptionsPanel = nullptr;
    gui::TCheckBox* CBLargeIcons = nullptr;
    gui::TCheckBox* CBHint1 = nullptr;
    gui::TCheckBox* CBHint2 = nullptr;
    gui::TLabel* LabelMenuAnimations = nullptr;
    gui::TComboBox* ComboBoxMenuAnimations = nullptr;
    gui::TLabel* Label3 = nullptr;
    gui::TBevel* Bevel3 = nullptr;
    gui::TCheckBox* CBMenusShowRecentItemsFirst = nullptr;
    gui::TCheckBox* CBShowFullMenusAfterDelay = nullptr;
    gui::TButton* BResetUsageData = nullptr;
    gui::TLabel* Label2 = nullptr;
    gui::TBevel* Bevel2 = nullptr;
    gui::TCheckBox* CBLargeIconsEx = nullptr;
    gui::TCheckBox* CBHint1Ex = nullptr;
    gui::TCheckBox* CBHint2Ex = nullptr;
    gui::TLabel* Label1 = nullptr;
    gui::TComboBox* ComboBoxMenuAnimationsEx = nullptr;
    gui::TListBox* LAllCommands = nullptr;
    gui::TTreeView* tvKeyTips = nullptr;
    TuxBarManager* BarManager1 = nullptr;
    TuxBarPopupMenu* CategoriesPopupMenu = nullptr;
    TuxBarPopupMenu* CommandsPopupMenu = nullptr;
    gui::TActionList* alCustomize = nullptr;
    gui::TAction* aNewToolBar = nullptr;
    gui::TAction* aRenameToolBar = nullptr;
    gui::TAction* aDeleteToolBar = nullptr;
    gui::TAction* aResetToolBar = nullptr;
    gui::TImageList* imgGroups = nullptr;

    // Handlers the stored window names.
    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    void FormHide(classes::TObject* sender);
    void FormClose(classes::TObject* sender, gui::TCloseAction& action);
    void FormDestroy(classes::TObject* sender);
    void BCloseClick(classes::TObject* sender);
    void BHelpClick(classes::TObject* sender);

protected:
    void BindComponents() override;
    void CreateParams(gui::TCreateParams& params) override;
    void WndProc(win::TMessage& message) override;
    void DestroyWindowHandle() override;

private:
    bool Designing() const { return (ComponentState() & classes::csDesigning) != 0; }
    // Building steps, one per page.
    void BuildButtons();
    void BuildToolbarsPage();
    void BuildCommandsPage();
    void BuildOptionsPage();
    void EnableDisabledWindows();

    // Toolbars page (uxBarCustFormToolbars.cpp).
    void RefillBarsList();
    void UpdateToolbarActions();
    void DrawBarEntry(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void BarsListWindowProc(win::TMessage& message);
    void BarsListDblClick(classes::TObject* sender);
    void BarsListKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void BarsListClick(classes::TObject* sender);
    void BarsChanged(classes::TObject* sender, controls::TclComponentCollectionItem* item,
                     controls::TclComponentCollectionNotification action);
    TuxBar* SelectedBar() const;
    void NewToolBarExecute(classes::TObject* sender);
    void RenameToolBarExecute(classes::TObject* sender);
    void DeleteToolBarExecute(classes::TObject* sender);
    void ResetToolBarExecute(classes::TObject* sender);

    // Commands page (uxBarCustFormCommands.cpp).
    void RefillCategories();
    void RefillItems();
    void CategoriesClick(classes::TObject* sender);
    void CategoriesMouseDown(classes::TObject* sender, gui::TMouseButton button, gui::TShiftState shift, int x, int y);
    void DrawItemEntry(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void ItemsWindowProc(win::TMessage& message);
    void ItemsPress(win::TMessage& message);
    void ShowDescription();
    void ItemsChanged(TuxComponentList* list, classes::TComponent* component, TuxComponentListChange change);
    TuxBarItem* SelectedItem() const;

    // Options page (uxBarCustFormOptions.cpp).
    void OptionClick(classes::TObject* sender);
    void AnimationsChange(classes::TObject* sender);
    void ResetUsageDataClick(classes::TObject* sender);
    void LayOutOptions(gui::TLabel* label, gui::TComboBox* combo);

    TuxBarManager* manager_;
    std::unique_ptr<TuxBarRunTimeSelectionController> selection_;
    gui::TWndMethod barsListWindowProc_;
    gui::TWndMethod itemsWindowProc_;
    controls::TclComponentCollectionChangeEvent previousBarsChange_;
    rtl::Method<void(TuxComponentList*, classes::TComponent*, TuxComponentListChange)> previousItemsChange_;
    std::vector<win::HWND> disabledWindows_;
    bool updatingOptions_ = false;
    bool destroying_ = false;
};

// The open customising window, null when none.
TuxBarCustomizingForm* uxBarActiveCustomizingForm();
// Opens the window for the manager (nothing when one is open), or closes it.
void ShowCustomizingForm(TuxBarManager* manager, bool show);
// Tell the open window of a change of the manager; each does nothing while none is open.
void uxBarRefreshCustomizingForm();
void uxBarUpdateCustomizingHelpButton();
void uxBarUpdateCustomizingOptions();

namespace detail {
// The text of the bars' string table.
std::string CustomizingText(int id);
// The window is the one customising opens from the bars library's start to its end.
void InstallCustomizingForm();
void RemoveCustomizingForm();
}  // namespace detail

}  // namespace bars
