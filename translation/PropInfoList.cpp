/*
 * Reaches published properties by name at run time and answers the questions built on that, such
 * as whether a component is linked to an action or which font it has. The helpers build a
 * temporary TtrPropInfoList per call and search it in order. What Find returns points into the
 * class's table rather than into that list, so it remains usable once the temporary is gone.
 */
#include "translation/PropInfoList.h"

#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Collation.h"
#include "translation/Lang.h"
#include "translation/WideText.h"

namespace translation {

TtrPropInfoList::TtrPropInfoList(const classes::TObject& object)
{
    for (const classes::TPropInfo& prop : object.ClassType().Properties())
        if (prop.Kind() != classes::TTypeKind::Method && prop.Kind() != classes::TTypeKind::Unknown)
            props_.push_back(&prop);
}

const classes::TPropInfo* TtrPropInfoList::Find(std::string_view name) const
{
    for (const classes::TPropInfo* prop : props_)
        if (rtl::AnsiSameText(prop->name, name))
            return prop;
    return nullptr;
}

bool HasPropertyOfKind(const classes::TObject* object, std::string_view name, TTypeKinds kinds,
                       std::string_view typeName)
{
    if (!object)
        return false;
    const classes::TPropInfo* prop = TtrPropInfoList(*object).Find(name);
    // Each kind is one bit, so a single AND tests membership in the set. The type is looked at
    // only when a type name was given.
    return prop && (kinds & KindOf(prop->Kind())) != 0
        && (typeName.empty() || rtl::AnsiSameText(prop->type->TypeName(), typeName));
}

void SetPropertyText(const TtrCustomLang& language, classes::TObject* object, std::string_view name,
                     const std::string& text)
{
    if (!object)
        return;
    if (const classes::TPropInfo* prop = TtrPropInfoList(*object).Find(name))
        SetStringProperty(*object, *prop, text, language.WideCharset());
}

bool IsActionLinked(const classes::TComponent& component)
{
    // A control or menu item is answered by its own Action; the published property is consulted
    // for other components only.
    if (const auto* control = dynamic_cast<const gui::TControl*>(&component))
        return control->Action() != nullptr;
    if (const auto* item = dynamic_cast<const gui::TMenuItem*>(&component))
        return item->Action() != nullptr;
    const classes::TPropInfo* action = TtrPropInfoList(component).Find("Action");
    return action && action->getObject && classes::GetObjectProp(component, *action) != nullptr;
}

bool HasParentFont(const classes::TComponent& component)
{
    const auto* control = dynamic_cast<const gui::TControl*>(&component);
    return control && control->ParentFont();
}

gui::TFont* PublishedFont(const classes::TObject& object)
{
    const classes::TPropInfo* font = TtrPropInfoList(object).Find("Font");
    // A property called Font may be of another kind, without an object getter, so that is tested
    // before reading. The cast then turns an object of another class into null.
    if (!font || !font->getObject)
        return nullptr;
    return dynamic_cast<gui::TFont*>(classes::GetObjectProp(object, *font));
}

classes::TComponent* FindNamedComponent(classes::TComponent& window, std::string_view name)
{
    if (name.empty())
        return nullptr;
    // Components come first: one named like the window's class hides the window itself.
    if (classes::TComponent* component = window.FindComponent(name))
        return component;
    if (rtl::AnsiSameText(name, window.ClassName()) || rtl::AnsiSameText(name, window.Name()))
        return &window;
    return nullptr;
}

bool TtrCustomLang::IsOwnerTranslated() const
{
    // False without an owner, as there is no class name to look up.
    return Owner() && DoNotTranslate()->IndexOf(Owner()->ClassName()) < 0;
}

bool TtrCustomLang::IsPropertyExcluded(const std::string& component, const std::string& property) const
{
    // The qualification is needed: the unqualified name would find this member and hide the
    // four-argument function.
    return translation::IsPropertyExcluded(component, property, *ExcludedProperties(), *SmartExcludeProps());
}

}  // namespace translation
