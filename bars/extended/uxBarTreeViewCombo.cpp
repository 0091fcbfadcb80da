/*
 * Puts a tree in the drop-down of a bar combo, so that picking a node sets the combo's text. One
 * tree class has two roles, told apart by isPopup_: the combo's own drop-down window, and a copy
 * filled for a modal dialog. A node chosen in the drop-down goes to the combo as a node, while the
 * dialog hands back only text, which is looked up again in the drop-down's tree. The combo's
 * currentNode_ points into that tree and is cleared when the node or the tree goes. The control at
 * the end sizes the edit for images and selects the current node on focus.
 */
#include "bars/extended/uxBarDateTreeCombos.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clCanvas.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/text/DrawText.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"
#include "platform/wintypes/TreeViewMessages.h"

#include <algorithm>
#include <tuple>

namespace bars {

namespace {

// In pixels, for width and height alike: the property setters and mouse sizing both keep to it,
// and it is the size reported when there is no tree.
constexpr int kSmallestDropDown = 100;
// Answered for the close box, so that a press there arrives as WM_NCLBUTTONDOWN and not as a click
// in the client area.
constexpr win::LRESULT kBorderHit = 18;

// The right and bottom edges count as outside, so an empty rectangle contains no point.
bool Inside(const win::RECT& rect, win::POINT point) { return win::PtInRect(&rect, point) != 0; }

}  // namespace

// The tree.

TuxBarTreeView::TuxBarTreeView(classes::TComponent* owner, TuxBarTreeViewCombo* combo, bool isPopup)
    : TCustomTreeView(owner), combo_(combo), isPopup_(isPopup)
{
    SetVisible(false);
    SetReadOnly(true);
    // The same size as the defaults declared for DropDownWidth and DropDownHeight; change them
    // together.
    SetBounds(0, 0, 150, 200);
}

TuxBarTreeView::~TuxBarTreeView()
{
    // The nodes go while the tree is still whole, each after its children.
    Items()->Clear();
}

const classes::TClassInfo& TuxBarTreeView::StaticClass()
{
    static const classes::TClassInfo info("TuxBarTreeView", &gui::TCustomTreeView::StaticClass());
    return info;
}

// Goes through the nodes in order and ignores case, so the first match wins: with "Red" before
// "red", either text finds the first node. Null when nothing matches.
gui::TTreeNode* TuxBarTreeView::FindNode(const std::string& text) const
{
    for (int i = 0; i < Items()->Count(); ++i) {
        gui::TTreeNode* node = Items()->Item(i);
        if (rtl::AnsiCompareText(node->Text(), text) == 0) {
            return node;
        }
    }
    return nullptr;
}

// While dropped down, the painter of the active link's control is used, so the frame matches the
// bar it opened from; otherwise the manager's default. The result can be null, which WndProc
// checks before each use.
TuxBarPainter* TuxBarTreeView::GetPainter() const
{
    TuxBarItemControl* control = uxBarItemControlOfLink(combo_ ? combo_->GetActiveLink() : nullptr);
    if (isPopup_ && control) {
        return control->GetPainter();
    }
    TuxBarManager* manager = combo_ ? combo_->OwningBarManager() : nullptr;
    return manager ? manager->DefaultPainter() : nullptr;
}

// Enter, click and double click all end here. CanSelectNode lets the combo's handler refuse the
// node, and then the drop-down or dialog stays open.
void TuxBarTreeView::ChooseSelected()
{
    gui::TTreeNode* node = Selected();
    if (!node || !combo_ || !combo_->CanSelectNode()) {
        return;
    }
    if (!isPopup_) {
        // In the dialog the text is set first and the modal loop ends after it. ShowDialog sets
        // the text again on mrOk, and that call normally finds it equal and returns.
        combo_->SetText(node->Text());
        if (gui::TCustomForm* form = gui::GetParentForm(this)) {
            form->SetModalResult(gui::mrOk);
        }
        return;
    }
    // Closing the bars can run code that frees the combo and this tree with it, so from here on
    // only locals are used.
    TuxBarTreeViewCombo* combo = combo_;
    // The active link is asked for while the bars are still open.
    if (TuxBarItemLink* link = combo->GetActiveLink()) {
        link->OriginLink()->MarkRecentlyUsed(true);
    }
    // Tells after the closing whether the combo still exists. The node lives in the combo's tree,
    // so it is used only in that case too.
    const controls::TclObjectLinkHolder alive(combo);
    uxBarCloseActiveBarControls();
    if (alive) {
        combo->SetSelectedNode(node);
    }
}

// The hit result is a set of bits, one for each kind of place. The expand button, the indent and
// the empty space are not in the mask, so a click that opens a branch does not choose it.
bool TuxBarTreeView::OverNode(int x, int y) const
{
    const gui::THitTests hits = GetHitTestInfoAt(x, y);
    const gui::THitTests onNode = (1u << gui::htOnItem) | (1u << gui::htOnIcon) | (1u << gui::htOnLabel)
                                  | (1u << gui::htOnStateIcon);
    return (hits & onNode) != 0;
}

void TuxBarTreeView::KeyDown(win::WORD& key, gui::TShiftState shift)
{
    TCustomTreeView::KeyDown(key, shift);
    // Read after the base class has run: key is passed by reference, so a handler that sets it to
    // 0 keeps Enter from choosing.
    if (key == win::VK_RETURN) {
        ChooseSelected();
    }
}

void TuxBarTreeView::DblClick()
{
    TCustomTreeView::DblClick();
    // The event brings no position, so the cursor is read and turned into client coordinates for
    // the hit test.
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    win::ScreenToClient(Handle(), &cursor);
    if (combo_ && combo_->ChooseByDblClick() && OverNode(cursor.x, cursor.y)) {
        ChooseSelected();
    }
}

void TuxBarTreeView::MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TCustomTreeView::MouseUp(button, shift, x, y);
    // Tests ChooseByDblClick the opposite way to DblClick, so for either setting just one of the
    // two methods chooses.
    if (button == gui::mbLeft && combo_ && !combo_->ChooseByDblClick() && OverNode(x, y)) {
        ChooseSelected();
    }
}

