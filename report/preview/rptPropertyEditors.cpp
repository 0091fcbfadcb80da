/*
 * Turns published property values into text and back for an inspector, and registers each editor
 * for the kind of property it serves. Reading goes from ValueText through OrdValue, FloatValue or
 * StrValue to the getter of the first component; writing goes from SetValueText or EditValue
 * through the matching setter loop to the components. Value lists are built by FillValueList,
 * whose base version empties and configures the list before an override adds to it. Stepping
 * through a list works only if its entries are spelled as ValueText spells them and SetValueText
 * can read them back.
 */
#include "report/preview/rptPropertyEditors.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/dialogs/Dialogs.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/text/FontEngine.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "report/preview/detail/Units.h"

#include <array>

namespace report {

namespace {

// The static belongs to one instantiation, so repeated calls for the same Editor return the same
// object, and the reference stays valid while the program runs. The name is used only on the first
// call. The factory lambda captures nothing; a new editor gets just the designer, and its
// components and property records are filled in afterwards.
template <class Editor>
const TrptPropertyEditorClass& MakeEditorClass(const char* name)
{
    static const TrptPropertyEditorClass cls{
        name, [](classes::TObject* designer) -> std::unique_ptr<TrptPropertyEditor> {
            return std::make_unique<Editor>(designer);
        }};
    return cls;
}

// The position in the array is the numeric value: "mrCancel" is at index 2 and stands for 2,
// "mrYesToAll" for 10. Both directions of TrptModalResultProperty count on this, so entries cannot
// be reordered or left out.
constexpr std::array<const char*, 11> kModalResultNames = {"mrNone",  "mrOk", "mrCancel", "mrAbort",
                                                           "mrRetry", "mrIgnore", "mrYes", "mrNo",
                                                           "mrAll",   "mrNoToAll", "mrYesToAll"};

const char* const kNoShortCut = "(None)";

// The shortcuts an inspector offers, in its order.
std::vector<gui::TShortCut> OfferedShortCuts()
{
    // The groups add up to 26 Ctrl letters, 26 Ctrl+Alt letters, 4 x 12 function keys, 3 Insert, 3
    // Delete and 2 Backspace combinations, 108 in all. The order is kept, as TrptShortCutProperty
    // does not ask for a sorted list.
    std::vector<gui::TShortCut> list;
    for (char key = 'A'; key <= 'Z'; ++key)
        list.push_back(gui::TShortCut(gui::scCtrl | key));
    for (char key = 'A'; key <= 'Z'; ++key)
        list.push_back(gui::TShortCut(gui::scCtrl | gui::scAlt | key));
    // The casts to int give the braced list a single element type; mixed with the plain 0, the
    // loop could not deduce one otherwise.
    for (const gui::TShortCut shift : {0, int(gui::scCtrl), int(gui::scShift), int(gui::scShift | gui::scCtrl)})
        for (int key = int(win::VK_F1); key <= int(win::VK_F12); ++key)
            list.push_back(gui::TShortCut(shift | key));
    for (const gui::TShortCut shift : {0, int(gui::scShift), int(gui::scCtrl)})
        list.push_back(gui::TShortCut(shift | win::VK_INSERT));
    for (const gui::TShortCut shift : {0, int(gui::scShift), int(gui::scCtrl)})
        list.push_back(gui::TShortCut(shift | win::VK_DELETE));
    list.push_back(gui::TShortCut(gui::scAlt | win::VK_BACK));
    list.push_back(gui::TShortCut(gui::scShift | gui::scAlt | win::VK_BACK));
    return list;
}

// Called once for each font the system enumerates, with the target list travelling in lParam. The
// result must be nonzero, since 0 would end the enumeration after the first font.
int CollectFontName(const win::ENUMLOGFONTEX* font, const win::TEXTMETRIC*, win::DWORD, win::LPARAM lParam)
{
    reinterpret_cast<rtl::TStrings*>(lParam)->Add(font->elfLogFont.lfFaceName);
    return 1;
}

[[noreturn]] void RaiseNotReadable(const std::string& text, const char* kind)
{
    throw rtl::EConvertError("'" + text + "' is not a valid " + kind);
}

}  // namespace

// Built on the first call and then shared, so the type keeps one address for registration and for
// the properties that refer to it.
const classes::TTypeInfo& ComponentNameType()
{
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t;
        t.kind = classes::TTypeKind::LString;
        t.name = "TComponentName";
        return t;
    }();
    return type;
}

