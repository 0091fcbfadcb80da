#pragma once
// Property editors for a host that shows an object inspector: each reads and writes one kind of
// published property through the reflection table, as text, from a list of values or through a dialog.
// A value is read from the first edited component and written to every edited component whose
// property can be written. The library's initialize() registers the editors in the registry.

#include "platform/classes/Persistent.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/StringList.h"
#include "platform/wintypes/GdiTypes.h"
#include "report/model/rptRegistries.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {
class TCanvas;
class TCustomListBox;
}  // namespace gui

namespace report {

// Editor attribute bits.
constexpr int paValueList = 1;
constexpr int paSortList = 2;
constexpr int paMultiSelect = 8;
constexpr int paOwnerDrawn = 64;
// Set by the class-valued editors; their meaning is the host's.
constexpr int paClassBits = 4 | 16 | 32;

// Types the editors are registered for that no other part of the program declares.
const classes::TTypeInfo& ComponentNameType();
const classes::TTypeInfo& DateType();
const classes::TTypeInfo& TimeType();

class TrptPropertyEditor : public classes::TObject {
public:
    explicit TrptPropertyEditor(classes::TObject* designer);

    classes::TObject* Designer() const { return designer_; }
    // The edited components and, in the same order, their property records.
    std::vector<classes::TObject*>& Components() { return components_; }
    std::vector<const classes::TPropInfo*>& PropInfos() { return propInfos_; }
    const std::vector<const classes::TPropInfo*>& PropInfos() const { return propInfos_; }
    std::int32_t ItemHeight = 0;
    rtl::TStringList& Values() { return *values_; }

    // Moves to the next value of the list, or the first when the value is the last or not in it; false
    // (nothing changed) without a list.
    virtual bool EditValue();
    virtual int EditorAttributes() const;
    virtual std::string PropertyDisplayName() const;
    virtual int ListItemExtraWidth() const;
    virtual std::string ValueText() const;
    virtual void FillValueList();
    // Text the editor cannot read raises EConvertError naming it; the value stays.
    virtual void SetValueText(const std::string& text);
    virtual void DrawListItem(gui::TCustomListBox* listBox, int index, const win::RECT& rect);
    virtual void DrawValue(gui::TCanvas* canvas, const win::RECT& rect);

protected:
    // Whether there is a component and a property to read: an editor with an empty list reads 0 or an
    // empty text and writes nothing.
    bool Edits() const;
    std::int64_t OrdValue() const;
    double FloatValue() const;
    std::string StrValue() const;
    void SetOrdValue(std::int64_t value);
    void SetFloatValue(double value);
    void SetStrValue(const std::string& value);
    // The object held by the property of each component, for the class-valued editors.
    std::vector<classes::TObject*> ObjectValues() const;

private:
    classes::TObject* designer_;
    std::vector<classes::TObject*> components_;
    std::vector<const classes::TPropInfo*> propInfos_;
    std::unique_ptr<rtl::TStringList> values_;
};

class TrptIntegerProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
};

class TrptStringProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
};

class TrptClassProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    int EditorAttributes() const override;
    // "(" and the name of the property's type and ")".
    std::string ValueText() const override;
};

class TrptNameProperty : public TrptStringProperty {
public:
    using TrptStringProperty::TrptStringProperty;
    static const TrptPropertyEditorClass& EditorClass();
    // A name belongs to one object: not to be set on several at once.
    int EditorAttributes() const override;
};

class TrptColorProperty : public TrptIntegerProperty {
public:
    using TrptIntegerProperty::TrptIntegerProperty;
    static const TrptPropertyEditorClass& EditorClass();
    // The colour dialog, preset to the value; OK sets its colour.
    bool EditValue() override;
    int EditorAttributes() const override;
    // The colour's identifier, else its number.
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
    void FillValueList() override;
    // Each with a swatch of its colour.
    void DrawListItem(gui::TCustomListBox* listBox, int index, const win::RECT& rect) override;
    void DrawValue(gui::TCanvas* canvas, const win::RECT& rect) override;
};

class TrptFontProperty : public TrptClassProperty {
public:
    using TrptClassProperty::TrptClassProperty;
    static const TrptPropertyEditorClass& EditorClass();
    // The font dialog (screen and printer fonts, existing fonts only), preset to the font; OK assigns it.
    bool EditValue() override;
    int EditorAttributes() const override;
};

class TrptFontNameProperty : public TrptStringProperty {
public:
    using TrptStringProperty::TrptStringProperty;
    static const TrptPropertyEditorClass& EditorClass();
    int EditorAttributes() const override;
    // The screen's font names.
    void FillValueList() override;
};

class TrptFontCharsetProperty : public TrptIntegerProperty {
public:
    using TrptIntegerProperty::TrptIntegerProperty;
    static const TrptPropertyEditorClass& EditorClass();
    int EditorAttributes() const override;
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
    void FillValueList() override;
};

class TrptModalResultProperty : public TrptIntegerProperty {
public:
    using TrptIntegerProperty::TrptIntegerProperty;
    static const TrptPropertyEditorClass& EditorClass();
    int EditorAttributes() const override;
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
    void FillValueList() override;
};

class TrptShortCutProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    int EditorAttributes() const override;
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
    // "(None)", then the 108 shortcuts offered.
    void FillValueList() override;
};

class TrptCursorProperty : public TrptIntegerProperty {
public:
    using TrptIntegerProperty::TrptIntegerProperty;
    static const TrptPropertyEditorClass& EditorClass();
    int EditorAttributes() const override;
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
    void FillValueList() override;
};

// Dates and times: 0 shows as empty text and empty text sets 0.
class TrptDateTimeProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
};

class TrptDateProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
};

class TrptTimeProperty : public TrptPropertyEditor {
public:
    using TrptPropertyEditor::TrptPropertyEditor;
    static const TrptPropertyEditorClass& EditorClass();
    std::string ValueText() const override;
    void SetValueText(const std::string& text) override;
};

}  // namespace report
