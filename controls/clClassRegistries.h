#pragma once
// Class registries: classes paired with registered classes and looked up by inheritance, and classes kept
// with descriptions.

#include "platform/classes/ClassRegistry.h"

#include <string>
#include <vector>

namespace controls {

// Pairs (item class, registered class) in which ancestors stand before their descendants, so that a
// look-up from the end finds the most specific registered ancestor.
class TclRegisteredClassList {
public:
    virtual ~TclRegisteredClassList() = default;

    // True and the pair's index for the last pair whose item class is the class or an ancestor; else
    // False with the index of the lowest pair whose item class descends from the class, or -1.
    virtual bool LocateEntry(const classes::TClassInfo& itemClass, int& index) const;
    virtual void RegisterPair(const classes::TClassInfo& itemClass, const classes::TClassInfo& registeredClass);
    // Removes every pair of exactly these two classes.
    virtual void UnregisterPair(const classes::TClassInfo& itemClass, const classes::TClassInfo& registeredClass);

    // The registered class for the item class, or null.
    const classes::TClassInfo* LookupRegisteredClass(const classes::TClassInfo& itemClass) const;
    int Count() const { return int(pairs_.size()); }

private:
    struct Pair {
        const classes::TClassInfo* itemClass;
        const classes::TClassInfo* registeredClass;
    };
    std::vector<Pair> pairs_;
};

// Classes with descriptions ("Grid column|Columns": only the part before the first "|" counts), kept
// sorted on request, registered with the streaming on request.
class TclRegisteredClasses {
public:
    explicit TclRegisteredClasses(bool registerWithStreaming = false) : register_(registerWithStreaming) {}
    virtual ~TclRegisteredClasses() = default;

    // Compares the descriptions proper without regard to case, in the user's collation.
    virtual int CompareItemTexts(int i, int j) const;
    virtual void SortItems();

    // Nothing when the class is listed already.
    void AddClass(const classes::TClassInfo& cls, const std::string& description);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const classes::TClassInfo* Items(int index) const { return items_.at(index).cls; }
    // The description as given, "|" part included.
    const std::string& Descriptions(int index) const { return items_.at(index).description; }
    int IndexOf(const classes::TClassInfo& cls) const;
    bool KeepSorted() const { return keepSorted_; }
    // Sorts at once when switched on.
    void SetKeepSorted(bool value);

private:
    struct Item {
        std::string description;
        const classes::TClassInfo* cls;
    };
    std::vector<Item> items_;
    bool keepSorted_ = false;
    bool register_;
};

}  // namespace controls