// A copy of the date-time type under another name. Being a separate object with its own address,
// it can be registered with its own editor although the stored value is still a floating-point
// date-time.
const classes::TTypeInfo& DateType()
{
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t = classes::DateTimeType();
        t.name = "TDate";
        return t;
    }();
    return type;
}

const classes::TTypeInfo& TimeType()
{
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t = classes::DateTimeType();
        t.name = "TTime";
        return t;
    }();
    return type;
}

// --- the base ---

TrptPropertyEditor::TrptPropertyEditor(classes::TObject* designer)
    : designer_(designer), values_(std::make_unique<rtl::TStringList>())
{
}

// The list is filled again on each call, so it reflects the current state of its source. With the
// 11 modal result names, value 10 is found at index 10, the last, and wraps to index 0, "mrNone";
// value 99 reads as "99", is not found, and also goes to index 0. The new text passes through the
// virtual SetValueText, so stepping obeys the same conversion as typing.
bool TrptPropertyEditor::EditValue()
{
    FillValueList();
    if (values_->Count() == 0)
        return false;
    const int index = values_->IndexOf(ValueText());
    const int next = index < 0 || index == values_->Count() - 1 ? 0 : index + 1;
    SetValueText(values_->Strings(next));
    return true;
}

int TrptPropertyEditor::EditorAttributes() const
{
    return paMultiSelect;
}

// Only the first property record is asked, as all edited components are shown under one name; an
// empty list or a null first record gives empty text.
std::string TrptPropertyEditor::PropertyDisplayName() const
{
    return propInfos_.empty() || !propInfos_.front() ? std::string() : propInfos_.front()->name;
}

int TrptPropertyEditor::ListItemExtraWidth() const
{
    return ItemHeight + 2;
}

std::string TrptPropertyEditor::ValueText() const
{
    return "(Unknown)";
}

// An override calls this first and then adds its entries. The sort flag comes from the virtual
// EditorAttributes, so the derived editor's paSortList decides, and it is set while the list is
// still empty so that later entries go in at their sorted places.
void TrptPropertyEditor::FillValueList()
{
    values_->Clear();
    values_->SetSorted((EditorAttributes() & paSortList) != 0);
}

// Text is ignored here. TrptClassProperty inherits this, so its "(TypeName)" display cannot be
// typed over.
void TrptPropertyEditor::SetValueText(const std::string&) {}

// Leaves a strip of ItemHeight + 4 free before the text, where an override can draw a picture of
// the item. The background is filled first, so such a picture has to be drawn after this call.
void TrptPropertyEditor::DrawListItem(gui::TCustomListBox* listBox, int index, const win::RECT& rect)
{
    gui::TCanvas& canvas = *listBox->Canvas();
    canvas.FillRect(rect);
    canvas.TextOut(rect.left + ItemHeight + 4, rect.top + 1, listBox->Items()->Strings(index));
    // The grey pen is not used here; it stays selected for the outline an override draws next.
    canvas.Pen()->SetColor(gui::TColor(win::RGB(128, 128, 128)));
}

void TrptPropertyEditor::DrawValue(gui::TCanvas* canvas, const win::RECT& rect)
{
    canvas->TextOut(rect.left + ItemHeight - 2, rect.top, ValueText());
    canvas->Pen()->SetColor(gui::TColor(win::RGB(128, 128, 128)));
}

// Checks the first pair only, which is the one the readers below dereference. The writers do not
// use it: they test each pair themselves, so a null first component does not stop the others from
// being set.
bool TrptPropertyEditor::Edits() const
{
    return !components_.empty() && !propInfos_.empty() && components_.front() && propInfos_.front();
}

std::int64_t TrptPropertyEditor::OrdValue() const
{
    return Edits() ? propInfos_.front()->getOrdinal(*components_.front()) : 0;
}

double TrptPropertyEditor::FloatValue() const
{
    return Edits() ? propInfos_.front()->getFloat(*components_.front()) : 0;
}

std::string TrptPropertyEditor::StrValue() const
{
    return Edits() ? propInfos_.front()->getString(*components_.front()) : std::string();
}

// Component i is written through record i, and the loop ends at the shorter of the two lists. A
// null entry or a property without an ordinal setter is skipped while the rest are still written.
// The two setters below follow the same pattern.
void TrptPropertyEditor::SetOrdValue(std::int64_t value)
{
    for (std::size_t i = 0; i < components_.size() && i < propInfos_.size(); ++i)
        if (components_[i] && propInfos_[i] && propInfos_[i]->setOrdinal)
            propInfos_[i]->setOrdinal(*components_[i], value);
}

