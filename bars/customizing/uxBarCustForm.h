#pragma once
// The customising window: a user shows and hides, makes, renames, resets and deletes the toolbars of one
// manager, drags commands onto its bars and sets its options. While it is open its manager customises;
// closing it ends that. Every change goes straight into the manager; nothing is applied on closing.
// One window at most exists in the process. Its pages live in one unit each (toolbars, commands, options).

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/drawing/uxBarPainterStyles.h"
#include "bars/painters/uxBarCustomizingPainters.h"

#include "controls/clComponentCollections.h"
#include "platform/gui/controls/ListTypes.h"
#include "platform/gui/core/Form.h"
#include "platform/win/WindowPos.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rtl {
class TList;
}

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

class TuxBarButton;
class TuxBarCombo;
class TuxBarGroup;
class TuxBarPopupMenu;
class TuxBarRunTimeSelectionController;

// Messages the window sends each of its lists, handled by the list's window procedure in the order they
// come: refill the list (wParam 0) or refresh the entry of the object wParam at index lParam; take the
// designer's selection; update the actions that follow the list's selection.
constexpr win::UINT UXBAR_LISTREFILL = win::WM_APP + 101;
constexpr win::UINT UXBAR_LISTTAKESELECTION = win::WM_APP + 102;
constexpr win::UINT UXBAR_LISTUPDATEACTIONS = win::WM_APP + 103;

class TuxBarCustomizingForm : public gui::TForm {
public:
    // The stored window is read for the manager; the window is not shown yet.
    explicit TuxBarCustomizingForm(TuxBarManager* manager);
    ~TuxBarCustomizingForm() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarManager* BarManager() const { return manager_; }
    // The customising painter that draws command entries in the look of a manager's painter class.
    static TuxBarCustomizingFormPainterClass PainterClassForManager(TuxBarPainterClass painterClass);
    // The lists refill, the options are read again and the command list takes the manager's look.
    void RefreshAll();
    // The option controls show the manager's values.
    void UpdateOptions();
    void UpdateHelpButton();
    // Shows or hides the bar of the list's entry; a bar that may not be closed beeps.
    void ToggleBarVisible(int index);
    // The window follows its owner being shown or hidden.
    void FollowOwnerWindowPos(const win::WINDOWPOS& windowPos);
    // The categories list's entry becomes current (-1 none) and the command list shows that category's
    // commands.
    void ShowCategoryEntry(int index);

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
    gui::TCheckBox* CBShowCommandsWithShortCut = nullptr;
    gui::TListBox* lbGroups = nullptr;
    gui::TListBox* lbGroupItems = nullptr;
    gui::TTreeView* tvKeyTips = nullptr;
    TuxBarManager* BarManager1 = nullptr;
    TuxBarButton* CategoriesAdd = nullptr;
    TuxBarButton* CategoriesInsert = nullptr;
    TuxBarButton* CategoriesRename = nullptr;
    TuxBarButton* CategoriesVisible = nullptr;
    TuxBarCombo* CategoriesItemsVisible = nullptr;
    TuxBarButton* CategoriesDelete = nullptr;
    TuxBarButton* CommandsAdd = nullptr;
    TuxBarButton* CommandsDelete = nullptr;
    TuxBarButton* CommandsClear = nullptr;
    TuxBarButton* CommandsMoveUp = nullptr;
    TuxBarButton* CommandsMoveDown = nullptr;
    TuxBarButton* CommandsSubMenuEditor = nullptr;
    TuxBarPopupMenu* CategoriesPopupMenu = nullptr;
    TuxBarPopupMenu* CommandsPopupMenu = nullptr;
    gui::TActionList* alCustomize = nullptr;
    gui::TAction* aNewToolBar = nullptr;
    gui::TAction* aRenameToolBar = nullptr;
    gui::TAction* aDeleteToolBar = nullptr;
    gui::TAction* aResetToolBar = nullptr;
    gui::TAction* aAddItem = nullptr;
    gui::TAction* aDeleteItem = nullptr;
    gui::TAction* aClearItemList = nullptr;
    gui::TAction* aSubMenuEditor = nullptr;
    gui::TAction* aMoveUpItem = nullptr;
    gui::TAction* aMoveDownItem = nullptr;
    gui::TAction* aAddGroup = nullptr;
    gui::TAction* aDeleteGroup = nullptr;
    gui::TAction* aMoveUpGroup = nullptr;
    gui::TAction* aMoveDownGroup = nullptr;
    gui::TAction* aAddGroupItem = nullptr;
    gui::TAction* aDeleteGroupItem = nullptr;
    gui::TAction* aMoveUpGroupItem = nullptr;
    gui::TAction* aMoveDownGroupItem = nullptr;
    gui::TImageList* imgGroups = nullptr;
    // The drop-down buttons of the categories and commands menus (design state only).
    TCheckableButton* CategoriesPopupButton = nullptr;
    TCheckableButton* CommandsPopupButton = nullptr;

