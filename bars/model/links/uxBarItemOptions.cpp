// The options of a collection's links: descriptions, shortcuts and the size of menu entries, each taken
// from the parent menu's collection until it is set.

#include "bars/model/links/uxBarItemLinks.h"

#include "platform/classes/Reflection.h"

namespace bars {

// Holds the option values of a links collection together with assigned_, a bit set telling which
// of them were set here. A setter stores its value and marks the matching bit in one step, Assign
// copies values and bits together, and the class info publishes the three options with a stored
// check beside each getter and setter.
const classes::TTypeInfo& MenuItemSizeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TuxBarMenuItemSize", {"misNormal", "misLarge"});
    return type;
}

const classes::TClassInfo& TuxBarItemOptions::StaticClass()
{
    using T = TuxBarItemOptions;
    static const classes::TClassInfo info("TuxBarItemOptions", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ShowDescriptions", &T::ShowDescriptions, &T::SetShowDescriptions)
            .Stored(&T::IsShowDescriptionsStored)
            .Property("ShowShortCuts", &T::ShowShortCuts, &T::SetShowShortCuts)
            .Stored(&T::IsShowShortCutsStored)
            .Property("Size", MenuItemSizeType(), &T::Size, &T::SetSize)
            .Stored(&T::IsSizeStored);
    });
    return info;
}

classes::TPersistent* TuxBarItemOptions::GetOwner() const { return links_; }

void TuxBarItemOptions::Assign(const classes::TPersistent* source)
{
    // Null or an object of another class fails the cast and goes to the base class instead.
    if (const auto* other = dynamic_cast<const TuxBarItemOptions*>(source)) {
        // The bits are copied as they are: going through the setters would mark all three options
        // as set, even those the source had left unset.
        assigned_ = other->assigned_;
        showDescriptions_ = other->showDescriptions_;
        showShortCuts_ = other->showShortCuts_;
        size_ = other->size_;
        return;
    }
    TPersistent::Assign(source);
}

// Keeps the low three bits, so 0x0F becomes 0x07. The stored values themselves do not change.
void TuxBarItemOptions::SetAssignedValues(TuxBarItemOptionValues value) { assigned_ = value & 0x07; }

void TuxBarItemOptions::SetShowDescriptions(bool value)
{
    showDescriptions_ = value;
    // Marked even when the value equals the old one.
    assigned_ |= OptionValueBit(ioShowDescriptions);
}

void TuxBarItemOptions::SetShowShortCuts(bool value)
{
    showShortCuts_ = value;
    assigned_ |= OptionValueBit(ioShowShortCuts);
}

void TuxBarItemOptions::SetSize(TuxBarMenuItemSize value)
{
    size_ = value;
    assigned_ |= OptionValueBit(ioSize);
}

}  // namespace bars