void TrptPropertyEditor::SetFloatValue(double value)
{
    for (std::size_t i = 0; i < components_.size() && i < propInfos_.size(); ++i)
        if (components_[i] && propInfos_[i] && propInfos_[i]->setFloat)
            propInfos_[i]->setFloat(*components_[i], value);
}

void TrptPropertyEditor::SetStrValue(const std::string& value)
{
    for (std::size_t i = 0; i < components_.size() && i < propInfos_.size(); ++i)
        if (components_[i] && propInfos_[i] && propInfos_[i]->setString)
            propInfos_[i]->setString(*components_[i], value);
}

// The result can be shorter than the component list, because pairs without an object getter are
// left out, so its indexes must not be matched to components. A property that holds no object adds
// a null pointer; callers have to allow for it.
std::vector<classes::TObject*> TrptPropertyEditor::ObjectValues() const
{
    std::vector<classes::TObject*> objects;
    for (std::size_t i = 0; i < components_.size() && i < propInfos_.size(); ++i)
        if (components_[i] && propInfos_[i] && propInfos_[i]->getObject)
            objects.push_back(propInfos_[i]->getObject(*components_[i]));
    return objects;
}

// --- integers, strings, classes, names ---

const TrptPropertyEditorClass& TrptIntegerProperty::EditorClass()
{
    return MakeEditorClass<TrptIntegerProperty>("TrptIntegerProperty");
}

std::string TrptIntegerProperty::ValueText() const
{
    return std::to_string(OrdValue());
}

// The conversion runs before any component is touched, so unreadable text raises while they all
// still hold their old values. The other editors that fall back to StrToInt keep this order.
void TrptIntegerProperty::SetValueText(const std::string& text)
{
    SetOrdValue(rtl::StrToInt(text));
}

const TrptPropertyEditorClass& TrptStringProperty::EditorClass()
{
    return MakeEditorClass<TrptStringProperty>("TrptStringProperty");
}

std::string TrptStringProperty::ValueText() const
{
    return StrValue();
}

void TrptStringProperty::SetValueText(const std::string& text)
{
    SetStrValue(text);
}

const TrptPropertyEditorClass& TrptClassProperty::EditorClass()
{
    return MakeEditorClass<TrptClassProperty>("TrptClassProperty");
}

// Gives 8 + 16 + 32 = 56. Bit 4 of paClassBits is left out here and added by TrptFontProperty, the
// class editor that opens a dialog.
int TrptClassProperty::EditorAttributes() const
{
    return paMultiSelect | 16 | 32;
}

// Shows the type, not the object's contents. The test has to come first, because front() on an
// empty list is undefined.
std::string TrptClassProperty::ValueText() const
{
    if (!Edits())
        return TrptPropertyEditor::ValueText();
    return "(" + PropInfos().front()->type->TypeName() + ")";
}

const TrptPropertyEditorClass& TrptNameProperty::EditorClass()
{
    return MakeEditorClass<TrptNameProperty>("TrptNameProperty");
}

int TrptNameProperty::EditorAttributes() const
{
    return 0;
}

// --- colours ---

const TrptPropertyEditorClass& TrptColorProperty::EditorClass()
{
    return MakeEditorClass<TrptColorProperty>("TrptColorProperty");
}

// Replaces the stepping of the base class. Cancel returns before anything is written; OK gives the
// chosen colour to all writable components, even where their colours differed from the first
// one's, which the dialog showed.
bool TrptColorProperty::EditValue()
{
    gui::TColorDialog dialog(nullptr);
    dialog.SetColor(gui::TColor(OrdValue()));
    if (!dialog.Execute())
        return false;
    SetOrdValue(dialog.Color());
    return true;
}

int TrptColorProperty::EditorAttributes() const
{
    return paValueList | paMultiSelect | paOwnerDrawn;
}

std::string TrptColorProperty::ValueText() const
{
    std::string ident;
    const std::int64_t value = OrdValue();
    if (gui::ColorToIdent(gui::TColor(value), ident))
        return ident;
    return std::to_string(value);
}

