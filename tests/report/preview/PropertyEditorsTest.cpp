// Property editors as an inspector host uses them: values as text both ways, value lists and their
// cycling, the colour and font dialogs, unreadable text refused with the value kept, and the editors the
// library registers at start-up.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"
#include "report/model/rptRegistries.h"
#include "report/preview/rptPropertyEditors.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace report;

// An object with one published property of every kind the editors edit, and one that cannot be written.
class Inspected : public classes::TComponent {
public:
    // Each object makes and owns its own font, so Font() is non-null from construction on and a
    // change to one object's font does not reach the other's.
    explicit Inspected(classes::TComponent* owner) : TComponent(owner), font_(std::make_unique<gui::TFont>()) {}

    static const classes::TClassInfo& StaticClass()
    {
        using I = Inspected;
        // Built once, on the first call, and shared by all instances. Count, Color and ModalResult
        // are the same C++ integer type, so the properties that need a kind of their own name it
        // explicitly. The names given here are the ones the tests look up with FindProperty.
        static const classes::TClassInfo info("TInspected", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<I>(c)
                .Property("Count", &I::count)
                .Property("Caption", &I::caption)
                .Property("Color", gui::ColorType(), &I::color)
                .Property("Font", &I::Font)
                .Property("Charset", gui::FontCharsetType(), &I::charset)
                .Property("ModalResult", gui::ModalResultType(), &I::modalResult)
                .Property("ShortCut", gui::ShortCutType(), &I::shortCut)
                .Property("Cursor", gui::CursorType(), &I::cursor)
                .Property("When", classes::DateTimeType(), &I::when)
                .Property("Day", DateType(), &I::day)
                .Property("Hour", TimeType(), &I::hour)
                .Property("FixedCount", &I::FixedCount);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TFont* Font() const { return font_.get(); }
    // Bound as a getter with no setter beside it, which makes the published property read-only.
    // The test of writing relies on that.
    std::int32_t FixedCount() const { return count; }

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

private:
    std::unique_ptr<gui::TFont> font_;
};

class PropertyEditorsTest : public report_test::ReportTest {
protected:
    // Two objects stand for a multiple selection. The editors show the value of the first and
    // write to both, so tests that only read set up the first alone.
    Inspected first{nullptr};
    Inspected second{nullptr};

    // An editor of the class for the property of both objects.
    std::unique_ptr<TrptPropertyEditor> Edit(const TrptPropertyEditorClass& cls, const std::string& property)
    {
        auto editor = cls.Create(nullptr);
        for (Inspected* object : {&first, &second}) {
            // The two lists run in parallel: entry i of PropInfos describes the property of entry
            // i of Components, so they must be filled together. The components go in as plain
            // pointers to fixture members, which outlive the editors made in a test.
            editor->Components().push_back(object);
            editor->PropInfos().push_back(Inspected::StaticClass().FindProperty(property));
        }
        return editor;
    }
};

TEST_F(PropertyEditorsTest, ValuesShowAsTheirKindWritesThem)
{
    struct Case {
        const TrptPropertyEditorClass& cls;
        const char* property;
        std::function<void(Inspected&)> set;
        std::string text;
    };
    // Values that have a name show it, and others fall back to decimal: 0x123456 shows as 1193046,
    // charset 7 as "7" and modal result 11 as "11". The expected date and time texts come from the
    // same runtime functions, so the rows do not depend on the machine's regional formats.
    const Case cases[] = {
        {TrptIntegerProperty::EditorClass(), "Count", [](Inspected& o) { o.count = -42; }, "-42"},
        {TrptStringProperty::EditorClass(), "Caption", [](Inspected& o) { o.caption = "Total"; }, "Total"},
        {TrptClassProperty::EditorClass(), "Font", [](Inspected&) {}, "(TFont)"},
        {TrptColorProperty::EditorClass(), "Color", [](Inspected& o) { o.color = gui::clRed; }, "clRed"},
        {TrptColorProperty::EditorClass(), "Color", [](Inspected& o) { o.color = 0x123456; }, "1193046"},
        {TrptFontCharsetProperty::EditorClass(), "Charset", [](Inspected& o) { o.charset = 204; }, "RUSSIAN_CHARSET"},
        {TrptFontCharsetProperty::EditorClass(), "Charset", [](Inspected& o) { o.charset = 7; }, "7"},
        {TrptModalResultProperty::EditorClass(), "ModalResult", [](Inspected& o) { o.modalResult = 2; }, "mrCancel"},
        {TrptModalResultProperty::EditorClass(), "ModalResult", [](Inspected& o) { o.modalResult = 11; }, "11"},
        {TrptShortCutProperty::EditorClass(), "ShortCut", [](Inspected& o) { o.shortCut = 0; }, "(None)"},
        {TrptShortCutProperty::EditorClass(), "ShortCut", [](Inspected& o) { o.shortCut = gui::scCtrl | 'S'; },
         "Ctrl+S"},
        {TrptCursorProperty::EditorClass(), "Cursor", [](Inspected& o) { o.cursor = gui::crHandPoint; },
         "crHandPoint"},
        {TrptDateTimeProperty::EditorClass(), "When", [](Inspected& o) { o.when = 0; }, ""},
        {TrptDateProperty::EditorClass(), "Day", [](Inspected& o) { o.day = 0; }, ""},
        {TrptTimeProperty::EditorClass(), "Hour", [](Inspected& o) { o.hour = 0; }, ""},
        {TrptDateProperty::EditorClass(), "Day", [](Inspected& o) { o.day = rtl::EncodeDate(2026, 3, 14); },
         rtl::DateToStr(rtl::EncodeDate(2026, 3, 14))},
        {TrptTimeProperty::EditorClass(), "Hour", [](Inspected& o) { o.hour = rtl::EncodeTime(13, 5, 9, 0); },
         rtl::TimeToStr(rtl::EncodeTime(13, 5, 9, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls.Name + " " + c.text);
        // Only the first object is changed while the second keeps its defaults, so the text can
        // match only if the editor reads the first.
        c.set(first);
        EXPECT_EQ(Edit(c.cls, c.property)->ValueText(), c.text);
    }
}

TEST_F(PropertyEditorsTest, AnEditorOfNoObjectReadsNothingAndWritesNothing)
{
    const struct {
        const TrptPropertyEditorClass& cls;
        const char* text;
        const char* valueText;
        bool cycles;  // the edit action steps through the value list (the colour's opens a dialog)
    } cases[] = {
        {TrptIntegerProperty::EditorClass(), "5", "0", true},
        {TrptStringProperty::EditorClass(), "Total", "", true},
        {TrptClassProperty::EditorClass(), "", "(Unknown)", true},
        {TrptColorProperty::EditorClass(), "clRed", "clBlack", false},
        {TrptModalResultProperty::EditorClass(), "mrOk", "mrNone", true},
        {TrptShortCutProperty::EditorClass(), "Ctrl+S", "(None)", true},
        {TrptDateTimeProperty::EditorClass(), "", "", true},
    };
    // With no components there is no value to fetch, so the editors show what their kind writes
    // for zero, such as "0", "clBlack" or "mrNone", and the class editor shows "(Unknown)".
    // Writing has no target and must end quietly instead of throwing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls.Name);
        const std::unique_ptr<TrptPropertyEditor> editor = c.cls.Create(nullptr);
        EXPECT_EQ(editor->ValueText(), c.valueText);
        EXPECT_NO_THROW(editor->SetValueText(c.text));
        // The colour editor is left out because its edit action asks for a dialog, and this test
        // installs no scripted answers.
        if (c.cycles) {
            EXPECT_NO_THROW(editor->EditValue());
        }
        EXPECT_EQ(editor->PropertyDisplayName(), "");
    }
}

TEST_F(PropertyEditorsTest, TextSetsTheValueOfEveryWritableObject)
{
    struct Case {
        const TrptPropertyEditorClass& cls;
        const char* property;
        std::string text;
        std::function<std::int64_t(const Inspected&)> read;
        std::int64_t expected;
    };
    // The readers widen their fields to 64 bits so that one signature and one expected type serve
    // properties of different widths.
    auto color = [](const Inspected& o) { return std::int64_t(o.color); };
    auto modal = [](const Inspected& o) { return std::int64_t(o.modalResult); };
    auto shortCut = [](const Inspected& o) { return std::int64_t(o.shortCut); };
    // Names match without regard to case, as "MROK" gives 1 and "(none)" gives 0. Plain numbers
    // are taken as well, even off the list: "12" sets modal result 12. A shortcut is a modifier
    // bit combined with a key code, so Ctrl+F5 is scCtrl with 0x74, the virtual key of F5.
    const Case cases[] = {
        {TrptIntegerProperty::EditorClass(), "Count", "17", [](const Inspected& o) { return o.count; }, 17},
        {TrptColorProperty::EditorClass(), "Color", "clBlue", color, gui::clBlue},
        {TrptColorProperty::EditorClass(), "Color", "255", color, 255},
        {TrptFontCharsetProperty::EditorClass(), "Charset", "GREEK_CHARSET", [](const Inspected& o) { return o.charset; },
         161},
        {TrptModalResultProperty::EditorClass(), "ModalResult", "MROK", modal, 1},
        {TrptModalResultProperty::EditorClass(), "ModalResult", "", modal, 0},
        {TrptModalResultProperty::EditorClass(), "ModalResult", "12", modal, 12},
        {TrptShortCutProperty::EditorClass(), "ShortCut", "(none)", shortCut, 0},
        {TrptShortCutProperty::EditorClass(), "ShortCut", "", shortCut, 0},
        {TrptShortCutProperty::EditorClass(), "ShortCut", "Ctrl+F5", shortCut, gui::scCtrl | 0x74},
        {TrptCursorProperty::EditorClass(), "Cursor", "crHourGlass", [](const Inspected& o) { return o.cursor; },
         gui::crHourGlass},
        {TrptDateProperty::EditorClass(), "Day", "", [](const Inspected& o) { return std::int64_t(o.day); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls.Name + " \"" + c.text + "\"");
        // These start values differ from the results expected below, so a row expecting 0 cannot
        // pass merely because nothing was written.
        first.modalResult = second.modalResult = 5;
        first.shortCut = second.shortCut = gui::scCtrl | 'Q';
        first.day = second.day = 100;
        Edit(c.cls, c.property)->SetValueText(c.text);
        EXPECT_EQ(c.read(first), c.expected);
        EXPECT_EQ(c.read(second), c.expected);
    }
    // A property without a setter is passed over.
    auto editor = TrptIntegerProperty::EditorClass().Create(nullptr);
    editor->Components().push_back(&first);
    editor->PropInfos().push_back(Inspected::StaticClass().FindProperty("FixedCount"));
    EXPECT_NO_THROW(editor->SetValueText("3"));
}

TEST_F(PropertyEditorsTest, UnreadableTextIsRefusedNamingItAndTheValueStays)
{
    struct Case {
        const TrptPropertyEditorClass& cls;
        const char* property;
        std::string text;
    };
    const Case cases[] = {
        {TrptIntegerProperty::EditorClass(), "Count", "twelve"},
        {TrptColorProperty::EditorClass(), "Color", "clPurpleish"},
        {TrptFontCharsetProperty::EditorClass(), "Charset", "KLINGON_CHARSET"},
        {TrptModalResultProperty::EditorClass(), "ModalResult", "mrMaybe"},
        {TrptShortCutProperty::EditorClass(), "ShortCut", "Ctrl+Nothing"},
        {TrptCursorProperty::EditorClass(), "Cursor", "crBanana"},
        {TrptDateTimeProperty::EditorClass(), "When", "yesterday"},
        {TrptDateProperty::EditorClass(), "Day", "32/13/x"},
        {TrptTimeProperty::EditorClass(), "Hour", "noon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls.Name);
        // Known start values, set on the first object because that is the one ValueText reads. The
        // value 1.5 has both a day part and half a day of time, so the date, time and combined
        // editors all have something to lose.
        first.count = 9;
        first.color = gui::clGreen;
        first.modalResult = 3;
        first.shortCut = gui::scCtrl | 'Q';
        first.cursor = gui::crCross;
        first.when = first.day = first.hour = 1.5;
        auto editor = Edit(c.cls, c.property);
        const std::string before = editor->ValueText();
        try {
            editor->SetValueText(c.text);
            // Reached only when no exception came. It records the failure without throwing, so the
            // check of the value and the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const rtl::EConvertError& e) {
            // The message must quote the refused text, so that the user can see which input was
            // wrong.
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
        EXPECT_EQ(editor->ValueText(), before);
    }
}

TEST_F(PropertyEditorsTest, EditingCyclesThroughTheList)
{
    auto plain = Edit(TrptIntegerProperty::EditorClass(), "Count");
    first.count = 4;
    // An integer has no value list to step through, so editing reports false and leaves the value
    // alone.
    EXPECT_FALSE(plain->EditValue());
    EXPECT_EQ(first.count, 4);

    auto modal = Edit(TrptModalResultProperty::EditorClass(), "ModalResult");
    // Set after the editor was made: the current value is looked up when EditValue runs, not
    // remembered from creation. The value 10 is the last entry, so the next step wraps to 0 and
    // the one after that gives 1.
    first.modalResult = 10;
    EXPECT_TRUE(modal->EditValue());
    EXPECT_EQ(first.modalResult, 0) << "from the last entry to the first";
    EXPECT_TRUE(modal->EditValue());
    EXPECT_EQ(first.modalResult, 1);
    first.modalResult = 42;
    EXPECT_TRUE(modal->EditValue());
    EXPECT_EQ(first.modalResult, 0) << "a value not in the list starts it";
}

TEST_F(PropertyEditorsTest, ValueListsHoldWhatTheKindOffers)
{
    auto shortCuts = Edit(TrptShortCutProperty::EditorClass(), "ShortCut");
    // The list has to be filled before Values is read. It holds "(None)" at index 0 and 108
    // shortcuts after it; Ctrl+A is at 1 and Ctrl+Alt+A at 27, which leaves 26 places for the
    // plain Ctrl letters.
    shortCuts->FillValueList();
    ASSERT_EQ(shortCuts->Values().Count(), 1 + 108);
    EXPECT_EQ(shortCuts->Values().Strings(0), "(None)");
    EXPECT_EQ(shortCuts->Values().Strings(1), "Ctrl+A");
    EXPECT_EQ(shortCuts->Values().Strings(27), "Ctrl+Alt+A");

    auto colors = Edit(TrptColorProperty::EditorClass(), "Color");
    colors->FillValueList();
    EXPECT_GE(colors->Values().IndexOf("clRed"), 0);
    // Colours keep the order in which they were added, while the cursor list below is sorted by
    // name.
    EXPECT_FALSE(colors->Values().Sorted());

    auto cursors = Edit(TrptCursorProperty::EditorClass(), "Cursor");
    cursors->FillValueList();
    EXPECT_GE(cursors->Values().IndexOf("crHandPoint"), 0);
    EXPECT_TRUE(cursors->Values().Sorted());

    // The test object has no font name property, so the editor is attached to its string property.
    // The list comes from the installed fonts, not from the property.
    auto fonts = Edit(TrptFontNameProperty::EditorClass(), "Caption");
    fonts->FillValueList();
    EXPECT_GE(fonts->Values().IndexOf("Liberation Sans"), 0) << "the fonts the program installs";
}

TEST_F(PropertyEditorsTest, AttributesAndNames)
{
    struct Case {
        const TrptPropertyEditorClass& cls;
        int attributes;
    };
    const Case cases[] = {
        {TrptIntegerProperty::EditorClass(), 8},     {TrptStringProperty::EditorClass(), 8},
        {TrptClassProperty::EditorClass(), 56},      {TrptNameProperty::EditorClass(), 0},
        {TrptColorProperty::EditorClass(), 73},      {TrptFontProperty::EditorClass(), 60},
        {TrptFontNameProperty::EditorClass(), 11},   {TrptFontCharsetProperty::EditorClass(), 11},
        {TrptModalResultProperty::EditorClass(), 9}, {TrptShortCutProperty::EditorClass(), 9},
        {TrptCursorProperty::EditorClass(), 11},     {TrptDateTimeProperty::EditorClass(), 8},
        {TrptDateProperty::EditorClass(), 8},        {TrptTimeProperty::EditorClass(), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls.Name);
        // All the classes are attached to Count, whatever kind they edit, because attributes,
        // display name and extra width do not depend on the value's type.
        auto editor = Edit(c.cls, "Count");
        // The item height comes from the host. With 16, all the classes listed ask for 18 extra
        // pixels.
        editor->ItemHeight = 16;
        EXPECT_EQ(editor->EditorAttributes(), c.attributes);
        EXPECT_EQ(editor->PropertyDisplayName(), "Count");
        EXPECT_EQ(editor->ListItemExtraWidth(), 18);
    }
}

TEST_F(PropertyEditorsTest, TheColourAndFontDialogsSetWhatTheUserChose)
{
    win::ScriptedDialogs dialogs;
    // Dialog requests go to the scripted answers while this object lives. It is declared after
    // them so that it is destroyed first and the service does not outlast its answers.
    win::ScopedDialogService service(dialogs);
    first.color = gui::clRed;
    // Answers are used up in the order they are queued: the first EditValue gets OK with a new
    // colour, the second gets Cancel.
    dialogs.Answer<win::ColorRequest>(win::IDOK, [](win::ColorRequest& r) { r.color = win::RGB(1, 2, 3); });
    dialogs.Answer<win::ColorRequest>(win::IDCANCEL);
    auto colors = Edit(TrptColorProperty::EditorClass(), "Color");
    EXPECT_TRUE(colors->EditValue());
    ASSERT_EQ(dialogs.Asked<win::ColorRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::ColorRequest>()[0].color, win::RGB(255, 0, 0)) << "preset to the value";
    EXPECT_EQ(first.color, std::int32_t(win::RGB(1, 2, 3)));
    EXPECT_EQ(second.color, std::int32_t(win::RGB(1, 2, 3)));
    // Cancel makes EditValue return false and leaves the colour from the first dialog in place.
    EXPECT_FALSE(colors->EditValue());
    EXPECT_EQ(first.color, std::int32_t(win::RGB(1, 2, 3)));

    // A name set beforehand shows that the dialog opens with the first object's font, before the
    // answer replaces it.
    first.Font()->SetName("Courier New");
    dialogs.Answer<win::FontRequest>(win::IDOK, [](win::FontRequest& r) {
        r.face = "Arial";
        r.bold = true;
    });
    auto fonts = Edit(TrptFontProperty::EditorClass(), "Font");
    EXPECT_TRUE(fonts->EditValue());
    ASSERT_EQ(dialogs.Asked<win::FontRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::FontRequest>()[0].face, "Courier New");
    for (Inspected* object : {&first, &second}) {
        EXPECT_EQ(object->Font()->Name(), "Arial");
        // Style is a set of bits and fsBold is a bit's position, hence the shift. Both objects are
        // checked because each has a font of its own to be updated.
        EXPECT_TRUE(object->Font()->Style() & (1 << gui::fsBold));
    }
}

TEST_F(PropertyEditorsTest, TheColourValueIsDrawnWithASwatchAfterItsName)
{
    first.color = gui::clRed;
    auto editor = Edit(TrptColorProperty::EditorClass(), "Color");
    editor->ItemHeight = 16;
    report_test::Paper paper(120, 20);
    // White paper and a white brush make untouched pixels and the row's background look alike, so
    // any other colour is the swatch or the text.
    paper.Canvas()->Brush()->SetColor(gui::clWhite);
    // The row is 18 - 2 = 16 high, the same as ItemHeight. The swatch's right edge is 10 + 18 - 2
    // - 5 = 21 and its bottom 18 - 4 = 14. Rectangles leave out those two edges, so the last
    // outline pixel is (20, 13).
    const win::RECT row{10, 2, 110, 18};
    editor->DrawValue(paper.Canvas(), row);
    // The swatch from (Left, Top + 1) to (Left + Bottom - Top - 5, Bottom - 4), outlined in grey.
    EXPECT_EQ(paper.At(10, 3), gui::TColor(win::RGB(128, 128, 128)));
    EXPECT_EQ(paper.At(15, 8), gui::clRed);
    EXPECT_EQ(paper.At(20, 13), gui::TColor(win::RGB(128, 128, 128)));
    EXPECT_EQ(paper.At(22, 8), gui::clWhite) << "nothing right of the swatch's edge";
    // The name after the item's height less 2: ink from x = 24 on.
    int firstInk = -1;
    // Scans column by column from the left, starting past the swatch. The break leaves only the
    // inner loop; the outer one stops because firstInk is no longer negative.
    for (int x = 22; x < 120 && firstInk < 0; ++x)
        for (int y = 2; y < 18; ++y)
            if (paper.At(x, y) != gui::clWhite) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, 24);
    // The text starts at 10 + 16 - 2 = 24, and the few pixels of slack allow for the blank margin
    // at the left of the first letter.
    EXPECT_LE(firstInk, 27);
}

TEST_F(PropertyEditorsTest, StartUpRegistersTheElevenEditorsInOrder)
{
    struct Expected {
        const char* editor;
        const char* type;
        const char* componentClass;
        const char* property;
    };
    const Expected expected[] = {
        {"TrptNameProperty", "TComponentName", "", "Name"},
        {"TrptColorProperty", "TColor", "", ""},
        {"TrptFontProperty", "TFont", "", ""},
        {"TrptFontNameProperty", "", "TFont", "Name"},
        {"TrptFontCharsetProperty", "", "TFont", "Charset"},
        {"TrptModalResultProperty", "TModalResult", "", ""},
        {"TrptShortCutProperty", "TShortCut", "", ""},
        {"TrptCursorProperty", "TCursor", "", ""},
        {"TrptDateTimeProperty", "TDateTime", "", ""},
        {"TrptDateProperty", "TDate", "", ""},
        {"TrptTimeProperty", "TTime", "", ""},
    };
    const TrptPropertyEditorCollection& registry = PropertyEditorRegistry();
    // Must stop the test on a mismatch, since a longer registry would make the loop below read
    // past the end of the expected rows.
    ASSERT_EQ(registry.Count(), 11);
    for (int i = 0; i < registry.Count(); ++i) {
        SCOPED_TRACE(i);
        const TrptPropertyEditorItem& item = registry.Items(i);
        EXPECT_EQ(item.EditorClass->Name, expected[i].editor);
        // A row with an empty type leaves the property type unchecked. Those are the two font
        // editors tied to a named property of TFont, not to a type.
        if (*expected[i].type) {
            EXPECT_EQ(item.PropertyType->TypeName(), expected[i].type);
        }
        // A null component class means that the editor is not limited to one class, and it is
        // compared as an empty name.
        EXPECT_EQ(item.ComponentClass ? item.ComponentClass->Name() : std::string(), expected[i].componentClass);
        EXPECT_EQ(item.PropertyName, expected[i].property);
    }
}

}  // namespace
