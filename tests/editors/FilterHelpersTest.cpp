// A filter row as a filter host builds it: the helper of the column's editor family makes the filter
// editor, prepares it from the column's settings, puts a value in and reads back what the row shows and
// the value it filters by.

#include "tests/editors/EditorsFixture.h"

#include "editors/base/clFilterControlUtils.h"
#include "editors/checkbox/clCheckBox.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clFilterDropDownEdit.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

using ClassOf = const classes::TClassInfo& (*)();

// What a value looks like to the test: its type and its text, so that True and "True" differ.
std::string Described(const rtl::Variant& value)
{
    // Null gets a word without a type number, so it cannot equal the description of a string that
    // reads "Null", which would start with its type and a colon.
    if (rtl::VarIsNull(value))
        return "Null";
    return std::to_string(int(rtl::VarType(value))) + ":" + rtl::VarToStr(value);
}

// One case of the table: the column and helper it starts from, the value put in and what must come
// back. The rows are filled by position, so a field added or moved here shifts every initializer
// below.
struct FilterRow {
    const char* name;
    // The column's editor settings.
    TclCustomEditPropertiesClass source;
    // Runs on the fresh settings before the helper is looked up; null leaves them as created.
    void (*setUp)(TclCustomEditProperties* source);
    // Null: the helper the controller finds for the column's settings.
    ClassOf helper;
    rtl::Variant put;
    // A function rather than an object: the test compares the address of the class info it returns
    // with the one the helper names.
    ClassOf editor;
    // The filter editor's buttons once prepared.
    int buttons;
    // The text in the editor itself, while displayText and value are what GetFilterValue hands
    // back.
    const char* shown;
    const char* displayText;
    rtl::Variant value;
};

// Gives the column a button, so that an expected count of 0 proves the helper dropped it and not
// that there was none.
void WithAButton(TclCustomEditProperties* source) { source->Buttons()->Add(); }

void WithFruits(TclCustomEditProperties* source)
{
    // The cast is unchecked: use this only in rows whose source is a combo box's settings.
    auto* combo = static_cast<TclCustomComboBoxProperties*>(source);
    for (const char* fruit : {"apple", "banana", "cherry"})
        combo->LookupItems()->Add(fruit);
}

void WithDigitsAndAButton(TclCustomEditProperties* source)
{
    // Also unchecked, so the source must be a mask editor's settings. The row puts "123", which
    // the digits-only expression takes whole.
    auto* mask = static_cast<TclCustomMaskEditProperties*>(source);
    mask->SetMaskKind(emkRegExpr);
    mask->SetEditMask("\\d+");
    WithAButton(source);
}

// Stored values and shown texts differ here, so a mix-up of the two is caught: putting "N" must
// show "No" and read back "N", not "No". The source must be a check box's settings.
void WithYesAndNo(TclCustomEditProperties* source)
{
    auto* checkBox = static_cast<TclCustomCheckBoxProperties*>(source);
    checkBox->SetValueChecked(rtl::Variant(std::string("Y")));
    checkBox->SetValueUnchecked(rtl::Variant(std::string("N")));
    checkBox->SetDisplayChecked(u"Yes");
    checkBox->SetDisplayUnchecked(u"No");
}

class FilterHelpersTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 200);
    }

    // The row's helper, as the host gets it.
    std::unique_ptr<TclCustomFilterEditHelper> HelperFor(const FilterRow& row, TclCustomEditProperties* source)
    {
        // A helper named by the row bypasses the controller. This lets the same popup settings run
        // through two helpers, one giving 0 buttons and the other 1. The caller owns the result
        // either way.
        if (row.helper) {
            return std::unique_ptr<TclCustomFilterEditHelper>(
                static_cast<TclCustomFilterEditHelper*>(row.helper().createObject()));
        }
        // The search goes by the class of the settings alone, so what setUp changed has no part in
        // the choice.
        return GetFilterEditsController()->FindHelper(source->ClassType());
    }
};