// Identifiers are tried before numbers, so both forms that ValueText produces can be read back.
void TrptColorProperty::SetValueText(const std::string& text)
{
    gui::TColor color;
    if (gui::IdentToColor(text, color))
        SetOrdValue(color);
    else
        SetOrdValue(rtl::StrToInt(text));
}

// Entries keep the order of the colour table, because this editor does not set paSortList.
void TrptColorProperty::FillValueList()
{
    TrptPropertyEditor::FillValueList();
    int count = 0;
    const gui::TIdentMapEntry* table = gui::ColorTable(count);
    for (int i = 0; i < count; ++i)
        Values().Add(table[i].name);
}

// The base call comes first since it fills the whole rectangle and would wipe out the swatch. The
// colour is looked up from the item's text, and starts as black so that it is never read
// uninitialised.
void TrptColorProperty::DrawListItem(gui::TCustomListBox* listBox, int index, const win::RECT& rect)
{
    TrptPropertyEditor::DrawListItem(listBox, index, rect);
    gui::TColor color = gui::clBlack;
    gui::IdentToColor(listBox->Items()->Strings(index), color);
    gui::TCanvas& canvas = *listBox->Canvas();
    canvas.Brush()->SetColor(color);
    // The swatch is a square with a margin of 2: a row 16 high gives a side of 12, drawn from 2 to
    // 14 in both directions.
    const int side = rect.bottom - rect.top - 4;
    canvas.Rectangle(rect.left + 2, rect.top + 2, rect.left + 2 + side, rect.top + 2 + side);
}

// A rectangle 18 high gives a 13 by 13 square: across from 0 to 13, down from 1 to 14. The brush
// is changed only after the base has drawn the text, and the canvas keeps this brush and the grey
// pen afterwards.
void TrptColorProperty::DrawValue(gui::TCanvas* canvas, const win::RECT& rect)
{
    TrptPropertyEditor::DrawValue(canvas, rect);
    canvas->Brush()->SetColor(gui::TColor(OrdValue()));
    canvas->Rectangle(rect.left, rect.top + 1, rect.left + rect.bottom - rect.top - 5, rect.bottom - 4);
}

// --- fonts ---

const TrptPropertyEditorClass& TrptFontProperty::EditorClass()
{
    return MakeEditorClass<TrptFontProperty>("TrptFontProperty");
}

// The fonts are changed in place: the dialog's font is assigned into the object each component
// already holds, and the property's own setter is not called. Objects that are not fonts are
// passed over.
bool TrptFontProperty::EditValue()
{
    const std::vector<classes::TObject*> fonts = ObjectValues();
    // A dynamic_cast of null yields null, so an empty list, an unset property and an object of
    // another class all end in the same early return.
    auto* first = fonts.empty() ? nullptr : dynamic_cast<gui::TFont*>(fonts.front());
    if (!first)
        return false;
    gui::TFontDialog dialog(nullptr);
    dialog.SetDevice(gui::fdBoth);
    // Options are bits numbered by the enumeration, hence the shift; this replaces the whole set
    // with the one option.
    dialog.SetOptions(1u << gui::fdForceFontExist);
    dialog.SetFont(first);
    if (!dialog.Execute())
        return false;
    for (classes::TObject* object : fonts)
        if (auto* font = dynamic_cast<gui::TFont*>(object))
            font->Assign(dialog.Font());
    return true;
}

int TrptFontProperty::EditorAttributes() const
{
    return paMultiSelect | paClassBits;
}

const TrptPropertyEditorClass& TrptFontNameProperty::EditorClass()
{
    return MakeEditorClass<TrptFontNameProperty>("TrptFontNameProperty");
}

int TrptFontNameProperty::EditorAttributes() const
{
    return paValueList | paSortList | paMultiSelect;
}

// The default character set makes the enumeration cover fonts of all character sets, so a face can
// be reported more than once. EnumFontFamiliesEx calls back before it returns, which is why the
// screen context can be released straight after it.
void TrptFontNameProperty::FillValueList()
{
    TrptPropertyEditor::FillValueList();
    win::LOGFONT filter;
    filter.lfCharSet = win::DEFAULT_CHARSET;
    win::HDC screen = win::GetDC(nullptr);
    win::EnumFontFamiliesEx(screen, &filter, &CollectFontName, reinterpret_cast<win::LPARAM>(&Values()), 0);
    win::ReleaseDC(nullptr, screen);
}

const TrptPropertyEditorClass& TrptFontCharsetProperty::EditorClass()
{
    return MakeEditorClass<TrptFontCharsetProperty>("TrptFontCharsetProperty");
}

