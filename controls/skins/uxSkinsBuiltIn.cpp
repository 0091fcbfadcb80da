/*
 * Ties each row of one table of skins to a painter class and a skin binding, and hands the two to
 * the style painter registry. A row's index is the template argument of its painter class, its
 * start function and its end function, so all three meet in the same slot of infos. The unit
 * loader is given each start and end as a pair: a start fills the slot once the registry has
 * accepted the binding, and an end empties it. A painter asked for its skin reads that slot and
 * readies the binding before returning it.
 */
#include "controls/skins/uxSkinsBuiltIn.h"

#include "controls/lookandfeel/clLookAndFeels.h"

#include <array>
#include <utility>

namespace controls {

namespace {

constexpr int kSkinCount = 21;

// Row order matters: row 0 is the one StartSkin gives the user binding, and uxBuiltInSkinPainter
// takes the same indices. A count larger than the number of rows would leave rows of null names at
// the end.
const TuxBuiltInSkin kSkins[kSkinCount] = {
    {"UserSkin", "DefaultUserSkinData", "TuxSkinsUserSkinPainter", "uxSkinsDefaultPainters"},
    {"Black", "Black", "TuxBlackPainter", "uxSkinBlack"},
    {"Blue", "Blue", "TuxBluePainter", "uxSkinBlue"},
    {"Caramel", "Caramel", "TuxCaramelPainter", "uxSkinCaramel"},
    {"Coffee", "Coffee", "TuxCoffeePainter", "uxSkinCoffee"},
    {"GlassOceans", "GlassOceans", "TuxGlassOceansPainter", "uxSkinGlassOceans"},
    {"iMaginary", "iMaginary", "TuxImaginaryPainter", "uxSkiniMaginary"},
    {"Lilian", "Lilian", "TuxLilianPainter", "uxSkinLilian"},
    {"LiquidSky", "LiquidSky", "TuxLiquidSkyPainter", "uxSkinLiquidSky"},
    {"LondonLiquidSky", "LondonLiquidSky", "TuxLondonLiquidSkyPainter", "uxSkinLondonLiquidSky"},
    {"McSkin", "McSkin", "TuxMcSkinPainter", "uxSkinMcSkin"},
    {"MoneyTwins", "MoneyTwins", "TuxMoneyTwinsPainter", "uxSkinMoneyTwins"},
    {"Office2007Black", "Office2007Black", "TuxOffice2007BlackPainter", "uxSkinOffice2007Black"},
    {"Office2007Blue", "Office2007Blue", "TuxOffice2007BluePainter", "uxSkinOffice2007Blue"},
    {"Office2007Green", "Office2007Green", "TuxOffice2007GreenPainter", "uxSkinOffice2007Green"},
    {"Office2007Pink", "Office2007Pink", "TuxOffice2007PinkPainter", "uxSkinOffice2007Pink"},
    {"Office2007Silver", "Office2007Silver", "TuxOffice2007SilverPainter", "uxSkinOffice2007Silver"},
    {"Silver", "Silver", "TuxSilverPainter", "uxSkinSilver"},
    {"Stardust", "Stardust", "TuxStardustPainter", "uxSkinStardust"},
    {"Valentine", "Valentine", "TuxValentinePainter", "uxSkinValentine"},
    {"Xmas2008Blue", "Xmas2008Blue", "TuxXmas2008BluePainter", "uxSkinXmas2008Blue"},
};

// Each unit's one global: its binding, owned by its registry entry.
std::array<TuxSkinInfo*, kSkinCount> infos{};

// One painter class per skin: it says where its binding is and names its unit.
template <int Index>
class TuxBuiltInSkinPainter : public TuxSkinLookAndFeelPainter {
public:
    static TclCustomLookAndFeelPainterClass Class() { return clPainterInstance<TuxBuiltInSkinPainter>(); }
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info(kSkins[Index].painterClass, &TuxSkinLookAndFeelPainter::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    TuxSkinInfo* SkinInfo() const override
    {
        // The slot is null until StartSkin succeeds and again after EndSkin; callers then get
        // null.
        if (infos[Index]) {
            infos[Index]->MakeReady();
        }
        return infos[Index];
    }
    std::string SkinUnitName() const override { return kSkins[Index].unitName; }

protected:
    TuxBuiltInSkinPainter() = default;
};

template <int Index>
void StartSkin()
{
    TclExtendedStylePainters* registry = clGetStylePainterRegistry();
    if (!GdiPlusAvailable() || !registry) {
        return;
    }
    // The program draws one of its skins: each is read and bound when a painter first reaches it.
    std::unique_ptr<TuxSkinInfo> info;
    // Row 0 alone gets the binding whose SkinChanged also refreshes the root look-and-feel.
    if constexpr (Index == 0) {
        info = std::make_unique<TuxSkinUserLookAndFeelPainterInfo>(nullptr);
    } else {
        info = std::make_unique<TuxSkinLookAndFeelPainterInfo>(nullptr);
    }
    info->DeferSkin(kSkins[Index].skinName);
    // Taken before the move, which leaves info empty; the slot needs a TuxSkinInfo, while the
    // registry is handed a plain TObject.
    TuxSkinInfo* bound = info.get();
    std::unique_ptr<classes::TObject> data = std::move(info);
    // A refused registration leaves the slot null, so the painter does not hand out a binding the
    // registry does not hold.
    if (registry->RegisterStylePainter(kSkins[Index].registryName, TuxBuiltInSkinPainter<Index>::Class(), data)) {
        infos[Index] = bound;
    }
}

template <int Index>
void EndSkin()
{
    if (TclExtendedStylePainters* registry = clGetStylePainterRegistry(); registry && infos[Index]) {
        registry->UnregisterStylePainter(kSkins[Index].registryName);
    }
    // Cleared even when the registry is already gone, since the binding it owned must no longer be
    // reached.
    infos[Index] = nullptr;
}

template <std::size_t... Index>
std::array<TclCustomLookAndFeelPainterClass, kSkinCount> Painters(std::index_sequence<Index...>)
{
    return {TuxBuiltInSkinPainter<int(Index)>::Class()...};
}

// The comma fold runs left to right, so the units are enlisted in table order.
template <std::size_t... Index>
void EnlistAll(std::index_sequence<Index...>)
{
    (uxUnitsLoader().EnlistUnit(&StartSkin<int(Index)>, &EndSkin<int(Index)>), ...);
}

}  // namespace

const std::vector<TuxBuiltInSkin>& uxBuiltInSkins()
{
    static const std::vector<TuxBuiltInSkin> skins(std::begin(kSkins), std::end(kSkins));
    return skins;
}

TclCustomLookAndFeelPainterClass uxBuiltInSkinPainter(int index)
{
    static const auto painters = Painters(std::make_index_sequence<kSkinCount>());
    // Valid indices run from 0 to 20; -1 and 21 both give null.
    return index >= 0 && index < kSkinCount ? painters[std::size_t(index)] : nullptr;
}

const classes::TClassInfo& TuxSkinUserLookAndFeelPainterInfo::StaticClass()
{
    static const classes::TClassInfo info("TuxSkinUserLookAndFeelPainterInfo", &TuxSkinLookAndFeelPainterInfo::StaticClass());
    return info;
}

void TuxSkinUserLookAndFeelPainterInfo::SkinChanged()
{
    // The base handles the change first, before any control is told to repaint.
    TuxSkinLookAndFeelPainterInfo::SkinChanged();
    if (TclLookAndFeel* root = GetRootLookAndFeel()) {
        root->RefreshAll();
    }
}

namespace detail {

void EnlistBuiltInSkinUnits() { EnlistAll(std::make_index_sequence<kSkinCount>()); }

}  // namespace detail

}  // namespace controls
