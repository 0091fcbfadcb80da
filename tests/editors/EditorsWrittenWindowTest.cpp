// A window of each editor class with every published property changed from its default, written and read
// back: each value read back is the one written, down through the settings, styles, fonts and lists the
// editor holds. The values are changed by kind (a flag flipped, the next value of an enumeration, a number
// moved on, a text of its own, a component of the window, a handler of the window) except where a setting
// only takes certain values; what cannot change stands in a list with its reason.

#include "tests/editors/StoredEditorFixture.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditStyles.h"
#include "editors/checkbox/clCheckBox.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// The window: a published handler for each kind of event the editors publish, and the components their
// references name.
class TWrittenEditorsForm : public gui::TForm {
public:
    using TForm::TForm;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    template <class... Args>
    void Handle(Args...)
    {
    }
};

const classes::TClassInfo& TWrittenEditorsForm::StaticClass()
{
    static const classes::TClassInfo info("TWrittenEditorsForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        using T = TWrittenEditorsForm;
        using classes::TObject;
        classes::ClassBuilder<T>(c)
            .Method<&T::Handle<TObject*>>("Notify")
            .Method<&T::Handle<TObject*, gui::TMouseButton, gui::TShiftState, int, int>>("Mouse")
            .Method<&T::Handle<TObject*, gui::TShiftState, int, int>>("MouseMove")
            .Method<&T::Handle<TObject*, gui::TShiftState, int, win::POINT, bool&>>("MouseWheel")
            .Method<&T::Handle<TObject*, win::WORD&, gui::TShiftState>>("Key")
            .Method<&T::Handle<TObject*, char&>>("KeyPress")
            .Method<&T::Handle<TObject*, win::POINT, bool&>>("ContextPopup")
            .Method<&T::Handle<TObject*, TObject*, int, int>>("DragDrop")
            .Method<&T::Handle<TObject*, TObject*, int, int, gui::TDragState, bool&>>("DragOver")
            .Method<&T::Handle<TObject*, TObject*, int, int>>("EndDrag")
            .Method<&T::Handle<TObject*, gui::TDragDockObject*&>>("StartDock")
            .Method<&T::Handle<TObject*, gui::TDragObject*&>>("StartDrag")
            .Method<&T::Handle<TObject*, int&, int&, bool&>>("CanResize")
            .Method<&T::Handle<TObject*, bool&>>("Editing")
            .Method<&T::Handle<TObject*, gui::TControl*>>("MouseEnterLeave")
            .Method<&T::Handle<TObject*, rtl::Variant&, std::string&, bool&>>("Validate")
            .Method<&T::Handle<TObject*, const std::string&>>("NewLookupDisplayText")
            .Method<&T::Handle<TObject*, gui::TDragDockObject*, int, int, gui::TDragState, bool&>>("DockOver")
            .Method<&T::Handle<TObject*, gui::TDragDockObject*, int, int>>("DockDrop")
            .Method<&T::Handle<TObject*, gui::TControl*, gui::TWinControl*, bool&>>("UnDock")
            .Method<&T::Handle<TclCustomComboBox*, controls::TclCanvas*, int, const win::RECT&, gui::TOwnerDrawState>>(
                "DrawItem")
            .Method<&T::Handle<TclCustomComboBox*, int, controls::TclCanvas*, int&>>("MeasureItem");
    });
    return info;
}

