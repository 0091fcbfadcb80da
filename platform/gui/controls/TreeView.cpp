/*
 * Keeps a tree of nodes in memory and mirrors it into a native tree view window while one exists.
 * Nodes own the text, data and child order; the window holds selection and expansion, which are
 * copied back into the nodes when it is destroyed and replayed when a new one is created. A map
 * from item handle to node ties the two together, and an empty handle in a node means it works
 * without a window. User actions arrive as notifications that run the event handlers. Deletion in
 * the window also comes back as a notification, which is what frees the node.
 */
#include "platform/gui/controls/TreeView.h"

#include "platform/gui/core/Messages.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/GuardedSort.h"
#include "platform/rtl/List.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <cstring>

namespace gui {

namespace {

// The function-local static is built on the first call and shared from then on, so the property
// table can use it whatever order static objects in other source files are initialised in. The
// other type functions here work the same way.
const classes::TTypeInfo& TreeChangedEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, TTreeNode*)>("TTVChangedEvent");
    return type;
}

const classes::TTypeInfo& TreeChangingEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, TTreeNode*, bool&)>("TTVChangingEvent");
    return type;
}

const classes::TTypeInfo& TreeExpandingEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, TTreeNode*, bool&)>("TTVExpandingEvent");
    return type;
}

const classes::TTypeInfo& TreeCollapsingEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, TTreeNode*, bool&)>("TTVCollapsingEvent");
    return type;
}

// The plain int is a spare argument, which Compare passes as 0; the handler returns its verdict
// through the int reference, negative when the first node comes first.
const classes::TTypeInfo& TreeCompareEventType()
{
    static const classes::TTypeInfo type =
            classes::MethodType<void(classes::TObject*, TTreeNode*, TTreeNode*, int, int&)>("TTVCompareEvent");
    return type;
}

// The state image index sits in four bits, 12 to 15, of the item state, so only 1 to 15 fit: 3
// gives 0x3000. Zero, negative values and 16 or more give 0, which means no state image.
win::UINT StateMask(int stateIndex)
{
    return stateIndex > 0 && stateIndex < 16 ? win::INDEXTOSTATEIMAGEMASK(win::UINT(stateIndex)) : 0;
}

const classes::TTypeInfo& TreeExpandedEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, TTreeNode*)>("TTVExpandedEvent");
    return type;
}

}  // namespace

const classes::TTypeInfo& SortTypeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TSortType", {"stNone", "stData", "stText", "stBoth"});
    return type;
}

// --- TTreeNode ---

TTreeNode::TTreeNode(TTreeNodes* owner) : owner_(owner) {}

// Frees no child nodes. TTreeNodes::Forget takes the children out and frees them before their
// parent, so the list is empty by the time a node is destroyed that way.
TTreeNode::~TTreeNode() = default;

TCustomTreeView* TTreeNode::TreeView() const
{
    return owner_->Owner();
}

// Copies a whole branch: the node's own values first, then its children by adding a node for each
// and assigning to it recursively. The setters are used so that an existing window item follows. A
// source of another class is left to the base.
void TTreeNode::Assign(const classes::TPersistent* source)
{
    const auto* node = dynamic_cast<const TTreeNode*>(source);
    if (!node) {
        TPersistent::Assign(source);
        return;
    }
    SetText(node->text_);
    SetImageIndex(node->imageIndex_);
    SetSelectedIndex(node->selectedIndex_);
    SetStateIndex(node->stateIndex_);
    data_ = node->data_;
    if (node->hasChildren_) {
        SetHasChildren(true);
    }
    // The old children go before the copies are added, so the branch ends up with the source's
    // children and not a mixture of both.
    DeleteChildren();
    for (const TTreeNode* child : node->children_) {
        owner_->AddChild(this, child->text_)->Assign(child);
    }
}

// Pushes the node's stored values to its window item. All fields are filled in, but the window
// reads just those named by mask, so each setter can pass its own flag. Without an item nothing is
// sent, and the stored values reach the window later through InsertItems.
void TTreeNode::UpdateItem(win::UINT mask)
{
    if (!itemId_) {
        return;
    }
    // The pictures are asked for as they are drawn (OnGetImageIndex may change them).
    win::TVITEM item;
    item.mask = mask | win::TVIF_HANDLE;
    item.hItem = itemId_;
    item.pszText = text_.data();
    item.iImage = win::I_IMAGECALLBACK;
    item.iSelectedImage = win::I_IMAGECALLBACK;
    item.state = StateMask(stateIndex_);
    item.stateMask = win::TVIS_STATEIMAGEMASK;
    TreeView()->Send(win::TVM_SETITEM, 0, reinterpret_cast<win::LPARAM>(&item));
}

// With a sort type set, a new text can change the node's place, so its siblings are sorted again,
// though not their children. A node already being removed is left out of this.
void TTreeNode::SetText(const std::string& value)
{
    text_ = value;
    UpdateItem(win::TVIF_TEXT);
    if (TreeView()->sortType_ != stNone && !deleting_) {
        TreeView()->SortChildren(parent_, false);
    }
}

void TTreeNode::SetStateIndex(int value)
{
    stateIndex_ = value;
    UpdateItem(win::TVIF_STATE);
}

// A handler of OnGetImageIndex sets these while the tree draws: only a change draws again.
void TTreeNode::SetImageIndex(int value)
{
    if (value != imageIndex_) {
        imageIndex_ = value;
        UpdateItem(win::TVIF_IMAGE);
        TreeView()->Invalidate();
    }
}

void TTreeNode::SetSelectedIndex(int value)
{
    if (value != selectedIndex_) {
        selectedIndex_ = value;
        UpdateItem(win::TVIF_SELECTEDIMAGE);
        TreeView()->Invalidate();
    }
}

bool TTreeNode::HasChildren() const
{
    return hasChildren_ || !children_.empty();
}

// Lets a node show an expand button before it has children, for example when they are to be added
// in OnExpanding.
void TTreeNode::SetHasChildren(bool value)
{
    hasChildren_ = value;
    if (itemId_) {
        win::TVITEM item;
        item.mask = win::TVIF_HANDLE | win::TVIF_CHILDREN;
        item.hItem = itemId_;
        // Real children outweigh the flag: passing false on a node that has children still sends 1
        // and keeps its button.
        item.cChildren = value || !children_.empty() ? 1 : 0;
        TreeView()->Send(win::TVM_SETITEM, 0, reinterpret_cast<win::LPARAM>(&item));
    }
}

