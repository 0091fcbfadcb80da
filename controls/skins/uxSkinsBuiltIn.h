#pragma once
// The program's twenty skins and its default user skin: each registered at start-up under its registry
// name with a skin painter class of its own, from one table, and read from the program's "UXSKINS"
// resource of its name and bound (uxSkinInfo.h) when a painter first reaches it. Without GDI+ none is
// registered and every painter's SkinInfo is null.

#include "controls/skins/uxSkinsLookAndFeelPainter.h"

#include <string>
#include <vector>

namespace controls {

struct TuxBuiltInSkin {
    const char* registryName;  // the style painter registry's name
    const char* skinName;      // TuxSkin::Name, and the resource's name
    const char* painterClass;
    const char* unitName;
};
// The default user skin first, then the twenty in the order they are loaded.
const std::vector<TuxBuiltInSkin>& uxBuiltInSkins();

// The painter of the table's entry; each answers SkinInfo from its own unit's binding.
TclCustomLookAndFeelPainterClass uxBuiltInSkinPainter(int index);

// The user skin's binding: after every rebinding the root look-and-feel tells its controls to repaint.
class TuxSkinUserLookAndFeelPainterInfo : public TuxSkinLookAndFeelPainterInfo {
public:
    using TuxSkinLookAndFeelPainterInfo::TuxSkinLookAndFeelPainterInfo;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void SkinChanged() override;
    using TuxSkinInfo::SkinChanged;
};

namespace detail {
// Enlists the user skin's unit, then the twenty, with the deferred unit loader.
void EnlistBuiltInSkinUnits();
}  // namespace detail

}  // namespace controls
