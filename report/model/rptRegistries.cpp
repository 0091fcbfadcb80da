/*
 * Keeps the process-wide registries in one static holder and fills, searches and empties them. The
 * accessors make a registry when it is first asked for, while ExistingExportFilterRegistry() just
 * looks, which lets filters be destroyed after FinalizeRegistries(). Entries point to classes,
 * bitmaps, editor classes and filters without owning them, so whoever registers something must
 * keep it alive or remove it in time.
 */
#include "report/model/rptRegistries.h"

#include "platform/gui/graphics/Bitmap.h"
#include "report/model/datasets/rptCustomDatabase.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptDialogComponent.h"
#include "report/model/detail/Units.h"

#include <algorithm>

namespace report {

namespace {

struct Registries {
    std::unique_ptr<TrptObjectCollection> objects;
    std::unique_ptr<TrptPropertyEditorCollection> editors;
    std::unique_ptr<TrptExportFilterCollection> filters;
    TrptCustomExportFilter* dotMatrixPrintFilter = nullptr;  // not owned
};

Registries& TheRegistries()
{
    // A function-local static is constructed on the first call, so registrations made during
    // static initialisation of other source files find it ready.
    static Registries registries;
    return registries;
}

template <class T>
T& MadeOnFirstUse(std::unique_ptr<T>& registry)
{
    if (!registry)
        registry = std::make_unique<T>();
    return *registry;
}

// The dialog controls come with the dialog page, which may not be linked: they are known by name.
bool IsDialogClass(const classes::TClassInfo& cls)
{
    // Looked up on each call, because the class may be registered later. Until then a descendant
    // of it is not recognised by this half of the test.
    const classes::TClassInfo* control = classes::GetClass("TrptDialogControl");
    return (control && cls.InheritsFrom(*control)) || cls.InheritsFrom(TrptDialogComponent::StaticClass());
}

TrptObjectCategories CategoriesByAncestry(const classes::TClassInfo& cls)
{
    // Data is tested first, so a data class that also descends from a dialog base still gets
    // ocData.
    if (cls.InheritsFrom(TrptDataSet::StaticClass()) || cls.InheritsFrom(TrptCustomDatabase::StaticClass()))
        return ocData;
    if (IsDialogClass(cls))
        return ocDialog;
    return ocReport;
}

}  // namespace

void TrptObjectCollection::RegisterObject(const classes::TClassInfo* objectClass, gui::TBitmap* buttonBitmap,
                                          const std::string& buttonBmpRes, const std::string& categoryName,
                                          std::uint16_t flags, std::int32_t buttonImageIndex,
                                          TrptObjectCategories categories)
{
    // The class and flags together form the key: one class with flags 0 and 1 gives two entries,
    // and a second 0 is dropped even with another picture or category. Entries without a class
    // never match, so they may repeat.
    const bool present = std::any_of(items_.begin(), items_.end(), [&](const auto& item) {
        return item->ObjectClass && item->ObjectClass == objectClass && item->Flags == flags;
    });
    if (present)
        return;
    if (objectClass)
        classes::RegisterClass(*objectClass);
    auto item = std::make_unique<TrptObjectItem>();
    item->ObjectClass = objectClass;
    item->ButtonBitmap = buttonBitmap;
    item->ButtonImageIndex = buttonImageIndex;
    item->ButtonBmpRes = buttonBmpRes;
    item->CategoryName = categoryName;
    item->Flags = flags;
    item->Categories = categories;
    // Ancestry never yields ocDotMatrix; the caller has to pass it. An entry without a class keeps
    // an empty set.
    if (objectClass && categories == 0)
        item->Categories = CategoriesByAncestry(*objectClass);
    items_.push_back(std::move(item));
    if (buttonBitmap)
        buttonBitmap->Dormant();
}

void TrptObjectCollection::UnregisterObject(const classes::TClassInfo* objectClass)
{
    // Flags are not compared here. A null class removes the entries registered without one.
    std::erase_if(items_, [objectClass](const auto& item) { return item->ObjectClass == objectClass; });
}

void TrptPropertyEditorCollection::RegisterEditor(const classes::TTypeInfo* propertyType,
                                                  const classes::TClassInfo* componentClass,
                                                  const std::string& propertyName,
                                                  const TrptPropertyEditorClass& editorClass)
{
    // The address of editorClass is stored, not a copy, so the object must outlive the registry; a
    // temporary would leave a dangling pointer.
    items_.push_back({propertyType, componentClass, propertyName, &editorClass});
}

void TrptExportFilterCollection::RegisterFilter(TrptCustomExportFilter* filter)
{
    if (!filter)
        return;
    // Keeping each filter once means that a repeated registration does not list it twice.
    if (std::any_of(items_.begin(), items_.end(), [filter](const auto& item) { return item.Filter == filter; }))
        return;
    items_.push_back({filter});
}

void TrptExportFilterCollection::UnregisterFilter(TrptCustomExportFilter* filter)
{
    // An unknown filter removes nothing. The order of the remaining entries is kept, but their
    // indexes move down.
    std::erase_if(items_, [filter](const auto& item) { return item.Filter == filter; });
}

TrptObjectCollection& ObjectRegistry()
{
    return MadeOnFirstUse(TheRegistries().objects);
}

TrptPropertyEditorCollection& PropertyEditorRegistry()
{
    return MadeOnFirstUse(TheRegistries().editors);
}

TrptExportFilterCollection& ExportFilterRegistry()
{
    return MadeOnFirstUse(TheRegistries().filters);
}

TrptCustomExportFilter* DotMatrixPrintFilter()
{
    return TheRegistries().dotMatrixPrintFilter;
}

void SetDotMatrixPrintFilter(TrptCustomExportFilter* filter)
{
    // Replaces the previous filter without freeing it.
    TheRegistries().dotMatrixPrintFilter = filter;
}

namespace detail {

TrptExportFilterCollection* ExistingExportFilterRegistry()
{
    return TheRegistries().filters.get();
}

// Filters destroyed later find no registry and skip their removal. A later call to one of the
// registry accessors starts again with an empty one.
void FinalizeRegistries()
{
    Registries& registries = TheRegistries();
    registries.objects.reset();
    registries.editors.reset();
    registries.filters.reset();
    registries.dotMatrixPrintFilter = nullptr;
}

}  // namespace detail

}  // namespace report
