#pragma once
// The file entries an application menu's extra pane lists, as the component owning the menu keeps them:
// each the path of a file, the name shown in place of the file's own and the image shown beside it. The
// pane's list item takes copies of them each time the menu opens, so the owner may change its entries at
// any time.

#include "platform/classes/Collection.h"

#include <string>

namespace bars {

class TuxBarExtraPaneEntry : public classes::TCollectionItem {
public:
    explicit TuxBarExtraPaneEntry(classes::TCollection* collection) : TCollectionItem(collection) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;

    // The file the entry stands for: the entry's text in the list and its hint.
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& value);
    // Shown in place of the file's name when not empty.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    // An image of the manager's images; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

private:
    std::string path_;
    std::string name_;
    int imageIndex_ = -1;
};

class TuxBarExtraPaneEntries : public classes::TCollection {
public:
    explicit TuxBarExtraPaneEntries(classes::TPersistent* owner = nullptr);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarExtraPaneEntry* Add() { return static_cast<TuxBarExtraPaneEntry*>(TCollection::Add()); }
    TuxBarExtraPaneEntry* Items(int index) const { return static_cast<TuxBarExtraPaneEntry*>(TCollection::Items(index)); }
    // The entry object is one of this collection's (not only one that looks like it).
    bool Holds(const void* entry) const;
};

}  // namespace bars