void TuxBarTreeView::Change(gui::TTreeNode* node)
{
    TCustomTreeView::Change(node);
    // Moving through the open drop-down shows the node's text in the edit as a preview. Only
    // CurText changes; Text and the current node wait for ChooseSelected.
    if (isPopup_ && combo_ && node && combo_->FocusedLink()) {
        combo_->SetCurText(node->Text());
    }
}

void TuxBarTreeView::Delete(gui::TTreeNode* node)
{
    // Keeps the combo from holding a pointer to a freed node; its text stays as it is. The
    // dialog's tree has nodes of its own, so deleting those does not match here.
    if (combo_ && node == combo_->currentNode_) {
        combo_->currentNode_ = nullptr;
    }
    TCustomTreeView::Delete(node);
}

void TuxBarTreeView::CreateParams(gui::TCreateParams& params)
{
    TCustomTreeView::CreateParams(params);
    if (!isPopup_) {
        return;
    }
    // The painter draws the border in WM_NCPAINT, so the sunken edge has to go. Topmost keeps the
    // list above the bars, and a tool window gets no taskbar button.
    params.exStyle = (params.exStyle & ~win::WS_EX_CLIENTEDGE) | win::WS_EX_TOPMOST | win::WS_EX_TOOLWINDOW;
    // Windows keeps the pixels beneath the window, so closing the list need not repaint what it
    // covered.
    params.windowClass.style |= win::CS_SAVEBITS;
}

void TuxBarTreeView::CreateWnd()
{
    TCustomTreeView::CreateWnd();
    if (!isPopup_) {
        return;
    }
    // A window of its own on the screen that draws as focused while the combo keeps the focus.
    win::SetParent(Handle(), nullptr);
    // Given to DefaultHandler directly, the message changes only how the native control draws; the
    // real focus does not move. RecreateWnd comes through here again, so a rebuilt window gets the
    // same treatment.
    win::TMessage setFocus{win::WM_SETFOCUS, 0, 0, 0};
    DefaultHandler(setFocus);
}

// A region value of 1 asks for the whole frame. The message runs through WndProc, which calls the
// painter with the present close box state.
void TuxBarTreeView::RepaintFrame() { win::SendMessage(Handle(), win::WM_NCPAINT, 1, 0); }

// Both flags are cleared before the repaint, because WM_NCPAINT reads them to draw the box as hot
// or pressed.
void TuxBarTreeView::EndCloseTracking()
{
    closeButtonTracking_ = false;
    cursorOverCloseBox_ = false;
    RepaintFrame();
}