int TrptFontCharsetProperty::EditorAttributes() const
{
    return paValueList | paSortList | paMultiSelect;
}

// A character set without a name is shown as its number, which SetValueText accepts again.
std::string TrptFontCharsetProperty::ValueText() const
{
    const std::int64_t value = OrdValue();
    const std::string_view name = rtl::CharsetToName(int(value));
    return name.empty() ? std::to_string(value) : std::string(name);
}

void TrptFontCharsetProperty::SetValueText(const std::string& text)
{
    if (const std::optional<int> charset = rtl::CharsetFromName(text))
        SetOrdValue(*charset);
    else
        SetOrdValue(rtl::StrToInt(text));
}

void TrptFontCharsetProperty::FillValueList()
{
    TrptPropertyEditor::FillValueList();
    for (const rtl::CharsetEntry& entry : rtl::CharsetTable())
        Values().Add(std::string(entry.name));
}

// --- modal results, shortcuts, cursors ---

const TrptPropertyEditorClass& TrptModalResultProperty::EditorClass()
{
    return MakeEditorClass<TrptModalResultProperty>("TrptModalResultProperty");
}

// No paSortList: the names stay in value order, so EditValue steps through 0, 1, 2 and on.
int TrptModalResultProperty::EditorAttributes() const
{
    return paValueList | paMultiSelect;
}

// The range is tested on the signed value before the cast to an index, so -1 is shown as "-1" and
// 11 as "11".
std::string TrptModalResultProperty::ValueText() const
{
    const std::int64_t value = OrdValue();
    if (value >= 0 && value < std::int64_t(kModalResultNames.size()))
        return kModalResultNames[std::size_t(value)];
    return std::to_string(value);
}

// Names match without regard to case, so "MRCANCEL" sets 2. Other text is read as a number: "7"
// sets 7, which then shows as "mrNo". Empty text sets 0, the same as "mrNone".
void TrptModalResultProperty::SetValueText(const std::string& text)
{
    for (std::size_t i = 0; i < kModalResultNames.size(); ++i)
        if (rtl::SameText(text, kModalResultNames[i])) {
            SetOrdValue(std::int64_t(i));
            return;
        }
    SetOrdValue(text.empty() ? 0 : rtl::StrToInt(text));
}

void TrptModalResultProperty::FillValueList()
{
    TrptPropertyEditor::FillValueList();
    for (const char* name : kModalResultNames)
        Values().Add(name);
}

const TrptPropertyEditorClass& TrptShortCutProperty::EditorClass()
{
    return MakeEditorClass<TrptShortCutProperty>("TrptShortCutProperty");
}

int TrptShortCutProperty::EditorAttributes() const
{
    return paValueList | paMultiSelect;
}

std::string TrptShortCutProperty::ValueText() const
{
    const auto shortCut = gui::TShortCut(OrdValue());
    return shortCut == 0 ? std::string(kNoShortCut) : gui::ShortCutToText(shortCut);
}

// Text meaning no shortcut is handled first, so a 0 from TextToShortCut can only mean that the
// text was not understood. The error is raised before the write, and the old shortcut stays.
void TrptShortCutProperty::SetValueText(const std::string& text)
{
    if (text.empty() || rtl::SameText(text, kNoShortCut)) {
        SetOrdValue(0);
        return;
    }
    const gui::TShortCut shortCut = gui::TextToShortCut(text);
    if (shortCut == 0)
        RaiseNotReadable(text, "shortcut");
    SetOrdValue(shortCut);
}

// "(None)" has to be first: EditValue goes to the first entry when the current shortcut is not
// offered, so stepping from such a shortcut clears it.
void TrptShortCutProperty::FillValueList()
{
    TrptPropertyEditor::FillValueList();
    Values().Add(kNoShortCut);
    for (const gui::TShortCut shortCut : OfferedShortCuts())
        Values().Add(gui::ShortCutToText(shortCut));
}

const TrptPropertyEditorClass& TrptCursorProperty::EditorClass()
{
    return MakeEditorClass<TrptCursorProperty>("TrptCursorProperty");
}

int TrptCursorProperty::EditorAttributes() const
{
    return paValueList | paSortList | paMultiSelect;
}

std::string TrptCursorProperty::ValueText() const
{
    const std::int64_t value = OrdValue();
    std::string ident;
    if (gui::CursorToIdent(gui::TCursor(value), ident))
        return ident;
    return std::to_string(value);
}