// The window is the authority while the item exists, as the user can expand it there. The stored
// flag counts only without an item; KeepWindowState and InsertItems carry the state across from
// one to the other.
bool TTreeNode::Expanded() const
{
    if (!itemId_) {
        return expanded_;
    }
    win::TVITEM item;
    item.mask = win::TVIF_HANDLE | win::TVIF_STATE;
    item.hItem = itemId_;
    item.stateMask = win::TVIS_EXPANDED;
    TreeView()->Send(win::TVM_GETITEM, 0, reinterpret_cast<win::LPARAM>(&item));
    return item.state & win::TVIS_EXPANDED;
}

void TTreeNode::SetExpanded(bool value)
{
    if (value) {
        Expand(false);
    } else {
        Collapse(false);
    }
}

// Acts only on a collapsed node that has children or claims to, and only if OnExpanding allows it.
// The recursion runs even when this node was refused or already open, so the descendants still get
// their turn.
void TTreeNode::Expand(bool recurse)
{
    TCustomTreeView* tree = TreeView();
    if (!Expanded() && HasChildren() && tree->CanExpand(this)) {
        if (itemId_) {
            tree->Send(win::TVM_EXPAND, win::TVE_EXPAND, reinterpret_cast<win::LPARAM>(itemId_));
        } else {
            expanded_ = true;
        }
        tree->Expand(this);
    }
    if (recurse) {
        // The handlers called below may add or reorder children, which would invalidate iterators
        // into the live list, so the loop walks a copy. It is taken after this node expanded, so
        // children added in OnExpanding are included.
        const std::vector<TTreeNode*> children = children_;
        for (TTreeNode* child : children) {
            child->Expand(true);
        }
    }
}

// The counterpart of Expand: it skips nodes that are not expanded, asks OnCollapsing first, and
// recurses regardless of the answer for this node.
void TTreeNode::Collapse(bool recurse)
{
    TCustomTreeView* tree = TreeView();
    if (Expanded() && tree->CanCollapse(this)) {
        if (itemId_) {
            tree->Send(win::TVM_EXPAND, win::TVE_COLLAPSE, reinterpret_cast<win::LPARAM>(itemId_));
        } else {
            expanded_ = false;
            // The selection cannot stay hidden inside a collapsed branch.
            for (TTreeNode* p = tree->savedSelected_ ? tree->savedSelected_->parent_ : nullptr; p; p = p->parent_) {
                if (p == this) {
                    // Moves the selection up without asking OnChanging or calling OnChange. With A
                    // above B above C and C selected, collapsing A climbs from B to A, finds
                    // itself and leaves A selected.
                    tree->savedSelected_ = this;
                }
            }
        }
        tree->Collapse(this);
    }
    if (recurse) {
        const std::vector<TTreeNode*> children = children_;
        for (TTreeNode* child : children) {
            child->Collapse(true);
        }
    }
}

bool TTreeNode::Selected() const
{
    return TreeView()->Selected() == this;
}

void TTreeNode::SetSelected(bool value)
{
    TCustomTreeView* tree = TreeView();
    if (value) {
        tree->SetSelected(this);
    } else if (Selected()) {
        tree->SetSelected(nullptr);
    }
}

// Root nodes have no parent, so their siblings are the owner's root list. Index and the sibling
// getters depend on this to treat roots and children alike.
const std::vector<TTreeNode*>& TTreeNode::Siblings() const
{
    return parent_ ? parent_->children_ : owner_->roots_;
}

TTreeNode* TTreeNode::Item(int index) const
{
    rtl::CheckListIndex(index, Count());
    return children_[std::size_t(index)];
}

int TTreeNode::Level() const
{
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_) {
        ++level;
    }
    return level;
}

