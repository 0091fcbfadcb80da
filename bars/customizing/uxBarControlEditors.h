#pragma once
// The "add" commands of a link's customizing popup at design time. Each editor offers one entry that makes
// a new item of a class and links it right after the link the popup was opened on; the design helper of
// the bar control's kind lists the editors offered there (menus add separators).

#include "platform/classes/Persistent.h"

#include <string>

namespace bars {

class TuxBarItemLink;
class TuxBarItemLinks;

class TuxBarControlEditor {
public:
    virtual ~TuxBarControlEditor() = default;

    // The item class a click on the entry of that caption adds; null for none.
    virtual const classes::TClassInfo* ClassToAdd(const std::string& entryCaption) const = 0;
    virtual std::string EntryCaption() const = 0;
    // The class of the entry's own item.
    virtual const classes::TClassInfo& EntryItemClass() const = 0;
    // The entry's click and state, once it is in the popup.
    virtual void PrepareEntry(TuxBarItemLink* entry) = 0;

    // The editor's entry, without a group line.
    void AddPopupEntries(TuxBarItemLinks* links);
    // An entry of the editor clicked: the class its caption names is added after the customizing link,
    // which becomes the selection.
    void EntryClick(classes::TObject* sender);

protected:
    // Enabled while the manager may take new commands.
    static void EnableEntry(TuxBarItemLink* entry);
};

// "Add &SubItem": a sub-item.
class TuxAddSubItemEditor : public TuxBarControlEditor {
public:
    static TuxAddSubItemEditor& Instance();
    const classes::TClassInfo* ClassToAdd(const std::string& entryCaption) const override;
    std::string EntryCaption() const override;
    const classes::TClassInfo& EntryItemClass() const override;
    // Its clicks reach the editor.
    void PrepareEntry(TuxBarItemLink* entry) override;
};

// "Add &Button": a button.
class TuxAddButtonEditor : public TuxAddSubItemEditor {
public:
    static TuxAddButtonEditor& Instance();
    const classes::TClassInfo* ClassToAdd(const std::string& entryCaption) const override;
    std::string EntryCaption() const override;
};

// "Add &Separator": a separator, offered in menus.
class TuxAddSeparatorEditor : public TuxAddSubItemEditor {
public:
    static TuxAddSeparatorEditor& Instance();
    const classes::TClassInfo* ClassToAdd(const std::string& entryCaption) const override;
    std::string EntryCaption() const override;
};

// "Add &Item": a sub-menu of every item class offered for adding, each entry adding an item of its class.
class TuxItemsEditorEx : public TuxBarControlEditor {
public:
    static TuxItemsEditorEx& Instance();
    const classes::TClassInfo* ClassToAdd(const std::string& entryCaption) const override;
    std::string EntryCaption() const override;
    const classes::TClassInfo& EntryItemClass() const override;
    void PrepareEntry(TuxBarItemLink* entry) override;
    // One button per item class offered for adding, captioned with the class's name.
    void FillClassEntries(TuxBarItemLinks* links);
};

}  // namespace bars