// The base class answers first, and its result stands unless the point is in the size grip or the
// close box.
void TuxBarTreeView::HitTest(win::TMessage& message)
{
    TCustomTreeView::WndProc(message);
    win::RECT window{};
    win::GetWindowRect(Handle(), &window);
    win::POINT point = win::PointOf(message.LParam);
    // The message has screen coordinates, but both rectangles count from the window's own corner.
    // With the window at (300, 200), the point (310, 395) becomes (10, 195).
    point.x -= window.left;
    point.y -= window.top;
    if (Inside(gripBounds_, point)) {
        // The grip comes before the close box, and the answer names the window corner that it
        // stands for.
        message.Result = HitTestOfCorner(DropDownCorner(corner_));
        return;
    }
    // The box lights up only if this is the topmost window and no other window has captured the
    // mouse. During its own tracking the capture is here, so that case is let through.
    const bool over = win::GetTopWindow(nullptr) == Handle()
                      && (win::GetCapture() == nullptr || closeButtonTracking_) && Inside(closeBoxRect_, point);
    if (over) {
        message.Result = kBorderHit;
    }
    // Hit tests come with every mouse move; the frame is drawn again only when the state changes.
    if (over != cursorOverCloseBox_) {
        cursorOverCloseBox_ = over;
        RepaintFrame();
    }
}

void TuxBarTreeView::PressInDropDown(const win::TMessage& message)
{
    // The tree's own handling of a press would take the focus from the combo's edit, which closes the
    // menus: the press selects, or opens and closes a branch, here.
    const win::POINT point = win::PointOf(message.LParam);
    gui::TTreeNode* node = GetNodeAt(point.x, point.y);
    if (!node) {
        return;
    }
    // The expand button only toggles the branch and leaves the selection, and so the text in the
    // edit, alone.
    if (GetHitTestInfoAt(point.x, point.y) & (1u << gui::htOnButton)) {
        node->SetExpanded(!node->Expanded());
        return;
    }
    SetSelected(node);
    // This message does not reach the base class, so the double click is raised by hand. With
    // single click choosing, the choice waits for the button's release, which MouseUp gets.
    if (message.Msg == win::WM_LBUTTONDBLCLK) {
        DblClick();
    }
}

void TuxBarTreeView::WndProc(win::TMessage& message)
{
    // The dialog's copy is an ordinary child control and needs none of the handling below.
    if (!isPopup_) {
        TCustomTreeView::WndProc(message);
        return;
    }
    TuxBarPainter* painter = GetPainter();
    const bool resizable = combo_ && combo_->AllowResizing();
    switch (message.Msg) {
    case win::WM_NCCALCSIZE:
        TCustomTreeView::WndProc(message);
        if (painter && message.LParam) {
            // With WParam set, the rectangle is the first in an NCCALCSIZE_PARAMS; otherwise
            // LParam points to the rectangle itself. The painter changes it in place to leave room
            // for its frame.
            win::RECT* rect = message.WParam ? &reinterpret_cast<win::NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                             : reinterpret_cast<win::RECT*>(message.LParam);
            painter->CalcTreeViewNonClient(Handle(), *rect, resizable, combo_, corner_);
        }
        return;
    case win::WM_NCPAINT:
        TCustomTreeView::WndProc(message);
        if (painter) {
            // Comes after the base class so that the painter's frame lies on top. The box is shown
            // pressed only while the button is held and the cursor is over it.
            painter->DrawTreeViewNonClient(Handle(), resizable, corner_, gripBounds_, closeBoxRect_,
                                           cursorOverCloseBox_, closeButtonTracking_ && cursorOverCloseBox_);
        }
        return;
    case win::WM_NCHITTEST:
        HitTest(message);
        return;
    case win::WM_NCLBUTTONDOWN:
        if (cursorOverCloseBox_) {
            // The capture brings the release here as WM_LBUTTONUP even if the cursor has left the
            // window. The base class does not see the press.
            closeButtonTracking_ = true;
            win::SetCapture(Handle());
            RepaintFrame();
            return;
        }
        break;
    case win::WM_LBUTTONUP:
        if (closeButtonTracking_) {
            win::POINT cursor{};
            win::GetCursorPos(&cursor);
            win::RECT window{};
            win::GetWindowRect(Handle(), &window);
            const bool over = Inside(closeBoxRect_, {cursor.x - window.left, cursor.y - window.top});
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the flag
            // still set, that case would end the tracking and repaint a second time.
            closeButtonTracking_ = false;
            win::ReleaseCapture();
            // Only a release over the box closes. Dragging off it before letting go cancels the
            // press.
            if (over) {
                uxBarCloseActiveBarControls();
            } else {
                RepaintFrame();
            }
            return;
        }
        break;
    case win::WM_CAPTURECHANGED:
        // Another window took the capture in the middle of a press, so the release will not come
        // here.
        if (closeButtonTracking_) {
            EndCloseTracking();
        }
        break;
    case gui::CM_MOUSELEAVE:
        if (cursorOverCloseBox_) {
            EndCloseTracking();
        }
        break;
    case win::WM_GETMINMAXINFO:
        TCustomTreeView::WndProc(message);
        if (auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam)) {
            // Limits sizing with the mouse; the property setters apply the same minimum on their
            // own.
            info->ptMinTrackSize = {kSmallestDropDown, kSmallestDropDown};
        }
        return;
    case win::WM_SYSCOLORCHANGE:
        // The new window goes through CreateParams and CreateWnd again, which free it from its
        // parent once more.
        RecreateWnd();
        return;
    case win::WM_MOUSEACTIVATE:
        // A click into the drop-down leaves the focus in the combo's edit.
        message.Result = win::MA_NOACTIVATE;
        return;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
        PressInDropDown(message);
        return;
    case win::TVM_SETITEM: {
        TCustomTreeView::WndProc(message);
        // A renamed current node renames the combo's text.
        gui::TTreeNode* current = combo_ ? combo_->CurrentNode() : nullptr;
        // The base class has run, so Text is already the new one. Comparing it with the combo's
        // text keeps other item changes, such as an image, from raising a change, and nothing is
        // passed on during destruction.
        if (current && !HasState(classes::csDestroying) && current->Text() != combo_->Text()) {
            combo_->SelectedNodeChanged();
        }
        return;
    }
    default:
        break;
    }
    TCustomTreeView::WndProc(message);
}

