// Arbitrary text through SetValueText of every property editor on a property of the kind it edits: the
// editor takes it or refuses it with EConvertError, leaving the value as it was; either way the value
// reads back as text, and a value it took shows as text it takes again.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "report/preview/rptPropertyEditors.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using fuzz::Check;
using namespace report;

// Tries each fuzz input as the new value of twelve property editors, each paired by name with a
// published property of a small component. The entry point starts the report libraries once,
// builds the table of pairs and hands every pair to Edit with the same text. Edit makes a new
// component and editor for each pair, so no value carries over from one editor or input to the
// next. The names in the table must match those registered in StaticClass, since the property is
// looked up by that text.
class Edited : public classes::TComponent {
public:
    explicit Edited(classes::TComponent* owner) : TComponent(owner) {}

    static const classes::TClassInfo& StaticClass()
    {
        using E = Edited;
        // Several fields share a C++ type: count, color and modalResult are all std::int32_t, and
        // when, day and hour are all double. The type passed explicitly is what tells such
        // properties apart. The table is built on the first call and shared by later ones.
        static const classes::TClassInfo info("TEdited", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<E>(c)
                .Property("Count", &E::count)
                .Property("Caption", &E::caption)
                .Property("Color", gui::ColorType(), &E::color)
                .Property("Charset", gui::FontCharsetType(), &E::charset)
                .Property("ModalResult", gui::ModalResultType(), &E::modalResult)
                .Property("ShortCut", gui::ShortCutType(), &E::shortCut)
                .Property("Cursor", gui::CursorType(), &E::cursor)
                .Property("When", classes::DateTimeType(), &E::when)
                .Property("Day", DateType(), &E::day)
                .Property("Hour", TimeType(), &E::hour);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t count = 0;
    std::string caption;
    std::int32_t color = 0;
    std::uint8_t charset = 1;
    std::int32_t modalResult = 0;
    std::uint16_t shortCut = 0;
    std::int16_t cursor = 0;
    double when = 0;
    double day = 0;
    double hour = 0;
};

struct Editor {
    const TrptPropertyEditorClass& cls;
    const char* property;
};

bool Start()
{
    fuzz::StartReportLibraries();
    return true;
}

void Edit(const Editor& e, const std::string& text)
{
    // Declared before the editor, which holds its address, so that it is destroyed after the
    // editor.
    Edited object(nullptr);
    auto editor = e.cls.Create(nullptr);
    editor->Components().push_back(&object);
    editor->PropInfos().push_back(Edited::StaticClass().FindProperty(e.property));
    // Read only once the component and its property are both attached, because the text comes from
    // that property.
    const std::string before = editor->ValueText();
    try {
        editor->SetValueText(text);
    } catch (const rtl::EConvertError&) {
        Check(editor->ValueText() == before);
        return;
    }
    // What it took shows as text it takes again, to the same value.
    const std::string shown = editor->ValueText();
    // Outside the try on purpose: refusing its own text is a failure here, so even EConvertError
    // must escape.
    editor->SetValueText(shown);
    Check(editor->ValueText() == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initializer runs Start on the first input only, before any editor class is asked
    // for below.
    static const bool started = Start();
    (void)started;
    // Caption serves three editors, for strings, names and font names, all over the same
    // std::string field.
    const Editor editors[] = {
        {TrptIntegerProperty::EditorClass(), "Count"},         {TrptStringProperty::EditorClass(), "Caption"},
        {TrptNameProperty::EditorClass(), "Caption"},          {TrptColorProperty::EditorClass(), "Color"},
        {TrptFontNameProperty::EditorClass(), "Caption"},      {TrptFontCharsetProperty::EditorClass(), "Charset"},
        {TrptModalResultProperty::EditorClass(), "ModalResult"}, {TrptShortCutProperty::EditorClass(), "ShortCut"},
        {TrptCursorProperty::EditorClass(), "Cursor"},         {TrptDateTimeProperty::EditorClass(), "When"},
        {TrptDateProperty::EditorClass(), "Day"},              {TrptTimeProperty::EditorClass(), "Hour"},
    };
    // Built with the explicit size, so zero bytes inside the input reach the editors and an empty
    // input is tried as empty text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const Editor& e : editors)
        Edit(e, text);
    return 0;
}