// A repository item whose settings fit an editor of the family of P.
template <class P>
class TRepositoryItemOf : public TclEditRepositoryItem {
public:
    explicit TRepositoryItemOf(classes::TComponent* owner) : TclEditRepositoryItem(owner, P::Class()) {}
    static const classes::TClassInfo& StaticClass()
    {
        static const std::string name = "TRepositoryItemOf" + P::StaticClass().Name();
        static const classes::TClassInfo info(name, &TclEditRepositoryItem::StaticClass(), [](classes::TClassInfo& c) {
            c.createComponent = [](classes::TComponent* owner) { return new TRepositoryItemOf(owner); };
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

const std::vector<const classes::TClassInfo*>& RepositoryItemClasses()
{
    static const std::vector<const classes::TClassInfo*> classes = {
        &TRepositoryItemOf<TclTextEditProperties>::StaticClass(), &TRepositoryItemOf<TclMaskEditProperties>::StaticClass(),
        &TRepositoryItemOf<TclComboBoxProperties>::StaticClass(), &TRepositoryItemOf<TclPopupEditProperties>::StaticClass(),
        &TRepositoryItemOf<TclCheckBoxProperties>::StaticClass()};
    return classes;
}

// A type's name as the compiler writes it, for the failure that asks for a handler of it.
std::string Readable(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : type.name();
    std::free(name);
    return text;
}

// What a property's path is, in the editor: "Style.Font.Name".
std::string Joined(const std::string& path, const classes::TPropInfo& prop)
{
    return path.empty() ? prop.name : path + "." + prop.name;
}

using Settings = std::vector<std::pair<std::string, rtl::Variant>>;

struct EditorCase {
    const char* name;
    std::function<classes::TComponent*(classes::TComponent* owner)> make;
    // Values settings take in place of the changes by kind: those set before all the others, and those
    // set after them, in this order.
    Settings first;
    Settings last;
    // What keeps its default, with the reason; a path stands for all below it.
    std::map<std::string, std::string> unchanged;

    bool Kept(const std::string& at) const
    {
        for (std::size_t end = at.size();;) {
            if (unchanged.count(at.substr(0, end))) {
                return true;
            }
            end = end == 0 ? std::string::npos : at.rfind('.', end - 1);
            if (end == std::string::npos) {
                return false;
            }
        }
    }
};

class EditorsWrittenWindowTest : public StoredEditorTest<TWrittenEditorsForm, TclTextEdit> {
protected:
    EditorsWrittenWindowTest() : StoredEditorTest("Editor1") {}

    void SetUp() override
    {
        StoredEditorTest::SetUp();
        for (const classes::TClassInfo* cls : RepositoryItemClasses()) {
            classes::RegisterClass(*cls);
        }
    }
    void TearDown() override
    {
        StoredEditorTest::TearDown();
        for (const classes::TClassInfo* cls : RepositoryItemClasses()) {
            classes::UnRegisterClass(*cls);
        }
    }

    // The components a reference may name; all on the window, made before the editor.
    void MakeReferences(TWrittenEditorsForm* window)
    {
        auto* menu = new gui::TPopupMenu(window);
        menu->SetName("PopupMenu1");
        auto* controller = new TclEditStyleController(window);
        controller->SetName("EditStyleController1");
        auto* actions = new gui::TActionList(window);
        actions->SetName("ActionList1");
        auto* action = new gui::TAction(window);
        action->SetName("Action1");
        action->SetActionList(actions);
        auto* panel = new gui::TPanel(window);
        panel->SetName("Panel1");
        panel->SetParent(window);
        panel->SetBounds(200, 10, 80, 40);
        references = {menu, controller, panel, action};
    }

    // The value of a reference of that class, or null.
    classes::TComponent* ReferenceFor(const classes::TClassInfo& cls) const
    {
        for (classes::TComponent* component : references) {
            if (component->ClassType().InheritsFrom(cls)) {
                return component;
            }
        }
        return nullptr;
    }

    void ChangeAll(classes::TObject& object, const std::string& path, const EditorCase& c)
    {
        for (const classes::TPropInfo& prop : object.ClassType().Properties()) {
            const std::string at = Joined(path, prop);
            bool later = false;
            for (const Settings* settings : {&c.first, &c.last}) {
                for (const auto& setting : *settings) {
                    later = later || setting.first == at;
                }
            }
            if (c.Kept(at) || later || !prop.IsReadable()) {
                continue;
            }
            Change(object, prop, at, c);
        }
    }

    void Change(classes::TObject& object, const classes::TPropInfo& prop, const std::string& at, const EditorCase& c)
    {
        const classes::TTypeInfo& type = *prop.type;
        switch (type.kind) {
        case classes::TTypeKind::Enumeration:
            classes::SetOrdProp(object, prop, (classes::GetOrdProp(object, prop) + 1) % std::int64_t(type.names.size()));
            return;
        case classes::TTypeKind::Set: {
            // The lowest element flipped.
            const std::int64_t value = classes::GetOrdProp(object, prop);
            const int lowest = type.elementType->kind == classes::TTypeKind::Enumeration ? 0 : int(type.elementType->minValue);
            classes::SetOrdProp(object, prop, value ^ (std::int64_t(1) << lowest));
            return;
        }
        case classes::TTypeKind::Integer:
        case classes::TTypeKind::Int64:
            classes::SetOrdProp(object, prop, classes::GetOrdProp(object, prop) == type.maxValue
                                                  ? classes::GetOrdProp(object, prop) - 1
                                                  : classes::GetOrdProp(object, prop) + 1);
            return;
        case classes::TTypeKind::Char:
            classes::SetOrdProp(object, prop, '#');
            return;
        case classes::TTypeKind::Float:
            classes::SetFloatProp(object, prop, classes::GetFloatProp(object, prop) + 1.5);
            return;
        case classes::TTypeKind::String:
        case classes::TTypeKind::LString:
        case classes::TTypeKind::WString:
            classes::SetStrProp(object, prop, classes::GetStrProp(object, prop) + "Z" + prop.name);
            return;
        case classes::TTypeKind::Variant:
            classes::SetVariantProp(object, prop, rtl::Variant("Z" + prop.name));
            return;
        case classes::TTypeKind::Method: {
            const classes::TClassInfo& window = stored->ClassType();
            for (const char* name : {"Notify", "Mouse", "MouseMove", "MouseWheel", "Key", "KeyPress", "ContextPopup",
                                     "DragDrop", "DragOver", "EndDrag", "StartDock", "StartDrag", "CanResize", "Editing",
                                     "MouseEnterLeave", "Validate", "NewLookupDisplayText", "DockOver", "DockDrop",
                                     "UnDock", "DrawItem", "MeasureItem"}) {
                const classes::TMethodInfo* method = window.FindMethod(name);
                if (method && method->methodType == type.methodType) {
                    classes::SetMethodProp(object, prop, stored, name);
                    return;
                }
            }
            ADD_FAILURE() << at << ": the window has no handler of type " << Readable(*type.methodType);
            return;
        }
        case classes::TTypeKind::Class:
            ChangeObject(object, prop, at, c);
            return;
        default:
            ADD_FAILURE() << at << ": no change for its kind";
        }
    }

    void ChangeObject(classes::TObject& object, const classes::TPropInfo& prop, const std::string& at, const EditorCase& c)
    {
        if (prop.getStrings) {
            rtl::TStrings* lines = classes::GetStringsProp(object, prop);
            lines->Add("first of " + prop.name);
            lines->Add("second of " + prop.name);
            return;
        }
        classes::TObject* held = classes::GetObjectProp(object, prop);
        const classes::TClassInfo* cls = prop.type->ClassType();
        if (auto* bitmap = dynamic_cast<gui::TBitmap*>(held)) {
            bitmap->SetWidth(3);
            bitmap->SetHeight(2);
            bitmap->Canvas()->SetPixels(1, 1, gui::clRed);
            return;
        }
        if (cls && cls->InheritsFrom(classes::TComponent::StaticClass())) {
            classes::TComponent* named = ReferenceFor(*cls);
            if (cls->InheritsFrom(TclEditRepositoryItem::StaticClass())) {
                named = RepositoryItemFor(object);
            }
            if (!named) {
                ADD_FAILURE() << at << ": the window has no component of class " << cls->Name();
                return;
            }
            classes::SetObjectProp(object, prop, named);
            return;
        }
        if (!held) {
            ADD_FAILURE() << at << ": holds nothing to change";
            return;
        }
        ChangeAll(*held, at, c);
    }

    // A repository item of the editor's settings class, made on the window for the editor.
    classes::TComponent* RepositoryItemFor(classes::TObject& object)
    {
        auto* edit = dynamic_cast<TclCustomEdit*>(&object);
        if (!edit) {
            return nullptr;
        }
        auto* repository = new TclEditRepository(stored);
        repository->SetName("EditRepository1");
        for (const classes::TClassInfo* cls : RepositoryItemClasses()) {
            auto* item = static_cast<TclEditRepositoryItem*>(cls->createComponent(stored));
            if (edit->IsRepositoryItemAcceptable(item) &&
                &item->Properties()->ClassType() == edit->GetPropertiesClass().info) {
                item->SetName("RepositoryItem1");
                item->SetRepository(repository);
                return item;
            }
            delete item;
        }
        return nullptr;
    }

    // A value as text: a handler by the name of its method in the window, a list by its lines.
    static std::string ValueText(classes::TObject& object, const classes::TPropInfo& prop, classes::TComponent* root)
    {
        if (prop.Kind() == classes::TTypeKind::Method) {
            return root ? root->ClassType().MethodName(root, classes::GetMethodProp(object, prop)) : std::string();
        }
        if (prop.getStrings) {
            return classes::GetStringsProp(object, prop)->Text();
        }
        return rtl::VarToStr(classes::GetPropValue(object, prop));
    }

    // The values of two objects of one class, compared property by property; each path that differs is
    // added to different, each leaf path to seen. Handlers are named by the methods of the roots.
    void Compare(classes::TObject& written, classes::TObject& read, const std::string& path, const EditorCase& c,
                 std::vector<std::string>& different, std::vector<std::string>* seen = nullptr,
                 classes::TComponent* writtenRoot = nullptr, classes::TComponent* readRoot = nullptr)
    {
        for (const classes::TPropInfo& prop : written.ClassType().Properties()) {
            const std::string at = Joined(path, prop);
            if (!prop.IsReadable() || c.Kept(at)) {
                continue;
            }
            if (prop.Kind() == classes::TTypeKind::Class && !prop.getStrings) {
                classes::TObject* a = classes::GetObjectProp(written, prop);
                classes::TObject* b = classes::GetObjectProp(read, prop);
                auto* componentA = dynamic_cast<classes::TComponent*>(a);
                const bool reference = prop.type->ClassType() &&
                                       prop.type->ClassType()->InheritsFrom(classes::TComponent::StaticClass());
                if (reference || componentA) {
                    auto* componentB = dynamic_cast<classes::TComponent*>(b);
                    const std::string nameA = componentA ? componentA->Name() : std::string();
                    const std::string nameB = componentB ? componentB->Name() : std::string();
                    if (seen) {
                        seen->push_back(at);
                    }
                    if (nameA != nameB) {
                        different.push_back(at + ": " + nameA + " / " + nameB);
                    }
                } else if (auto* bitmap = dynamic_cast<gui::TBitmap*>(a)) {
                    auto* other = dynamic_cast<gui::TBitmap*>(b);
                    if (seen) {
                        seen->push_back(at);
                    }
                    if (!other || other->Width() != bitmap->Width() || other->Height() != bitmap->Height()) {
                        different.push_back(at + ": the picture");
                    }
                } else if (a && b) {
                    Compare(*a, *b, at, c, different, seen, writtenRoot, readRoot);
                } else if (a != b) {
                    different.push_back(at + ": one side holds nothing");
                }
                continue;
            }
            if (seen) {
                seen->push_back(at);
            }
            const std::string textA = ValueText(written, prop, writtenRoot);
            const std::string textB = ValueText(read, prop, readRoot);
            if (textA != textB) {
                different.push_back(at + ": " + textA + " / " + textB);
            }
        }
    }

    std::vector<classes::TComponent*> references;
};

std::string IndentedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST_F(EditorsWrittenWindowTest, EveryEditorWithEveryPropertyChangedReadsBackEqual)
{
    // Shared by every editor: what only takes certain values, and what cannot change.
    // Aligned, the bounds would be the parent's to give; a control's own value and the flag that takes its
    // parent's in its place go together; the style's font is the control's.
    const Settings first = {
        {"Align", rtl::Variant(std::string("alCustom"))},
    };
    const Settings last = {
        {"Constraints.MaxHeight", rtl::Variant(300)},
        {"Constraints.MaxWidth", rtl::Variant(300)},
        {"Constraints.MinHeight", rtl::Variant(5)},
        {"Constraints.MinWidth", rtl::Variant(5)},
        {"Font.Style", rtl::Variant(std::string("[fsBold]"))},
        {"Style.Font.Style", rtl::Variant(std::string("[fsBold]"))},
        {"ParentBiDiMode", rtl::Variant(false)},
        {"BiDiMode", rtl::Variant(std::string("bdRightToLeft"))},
        {"ParentShowHint", rtl::Variant(false)},
        {"ParentCtl3D", rtl::Variant(false)},
        {"ShowHint", rtl::Variant(true)},
        {"Style.TextStyle", rtl::Variant(std::string("[fsItalic]"))},
        {"Width", rtl::Variant(140)},
        {"Height", rtl::Variant(30)},
    };
    std::map<std::string, std::string> kept = {
        {"FakeStyleController", "never stored: it reads the style's controller"},
        {"Ctl3D", "never stored by a windowed control"},
        {"Name", "the window finds the editor by it"},
        {"RepositoryItem", "its settings would stand in for the editor's own, which are changed here (a stored "
                           "item is read back in EditStoredDataTest)"},
    };
    // A state style owns only some values; the others it reads from (and writes to) the base style.
    for (const char* state : {"StyleDisabled", "StyleFocused", "StyleHot"}) {
        for (const char* value : {"Edges", "Font", "HotTrack", "LookAndFeel", "Shadow", "StyleController",
                                  "TransparentBorder", "ButtonTransparency", "Gradient", "GradientDirection",
                                  "PopupBorderStyle"}) {
            kept[std::string(state) + "." + value] = "the base style's";
        }
    }
    // The editor base keeps the button style of its state styles out of stored data (the drop-down
    // editors store it).
    std::map<std::string, std::string> baseKept = kept;
    for (const char* state : {"StyleDisabled", "StyleFocused", "StyleHot"}) {
        baseKept[std::string(state) + ".ButtonStyle"] = "kept out of stored data by the editor base";
    }
    // A text editor has a colour of its own, which excludes the parent's; a windowed control's
    // ParentBackground is not among its published properties; its settings store the assigned flags of
    // the formats only when they publish the formats themselves.
    std::map<std::string, std::string> textKept = kept;
    textKept["ParentColor"] = "a colour of its own by default, which the parent's would replace";
    textKept["ParentBackground"] = "not among a text editor's published properties";
    textKept["Properties.AssignedValues.DisplayFormat"] = "stored by settings that publish DisplayFormat";
    textKept["Properties.AssignedValues.EditFormat"] = "stored by settings that publish EditFormat";
    std::map<std::string, std::string> textBaseKept = textKept;
    textBaseKept.insert(baseKept.begin(), baseKept.end());
    // A mask: CaseInsensitive stays on while the letter case is not normal, and a masked editor has no
    // maximum length.
    std::map<std::string, std::string> maskKept = textKept;
    maskKept["Properties.CaseInsensitive"] = "on while CharCase is not normal";
    maskKept["Properties.MaxLength"] = "none while masked";
    std::map<std::string, std::string> maskBaseKept = maskKept;
    maskBaseKept.insert(baseKept.begin(), baseKept.end());
    std::map<std::string, std::string> comboKept = maskKept;
    comboKept["ItemIndex"] = "follows the text; never written";
    std::map<std::string, std::string> checkKept = baseKept;
    checkKept["Checked"] = "the state's other face: the grayed state is stored";
    // Masked text, a digit each way.
    Settings maskLast = last;
    maskLast.insert(maskLast.end(), {{"Properties.MaskKind", rtl::Variant(std::string("emkRegExpr"))},
                                     {"Properties.EditMask", rtl::Variant(std::string("\\d+"))},
                                     {"Text", rtl::Variant(std::string("42"))}});
    Settings textLast = last;
    textLast.push_back({"Text", rtl::Variant(std::string("42"))});
    // A fixed list takes only its items.
    Settings comboLast = last;
    comboLast.insert(comboLast.end(), {{"Properties.MaskKind", rtl::Variant(std::string("emkRegExpr"))},
                                       {"Properties.EditMask", rtl::Variant(std::string(".+"))},
                                       {"Text", rtl::Variant(std::string("second of Items"))}});
    // The state, once the values that stand for the states are changed.
    Settings checkLast = last;
    checkLast.push_back({"State", rtl::Variant(std::string("cbsGrayed"))});
    const EditorCase cases[] = {
        {"TclTextEdit", [](classes::TComponent* owner) { return new TclTextEdit(owner); }, first, textLast, textBaseKept},
        {"TclMaskEdit", [](classes::TComponent* owner) { return new TclMaskEdit(owner); }, first, maskLast, maskBaseKept},
        {"TclComboBox", [](classes::TComponent* owner) { return new TclComboBox(owner); }, first, comboLast, comboKept},
        {"TclPopupEdit", [](classes::TComponent* owner) { return new TclPopupEdit(owner); }, first, maskLast, maskKept},
        {"TclCheckBox", [](classes::TComponent* owner) { return new TclCheckBox(owner); }, first, checkLast, checkKept},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        delete stored;
        stored = new TWrittenEditorsForm(nullptr);
        stored->SetName("WrittenEditorsForm");
        MakeReferences(stored);
        classes::TComponent* editor = c.make(stored);
        editor->SetName("Editor1");
        if (auto* control = dynamic_cast<gui::TControl*>(editor)) {
            control->SetParent(stored);
        }
        for (const auto& [path, value] : c.first) {
            classes::SetPropValue(*editor, path, value);
        }
        ChangeAll(*editor, "", c);
        for (const auto& [path, value] : c.last) {
            classes::SetPropValue(*editor, path, value);
        }

        // Every value differs from a new editor's.
        std::unique_ptr<classes::TComponent> fresh(c.make(nullptr));
        std::vector<std::string> seen;
        std::vector<std::string> same;
        Compare(*editor, *fresh, "", c, same, &seen, stored, nullptr);
        std::set<std::string> changed;
        for (const std::string& line : same) {
            changed.insert(line.substr(0, line.find(':')));
        }
        std::vector<std::string> unchanged;
        for (const std::string& at : seen) {
            if (!changed.count(at) && !c.unchanged.count(at)) {
                unchanged.push_back(at);
            }
        }
        EXPECT_TRUE(unchanged.empty()) << "kept their defaults:" << IndentedLines(unchanged);

        const std::string written = WriteStoredText(*stored);
        std::unique_ptr<TWrittenEditorsForm> window(new TWrittenEditorsForm(nullptr));
        ReadStoredText(*window, written);
        classes::TComponent* read = window->FindComponent("Editor1");
        ASSERT_NE(read, nullptr) << written;
        std::vector<std::string> different;
        Compare(*editor, *read, "", c, different, nullptr, stored, window.get());
        EXPECT_TRUE(different.empty()) << "written / read back:" << IndentedLines(different) << "\n" << written;
    }
}

}  // namespace
}  // namespace editorstest
