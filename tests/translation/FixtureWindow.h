/*
 * Gives each component class hand-written class information, through which the reader finds a
 * class by its stored name and a property by its published name. RegisterFixtureClasses has to run
 * before a window holding a TColumnsHolder is read, since the reader creates child components from
 * registered classes. ReadFixtureWindow makes the window itself and lets the reader fill it from a
 * resource. TLazyListHolder and the dispatcher take no part in that reading; tests create them
 * directly.
 */
#pragma once
// The classes of the translation passes' fixture window (tests/fixtures/translation/forms/TTRFIXTURE.*)
// and its reading as the program reads its windows; a dispatcher whose only duty is its test mode.

#include "platform/classes/Collection.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/Resources.h"
#include "platform/gui/core/Form.h"
#include "translation/Lookup.h"
#include "translation/TestMode.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace translation_test {

class TTrFixture : public gui::TForm {
public:
    explicit TTrFixture(classes::TComponent* owner) : gui::TForm(owner) {}
    static const classes::TClassInfo& StaticClass()
    {
        // Built on the first call and kept for the whole run, so other class information can hold
        // its address as a parent.
        static const classes::TClassInfo info("TTrFixture", &gui::TForm::StaticClass());
        return info;
    }
    // Lets code that holds a base class reference reach the information of the actual class.
    // Without the override the object would pass for a plain form.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TColumnItem : public classes::TCollectionItem {
public:
    using classes::TCollectionItem::TCollectionItem;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TColumnItem", &classes::TCollectionItem::StaticClass(),
                                              [](classes::TClassInfo& c) {
            // The properties are bound to the data members themselves, so reading or applying a
            // text writes the member with no setter in between.
            classes::ClassBuilder<TColumnItem>(c).Property("Caption", &TColumnItem::caption).Property("Width",
                                                                                                     &TColumnItem::width);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string caption;
    // The width of a column for which no other value is given.
    std::int32_t width = 50;
};

// A component with a collection of columns, a display label and a wide-string property.
class TColumnsHolder : public classes::TComponent {
public:
    explicit TColumnsHolder(classes::TComponent* owner) : classes::TComponent(owner) {}
    static const classes::TClassInfo& StaticClass()
    {
        using H = TColumnsHolder;
        static const classes::TClassInfo info("TColumnsHolder", &classes::TComponent::StaticClass(),
                                              [](classes::TClassInfo& c) {
            classes::ClassBuilder<H>(c)
                .Property("DisplayLabel", &H::displayLabel)
                .Property("WideText", &H::wideText)
                .Property("Columns", &H::Columns);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Lends the collection; the holder keeps ownership and deletes it.
    classes::TCollection* Columns() const { return columns_.get(); }
    // The cast holds because the collection is created with TColumnItem as its item class. The
    // index goes to Items unchecked by this method.
    TColumnItem& Column(int index) const { return static_cast<TColumnItem&>(*columns_->Items(index)); }

    std::string displayLabel;
    std::u16string wideText;

private:
    // Made with the holder, so the reader finds a collection to fill in place. It is given the
    // item class, the holder as its owner and the name of the property it is published under.
    std::unique_ptr<classes::TCollection> columns_ =
        std::make_unique<classes::TCollection>(TColumnItem::StaticClass(), this, "Columns");
};

// A component whose string list, declared as a list class of another library, is made when first filled
// and holds none until then.
class TLazyListHolder : public classes::TComponent {
public:
    explicit TLazyListHolder(classes::TComponent* owner) : classes::TComponent(owner) {}
    static const classes::TClassInfo& StaticClass()
    {
        // Being static, it outlives the call and can be named in the lambda below without a
        // capture.
        static const classes::TClassInfo listClass("TIB_StringList", &classes::StringsClass());
        static const classes::TClassInfo info("TLazyListHolder", &classes::TComponent::StaticClass(),
                                              [](classes::TClassInfo& c) {
            classes::ClassBuilder<TLazyListHolder>(c).Property("Items", listClass.TypeInfo(), &TLazyListHolder::Items);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Gives null on each call, so code that follows the property meets a list type with no list
    // behind it.
    rtl::TStrings* Items() const { return nullptr; }
};

// A dispatcher of no components but its test mode.
class TTestModeDispatcher : public translation::TLanguageDispatcher {
public:
    TTestModeDispatcher() : translation::TLanguageDispatcher(nullptr) {}
    // No component is linked, and Link and Unlink drop what they are given, so the fixed answers
    // below do not depend on any component.
    std::vector<translation::TtrCustomLang*> LinkedLanguages() const override { return {}; }
    void Link(translation::TtrCustomLang&) override {}
    void Unlink(translation::TtrCustomLang&) override {}
    int NumOfLanguages() const override { return 2; }
    int DefaultLanguage() const override { return 1; }
    bool UseDefaultLanguage() const override { return false; }
    translation::TTestModeInfo* TestModeInfo() const override { return &info; }

    // Mutable because TestModeInfo is const yet hands out a pointer through which tests change the
    // state.
    mutable translation::TTestModeInfo info;
};

inline void RegisterFixtureClasses()
{
    // TColumnItem needs no entry, as the holder's collection already knows its item class.
    for (const classes::TClassInfo* cls : {&TTrFixture::StaticClass(), &TColumnsHolder::StaticClass()})
        classes::RegisterClass(*cls);
}

// A fresh copy of the fixture window, read from the resources folder given.
inline std::unique_ptr<TTrFixture> ReadFixtureWindow(const std::string& resources)
{
    // The last argument replaces a value already set, so the folder given here wins.
    setenv("RIVUVE_RESOURCES", resources.c_str(), 1);
    auto window = std::make_unique<TTrFixture>(nullptr);
    try {
        classes::TResourceStream stream(classes::TResId("TTRFIXTURE"), classes::RT_RCDATA);
        classes::TReader(stream).ReadRootComponent(window.get());
    } catch (...) {
        // A failed read must not leave the folder set for whatever runs next, so the variable is
        // removed before the error goes on to the caller.
        unsetenv("RIVUVE_RESOURCES");
        throw;
    }
    // The variable is removed rather than put back, so a value it had before the call is gone.
    unsetenv("RIVUVE_RESOURCES");
    return window;
}

}  // namespace translation_test