    // The list's entries and the objects they stand for.
    static classes::TPersistent* ObjectAt(gui::TListBox* list, int index);
    static int IndexOfObject(gui::TListBox* list, classes::TPersistent* object);
    // Frees the selected objects of the list (or hands each to remove), then selects the first unselected
    // entry after the current one, else the nearest before it.
    void DeleteSelected(gui::TListBox* list, bool syncDesigner,
                        const std::function<void(classes::TPersistent*)>& remove = nullptr);
    // Moves the selected objects of the list one step up (-1) or down (1) in the component list, closed up
    // into one block.
    void MoveSelectedBlock(gui::TListBox* list, rtl::TList* components, int direction);
    // The list follows a change of the model: an entry's text, or the whole list.
    void UpdateList(gui::TListBox* list, classes::TPersistent* object, TuxComponentListChange change);
    // The list's selection becomes the designer's; none selects the manager.
    void PushSelection(gui::TListBox* list);
    // The list selects what the designer has selected, then updates its actions.
    void TakeDesignerSelection(gui::TListBox* list);
    // The designer's selection changed: the lists show it.
    void DesignerSelectionChanged(classes::TObject* sender, classes::TPersistent* object);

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
    bool ScrollListUnderCursor(int wheelDelta);
    // The question in the window's confirmation box; true for OK.
    static bool Confirmed(const std::string& question);
    // Shift, Ctrl and Alt of a key's state; the mouse buttons do not count.
    static gui::TShiftState Modifiers(gui::TShiftState shift);
    // The manager is being designed: the window is its editor and shows the design-only parts.
    bool Designing() const { return manager_->IsDesigning(); }
    // Building steps, one per page.
    void BuildButtons();
    void BuildToolbarsPage();
    void BuildCommandsPage();
    void BuildOptionsPage();
    void EnableDisabledWindows();
    // The constructor's work after the stored window is read.
    void Build();
    // Gives back what the window took from the manager and its lists; the destructor's work, and a failed
    // build's.
    void Dismantle();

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
    void CommandsPageShow(classes::TObject* sender);
    void RefillCategories();
    void RefillItems();
    void CategoriesClick(classes::TObject* sender);
    void CategoriesMouseDown(classes::TObject* sender, gui::TMouseButton button, gui::TShiftState shift, int x, int y);
    void DrawItemEntry(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    // The painter the command list's entries are drawn with, in the look of the manager's bars.
    TuxBarCustomizingFormPainterClass CommandsPainter() const;
    // Below its last entry the command list shows the painter's colour of an unselected entry.
    void FillBelowLastItem(win::HDC dc, const win::RECT& last);
    void ItemsWindowProc(win::TMessage& message);
    void SelectItemUnderCursor();
    void ItemsPress(win::TMessage& message);
    void ItemsClick(classes::TObject* sender);
    // The command chosen in the list joins the designer's selection (at run time, the selection's one command).
    void PushItemsSelection();
    void ShowDescription();
    void ItemsChanged(TuxComponentList* list, classes::TComponent* component, TuxComponentListChange change);
    // The change the command list makes of a change of the manager's items.
    TuxComponentListChange ChangeOfCommandList(classes::TComponent* component, TuxComponentListChange change) const;
    TuxBarItem* SelectedItem() const;

    // The design state's parts of the Commands page (uxBarCustFormCategories.cpp).
    void BuildDesignCommands();
    int SelectedCategory() const;
    void CategoriesKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void CategoriesDragOver(classes::TObject* sender, classes::TObject* source, int x, int y, gui::TDragState state,
                            bool& accept);
    void CategoriesEndDrag(classes::TObject* sender, classes::TObject* target, int x, int y);
    void CategoriesPopupMenuPopup(classes::TObject* sender);
    void CommandsPopupMenuPopup(classes::TObject* sender);
    void CategoryAddClick(classes::TObject* sender);
    void CategoryInsertClick(classes::TObject* sender);
    void CategoryRenameClick(classes::TObject* sender);
    void CategoryVisibleClick(classes::TObject* sender);
    void CategoryItemsVisibleChange(classes::TObject* sender);
    void CategoryDeleteClick(classes::TObject* sender);
    void CommandClick(classes::TObject* sender);
    void ItemsKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void ItemsDblClick(classes::TObject* sender);
    void AddItemExecute(classes::TObject* sender);
    void DeleteItemExecute(classes::TObject* sender);
    void ClearItemListExecute(classes::TObject* sender);
    void SubMenuEditorExecute(classes::TObject* sender);
    void MoveItemExecute(classes::TObject* sender);
    void UpdateItemActions();
    // Move up and move down of a list by the block rule.
    void UpdateMoveActions(gui::TListBox* list, gui::TAction* up, gui::TAction* down);

    // All commands page (uxBarCustFormAllCommands.cpp).
    void BuildAllCommandsPage();
    void RefillAllCommands();
    void DrawAllCommandsEntry(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void AllCommandsClick(classes::TObject* sender);
    void ShowCommandsWithShortCutClick(classes::TObject* sender);

    // Groups page (uxBarCustFormGroups.cpp).
    void BuildGroupsPage();
    void RefillGroups();
    void RefillGroupItems();
    TuxBarGroup* SelectedGroup() const;
    void UpdateGroupActions();
    void DrawGroupEntry(gui::TWinControl* control, int index, const win::RECT& rect, gui::TOwnerDrawState state);
    void MeasureGroupEntry(gui::TWinControl* control, int index, int& height);
    void GroupListsKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void GroupsClick(classes::TObject* sender);
    void GroupItemsClick(classes::TObject* sender);
    void GroupsChanged(TuxComponentList* list, classes::TComponent* component, TuxComponentListChange change);
    void AddGroupExecute(classes::TObject* sender);
    void DeleteGroupExecute(classes::TObject* sender);
    void MoveGroupExecute(classes::TObject* sender);
    void AddGroupItemExecute(classes::TObject* sender);
    void DeleteGroupItemExecute(classes::TObject* sender);
    void MoveGroupItemExecute(classes::TObject* sender);

    // Key Tips tree (uxBarCustFormKeyTips.cpp), filled as its page shows.
    void KeyTipsShow(classes::TObject* sender);

    void RunTimeSelectionChanged(TuxBarRunTimeSelectionController* sender, classes::TPersistent* object);

    // Shared list upkeep (uxBarCustFormLists.cpp).
    // One list's window procedure in front of its own: the list messages are handled for that list, the
    // toolbars' and the commands' mouse by their pages, and the rest by the list.
    struct ListMessageHook {
        TuxBarCustomizingForm* form;
        gui::TListBox* list;
        gui::TWndMethod previous;
        void WndProc(win::TMessage& message);
    };
    void HookListMessages();
    void UnhookListMessages();
    // The list's own handling of a message.
    void ListDefault(gui::TListBox* list, win::TMessage& message);
    // The list message's work for the list; false for any other message.
    bool HandleListMessage(gui::TListBox* list, const win::TMessage& message);
    void RefreshEntry(gui::TListBox* list, classes::TPersistent* object, int index);
    // The list is neither filled nor measured: its page has no tab in this window (the design-only pages at
    // run time), so no one can show it, or it is the command list before the Commands page first shows.
    bool LeftUnfilled(gui::TListBox* list) const;
    void FillList(gui::TListBox* list);
    std::string EntryText(gui::TListBox* list, classes::TPersistent* object) const;
    void UpdateListActions(gui::TListBox* list);
    void ScrollSelectedIntoView(gui::TListBox* list);
    std::vector<classes::TPersistent*> SelectedObjects(gui::TListBox* list) const;

    // Options page (uxBarCustFormOptions.cpp).
    void OptionClick(classes::TObject* sender);
    void AnimationsChange(classes::TObject* sender);
    void ResetUsageDataClick(classes::TObject* sender);
    void LayOutOptions(gui::TLabel* label, gui::TComboBox* combo);

    TuxBarManager* manager_;
    std::unique_ptr<TuxBarRunTimeSelectionController> selection_;
    std::vector<std::unique_ptr<ListMessageHook>> listHooks_;
    controls::TclComponentCollectionChangeEvent previousBarsChange_;
    rtl::Method<void(TuxComponentList*, classes::TComponent*, TuxComponentListChange)> previousItemsChange_;
    rtl::Method<void(TuxComponentList*, classes::TComponent*, TuxComponentListChange)> previousGroupsChange_;
    // The three handlers above were replaced by the window's own (the last step of building).
    bool watchingManager_ = false;
    // The list whose selection is being handed to the designer, which must not take the echo back.
    gui::TListBox* pushingList_ = nullptr;
    // The designer's selection when the window opened, handed back when it closes.
    std::unique_ptr<TuxComponentList> savedSelection_;
    // The group members chosen, kept across refills of the members list.
    std::unique_ptr<TuxComponentList> groupItemSelection_;
    // The Commands page has shown: its lists are filled and follow the manager from then on.
    bool commandsListed_ = false;
    // The category entry a drag started from.
    int categoryDragSource_ = -1;
    // Widest name, caption and shortcut text of the all-commands list.
    int nameWidth_ = 0;
    int captionWidth_ = 0;
    int shortCutWidth_ = 0;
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
