#pragma once
// The published properties the translation passes read and write, reached by name without regard to
// case through the class's reflection table.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classes {
class TComponent;
class TObject;
}

namespace gui {
class TFont;
}

namespace translation {

class TtrCustomLang;

// The published properties of one object's class, every kind but methods, in the order of the class's
// table (inherited ones first).
class TtrPropInfoList {
public:
    explicit TtrPropInfoList(const classes::TObject& object);

    int Count() const { return int(props_.size()); }
    const classes::TPropInfo* Items(int index) const { return props_[std::size_t(index)]; }
    // The first property of that name, case ignored; null when none.
    const classes::TPropInfo* Find(std::string_view name) const;

private:
    std::vector<const classes::TPropInfo*> props_;
};

// Sets of property kinds.
using TTypeKinds = std::uint32_t;
constexpr TTypeKinds KindOf(classes::TTypeKind kind)
{
    return TTypeKinds(1) << unsigned(kind);
}
inline constexpr TTypeKinds kStringKinds =
    KindOf(classes::TTypeKind::String) | KindOf(classes::TTypeKind::LString) | KindOf(classes::TTypeKind::WString);
inline constexpr TTypeKinds kClassKind = KindOf(classes::TTypeKind::Class);

// The object publishes the property, its kind is one of kinds and, when a type name is given, its type
// has that name (case ignored).
bool HasPropertyOfKind(const classes::TObject* object, std::string_view name, TTypeKinds kinds,
                       std::string_view typeName = {});
// Sets a string property through the component's wide-text conversion; nothing when the object or the
// property is missing.
void SetPropertyText(const TtrCustomLang& language, classes::TObject* object, std::string_view name,
                     const std::string& text);

// A control or menu item linked to an action, or a component whose published Action is set: its caption
// and hint are the action's.
bool IsActionLinked(const classes::TComponent& component);
// A control that takes its font from its parent.
bool HasParentFont(const classes::TComponent& component);
// The font the object publishes as Font; null when none.
gui::TFont* PublishedFont(const classes::TObject& object);
// The window's component of that name; the window itself for its own name or class name; null else.
classes::TComponent* FindNamedComponent(classes::TComponent& window, std::string_view name);

}  // namespace translation
