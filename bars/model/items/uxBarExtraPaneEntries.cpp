/*
 * Implements a collection of file entries and the entry type it holds, both with class information
 * for storing them. An entry's setters raise Changed(false) only when a value really differs, so
 * writing the same value again causes no notification. The collection creates its entries through
 * the entry's class information and can tell whether an address is one of its own.
 */
#include "bars/model/items/uxBarExtraPaneEntries.h"

#include "platform/classes/Reflection.h"

namespace bars {

const classes::TClassInfo& TuxBarExtraPaneEntry::StaticClass()
{
    using T = TuxBarExtraPaneEntry;
    static const classes::TClassInfo info("TuxBarExtraPaneEntry", &TCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Property("Name", &T::Name, &T::SetName)
            .Property("Path", &T::Path, &T::SetPath);
    });
    return info;
}

void TuxBarExtraPaneEntry::Assign(const classes::TPersistent* source)
{
    // The fields are set directly instead of through the setters, so the copy raises one change
    // rather than up to three. A source of another type, or null, goes to the base class.
    if (const auto* other = dynamic_cast<const TuxBarExtraPaneEntry*>(source)) {
        path_ = other->path_;
        name_ = other->name_;
        imageIndex_ = other->imageIndex_;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(source);
}

void TuxBarExtraPaneEntry::SetPath(const std::string& value)
{
    if (value != path_) {
        path_ = value;
        Changed(false);
    }
}

void TuxBarExtraPaneEntry::SetName(const std::string& value)
{
    if (value != name_) {
        name_ = value;
        Changed(false);
    }
}

void TuxBarExtraPaneEntry::SetImageIndex(int value)
{
    // Every negative index means no image.
    value = value < 0 ? -1 : value;
    if (value != imageIndex_) {
        imageIndex_ = value;
        Changed(false);
    }
}

const classes::TClassInfo& TuxBarExtraPaneEntries::StaticClass()
{
    static const classes::TClassInfo info("TuxBarExtraPaneEntries", &TCollection::StaticClass());
    return info;
}

TuxBarExtraPaneEntries::TuxBarExtraPaneEntries(classes::TPersistent* owner)
    : TCollection(TuxBarExtraPaneEntry::StaticClass(), owner, "ExtraPaneEntries")
{
}

bool TuxBarExtraPaneEntries::Holds(const void* entry) const
{
    // Only addresses are compared and the argument is never dereferenced, so a pointer to an entry
    // already freed can be asked about. Null is never held.
    for (int i = 0; entry && i < Count(); ++i) {
        if (Items(i) == entry) {
            return true;
        }
    }
    return false;
}

}  // namespace bars