// Searches the sibling list on each call, so the cost grows with the number of siblings. For a
// node no longer in the list the result is the list's size, not -1.
int TTreeNode::Index() const
{
    const auto& siblings = Siblings();
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The node's position in a depth-first walk of the whole tree, from 0. With roots A and D, where A
// has children B and C, D has index 3. It walks from the start each time.
int TTreeNode::AbsoluteIndex() const
{
    int index = 0;
    for (const TTreeNode* node = owner_->GetFirstNode(); node && node != this; node = node->GetNext()) {
        ++index;
    }
    return index;
}

TTreeNode* TTreeNode::getFirstChild() const
{
    return children_.empty() ? nullptr : children_.front();
}

TTreeNode* TTreeNode::GetLastChild() const
{
    return children_.empty() ? nullptr : children_.back();
}

TTreeNode* TTreeNode::getNextSibling() const
{
    const auto& siblings = Siblings();
    const int index = Index();
    return index + 1 < int(siblings.size()) ? siblings[std::size_t(index + 1)] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const
{
    const int index = Index();
    return index > 0 ? Siblings()[std::size_t(index - 1)] : nullptr;
}

// Steps through the tree depth first, parents before children, ignoring expansion. With A holding
// B and D, and B holding C, the order is A, B, C, D; null follows the last node.
TTreeNode* TTreeNode::GetNext() const
{
    if (!children_.empty()) {
        return children_.front();
    }
    // A node without children continues at its own next sibling, or at that of the nearest
    // ancestor that has one. From C above, C has none, but its parent B is followed by D.
    for (const TTreeNode* node = this; node; node = node->parent_) {
        if (TTreeNode* next = node->getNextSibling()) {
            return next;
        }
    }
    return nullptr;
}

// The reverse of GetNext: the last, deepest descendant of the previous sibling, or the parent when
// there is no previous sibling. The first root gives null.
TTreeNode* TTreeNode::GetPrev() const
{
    TTreeNode* node = getPrevSibling();
    if (!node) {
        return parent_;
    }
    while (!node->children_.empty()) {
        node = node->children_.back();
    }
    return node;
}

// True when every ancestor is expanded. This says nothing about scrolling: a node outside the
// visible area still counts. Roots are visible even without a window.
bool TTreeNode::IsVisible() const
{
    for (const TTreeNode* p = parent_; p; p = p->parent_) {
        if (!p->Expanded()) {
            return false;
        }
    }
    return true;
}

TTreeNode* TTreeNode::GetNextVisible() const
{
    if (!IsVisible()) {
        return nullptr;
    }
    if (!children_.empty() && Expanded()) {
        return children_.front();
    }
    // No further expansion test is needed while climbing: this node is visible, so all its
    // ancestors are expanded and their next siblings are visible too.
    for (const TTreeNode* node = this; node; node = node->parent_) {
        if (TTreeNode* next = node->getNextSibling()) {
            return next;
        }
    }
    return nullptr;
}

// A node whose removal has begun is skipped, so a handler of OnDeletion that deletes the same node
// again does no harm to the removal in progress.
void TTreeNode::Delete()
{
    if (deleting_) {
        return;
    }
    if (itemId_) {
        // The window announces each deleted item, and the control frees its node then.
        TreeView()->Send(win::TVM_DELETEITEM, 0, reinterpret_cast<win::LPARAM>(itemId_));
    } else {
        // Without an item no notification will come, so the node is removed and OnDeletion called
        // directly.
        owner_->Forget(this, true);
    }
}

// Relies on Delete taking the child out of this list before it returns, by either route; otherwise
// the loop would not end. Going from the back avoids shifting the remaining children.
void TTreeNode::DeleteChildren()
{
    while (!children_.empty()) {
        children_.back()->Delete();
    }
}

void TTreeNode::MakeVisible()
{
    if (itemId_) {
        TreeView()->Send(win::TVM_ENSUREVISIBLE, 0, reinterpret_cast<win::LPARAM>(itemId_));
        return;
    }
    // Without a window there is nothing to scroll, so the ancestors are just marked expanded, with
    // no expand events, and InsertItems later creates them open.
    for (TTreeNode* p = parent_; p; p = p->parent_) {
        p->expanded_ = true;
    }
}

// Gives the item's rectangle in client coordinates, or only that of its label for textOnly. An
// empty rectangle means that there is no item or that it is not visible, for instance inside a
// collapsed branch.
win::RECT TTreeNode::DisplayRect(bool textOnly) const
{
    win::RECT rect{};
    if (itemId_) {
        // The message takes the item's handle in the rectangle's first bytes.
        static_assert(sizeof itemId_ <= sizeof rect);
        std::memcpy(static_cast<void*>(&rect), &itemId_, sizeof itemId_);
        if (!TreeView()->Send(win::TVM_GETITEMRECT, textOnly, reinterpret_cast<win::LPARAM>(&rect))) {
            rect = {};
        }
    }
    return rect;
}

// --- TTreeNodes ---

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : owner_(owner) {}

// Frees the nodes without calling OnDeletion. Forget removes each root from the list, which ends
// the loop.
TTreeNodes::~TTreeNodes()
{
    while (!roots_.empty()) {
        Forget(roots_.back(), false);
    }
}

void TTreeNodes::Assign(const classes::TPersistent* source)
{
    const auto* nodes = dynamic_cast<const TTreeNodes*>(source);
    if (!nodes) {
        TPersistent::Assign(source);
        return;
    }
    // Clear would empty the source as well if both were the same object.
    if (nodes == this) {
        return;
    }
    BeginUpdate();
    try {
        Clear();
        for (const TTreeNode* root : nodes->roots_) {
            Add(nullptr, root->text_)->Assign(root);
        }
    } catch (...) {
        // The update count must go down on failure too, or the window would stay without
        // redrawing.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// All the adding methods end here. The node enters the list first, then the window, then the sort.
// A null parent means the root level, and place is clamped to the list's size, so 5 in a list of
// two becomes 2.
TTreeNode* TTreeNodes::AddAt(TTreeNode* parent, std::size_t place, const std::string& s, void* data)
{
    auto& list = ListOf(parent);
    auto* node = new TTreeNode(this);
    node->parent_ = parent;
    node->text_ = s;
    node->data_ = data;
    list.insert(list.begin() + std::ptrdiff_t(std::min(place, list.size())), node);
    // A parent without an item cannot take a window child. The node then lives only in the list,
    // and InsertItems creates its item together with the rest.
    if (owner_->HandleAllocated() && (!parent || parent->itemId_)) {
        win::TVINSERTSTRUCT insert;
        insert.hParent = parent ? parent->itemId_ : win::TVI_ROOT;
        const int index = node->Index();
        // The window wants the item to insert after, not a position, so the preceding sibling's
        // handle is used. The new node is already in the list: at index 2 its predecessor is the
        // entry at index 1.
        insert.hInsertAfter = index == 0 ? win::TVI_FIRST : list[std::size_t(index - 1)]->itemId_;
        insert.item.mask = win::TVIF_TEXT | win::TVIF_IMAGE | win::TVIF_SELECTEDIMAGE | win::TVIF_PARAM;
        insert.item.pszText = node->text_.data();
        insert.item.iImage = win::I_IMAGECALLBACK;
        insert.item.iSelectedImage = win::I_IMAGECALLBACK;
        insert.item.lParam = reinterpret_cast<win::LPARAM>(node);
        node->itemId_ = reinterpret_cast<win::HTREEITEM>(
                owner_->Send(win::TVM_INSERTITEM, 0, reinterpret_cast<win::LPARAM>(&insert)));
        if (!node->itemId_) {
            // The node is undone completely before the exception, so the list does not keep a node
            // that the window lacks.
            list.erase(std::find(list.begin(), list.end(), node));
            delete node;
            throw rtl::EOutOfResources("Out of system resources");
        }
        // Notifications name items by handle, and without this entry they would not find the node.
        owner_->byItem_[node->itemId_] = node;
    }
    // With a sort type set, the comparison decides the final place; the requested position then
    // only matters among nodes that compare equal.
    if (owner_->sortType_ != stNone) {
        owner_->SortChildren(parent, false);
    }
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& s)
{
    return AddObject(sibling, s, nullptr);
}

// Appends at the sibling's level, not directly after it. A null sibling adds a root.
TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& s, void* data)
{
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return AddAt(parent, ListOf(parent).size(), s, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& s)
{
    return AddAt(sibling ? sibling->parent_ : nullptr, 0, s, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& s)
{
    return AddChildObject(parent, s, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& s, void* data)
{
    return AddAt(parent, ListOf(parent).size(), s, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& s)
{
    return AddAt(parent, 0, s, nullptr);
}

// The new node takes the sibling's index and moves the sibling one down. Without a sibling it is
// appended to the roots.
TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& s)
{
    if (!sibling) {
        return Add(nullptr, s);
    }
    return AddAt(sibling->parent_, std::size_t(sibling->Index()), s, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (node) {
        node->Delete();
    }
}

// Deletes root by root through Delete, so OnDeletion runs for the nodes, unlike in the destructor.
void TTreeNodes::Clear()
{
    BeginUpdate();
    try {
        while (!roots_.empty()) {
            roots_.back()->Delete();
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Removes a node and its branch from the lists, the handle map and the stored selection, then
// frees them, children before parents. Both removal routes end here. It sends nothing to the
// window, so the item must already be going or never have existed.
void TTreeNodes::Forget(TTreeNode* node, bool notify)
{
    // Set before any handler can run, so that Delete on this node from inside OnDeletion returns
    // at once.
    node->deleting_ = true;
    while (!node->children_.empty()) {
        Forget(node->children_.back(), notify);
    }
    if (owner_->savedSelected_ == node) {
        owner_->savedSelected_ = nullptr;
    }
    if (node->itemId_) {
        // A later notification for the same item now finds no node. This also makes the order
        // harmless if the window reports a parent before its children: the branch is freed once
        // and the remaining reports are ignored.
        owner_->byItem_.erase(node->itemId_);
        node->itemId_ = nullptr;
    }
    auto& list = ListOf(node->parent_);
    list.erase(std::find(list.begin(), list.end(), node));
    // Takes ownership before the handler is called, so the node is freed even if OnDeletion
    // throws. During the call it is still readable but already out of its list and without
    // children or item.
    const std::unique_ptr<TTreeNode> gone(node);
    if (notify) {
        owner_->Delete(node);
    }
}

// Calls nest through the count: only the step from 0 to 1 turns drawing off. Each call needs a
// matching EndUpdate, also when an exception passes.
void TTreeNodes::BeginUpdate()
{
    if (updateCount_++ == 0 && owner_->HandleAllocated()) {
        owner_->Send(win::WM_SETREDRAW, 0, 0);
    }
}

// Only the outermost call, from 1 to 0, turns drawing on again. The window did not paint the
// changes made meanwhile, so it is invalidated as a whole.
void TTreeNodes::EndUpdate()
{
    if (--updateCount_ == 0 && owner_->HandleAllocated()) {
        owner_->Send(win::WM_SETREDRAW, 1, 0);
        owner_->Invalidate();
    }
}

// Counts descendants at all levels, not just the roots, by walking the tree. Code that loops over
// Item with Count walks it again at each step; following GetNext is cheaper.
int TTreeNodes::Count() const
{
    int count = 0;
    for (const TTreeNode* node = GetFirstNode(); node; node = node->GetNext()) {
        ++count;
    }
    return count;
}

// The index is the one AbsoluteIndex gives, counted depth first over the whole tree.
TTreeNode* TTreeNodes::Item(int index) const
{
    rtl::CheckListIndex(index, Count());
    TTreeNode* node = GetFirstNode();
    for (int i = 0; i < index; ++i) {
        node = node->GetNext();
    }
    return node;
}

// --- TCustomTreeView ---

TCustomTreeView::TCustomTreeView(classes::TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TTreeNodes>(this))
{
    SetControlStyle(csCaptureMouse | csDoubleClicks);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    // Both links call the same handler, which sends both lists again, so it does not matter which
    // of them changed.
    imageLink_.OnChange = classes::TNotifyEvent::Of<&TCustomTreeView::ImageListChange>(this);
    stateLink_.OnChange = classes::TNotifyEvent::Of<&TCustomTreeView::ImageListChange>(this);
}

TCustomTreeView::~TCustomTreeView()
{
    // The nodes go without OnDeletion: the owner of the handlers may be going too.
    items_.reset();
}

// The table of properties, events and methods is filled once, when the static is first
// initialised. Events with the same signature share type functions: OnDeletion and OnCollapsed,
// for example, use that of OnExpanded.
const classes::TClassInfo& TCustomTreeView::StaticClass()
{
    static const classes::TClassInfo info("TCustomTreeView", &TWinControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCustomTreeView>(c)
            .Property("AutoExpand", &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand).Default(0)
            .Property("BorderStyle", BorderStyleType(), &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle)
            .Default(bsSingle)
            .Property("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection).Default(1)
            .Property("Images", classes::ClassRefType<TCustomImageList>(), &TCustomTreeView::Images,
                      &TCustomTreeView::SetImages)
            .Property("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent).Default(19)
            .Property("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly).Default(0)
            .Property("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons).Default(1)
            .Property("ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines).Default(1)
            .Property("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot).Default(1)
            .Property("SortType", SortTypeType(), &TCustomTreeView::SortType, &TCustomTreeView::SetSortType).Default(stNone)
            .Property("StateImages", classes::ClassRefType<TCustomImageList>(), &TCustomTreeView::StateImages,
                      &TCustomTreeView::SetStateImages)
            .Property("TabStop", &TCustomTreeView::TabStop, &TCustomTreeView::SetTabStop).Default(1)
            .Property("OnChange", TreeChangedEventType(), &TCustomTreeView::OnChange)
            .Property("OnChanging", TreeChangingEventType(), &TCustomTreeView::OnChanging)
            .Property("OnCollapsed", TreeExpandedEventType(), &TCustomTreeView::OnCollapsed)
            .Property("OnCollapsing", TreeCollapsingEventType(), &TCustomTreeView::OnCollapsing)
            .Property("OnCompare", TreeCompareEventType(), &TCustomTreeView::OnCompare)
            .Property("OnDeletion", TreeExpandedEventType(), &TCustomTreeView::OnDeletion)
            .Property("OnExpanded", TreeExpandedEventType(), &TCustomTreeView::OnExpanded)
            .Property("OnExpanding", TreeExpandingEventType(), &TCustomTreeView::OnExpanding)
            .Property("OnGetImageIndex", TreeExpandedEventType(), &TCustomTreeView::OnGetImageIndex)
            .Property("OnGetSelectedIndex", TreeExpandedEventType(), &TCustomTreeView::OnGetSelectedIndex)
            .Method<&TCustomTreeView::FullExpand>("FullExpand")
            .Method<&TCustomTreeView::FullCollapse>("FullCollapse");
    });
    return info;
}

const classes::TClassInfo& TTreeView::StaticClass()
{
    static const classes::TClassInfo info("TTreeView", &TCustomTreeView::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TTreeView>{c}; });
    return info;
}

// Const so that queries such as Selected and Indent can ask the window. Callers first make sure
// that the window or the node's item exists.
win::LRESULT TCustomTreeView::Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const
{
    return win::SendMessage(const_cast<TCustomTreeView*>(this)->Handle(), message, wParam, lParam);
}

// These flags are read only when a window is created, which is why their setters recreate it
// through SetStyleFlag or SetBorderStyle.
void TCustomTreeView::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, win::WC_TREEVIEW);
    if (showButtons_) {
        params.style |= win::TVS_HASBUTTONS;
    }
    if (showLines_) {
        params.style |= win::TVS_HASLINES;
    }
    if (showRoot_) {
        params.style |= win::TVS_LINESATROOT;
    }
    // The native style has the opposite sense: it keeps the selection showing without focus, so it
    // is set when hiding is off.
    if (!hideSelection_) {
        params.style |= win::TVS_SHOWSELALWAYS;
    }
    if (autoExpand_) {
        params.style |= win::TVS_SINGLEEXPAND;
    }
    if (borderStyle_ == bsSingle) {
        if (Ctl3D()) {
            params.exStyle |= win::WS_EX_CLIENTEDGE;
        } else {
            params.style |= win::WS_BORDER;
        }
    }
}

// Fills the new window from the stored state. Indent, image lists and colours are sent first, then
// the items, then the selection, which needs the handles that InsertItems assigns.
void TCustomTreeView::CreateWnd()
{
    // From here on a deleted item means a deleted node again; left set, the flag would make
    // ItemDeleted ignore real deletions.
    windowGoing_ = false;
    TWinControl::CreateWnd();
    Send(win::TVM_SETINDENT, win::WPARAM(indent_), 0);
    ImageListChange(nullptr);
    ApplyColors();
    // Selecting the saved node raises the usual selection notifications. With this flag Notify
    // neither asks OnChanging nor calls OnChange, since for the program the selection has not
    // changed.
    restoring_ = true;
    try {
        Send(win::WM_SETREDRAW, 0, 0);
        InsertItems(nullptr);
        if (savedSelected_) {
            Send(win::TVM_SELECTITEM, win::TVGN_CARET, reinterpret_cast<win::LPARAM>(savedSelected_->itemId_));
        }
        Send(win::WM_SETREDRAW, 1, 0);
    } catch (...) {
        restoring_ = false;
        throw;
    }
    restoring_ = false;
    // The window holds the selection now. Selected reads the saved node again only once there is
    // no window.
    savedSelected_ = nullptr;
}

// Mirrors the children of parent (the roots for null), with their expanded state, into the window.
void TCustomTreeView::InsertItems(TTreeNode* parent)
{
    auto& list = items_->ListOf(parent);
    // The parent's item has to exist before its children can name it, so each node is inserted
    // before the recursion into its branch. Appending is enough, as the list is already in its
    // final order.
    for (TTreeNode* node : list) {
        win::TVINSERTSTRUCT insert;
        insert.hParent = parent ? parent->itemId_ : win::TVI_ROOT;
        insert.hInsertAfter = win::TVI_LAST;
        insert.item.mask = win::TVIF_TEXT | win::TVIF_IMAGE | win::TVIF_SELECTEDIMAGE | win::TVIF_STATE | win::TVIF_PARAM;
        insert.item.pszText = node->text_.data();
        insert.item.iImage = win::I_IMAGECALLBACK;
        insert.item.iSelectedImage = win::I_IMAGECALLBACK;
        insert.item.lParam = reinterpret_cast<win::LPARAM>(node);
        // Expansion is set as part of the item's initial state rather than by an expand message,
        // so restoring a window does not go through the expand handlers.
        insert.item.state = (node->expanded_ ? win::TVIS_EXPANDED : 0) | StateMask(node->stateIndex_);
        insert.item.stateMask = win::TVIS_EXPANDED | win::TVIS_STATEIMAGEMASK;
        // Only the explicit claim is passed on. Otherwise the window works out the button from the
        // children inserted below.
        if (node->hasChildren_) {
            insert.item.mask |= win::TVIF_CHILDREN;
            insert.item.cChildren = 1;
        }
        node->itemId_ = reinterpret_cast<win::HTREEITEM>(Send(win::TVM_INSERTITEM, 0, reinterpret_cast<win::LPARAM>(&insert)));
        byItem_[node->itemId_] = node;
        InsertItems(node);
    }
}

// Copies selection and expansion from the window into the nodes. It must run while the items still
// exist, since Selected and Expanded ask the window for them. The flag limits it to one run per
// window.
void TCustomTreeView::KeepWindowState()
{
    if (windowGoing_) {
        return;
    }
    windowGoing_ = true;
    savedSelected_ = Selected();
    for (TTreeNode* node = items_->GetFirstNode(); node; node = node->GetNext()) {
        node->expanded_ = node->Expanded();
    }
}

void TCustomTreeView::WndProc(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_DESTROY:
        // The state is saved before the base lets the window go. The flag set there also makes
        // ItemDeleted keep the nodes while the window drops its items.
        KeepWindowState();
        TWinControl::WndProc(message);
        // The handles died with the window. Clearing them switches the nodes back to their stored
        // state, and a new window will assign others.
        for (TTreeNode* node = items_->GetFirstNode(); node; node = node->GetNext()) {
            node->itemId_ = nullptr;
        }
        byItem_.clear();
        return;
    case win::TVM_SETITEM: {
        TWinControl::WndProc(message);
        // Items changed by hand keep their node in step.
        const auto* item = reinterpret_cast<const win::TVITEM*>(message.LParam);
        // Read after the base has handled the message, so a refused change leaves the node as it
        // was.
        TTreeNode* node = message.Result && item ? NodeFromItem(item->hItem) : nullptr;
        if (node) {
            // The callback value only tells the window to ask for the picture. UpdateItem sends
            // it, and storing it would overwrite the node's real index.
            if ((item->mask & win::TVIF_IMAGE) && item->iImage != win::I_IMAGECALLBACK) {
                node->imageIndex_ = item->iImage;
            }
            if ((item->mask & win::TVIF_SELECTEDIMAGE) && item->iSelectedImage != win::I_IMAGECALLBACK) {
                node->selectedIndex_ = item->iSelectedImage;
            }
            if ((item->mask & win::TVIF_STATE) && (item->stateMask & win::TVIS_STATEIMAGEMASK)) {
                // The reverse of StateMask: 0x3000 shifted by 12 gives 3. Zero, meaning no state
                // image, is stored as -1.
                const int index = int((item->state & win::TVIS_STATEIMAGEMASK) >> 12);
                node->stateIndex_ = index > 0 ? index : -1;
            }
            // The pointer is compared, not the contents: when UpdateItem sends the node's own
            // buffer there is nothing to copy. A null or callback text has no characters to read
            // and becomes an empty string.
            if ((item->mask & win::TVIF_TEXT) && item->pszText != node->text_.data()) {
                node->text_ = item->pszText && item->pszText != win::LPSTR_TEXTCALLBACK ? item->pszText : "";
            }
        }
        return;
    }
    default:
        TWinControl::WndProc(message);
    }
}

void TCustomTreeView::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case CN_NOTIFY:
        if (const auto* header = reinterpret_cast<const win::NMHDR*>(message.LParam)) {
            message.Result = Notify(*header);
        }
        return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        // The base goes first, so that ApplyColors reads the colours after the base has handled
        // the change.
        TWinControl::Dispatch(message);
        ApplyColors();
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

// Turns the window's notifications into the control's events. Items are looked up through the
// handle map, and an unknown handle gives null, which the cases for expansion and pictures skip.
win::LRESULT TCustomTreeView::Notify(const win::NMHDR& header)
{
    const auto& data = reinterpret_cast<const win::NMTREEVIEW&>(header);
    switch (header.code) {
    case win::TVN_SELCHANGING:
        // A nonzero result forbids the change, hence the negation. The node is null when the
        // selection is being cleared, and handlers receive that null.
        return !restoring_ && !CanChange(NodeFromItem(data.itemNew.hItem));
    case win::TVN_SELCHANGED:
        if (!restoring_) {
            Change(NodeFromItem(data.itemNew.hItem));
        }
        return 0;
    case win::TVN_ITEMEXPANDING: {
        TTreeNode* node = NodeFromItem(data.itemNew.hItem);
        if (!node) {
            return 0;
        }
        return data.action == win::TVE_EXPAND ? !CanExpand(node) : !CanCollapse(node);
    }
    case win::TVN_ITEMEXPANDED:
        if (TTreeNode* node = NodeFromItem(data.itemNew.hItem)) {
            if (data.action == win::TVE_EXPAND) {
                Expand(node);
            } else {
                Collapse(node);
            }
        }
        return 0;
    case win::TVN_DELETEITEM:
        ItemDeleted(data.itemOld.hItem);
        return 0;
    case win::TVN_GETDISPINFO: {
        // The window reads the answers from this very structure, so they have to be written
        // through the notification header.
        auto& info = const_cast<win::NMTVDISPINFO&>(reinterpret_cast<const win::NMTVDISPINFO&>(header));
        TTreeNode* node = NodeFromItem(info.item.hItem);
        if (!node) {
            return 0;
        }
        if (info.item.mask & win::TVIF_IMAGE) {
            // The handler may set the index with SetImageIndex; the node's value is read
            // afterwards and so includes its choice.
            GetImageIndex(node);
            info.item.iImage = node->imageIndex_;
        }
        // The handler may have deleted the node.
        node = NodeFromItem(info.item.hItem);
        if (node && (info.item.mask & win::TVIF_SELECTEDIMAGE)) {
            GetSelectedIndex(node);
            info.item.iSelectedImage = node->selectedIndex_;
        }
        return 0;
    }
    case win::NM_CLICK:
        Click();
        return 0;
    case win::NM_DBLCLK:
        DblClick();
        return 0;
    default:
        return 0;
    }
}

void TCustomTreeView::ItemDeleted(win::HTREEITEM item)
{
    // The window going takes its items, never the nodes.
    TTreeNode* node = windowGoing_ ? nullptr : NodeFromItem(item);
    if (node) {
        items_->Forget(node, true);
    }
}

// The node comes from the map and not from the item's own value, which a program may have set to
// something else.
TTreeNode* TCustomTreeView::NodeFromItem(win::HTREEITEM item) const
{
    const auto found = byItem_.find(item);
    return found == byItem_.end() ? nullptr : found->second;
}

TTreeNode* TCustomTreeView::Selected() const
{
    if (!HandleAllocated()) {
        return savedSelected_;
    }
    return NodeFromItem(reinterpret_cast<win::HTREEITEM>(Send(win::TVM_GETNEXTITEM, win::TVGN_CARET, 0)));
}

// Without a window the handlers are asked and told here, and reselecting the same node does
// nothing. With one, the message leads to notifications and Notify calls them. Null clears the
// selection in both cases.
void TCustomTreeView::SetSelected(TTreeNode* value)
{
    if (!HandleAllocated()) {
        if (value != savedSelected_ && CanChange(value)) {
            savedSelected_ = value;
            Change(value);
        }
        return;
    }
    Send(win::TVM_SELECTITEM, win::TVGN_CARET, reinterpret_cast<win::LPARAM>(value ? value->itemId_ : nullptr));
}

TTreeNode* TCustomTreeView::TopItem() const
{
    if (!HandleAllocated()) {
        return items_->GetFirstNode();
    }
    return NodeFromItem(reinterpret_cast<win::HTREEITEM>(Send(win::TVM_GETNEXTITEM, win::TVGN_FIRSTVISIBLE, 0)));
}

// A scroll position belongs to the window, so without one the request is dropped and not kept for
// later.
void TCustomTreeView::SetTopItem(TTreeNode* value)
{
    if (value && HandleAllocated()) {
        Send(win::TVM_SELECTITEM, win::TVGN_FIRSTVISIBLE, reinterpret_cast<win::LPARAM>(value->itemId_));
    }
}

void TCustomTreeView::FullExpand()
{
    // A copy, because the handlers that run during the expansion may change the root list.
    const std::vector<TTreeNode*> roots = items_->roots_;
    for (TTreeNode* node : roots) {
        node->Expand(true);
    }
}

void TCustomTreeView::FullCollapse()
{
    const std::vector<TTreeNode*> roots = items_->roots_;
    for (TTreeNode* node : roots) {
        node->Collapse(true);
    }
}

// Returns a set in which each kind of hit is the bit 1 shifted by its enumerator, so several can
// hold at once. Without a window the answer is just htNowhere.
THitTests TCustomTreeView::GetHitTestInfoAt(int x, int y) const
{
    if (!HandleAllocated()) {
        return THitTests(1u << htNowhere);
    }
    win::TVHITTESTINFO info;
    info.pt = {x, y};
    Send(win::TVM_HITTEST, 0, reinterpret_cast<win::LPARAM>(&info));
    static constexpr std::pair<win::UINT, THitTest> kinds[] = {
            {win::TVHT_ABOVE, htAbove},           {win::TVHT_BELOW, htBelow},
            {win::TVHT_NOWHERE, htNowhere},       {win::TVHT_ONITEMBUTTON, htOnButton},
            {win::TVHT_ONITEMICON, htOnIcon},     {win::TVHT_ONITEMINDENT, htOnIndent},
            {win::TVHT_ONITEMLABEL, htOnLabel},   {win::TVHT_ONITEMRIGHT, htOnRight},
            {win::TVHT_ONITEMSTATEICON, htOnStateIcon}, {win::TVHT_TOLEFT, htToLeft},
            {win::TVHT_TORIGHT, htToRight}};
    THitTests result = 0;
    for (const auto& [flag, kind] : kinds) {
        if (info.flags & flag) {
            result |= THitTests(1u << kind);
        }
    }
    // The icon, the label and the state icon count as the item itself. A hit on the label
    // therefore gives htOnLabel and htOnItem, while one on the button gives only htOnButton.
    if (info.flags & (win::TVHT_ONITEM | win::TVHT_ONITEMSTATEICON)) {
        result |= THitTests(1u << htOnItem);
    }
    return result;
}

void TCustomTreeView::SetSortType(TSortType value)
{
    sortType_ = value;
    // While the component is being loaded the type is only stored; AddAt sorts as later nodes are
    // added.
    if (value != stNone && !HasState(classes::csLoading)) {
        AlphaSort(true);
    }
}

void TCustomTreeView::AlphaSort(bool recurse)
{
    SortChildren(nullptr, recurse);
}

// A handler of OnCompare replaces the built-in comparison entirely, whatever the sort type. Its
// result starts at 0, so a handler that leaves it alone makes all nodes equal and keeps their
// order.
int TCustomTreeView::Compare(TTreeNode* a, TTreeNode* b)
{
    if (OnCompare) {
        int result = 0;
        OnCompare(this, a, b, 0, result);
        return result;
    }
    // Orders the data pointers by their values, not by what they point to: numbers 3 and 7 stored
    // as pointers give -1.
    const auto byData = [&] { return a->data_ < b->data_ ? -1 : a->data_ > b->data_ ? 1 : 0; };
    switch (sortType_) {
    case stData:
        return byData();
    case stBoth:
        if (const int byText = rtl::AnsiCompareText(a->text_, b->text_)) {
            return byText;
        }
        return byData();
    // Without a sort type the text is compared as well, so an explicit AlphaSort still has an
    // order to follow.
    default:
        return rtl::AnsiCompareText(a->text_, b->text_);
    }
}

// Sorts one level and, with recurse, the levels below it. The list is sorted first, and the window
// is then arranged to match. A null parent means the roots.
void TCustomTreeView::SortChildren(TTreeNode* parent, bool recurse)
{
    // The control's order and the window's follow one comparison; equal nodes keep their order.
    std::vector<TTreeNode*>& list = items_->ListOf(parent);
    rtl::GuardedStableSort(list, [&](TTreeNode* a, TTreeNode* b) { return Compare(a, b) < 0; });
    if (HandleAllocated() && (!parent || parent->itemId_)) {
        // The window follows the control's order. Its items' values are only looked up, never taken for
        // nodes: one set by hand may be anything.
        std::unordered_map<win::LPARAM, int> places;
        // Numbers the sorted nodes by the value their items were given at insertion. With the
        // order B, A, C the window's callback finds 0, 1 and 2 and need not call Compare again.
        for (std::size_t i = 0; i < list.size(); ++i) {
            places[reinterpret_cast<win::LPARAM>(list[i])] = int(i);
        }
        win::TVSORTCB sort;
        sort.hParent = parent ? parent->itemId_ : win::TVI_ROOT;
        sort.lpfnCompare = [](win::LPARAM a, win::LPARAM b, win::LPARAM context) {
            const auto& known = *reinterpret_cast<const std::unordered_map<win::LPARAM, int>*>(context);
            const auto place = [&](win::LPARAM value) {
                const auto found = known.find(value);
                // Unknown values get a place behind all known ones: with three nodes they get 3
                // and move to the end, equal among themselves.
                return found == known.end() ? int(known.size()) : found->second;
            };
            return place(a) - place(b);
        };
        // Passing the address of a local is enough because the message returns only when the sort
        // is finished.
        sort.lParam = reinterpret_cast<win::LPARAM>(&places);
        Send(win::TVM_SORTCHILDRENCB, 0, reinterpret_cast<win::LPARAM>(&sort));
    }
    if (recurse) {
        // Sorting a child's level may call OnCompare, so the loop does not depend on the live list
        // staying unchanged.
        const std::vector<TTreeNode*> children = list;
        for (TTreeNode* child : children) {
            SortChildren(child, true);
        }
    }
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const
{
    if (!HandleAllocated()) {
        return nullptr;
    }
    win::TVHITTESTINFO info;
    info.pt = {x, y};
    Send(win::TVM_HITTEST, 0, reinterpret_cast<win::LPARAM>(&info));
    // Takes in the whole row, including the indent, the button and the space to the right of the
    // label, so it finds nodes where GetHitTestInfoAt does not report htOnItem. Points off the
    // items give null.
    return info.flags & (win::TVHT_ONITEM | win::TVHT_ONITEMSTATEICON | win::TVHT_ONITEMRIGHT | win::TVHT_ONITEMINDENT |
                         win::TVHT_ONITEMBUTTON)
                   ? NodeFromItem(info.hItem)
                   : nullptr;
}

void TCustomTreeView::SetImages(TCustomImageList* value)
{
    SetImageList(images_, value);
}

void TCustomTreeView::SetStateImages(TCustomImageList* value)
{
    SetImageList(stateImages_, value);
}

// Shared by both image list properties. The slot is a reference to the member itself, and its
// address tells which change link belongs to it.
void TCustomTreeView::SetImageList(TCustomImageList*& slot, TCustomImageList* value)
{
    TChangeLink* link = &slot == &images_ ? &imageLink_ : &stateLink_;
    TCustomImageList* old = slot;
    slot = value;
    if (old) {
        old->UnRegisterChanges(link);
        // The same list may serve both properties. The slot already holds the new value here, so a
        // match means the other one still uses the old list, and its free notification has to
        // stay.
        if (old != images_ && old != stateImages_) {
            old->RemoveFreeNotification(this);
        }
    }
    if (value) {
        value->RegisterChanges(link);
        value->FreeNotification(this);
    }
    ImageListChange(nullptr);
}

// The sender is ignored, so other methods can pass null. Both lists are sent each time, and a
// missing one is sent as a null handle, which removes it from the window.
void TCustomTreeView::ImageListChange(classes::TObject*)
{
    if (HandleAllocated()) {
        Send(win::TVM_SETIMAGELIST, win::TVSIL_NORMAL, reinterpret_cast<win::LPARAM>(images_ ? images_->Handle() : nullptr));
        Send(win::TVM_SETIMAGELIST, win::TVSIL_STATE,
             reinterpret_cast<win::LPARAM>(stateImages_ ? stateImages_->Handle() : nullptr));
    }
}

void TCustomTreeView::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Before the base clears its references through SetImages, which would speak to the going list.
    if (operation == classes::TOperation::Remove && (component == images_ || component == stateImages_)) {
        // The two slots are tested separately, since one list can be in both and each must let go
        // of it.
        images_ = component == images_ ? nullptr : images_;
        stateImages_ = component == stateImages_ ? nullptr : stateImages_;
        ImageListChange(nullptr);
    }
    TWinControl::Notification(component, operation);
}

// The native window keeps its own colours, so they are sent after each creation and each change.
// Symbolic colours such as clWindow are resolved first, because the messages take plain RGB
// values.
void TCustomTreeView::ApplyColors()
{
    if (HandleAllocated()) {
        Send(win::TVM_SETBKCOLOR, 0, win::LPARAM(ColorToRGB(Color())));
        Send(win::TVM_SETTEXTCOLOR, 0, win::LPARAM(ColorToRGB(Font()->Color())));
    }
}

// The window may raise a very small indent to its own minimum, so its value is preferred to the
// stored one.
int TCustomTreeView::Indent() const
{
    return HandleAllocated() ? int(Send(win::TVM_GETINDENT, 0, 0)) : indent_;
}

void TCustomTreeView::SetIndent(int value)
{
    indent_ = value;
    if (HandleAllocated()) {
        Send(win::TVM_SETINDENT, win::WPARAM(value), 0);
    }
}

void TCustomTreeView::SetBorderStyle(TFormBorderStyle value)
{
    if (value != borderStyle_) {
        borderStyle_ = value;
        RecreateWnd();
    }
}

// These flags reach the window only through CreateParams, so a real change needs a new window. An
// equal value is skipped to avoid rebuilding it for nothing.
void TCustomTreeView::SetStyleFlag(bool& flag, bool value)
{
    if (flag != value) {
        flag = value;
        RecreateWnd();
    }
}

// The answer starts as true, so without a handler, or with one that leaves it alone, the change
// goes ahead. CanExpand and CanCollapse follow the same rule.
bool TCustomTreeView::CanChange(TTreeNode* node)
{
    bool allow = true;
    if (OnChanging) {
        OnChanging(this, node, allow);
    }
    return allow;
}

void TCustomTreeView::Change(TTreeNode* node)
{
    if (OnChange) {
        OnChange(this, node);
    }
}

bool TCustomTreeView::CanExpand(TTreeNode* node)
{
    bool allow = true;
    if (OnExpanding) {
        OnExpanding(this, node, allow);
    }
    return allow;
}

// Only reports an expansion that has taken place. TTreeNode::Expand carries out the programmatic
// one, and Notify calls this for those the window reports.
void TCustomTreeView::Expand(TTreeNode* node)
{
    if (OnExpanded) {
        OnExpanded(this, node);
    }
}

bool TCustomTreeView::CanCollapse(TTreeNode* node)
{
    bool allow = true;
    if (OnCollapsing) {
        OnCollapsing(this, node, allow);
    }
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* node)
{
    if (OnCollapsed) {
        OnCollapsed(this, node);
    }
}

// Called from Forget while the node still exists; handlers can release what its data points to,
// but must not keep the node, which is freed right after.
void TCustomTreeView::Delete(TTreeNode* node)
{
    if (OnDeletion) {
        OnDeletion(this, node);
    }
}

// Runs while the window is drawing, so the handler should stay quick. Its answer is not returned
// but left in the node, where Notify picks it up.
void TCustomTreeView::GetImageIndex(TTreeNode* node)
{
    if (OnGetImageIndex) {
        OnGetImageIndex(this, node);
    }
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* node)
{
    if (OnGetSelectedIndex) {
        OnGetSelectedIndex(this, node);
    }
}

}  // namespace gui