void TrptCursorProperty::SetValueText(const std::string& text)
{
    gui::TCursor cursor;
    if (gui::IdentToCursor(text, cursor))
        SetOrdValue(cursor);
    else
        SetOrdValue(rtl::StrToInt(text));
}

void TrptCursorProperty::FillValueList()
{
    TrptPropertyEditor::FillValueList();
    // Every value of the type that has a name.
    const classes::TTypeInfo& type = gui::CursorType();
    std::string ident;
    // The 64-bit counter can go one below the type's minimum to end the loop. Values without an
    // identifier are left out, and the counting direction does not show, as the list is sorted.
    for (std::int64_t value = type.maxValue; value >= type.minValue; --value)
        if (type.intToIdent(value, ident))
            Values().Add(ident);
}

// --- dates and times ---

const TrptPropertyEditorClass& TrptDateTimeProperty::EditorClass()
{
    return MakeEditorClass<TrptDateTimeProperty>("TrptDateTimeProperty");
}

std::string TrptDateTimeProperty::ValueText() const
{
    const double value = FloatValue();
    return value == 0 ? std::string() : rtl::DateTimeToStr(value);
}

void TrptDateTimeProperty::SetValueText(const std::string& text)
{
    SetFloatValue(text.empty() ? 0 : rtl::StrToDateTime(text));
}

const TrptPropertyEditorClass& TrptDateProperty::EditorClass()
{
    return MakeEditorClass<TrptDateProperty>("TrptDateProperty");
}

// A time of day stored in the value is not shown.
std::string TrptDateProperty::ValueText() const
{
    const double value = FloatValue();
    return value == 0 ? std::string() : rtl::DateToStr(value);
}

// StrToDate yields a whole day, so setting a date through this editor drops any time of day the
// property held.
void TrptDateProperty::SetValueText(const std::string& text)
{
    SetFloatValue(text.empty() ? 0 : rtl::StrToDate(text));
}

const TrptPropertyEditorClass& TrptTimeProperty::EditorClass()
{
    return MakeEditorClass<TrptTimeProperty>("TrptTimeProperty");
}

// Midnight without a date is 0 as well, so it also shows as empty text.
std::string TrptTimeProperty::ValueText() const
{
    const double value = FloatValue();
    return value == 0 ? std::string() : rtl::TimeToStr(value);
}

void TrptTimeProperty::SetValueText(const std::string& text)
{
    SetFloatValue(text.empty() ? 0 : rtl::StrToTime(text));
}

namespace detail {

// Each row gives a type, an owning class or null, a property name or an empty one, and the editor.
// Font names and character sets are plain strings and integers, so their rows also name the font
// class and the property; the type alone would not tell them from other properties. The general
// integer, string and class editors get no row here.
void InitializePropertyEditors()
{
    TrptPropertyEditorCollection& registry = PropertyEditorRegistry();
    const classes::TClassInfo* font = &gui::TFont::StaticClass();
    registry.RegisterEditor(&ComponentNameType(), nullptr, "Name", TrptNameProperty::EditorClass());
    registry.RegisterEditor(&gui::ColorType(), nullptr, "", TrptColorProperty::EditorClass());
    registry.RegisterEditor(&font->TypeInfo(), nullptr, "", TrptFontProperty::EditorClass());
    registry.RegisterEditor(&classes::TypeInfoOf<std::string>(), font, "Name", TrptFontNameProperty::EditorClass());
    registry.RegisterEditor(&classes::TypeInfoOf<std::int32_t>(), font, "Charset",
                            TrptFontCharsetProperty::EditorClass());
    registry.RegisterEditor(&gui::ModalResultType(), nullptr, "", TrptModalResultProperty::EditorClass());
    registry.RegisterEditor(&gui::ShortCutType(), nullptr, "", TrptShortCutProperty::EditorClass());
    registry.RegisterEditor(&gui::CursorType(), nullptr, "", TrptCursorProperty::EditorClass());
    registry.RegisterEditor(&classes::DateTimeType(), nullptr, "", TrptDateTimeProperty::EditorClass());
    registry.RegisterEditor(&DateType(), nullptr, "", TrptDateProperty::EditorClass());
    registry.RegisterEditor(&TimeType(), nullptr, "", TrptTimeProperty::EditorClass());
}

}  // namespace detail

}  // namespace report
