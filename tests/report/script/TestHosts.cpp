/*
 * Describes the test hosts to the reflection layer. Each description is a function-local static,
 * built on the first call and shared by later ones. A class's info takes its ancestor's
 * StaticClass() as parent, so asking for a descendant first builds the ancestor's; the set type
 * pulls in its element type in the same way.
 */
#include "tests/report/script/TestHosts.h"

namespace scripttest {

namespace {

const classes::TTypeInfo& ShadeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TShade", {"shRed", "shGreen", "shBlue"});
    return type;
}

const classes::TTypeInfo& ShadesType()
{
    static const classes::TTypeInfo type = classes::SetType("TShades", ShadeType());
    return type;
}

}  // namespace

const classes::TClassInfo& THost::StaticClass()
{
    static const classes::TClassInfo info("THost", &classes::TComponent::StaticClass(), [](classes::TClassInfo& c) {
        // styles is a plain std::uint8_t, so its set type has to be passed explicitly. Items goes
        // through the getter because the member itself is a unique_ptr.
        classes::ClassBuilder<THost>(c)
            .Property("Initial", &THost::initial)
            .Property("Enabled", &THost::enabled)
            .Property("Shade", ShadeType(), &THost::shade)
            .Property("Ratio", &THost::ratio)
            .Property("Caption", &THost::caption)
            .Property("Styles", ShadesType(), &THost::styles)
            .Property("Buddy", &THost::buddy)
            .Property("Data", &THost::data)
            .Property("Count", &THost::count)
            .Property("Big", &THost::big)
            .Property("OnChange", classes::NotifyEventType(), &THost::onChange)
            .Property("Items", &THost::Items);
    });
    return info;
}

const classes::TClassInfo& TSpecialHost::StaticClass()
{
    static const classes::TClassInfo info("TSpecialHost", &THost::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TSpecialHost>{c}; });
    return info;
}

const classes::TClassInfo& TTestForm::StaticClass()
{
    static const classes::TClassInfo info("TTestForm", &gui::TForm::StaticClass());
    return info;
}

}  // namespace scripttest