// The combo.

TuxBarTreeViewCombo::TuxBarTreeViewCombo(classes::TComponent* owner) : TCustomuxBarCombo(owner)
{
    Glyph()->LoadFromResourceName(nullptr, "UXBARTREEVIEWCOMBO");
    SetShowEditor(false);
    // Owned by the combo. If the tree is freed sooner, Notification clears the pointer, which is
    // why the accessors below check it.
    treeView_ = new TuxBarTreeView(this, this, true);
}

TuxBarTreeViewCombo::~TuxBarTreeViewCombo()
{
    // Freeing the tree view clears this combo's references to it through the accessors, which read the
    // tree view: they must no longer reach the one being freed.
    uxBarFreeObjectField(treeView_);
}

const classes::TClassInfo& TuxBarTreeViewCombo::StaticClass()
{
    using T = TuxBarTreeViewCombo;
    // The defaults have to agree with a newly made combo: 200 and 150, for example, are the bounds
    // that the tree's constructor sets.
    static const classes::TClassInfo info("TuxBarTreeViewCombo", &TCustomuxBarCombo::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("AllowResizing", &T::AllowResizing, &T::SetAllowResizing)
            .Default(1)
            .Property("ChooseByDblClick", &T::ChooseByDblClick, &T::SetChooseByDblClick)
            .Default(1)
            .Property("DropDownHeight", &T::DropDownHeight, &T::SetDropDownHeight)
            .Default(200)
            .Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth)
            .Default(150)
            .Property("FullExpand", &T::FullExpand, &T::SetFullExpand)
            .Default(0)
            .Property("ShowImageInEdit", &T::ShowImageInEdit, &T::WriteShowImageInEdit)
            .Default(1)
            .Property("Images", classes::ClassRefType<gui::TCustomImageList>(), &T::Images, &T::SetImages)
            .Property("Indent", &T::Indent, &T::SetIndent)
            .Stored(true)
            .Property("ShowButtons", &T::ShowButtons, &T::SetShowButtons)
            .Stored(true)
            .Property("ShowLines", &T::ShowLines, &T::SetShowLines)
            .Stored(true)
            .Property("ShowRoot", &T::ShowRoot, &T::SetShowRoot)
            .Stored(true)
            .Property("SortType", gui::SortTypeType(), &T::SortType, &T::SetSortType)
            .Stored(true)
            .Property("StateImages", classes::ClassRefType<gui::TCustomImageList>(), &T::StateImages,
                      &T::SetStateImages);
    });
    return info;
}

// The combo keeps no copy of the tree's settings. These accessors read and write the drop-down's
// tree itself and give null, zero or false when it is gone; ShowDialog reads them to set up its
// copy.
gui::TTreeNodes* TuxBarTreeViewCombo::Items() const { return treeView_ ? treeView_->Items() : nullptr; }