TEST_F(FilterHelpersTest, ARowShowsThePutValueAndReadsItBack)
{
    // The combo rows put one listed text and one that is not in the list, "kiwi", and both must
    // survive. For a check box column a value that matches neither choice, such as 5 against "Y"
    // and "N", shows nothing and reads back as Null.
    const FilterRow rows[] = {
        {"text", TclTextEditProperties::Class(), &WithAButton, nullptr, rtl::Variant(std::string("abc")),
         &TclTextEdit::StaticClass, 0, "abc", "abc", rtl::Variant(std::string("abc"))},
        {"mask", TclMaskEditProperties::Class(), &WithDigitsAndAButton, nullptr, rtl::Variant(std::string("123")),
         &TclMaskEdit::StaticClass, 0, "123", "123", rtl::Variant(std::string("123"))},
        // A popup editor's column is served by the mask editor's helper, which drops the buttons ...
        {"popup edit", TclPopupEditProperties::Class(), nullptr, nullptr, rtl::Variant(std::string("x")),
         &TclMaskEdit::StaticClass, 0, "x", "x", rtl::Variant(std::string("x"))},
        // ... and the drop-down editors' keeps them.
        {"drop-down", TclPopupEditProperties::Class(), nullptr, &TclFilterDropDownEditHelper::StaticClass,
         rtl::Variant(std::string("x")), &TclMaskEdit::StaticClass, 1, "x", "x", rtl::Variant(std::string("x"))},
        {"combo item", TclComboBoxProperties::Class(), &WithFruits, nullptr, rtl::Variant(std::string("banana")),
         &TclComboBox::StaticClass, 1, "banana", "banana", rtl::Variant(std::string("banana"))},
        {"combo text", TclComboBoxProperties::Class(), &WithFruits, nullptr, rtl::Variant(std::string("kiwi")),
         &TclComboBox::StaticClass, 1, "kiwi", "kiwi", rtl::Variant(std::string("kiwi"))},
        // A check box column chooses between its checked and unchecked values in a combo box; a grayed
        // value is no choice.
        {"checked", TclCheckBoxProperties::Class(), nullptr, nullptr, rtl::Variant(true), &TclComboBox::StaticClass,
         1, "True", "True", rtl::Variant(true)},
        {"unchecked", TclCheckBoxProperties::Class(), nullptr, nullptr, rtl::Variant(false), &TclComboBox::StaticClass,
         1, "False", "False", rtl::Variant(false)},
        {"grayed", TclCheckBoxProperties::Class(), nullptr, nullptr, rtl::Variant::Null(), &TclComboBox::StaticClass,
         1, "", "", rtl::Variant::Null()},
        {"own values unchecked", TclCheckBoxProperties::Class(), &WithYesAndNo, nullptr,
         rtl::Variant(std::string("N")), &TclComboBox::StaticClass, 1, "No", "No", rtl::Variant(std::string("N"))},
        {"own values checked", TclCheckBoxProperties::Class(), &WithYesAndNo, nullptr,
         rtl::Variant(std::string("Y")), &TclComboBox::StaticClass, 1, "Yes", "Yes", rtl::Variant(std::string("Y"))},
        {"own values, neither", TclCheckBoxProperties::Class(), &WithYesAndNo, nullptr, rtl::Variant(5),
         &TclComboBox::StaticClass, 1, "", "", rtl::Variant::Null()},
    };
    for (const FilterRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<TclCustomEditProperties> source(row.source.create(nullptr));
        if (row.setUp)
            row.setUp(source.get());
        std::unique_ptr<TclCustomFilterEditHelper> helper = HelperFor(row, source.get());
        // An ASSERT ends the whole test, rows still to come included, because the steps below
        // would use the null pointer. The EXPECT checks let the other rows run.
        ASSERT_NE(helper, nullptr);
        const classes::TClassInfo* editorClass = helper->FilterEditClass();
        ASSERT_EQ(editorClass, &row.editor());
        // Declared after the settings and the helper, so it is destroyed before them at the end of
        // each pass.
        std::unique_ptr<TclCustomEdit> edit(static_cast<TclCustomEdit*>(editorClass->createComponent(form)));
        edit->SetParent(form);
        helper->InitializeFilterEdit(edit.get(), source.get());
        EXPECT_EQ(edit->ActiveProperties()->Buttons()->Count(), row.buttons);

        helper->PutFilterValue(edit.get(), source.get(), row.put);
        // Lets messages that are still waiting run before the text is read.
        driver.Pump();
        auto* textEdit = dynamic_cast<TclCustomTextEdit*>(edit.get());
        ASSERT_NE(textEdit, nullptr);
        EXPECT_EQ(textEdit->Text(), row.shown);
        // Both results start with a value no row expects, so a helper that leaves them alone fails
        // even in the rows that expect an empty text and Null.
        std::string displayText = "untouched";
        rtl::Variant value(std::string("untouched"));
        helper->GetFilterValue(edit.get(), source.get(), displayText, value);
        EXPECT_EQ(displayText, row.displayText);
        EXPECT_EQ(Described(value), Described(row.value));
    }
}

TEST_F(FilterHelpersTest, ACheckBoxColumnListsItsTwoValuesTextsForAFixedChoice)
{
    std::unique_ptr<TclCustomEditProperties> source(TclCheckBoxProperties::Create(nullptr));
    WithYesAndNo(source.get());
    struct Handlers {
        void Change(classes::TObject*) {}
    } handlers;
    // Source and target both get a handler, so the check below fails whether the helper copies the
    // column's handler or leaves the target's own.
    source->OnChange = classes::TNotifyEvent::Of<&Handlers::Change>(&handlers);
    std::unique_ptr<TclCustomFilterEditHelper> helper = GetFilterEditsController()->FindHelper(source->ClassType());
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(helper->FiltersByDisplayText());
    // The operators must be the same with and without the extended flag.
    for (const bool extended : {false, true}) {
        TclFilterOperators operators = 0;
        helper->GetSupportedOperators(source.get(), nullptr, operators, extended);
        // Compared as a whole set: bits 1, 2, 9 and 10 give 2 + 4 + 512 + 1024 = 1542, and one
        // more or one fewer fails.
        EXPECT_EQ(operators, (1u << 1) | (1u << 2) | (1u << 9) | (1u << 10)) << "extended " << extended;
    }

    std::unique_ptr<TclComboBoxProperties> target(static_cast<TclComboBoxProperties*>(TclComboBoxProperties::Create(nullptr)));
    // An item from before, to show that the helper replaces the list instead of adding to it.
    target->LookupItems()->Add("left over");
    target->OnChange = classes::TNotifyEvent::Of<&Handlers::Change>(&handlers);
    helper->InitializeFilterProperties(target.get(), source.get(), false);
    // The checked text comes first, and each item ends in a line break, the last one too.
    EXPECT_EQ(target->LookupItems()->Text(), "Yes\r\nNo\r\n");
    EXPECT_EQ(target->DropDownListStyle(), lsFixedList);
    EXPECT_FALSE(bool(target->OnChange));
    EXPECT_EQ(target->Buttons()->Count(), 1) << "the combo's own drop-down button";
}

}  // namespace
}  // namespace editorstest
