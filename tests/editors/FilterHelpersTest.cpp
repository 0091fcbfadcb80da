// A filter row as a filter host builds it: the helper of the column's editor family makes the filter
// editor, prepares it from the column's settings, puts a value in and reads back what the row shows and
// the value it filters by.

#include "tests/editors/EditorsFixture.h"

#include "editors/clComboBox.h"
#include "editors/clFilterControlUtils.h"
#include "editors/clFilterDropDownEdit.h"
#include "editors/clMaskEdit.h"
#include "editors/clPopupEdit.h"
#include "editors/clTextEdit.h"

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
    if (rtl::VarIsNull(value))
        return "Null";
    return std::to_string(int(rtl::VarType(value))) + ":" + rtl::VarToStr(value);
}

struct FilterRow {
    const char* name;
    // The column's editor settings.
    TclCustomEditPropertiesClass source;
    void (*setUp)(TclCustomEditProperties* source);
    // Null: the helper the controller finds for the column's settings.
    ClassOf helper;
    rtl::Variant put;
    ClassOf editor;
    // The filter editor's buttons once prepared.
    int buttons;
    const char* shown;
    const char* displayText;
    rtl::Variant value;
};

void WithAButton(TclCustomEditProperties* source) { source->Buttons()->Add(); }

void WithFruits(TclCustomEditProperties* source)
{
    auto* combo = static_cast<TclCustomComboBoxProperties*>(source);
    for (const char* fruit : {"apple", "banana", "cherry"})
        combo->LookupItems()->Add(fruit);
}

void WithDigitsAndAButton(TclCustomEditProperties* source)
{
    auto* mask = static_cast<TclCustomMaskEditProperties*>(source);
    mask->SetMaskKind(emkRegExpr);
    mask->SetEditMask("\\d+");
    WithAButton(source);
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
        if (row.helper) {
            return std::unique_ptr<TclCustomFilterEditHelper>(
                static_cast<TclCustomFilterEditHelper*>(row.helper().createObject()));
        }
        return GetFilterEditsController()->FindHelper(source->ClassType());
    }
};

TEST_F(FilterHelpersTest, ARowShowsThePutValueAndReadsItBack)
{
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
    };
    for (const FilterRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<TclCustomEditProperties> source(row.source.create(nullptr));
        if (row.setUp)
            row.setUp(source.get());
        std::unique_ptr<TclCustomFilterEditHelper> helper = HelperFor(row, source.get());
        ASSERT_NE(helper, nullptr);
        const classes::TClassInfo* editorClass = helper->FilterEditClass();
        ASSERT_EQ(editorClass, &row.editor());
        std::unique_ptr<TclCustomEdit> edit(static_cast<TclCustomEdit*>(editorClass->createComponent(form)));
        edit->SetParent(form);
        helper->InitializeFilterEdit(edit.get(), source.get());
        EXPECT_EQ(edit->ActiveProperties()->Buttons()->Count(), row.buttons);

        helper->PutFilterValue(edit.get(), source.get(), row.put);
        driver.Pump();
        auto* textEdit = dynamic_cast<TclCustomTextEdit*>(edit.get());
        ASSERT_NE(textEdit, nullptr);
        EXPECT_EQ(textEdit->Text(), row.shown);
        std::string displayText = "untouched";
        rtl::Variant value(std::string("untouched"));
        helper->GetFilterValue(edit.get(), source.get(), displayText, value);
        EXPECT_EQ(displayText, row.displayText);
        EXPECT_EQ(Described(value), Described(row.value));
    }
}

}  // namespace
}  // namespace editorstest