gui::TCustomImageList* TuxBarTreeViewCombo::Images() const { return treeView_ ? treeView_->Images() : nullptr; }

void TuxBarTreeViewCombo::SetImages(gui::TCustomImageList* value)
{
    if (treeView_) {
        treeView_->SetImages(value);
        // Images show in the edit and add to its height, so the controls must follow. Indent,
        // lines and buttons show only in the tree and need no such update.
        ApplyStateChange(bckAll);
    }
}

int TuxBarTreeViewCombo::Indent() const { return treeView_ ? treeView_->Indent() : 0; }

void TuxBarTreeViewCombo::SetIndent(int value)
{
    if (treeView_) {
        treeView_->SetIndent(value);
    }
}

bool TuxBarTreeViewCombo::ShowButtons() const { return treeView_ && treeView_->ShowButtons(); }

void TuxBarTreeViewCombo::SetShowButtons(bool value)
{
    if (treeView_) {
        treeView_->SetShowButtons(value);
    }
}

bool TuxBarTreeViewCombo::ShowLines() const { return treeView_ && treeView_->ShowLines(); }

void TuxBarTreeViewCombo::SetShowLines(bool value)
{
    if (treeView_) {
        treeView_->SetShowLines(value);
    }
}

bool TuxBarTreeViewCombo::ShowRoot() const { return treeView_ && treeView_->ShowRoot(); }

void TuxBarTreeViewCombo::SetShowRoot(bool value)
{
    if (treeView_) {
        treeView_->SetShowRoot(value);
    }
}

gui::TSortType TuxBarTreeViewCombo::SortType() const { return treeView_ ? treeView_->SortType() : gui::stNone; }

void TuxBarTreeViewCombo::SetSortType(gui::TSortType value)
{
    if (treeView_) {
        treeView_->SetSortType(value);
    }
}

gui::TCustomImageList* TuxBarTreeViewCombo::StateImages() const
{
    return treeView_ ? treeView_->StateImages() : nullptr;
}

void TuxBarTreeViewCombo::SetStateImages(gui::TCustomImageList* value)
{
    if (treeView_) {
        treeView_->SetStateImages(value);
        ApplyStateChange(bckAll);
    }
}

// This is the tree's own height, so a drop-down resized with the mouse changes the property too.
int TuxBarTreeViewCombo::DropDownHeight() const { return treeView_ ? treeView_->Height() : kSmallestDropDown; }

void TuxBarTreeViewCombo::SetDropDownHeight(int value)
{
    if (treeView_) {
        // A smaller value is raised without complaint: 40 becomes 100.
        treeView_->SetHeight(std::max(value, kSmallestDropDown));
    }
}

int TuxBarTreeViewCombo::DropDownWidth() const { return treeView_ ? treeView_->Width() : kSmallestDropDown; }

void TuxBarTreeViewCombo::SetDropDownWidth(int value)
{
    if (treeView_) {
        treeView_->SetWidth(std::max(value, kSmallestDropDown));
    }
}

// True implies that treeView_ is set and has at least one image list. DrawInterior and CalcHeight
// rely on this and use the tree without a check of their own.
bool TuxBarTreeViewCombo::ShowsImageInEdit() const
{
    return showImageInEdit_ && treeView_ && (treeView_->Images() || treeView_->StateImages());
}

void TuxBarTreeViewCombo::WriteShowImageInEdit(bool value)
{
    if (value == showImageInEdit_) {
        return;
    }
    showImageInEdit_ = value;
    // Without an image list the switch changes nothing that can be seen.
    if (treeView_ && (treeView_->Images() || treeView_->StateImages())) {
        ApplyStateChange(bckAll);
    }
}

void TuxBarTreeViewCombo::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TCustomuxBarCombo::Notification(component, operation);
    // The current node belongs to the tree, so both pointers are cleared together.
    if (operation == classes::TOperation::Remove && component == treeView_) {
        treeView_ = nullptr;
        currentNode_ = nullptr;
    }
}

bool TuxBarTreeViewCombo::CanSelectNode()
{
    bool canSelect = true;
    if (OnCanSelectNode) {
        // While the dialog is open its tree has the selection that counts, not the hidden
        // drop-down. Without a handler each node can be selected.
        TuxBarTreeView* tree = dialogTreeView_ ? dialogTreeView_ : treeView_;
        OnCanSelectNode(this, tree ? tree->Selected() : nullptr, canSelect);
    }
    return canSelect;
}

