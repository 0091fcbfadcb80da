#pragma once
// The report library's three process-wide registries: the report object classes a designer may offer
// (with their button picture or image index and category), the property editors an object inspector
// chooses from, and the export filters alive in the program, in the order they were made. Each is made
// on first use and freed by the library's finalize() (the entries, not the classes or filters).

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
}

namespace report {

class TrptCustomExportFilter;
class TrptPropertyEditor;

// Object categories, as bits.
using TrptObjectCategories = std::uint8_t;
constexpr TrptObjectCategories ocData = 1;
constexpr TrptObjectCategories ocReport = 2;
constexpr TrptObjectCategories ocDialog = 4;
constexpr TrptObjectCategories ocDotMatrix = 8;

struct TrptObjectItem {
    const classes::TClassInfo* ObjectClass = nullptr;
    gui::TBitmap* ButtonBitmap = nullptr;  // not owned
    std::int32_t ButtonImageIndex = -1;
    std::string ButtonBmpRes;
    std::string CategoryName;
    std::uint16_t Flags = 0;
    TrptObjectCategories Categories = 0;
};

class TrptObjectCollection {
public:
    // Nothing when the class is there already with the same flags. A class is also made known to the
    // class registry, so that stored reports can make it by name; an empty category set is chosen by
    // the class's ancestry. A given bitmap is made dormant.
    void RegisterObject(const classes::TClassInfo* objectClass, gui::TBitmap* buttonBitmap,
                        const std::string& buttonBmpRes, const std::string& categoryName, std::uint16_t flags,
                        std::int32_t buttonImageIndex, TrptObjectCategories categories);
    // Removes every entry of the class.
    void UnregisterObject(const classes::TClassInfo* objectClass);
    int Count() const { return int(items_.size()); }
    const TrptObjectItem& Items(int index) const { return *items_.at(std::size_t(index)); }

private:
    std::vector<std::unique_ptr<TrptObjectItem>> items_;
};

// What a property editor class is to the registry: its name and how one is made for a designer.
struct TrptPropertyEditorClass {
    std::string Name;
    std::function<std::unique_ptr<TrptPropertyEditor>(classes::TObject* designer)> Create;
};

struct TrptPropertyEditorItem {
    const classes::TTypeInfo* PropertyType = nullptr;
    const classes::TClassInfo* ComponentClass = nullptr;  // null: any class
    std::string PropertyName;                             // empty: any name
    const TrptPropertyEditorClass* EditorClass = nullptr;
};

class TrptPropertyEditorCollection {
public:
    // Appends, duplicates and all: a host takes the entries in registration order.
    void RegisterEditor(const classes::TTypeInfo* propertyType, const classes::TClassInfo* componentClass,
                        const std::string& propertyName, const TrptPropertyEditorClass& editorClass);
    int Count() const { return int(items_.size()); }
    const TrptPropertyEditorItem& Items(int index) const { return items_.at(std::size_t(index)); }

private:
    std::vector<TrptPropertyEditorItem> items_;
};

struct TrptExportFilterItem {
    TrptCustomExportFilter* Filter = nullptr;  // not owned
};

class TrptExportFilterCollection {
public:
    // A null filter, or one already there, is not added.
    void RegisterFilter(TrptCustomExportFilter* filter);
    // Removes every entry of the filter; the filter itself stays.
    void UnregisterFilter(TrptCustomExportFilter* filter);
    int Count() const { return int(items_.size()); }
    const TrptExportFilterItem& Items(int index) const { return items_.at(std::size_t(index)); }

private:
    std::vector<TrptExportFilterItem> items_;
};

TrptObjectCollection& ObjectRegistry();
TrptPropertyEditorCollection& PropertyEditorRegistry();
TrptExportFilterCollection& ExportFilterRegistry();

// The dot-matrix print filter of the process: the filter a dot-matrix report prints through instead of
// drawing its pages, set by the dot-matrix export component while it exists; null without one.
TrptCustomExportFilter* DotMatrixPrintFilter();
void SetDotMatrixPrintFilter(TrptCustomExportFilter* filter);

namespace detail {
// The export filter registry when it exists: a filter that outlives the library's end does not make it again.
TrptExportFilterCollection* ExistingExportFilterRegistry();
}

}  // namespace report