void TuxBarTreeViewCombo::SetSelectedNode(gui::TTreeNode* node)
{
    // Choosing the current node again is no change. Null is allowed and empties the text.
    if (node != currentNode_) {
        currentNode_ = node;
        SelectedNodeChanged();
    }
}

void TuxBarTreeViewCombo::SelectedNodeChanged()
{
    // Stops SetText from looking the node up by its text. With two nodes called "Other", choosing
    // the second would otherwise move currentNode_ to the first.
    inNodeSelectionChange_ = true;
    const rtl::ScopeExit done([this] { inNodeSelectionChange_ = false; });
    const std::string text = currentNode_ ? currentNode_->Text() : std::string();
    // SetText returns at once for an equal text, so a move between two nodes with the same text
    // has to raise the change itself.
    if (Text() != text) {
        SetText(text);
    } else {
        DoChange();
    }
    RefreshLinkControls();
}

void TuxBarTreeViewCombo::SetText(const std::string& value)
{
    if (Text() == value) {
        return;
    }
    if (ComponentState() & classes::csLoading) {
        // The nodes may not have been read yet, so a lookup now could miss. Loaded sets the text
        // again when everything is there.
        textAsLoaded_ = value;
        return;
    }
    if (!inNodeSelectionChange_ && treeView_) {
        // A text from outside picks the matching node. If there is none, the current node becomes
        // null and the text is still accepted.
        currentNode_ = treeView_->FindNode(value);
    }
    TCustomuxBarCombo::SetText(value);
}

void TuxBarTreeViewCombo::Loaded()
{
    TCustomuxBarCombo::Loaded();
    // Must follow the base call, which ends the loading state; before it, SetText would only store
    // the value again.
    SetText(textAsLoaded_);
}

void TuxBarTreeViewCombo::DrawInterior(TuxBarEditControl* control, controls::TclCanvas* canvas, TuxBarItemLink* link,
                                       const win::RECT& rect)
{
    if (!ShowsImageInEdit()) {
        TCustomuxBarCombo::DrawInterior(control, canvas, link, rect);
        return;
    }
    // The link being edited shows the tree's selection and the text typed so far; other links show
    // the current node and the accepted text.
    const bool edited = link && link == FocusedLink();
    gui::TTreeNode* node = edited ? treeView_->Selected() : currentNode_;
    gui::TCanvas* target = canvas->Canvas();
    win::RECT area = rect;
    target->FillRect(area);
    ++area.left;
    const int height = area.bottom - area.top;
    if (gui::TCustomImageList* states = treeView_->StateImages()) {
        // An index below zero or past the end of the list draws nothing, but the width is still
        // added, so texts line up with and without an image.
        if (node && node->StateIndex() >= 0 && node->StateIndex() < states->Count()) {
            states->Draw(target, area.left, area.top + (height - states->Height()) / 2, node->StateIndex());
        }
        area.left += states->Width();
    }
    if (gui::TCustomImageList* images = treeView_->Images()) {
        int index = -1;
        // The selected image is preferred and the normal one stands in for it. With 5 images,
        // SelectedIndex 7 and ImageIndex 2, image 2 is drawn.
        if (node && node->SelectedIndex() >= 0 && node->SelectedIndex() < images->Count()) {
            index = node->SelectedIndex();
        } else if (node && node->ImageIndex() >= 0 && node->ImageIndex() < images->Count()) {
            index = node->ImageIndex();
        }
        if (index >= 0) {
            images->Draw(target, area.left, area.top + (height - images->Height()) / 2, index);
        }
        area.left += images->Width() + 3;
    }
    const std::string text = edited ? CurText() : Text();
    // With rect.left 0 and both lists 16 wide, area.left is 1 + 16 + 16 + 3 = 36 and the text
    // starts at 38.
    win::RECT textRect{area.left + 2, area.top, area.right - 2, area.bottom};
    target->Brush()->SetStyle(gui::bsClear);
    // Without prefix handling an ampersand in a node's text is drawn as it is.
    win::DrawTextA(target->Handle(), text.data(), int(text.size()), &textRect,
                   win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOPREFIX);
}

bool TuxBarTreeViewCombo::CheckKeyForDropDownWindow(win::WORD key, gui::TShiftState shift)
{
    // Enter has to reach the tree, whose KeyDown makes the choice.
    return key == win::VK_RETURN || TCustomuxBarCombo::CheckKeyForDropDownWindow(key, shift);
}

// A window from the base class comes first. Otherwise reading Handle makes the tree's window on
// first use, and that needs a parent: without a manager, or with an owner that is not a windowed
// control, the result is null.
win::HWND TuxBarTreeViewCombo::GetDropDownWindow()
{
    if (win::HWND window = TCustomuxBarCombo::GetDropDownWindow()) {
        return window;
    }
    if (!treeView_) {
        return nullptr;
    }
    if (!treeView_->HandleAllocated() && !treeView_->Parent()) {
        // The tree hangs from the form of the bars until its window is made and set free.
        TuxBarManager* manager = OwningBarManager();
        auto* owner = manager ? dynamic_cast<gui::TWinControl*>(manager->Owner()) : nullptr;
        if (!owner) {
            return nullptr;
        }
        treeView_->SetParent(owner);
    }
    return treeView_->Handle();
}

void TuxBarTreeViewCombo::DropDown(win::POINT anchor)
{
    if (!treeView_) {
        return;
    }
    PrepareWindowColors(treeView_);
    // Expanding moves nodes up and down, so it comes before the scrolling below.
    if (fullExpand_) {
        treeView_->FullExpand();
    }
    const std::string edited = CurText();
    // Text typed but not yet accepted moves the selection to its node, or clears it when no node
    // has that text.
    if (edited != Text()) {
        treeView_->SetSelected(treeView_->FindNode(edited));
    }
    // With nothing selected, the list opens at its top.
    if (!treeView_->Selected() && treeView_->Items()->GetFirstNode()) {
        treeView_->Items()->GetFirstNode()->MakeVisible();
    }
    if (gui::TTreeNode* selected = treeView_->Selected()) {
        selected->MakeVisible();
    }
    TCustomuxBarCombo::DropDown(anchor);
}

// The dialog.

void TuxBarTreeViewCombo::DoClick()
{
    TCustomuxBarCombo::DoClick();
    // A click handler takes the place of the dialog, and a read-only combo has nothing to choose.
    if (OnClick || ReadOnly() || !treeView_) {
        return;
    }
    ShowDialog();
}

void TuxBarTreeViewCombo::ShowDialog()
{
    std::unique_ptr<gui::TForm> form = detail::NewItemDialog(*this, "Select item");
    dialogForm_ = form.get();
    // Declared after the form, so it runs before the form is freed, also when an exception leaves
    // the method. DialogResize and CanSelectNode then no longer see the dialog's controls.
    const rtl::ScopeExit forget([this] {
        dialogForm_ = nullptr;
        dialogTreeView_ = nullptr;
        dialogOkButton_ = nullptr;
        dialogCancelButton_ = nullptr;
    });
    if (allowResizing_) {
        form->SetBorderStyle(gui::bsSizeable);
        form->SetBorderIcons(0);
    } else {
        form->SetBorderStyle(gui::bsDialog);
    }

    // The form owns the tree and frees it. Its nodes are copies, so only a node's text, never the
    // node, may be handed to the combo.
    dialogTreeView_ = new TuxBarTreeView(form.get(), this, false);
    TuxBarTreeView* tree = dialogTreeView_;
    tree->SetParent(form.get());
    tree->SetVisible(true);
    tree->SetImages(treeView_->Images());
    tree->SetIndent(treeView_->Indent());
    tree->Items()->Assign(treeView_->Items());
    tree->SetShowButtons(treeView_->ShowButtons());
    tree->SetShowLines(treeView_->ShowLines());
    tree->SetShowRoot(treeView_->ShowRoot());
    tree->SetSortType(treeView_->SortType());
    tree->SetStateImages(treeView_->StateImages());
    // Setting the client width can make a scroll bar come or go, which changes the width again. It
    // is repeated until it fits, but at most 4 times, so sizes that cannot be reached do not loop
    // for ever.
    for (int tries = 0; tries < 4 && tree->ClientWidth() != treeView_->ClientWidth(); ++tries) {
        tree->SetClientWidth(treeView_->ClientWidth());
    }
    for (int tries = 0; tries < 4 && tree->ClientHeight() != treeView_->ClientHeight(); ++tries) {
        tree->SetClientHeight(treeView_->ClientHeight());
    }

    std::tie(dialogOkButton_, dialogCancelButton_) = detail::AddOkCancelButtons(*form);

    int w = 0, h = 0, g = 0;
    detail::DialogButtonMetrics(*form, w, h, g);
    // The tree is on the left, the buttons are stacked on its right, with g as the gap everywhere.
    // For a 150 by 200 tree with w 75, h 25 and g 8, OK starts at 166, Cancel's top is 41 and the
    // client area is 249 by 216.
    tree->SetBounds(g, g, tree->Width(), tree->Height());
    dialogOkButton_->SetBounds(tree->Left() + tree->Width() + g, g, w, h);
    dialogCancelButton_->SetBounds(dialogOkButton_->Left(), g + h + g, w, h);
    const int width = tree->Width() + w + 3 * g;
    const int height = tree->Height() + 2 * g;
    for (int tries = 0; tries < 4 && (form->ClientWidth() != width || form->ClientHeight() != height); ++tries) {
        form->SetClientWidth(width);
        form->SetClientHeight(height);
    }
    // Connected only now, so the sizing above does not call DialogResize.
    form->OnResize = classes::TNotifyEvent::Of<&TuxBarTreeViewCombo::DialogResize>(this);

    if (fullExpand_) {
        tree->FullExpand();
    }
    if (gui::TTreeNode* node = tree->FindNode(Text())) {
        tree->SetSelected(node);
    } else if (gui::TTreeNode* first = tree->Items()->GetFirstNode()) {
        first->MakeVisible();
    }
    // SetText finds the node of the same text in the drop-down's tree. The size below is carried
    // over after a cancel as well.
    if (form->ShowModal() == gui::mrOk && tree->Selected()) {
        SetText(tree->Selected()->Text());
    }
    // A size chosen in the dialog carries over to the drop-down.
    for (int tries = 0; tries < 4 && treeView_->ClientWidth() != tree->ClientWidth(); ++tries) {
        treeView_->SetClientWidth(tree->ClientWidth());
    }
    for (int tries = 0; tries < 4 && treeView_->ClientHeight() != tree->ClientHeight(); ++tries) {
        treeView_->SetClientHeight(tree->ClientHeight());
    }
}

void TuxBarTreeViewCombo::DialogResize(classes::TObject*)
{
    // The pointers are set only while ShowDialog runs, and the buttons later than the form.
    if (!dialogForm_ || !dialogTreeView_ || !dialogOkButton_ || !dialogCancelButton_) {
        return;
    }
    int w = 0, h = 0, g = 0;
    detail::DialogButtonMetrics(*dialogForm_, w, h, g);
    const int width = dialogForm_->ClientWidth();
    const int height = dialogForm_->ClientHeight();
    // The layout of ShowDialog turned round: the tree takes what is left. With w 75 and g 8, a
    // client area of 349 by 316 gives a tree of 250 by 300 and puts OK at 266.
    dialogTreeView_->SetBounds(g, g, width - w - 3 * g, height - 2 * g);
    dialogOkButton_->SetBounds(width - g - w, g, w, h);
    dialogCancelButton_->SetBounds(dialogOkButton_->Left(), g + h + g, w, h);
}

// The control.

const classes::TClassInfo& TuxBarTreeViewComboControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarTreeViewComboControl", &TCustomuxBarComboControl::StaticClass());
    return info;
}

int TuxBarTreeViewComboControl::CalcHeight()
{
    int height = TCustomuxBarComboControl::CalcHeight();
    auto* combo = dynamic_cast<TuxBarTreeViewCombo*>(GetItem());
    TCustomuxBarControl* bar = ParentBarControl();
    // On a bar that rotates its text the base height stands, as it does when no images are shown.
    if (!combo || !combo->ShowsImageInEdit() || (bar && bar->RotatesText())) {
        return height;
    }
    int images = 0;
    if (gui::TCustomImageList* list = combo->TreeView()->Images()) {
        images = list->Height();
    }
    if (gui::TCustomImageList* list = combo->TreeView()->StateImages()) {
        images = std::max(images, list->Height());
    }
    // The taller list decides, plus 6 pixels: 16-pixel images need at least 22.
    return std::max(height, images + 6);
}

void TuxBarTreeViewComboControl::SetFocused(bool value)
{
    TCustomuxBarComboControl::SetFocused(value);
    auto* combo = dynamic_cast<TuxBarTreeViewCombo*>(GetItem());
    if (!value || !combo || !combo->TreeView()) {
        return;
    }
    // On focus the tree's selection is brought back to the current node, so editing starts from it
    // and not from an earlier preview. Without a current node the text is looked up, and no match
    // clears the selection.
    gui::TTreeNode* node = combo->CurrentNode() ? combo->CurrentNode() : combo->TreeView()->FindNode(combo->Text());
    combo->TreeView()->SetSelected(node);
}

}  // namespace bars
