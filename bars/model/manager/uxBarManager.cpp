/*
 * Ties the bars, items, categories, groups, popup menus and docks of one window together and keeps
 * them painted alike. Construction checks the owner, registers the manager with the hooks and
 * builds the parts; destruction unregisters it and takes the parts down in a fixed order. Changes
 * of style, images or options end in RefreshAllBars, and larger changes run between LockUpdate and
 * UnlockUpdate, so that the docks are laid out and drawn once. While a form loads, some values are
 * held back and applied in Loaded. Customizing, dragging and designer work goes to helpers that
 * may be absent, and the calls to them allow for that.
 */
#include "bars/model/manager/uxBarManager.h"

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Frame.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/WinControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/classes/Errors.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/GdiTypes.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bars {
namespace {

// Shared by the process and read once per manager, in CreateParts: a maker set later serves only
// managers constructed after that.
TuxBarItemDragMaker itemDragMaker = nullptr;
// Shared by all managers and not owned here. While it is null, customizing works without a window
// and TellCustomizingWindow does nothing.
const IuxBarCustomizingWindow* customizingWindow = nullptr;

const classes::TTypeInfo& ManagerStyleType()
{
    static const classes::TTypeInfo type = classes::EnumType(
        "TuxBarManagerStyle", {"bmsStandard", "bmsEnhanced", "bmsFlat", "bmsXP", "bmsOffice11", "bmsUseLookAndFeel"});
    return type;
}

const classes::TTypeInfo& MenuAnimationsType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarMenuAnimations", {"maNone", "maRandom", "maUnfold", "maSlide", "maFade"});
    return type;
}

template <class Sig>
const classes::TTypeInfo& EventType(const char* name)
{
    // There is one static for each signature, not for each name: the name passed by the first call
    // stays. Events with the same signature therefore have to use the same name, as the bar events
    // do with "TuxBarEvent".
    static const classes::TTypeInfo type = classes::MethodType<Sig>(name);
    return type;
}

// The owner checks run before anything of the manager exists, so a refused manager leaves nothing
// registered and nothing to undo.
classes::TComponent* CheckedOwner(classes::TComponent* owner)
{
    // A manager made without an owner goes to the main form. If there is no main form either, the
    // cast below yields null and the manager is refused.
    if (!owner && gui::Application()) {
        owner = gui::Application()->MainForm();
    }
    if (!dynamic_cast<gui::TWinControl*>(owner)) {
        throw rtl::Exception("TuxBarManager should have TWinControl as its Owner");
    }
    // This looks for a registered manager, so it has to run before the new one is listed;
    // otherwise the manager would find itself.
    if (uxBarManagerOwnedBy(owner)) {
        throw rtl::Exception("A control should contain only a single TuxBarManager");
    }
    return owner;
}

bool SameText(const std::string& a, const std::string& b)
{
    return rtl::AnsiCompareText(a, b) == 0;
}

// Each channel of the colour through f, then the nearest colour the screen shows.
template <class F>
gui::TColor MapChannels(int sysColor, F f)
{
    const win::COLORREF c = win::GetSysColor(sysColor);
    return gui::TColor(uxBarNearestColor(
        gui::TColor(win::RGB(win::BYTE(f(win::GetRValue(c))), win::BYTE(f(win::GetGValue(c))),
                             win::BYTE(f(win::GetBValue(c)))))));
}

// The base with the first number from 1 on that makes a text not yet used.
std::string FirstUnused(const std::string& base, const std::function<bool(const std::string&)>& used)
{
    // Gaps are filled first: with 1 and 3 in use the answer ends in 2. The loop ends because only
    // finitely many texts can be in use.
    for (int n = 1;; ++n) {
        if (std::string text = base + std::to_string(n); !used(text)) {
            return text;
        }
    }
}

}  // namespace

const classes::TClassInfo& TuxBarManager::StaticClass()
{
    using T = TuxBarManager;
    // The properties marked Stored(false) read and write imageOptions_, which is a property of its
    // own (ImageOptions). They can still be set by name, but their values are kept in one place
    // only.
    static const classes::TClassInfo info("TuxBarManager", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("AllowCallFromAnotherForm", &T::AllowCallFromAnotherForm, &T::SetAllowCallFromAnotherForm)
            .Default(0)
            .Property("AllowReset", &T::AllowReset, &T::SetAllowReset).Default(1)
            .Property("AlwaysMerge", &T::AlwaysMerge, &T::SetAlwaysMerge).Default(0)
            .Property("AlwaysSaveText", &T::AlwaysSaveText, &T::SetAlwaysSaveText).Default(0)
            .Property("AutoAlignBars", &T::AutoAlignBars, &T::SetAutoAlignBars).Default(0)
            .Property("AutoDockColor", &T::AutoDockColor, &T::SetAutoDockColor).Default(1)
            .Property("AutoHideEmptyBars", &T::AutoHideEmptyBars, &T::SetAutoHideEmptyBars).Default(0)
            .Property("Scaled", &T::Scaled, &T::SetScaled).Default(1)
            .Property("Font", &T::Font, &T::SetFont)
            .Property("Backgrounds", &T::Backgrounds, &T::SetBackgrounds)
            .Property("ButtonArrowWidth", &T::ButtonArrowWidth, &T::SetButtonArrowWidth).Default(11)
            .Property("CanCustomize", &T::CanCustomize, &T::SetCanCustomize).Default(1)
            .Property("Categories", classes::ClassRefType<TuxBarManagerCategories>(), &T::StoredCategories,
                      &T::SetStoredCategories)
            .Property("DockColor", gui::ColorType(), &T::DockColor, &T::SetDockColor)
            .Default(gui::clBtnFace)
            .Stored(&T::IsDockColorStored)
            .Property("FlatCloseButton", &T::FlatCloseButton, &T::SetFlatCloseButton).Default(0)
            .Property("HelpButtonGlyph", &T::HelpButtonGlyph, &T::SetHelpButtonGlyph)
            .Property("HelpContext", &T::HelpContext, &T::SetHelpContext).Default(0)
            .Property("HideFloatingBarsWhenInactive", &T::HideFloatingBarsWhenInactive,
                      &T::SetHideFloatingBarsWhenInactive)
            .Default(1)
            .Property("ImageOptions", &T::ImageOptions, &T::SetImageOptions)
            .Property("DisabledImages", &T::DisabledImages, &T::SetDisabledImages)
            .Stored(false)
            .Property("DisabledLargeImages", &T::DisabledLargeImages, &T::SetDisabledLargeImages)
            .Stored(false)
            .Property("HotImages", &T::HotImages, &T::SetHotImages)
            .Stored(false)
            .Property("ImageListBkColor", gui::ColorType(), &T::ImageListBkColor, &T::SetImageListBkColor)
            .Stored(false)
            .Property("Images", &T::Images, &T::SetImages)
            .Stored(false)
            .Property("IniFileName", &T::IniFileName, &T::SetIniFileName)
            .Property("LargeButtonArrowWidth", &T::LargeButtonArrowWidth, &T::SetLargeButtonArrowWidth)
            .Default(13)
            .Property("LargeIcons", &T::LargeIcons, &T::SetLargeIcons)
            .Stored(false)
            .Property("LargeImages", &T::LargeImages, &T::SetLargeImages)
            .Stored(false)
            .Property("LookAndFeel", &T::LookAndFeel, &T::SetLookAndFeel)
            .Property("MakeDisabledImagesFaded", &T::MakeDisabledImagesFaded, &T::SetMakeDisabledImagesFaded)
            .Stored(false)
            .Property("MenuAnimations", MenuAnimationsType(), &T::MenuAnimations, &T::SetMenuAnimations)
            .Default(maNone)
            .Property("MenusShowRecentItemsFirst", &T::MenusShowRecentItemsFirst, &T::SetMenusShowRecentItemsFirst)
            .Default(1)
            .Property("MostRecentItemsPercents", &T::MostRecentItemsPercents, &T::SetMostRecentItemsPercents)
            .Default(95)
            .Property("NotDocking", DockingStylesType(), &T::NotDocking, &T::SetNotDocking)
            .Default(0)
            .Property("PopupMenuLinks", &T::PopupMenuLinks, &T::SetPopupMenuLinks)
            .Property("RegistryPath", &T::RegistryPath, &T::SetRegistryPath)
            .Property("ShowCloseButton", &T::ShowCloseButton, &T::SetShowCloseButton)
            .Default(0)
            .Property("ShowFullMenusAfterDelay", &T::ShowFullMenusAfterDelay, &T::SetShowFullMenusAfterDelay)
            .Default(1)
            .Property("ShowHelpButton", &T::ShowHelpButton, &T::SetShowHelpButton)
            .Default(0)
            .Property("ShowHint", &T::ShowHint, &T::SetShowHint)
            .Default(1)
            .Property("ShowHintForDisabledItems", &T::ShowHintForDisabledItems, &T::SetShowHintForDisabledItems)
            .Default(1)
            .Property("ShowShortCutInHint", &T::ShowShortCutInHint, &T::SetShowShortCutInHint)
            .Default(0)
            .Property("StoreInIniFile", &T::StoreInIniFile, &T::SetStoreInIniFile)
            .Default(0)
            .Property("StoreInRegistry", &T::StoreInRegistry, &T::SetStoreInRegistry)
            .Default(0)
            .Property("StretchGlyphs", &T::StretchGlyphs, &T::SetStretchGlyphs)
            .Stored(false)
            .Property("Style", ManagerStyleType(), &T::Style, &T::SetStyle)
            .Default(bmsEnhanced)
            .Property("SunkenBorder", &T::SunkenBorder, &T::SetSunkenBorder)
            .Default(0)
            .Property("UseF10ForMenu", &T::UseF10ForMenu, &T::SetUseF10ForMenu)
            .Default(1)
            .Property("UseFullReset", &T::UseFullReset, &T::SetUseFullReset)
            .Default(0)
            .Property("UseLargeImagesForLargeIcons", &T::UseLargeImagesForLargeIcons,
                      &T::SetUseLargeImagesForLargeIcons)
            .Stored(false)
            .Property("UseSystemFont", &T::UseSystemFont, &T::SetUseSystemFont)
            .Stored(true)
            .Property("WaitForDockingTime", &T::WaitForDockingTime, &T::SetWaitForDockingTime)
            .Default(21)
            .Property("OnBarAdd", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"), &T::OnBarAdd)
            .Property("OnBarAfterReset", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"), &T::OnBarAfterReset)
            .Property("OnBarBeforeReset", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"),
                      &T::OnBarBeforeReset)
            .Property("OnBarClose", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"), &T::OnBarClose)
            .Property("OnBarDelete", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"), &T::OnBarDelete)
            .Property("OnBarDockingStyleChange", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"),
                      &T::OnBarDockingStyleChange)
            .Property("OnBarVisibleChange", EventType<void(TuxBarManager*, TuxBar*)>("TuxBarEvent"),
                      &T::OnBarVisibleChange)
            .Property("OnClickItem", EventType<void(TuxBarManager*, TuxBarItem*)>("TuxBarClickItemEvent"),
                      &T::OnClickItem)
            .Property("OnCloseButtonClick", classes::NotifyEventType(), &T::OnCloseButtonClick)
            .Property("OnDocking",
                      EventType<void(TuxBar*, TuxBarDockingStyle, TuxDockControl*, bool&)>("TuxBarCanDockingEvent"),
                      &T::OnDocking)
            .Property("OnHelpButtonClick", classes::NotifyEventType(), &T::OnHelpButtonClick)
            .Property("OnHideCustomizingForm", classes::NotifyEventType(), &T::OnHideCustomizingForm)
            .Property("OnItemLinkAdd", EventType<void(TuxBarManager*, TuxBarItemLink*)>("TuxBarItemLinkEvent"),
                      &T::OnItemLinkAdd)
            .Property("OnItemLinkChange", EventType<void(TuxBarManager*, TuxBarItemLink*)>("TuxBarItemLinkEvent"),
                      &T::OnItemLinkChange)
            .Property("OnItemLinkDelete", EventType<void(TuxBarManager*, TuxBarItemLink*)>("TuxBarItemLinkEvent"),
                      &T::OnItemLinkDelete)
            .Property("OnMenuMerge", EventType<void(TuxBarManager*, TuxBarManager*, bool)>("TuxBarMergeEvent"),
                      &T::OnMenuMerge)
            .Property("OnMerge", EventType<void(TuxBarManager*, TuxBarManager*, bool)>("TuxBarMergeEvent"),
                      &T::OnMerge)
            .Property("OnMergeItemLink",
                      EventType<void(TuxBarManager*, TuxBarItemLinks*, TuxBarItemLinks*, TuxBarItemLink*,
                                     TuxBarItemMergeKind&, int&)>("TuxBarMergeItemLinkEvent"),
                      &T::OnMergeItemLink)
            .Property("OnShowCustomizingForm", classes::NotifyEventType(), &T::OnShowCustomizingForm)
            .Property("OnShowCustomizingPopup",
                      EventType<void(TuxBarManager*, TuxBarItemLinks*)>("TuxBarShowPopupEvent"),
                      &T::OnShowCustomizingPopup)
            .Property("OnShowToolbarsPopup", EventType<void(TuxBarManager*, TuxBarItemLinks*)>("TuxBarShowPopupEvent"),
                      &T::OnShowToolbarsPopup);
    });
    return info;
}

void uxBarSetItemDragMaker(TuxBarItemDragMaker maker) { itemDragMaker = maker; }

void uxBarSetCustomizingWindow(const IuxBarCustomizingWindow* window) { customizingWindow = window; }
const IuxBarCustomizingWindow* uxBarCustomizingWindow() { return customizingWindow; }
bool uxBarHasCustomizingWindow() { return customizingWindow != nullptr; }

namespace {

void TellCustomizingWindow(TuxBarCustomizingChange change)
{
    if (customizingWindow) {
        customizingWindow->Changed(change);
    }
}

}  // namespace

// CheckedOwner runs as the base is initialized, so it can still throw before anything is
// registered. The manager is listed before its parts exist, and constructed_ turns true only when
// CreateParts has finished.
TuxBarManager::TuxBarManager(classes::TComponent* owner) : TComponent(CheckedOwner(owner))
{
    InstallBarHooks(this);
    CreateParts();
    constructed_ = true;
}

// The order is not free. Lists and fonts come before the calls that walk them, handlers are
// attached after the object they belong to is made, and StyleChanged closes the sequence because
// it needs the look-and-feel and the bars.
void TuxBarManager::CreateParts()
{
    backgrounds_ = std::make_unique<TuxBarBackgrounds>(this);
    lookAndFeel_ = std::make_unique<controls::TclLookAndFeel>(this);
    lookAndFeel_->OnChanged =
        rtl::Method<void(controls::TclLookAndFeel*, controls::TclLookAndFeelValues)>::Of<&TuxBarManager::LookAndFeelChanged>(
            this);
    internalItems_ = std::make_unique<TuxBarComponentList>();
    if (itemDragMaker) {
        itemDrag_ = itemDragMaker(this);
    }
    items_ = std::make_unique<TuxBarComponentList>();
    categories_ = std::make_unique<TuxBarManagerCategories>(this);
    popupMenus_ = std::make_unique<TuxComponentList>();
    bars_ = new TuxBars(this);
    captionFont_ = std::make_unique<gui::TFont>();
    editFont_ = std::make_unique<gui::TFont>();
    font_ = std::make_unique<gui::TFont>();
    font_->OnChange = classes::TNotifyEvent::Of<&TuxBarManager::FontChanged>(this);
    groups_ = std::make_unique<TuxBarComponentList>();
    helpButtonGlyph_ = std::make_unique<gui::TBitmap>();
    themeNotificator_ = std::make_unique<controls::TuxThemeChangedNotificator>();
    themeNotificator_->OnThemeChanged = rtl::Method<void()>::Of<&TuxBarManager::StyleChanged>(this);
    // Called for its second effect, the recent-use threshold, which for 95 percent comes out as
    // 20.
    SetMostRecentItemsPercents(95);
    popupMenuLinks_ = std::make_unique<TuxBarPopupMenuLinks>(this);
    // This may apply the system font, and a new font handle fires FontChanged. That writes
    // editFont_ and captionFont_ and walks bars_ and popupMenus_, so all of them have to exist by
    // now.
    SetUseSystemFont(true);
    // Paired with uxOffice11ColorsRelease in FreeParts. It comes before RefreshBrushes, which asks
    // the same unit for blended colours.
    controls::uxOffice11ColorsAddRef();
    RefreshBrushes();
    imageOptions_ = std::make_unique<TuxBarImageOptions>(this);
    imageOptions_->OnImageListChanged = rtl::Method<void(int)>::Of<&TuxBarManager::ImageListChanged>(this);
    imageOptions_->OnOptionsChanged = rtl::Method<void()>::Of<&TuxBarManager::OptionsChanged>(this);
    imageOptions_->OnLargeIconsChanged = rtl::Method<void()>::Of<&TuxBarManager::LargeIconsChanged>(this);
    if (!IsDesigning()) {
        snapshot_ = std::make_unique<rtl::TMemIniFile>(std::string());
    }
    // Makes the first default painter; until this call defaultPainter_ is empty.
    StyleChanged();
}

// The manager is first marked as being destroyed, which silences UnlockUpdate,
// NotifyDesignerModified, ImageListChanged and LookAndFeelChanged. Then outsiders let go of it
// (links, docks, hint, hooks), and only after that are the parts freed.
TuxBarManager::~TuxBarManager()
{
    Destroying();
    // Code that called out and holds a weak link to the manager learns that it is gone.
    controls::clInvalidateObjectLinks(this);
    // Placed docks let go of the manager while it is whole: one of another owner would hear of its going
    // only from the component base, after this class's parts are gone, and call into them.
    for (TuxBarDockControl* dock : std::vector(dockControls_)) {
        // The loop walks a copy, because a dock that lets go may take itself out of dockControls_
        // meanwhile.
        Tell(*uxBarDocking().Component(dock), this, classes::TOperation::Remove);
    }
    // The hint goes first: the last manager's leaving frees the window a pending hint would show in.
    ReleaseHint();
    UnregisterBarManager(this);
    snapshot_.reset();
    imageOptions_.reset();
    lookAndFeel_.reset();
    themeNotificator_.reset();
    // Has to come before FreeParts: leaving customizing closes menus and rebuilds the shown lists
    // of bars, items and popup menus, all of which still exist here. It returns at once if the
    // manager was not customizing.
    SetCustomizing(false);
    // Passing the tracked control itself makes the test inside succeed, so the watch ends
    // whichever bar had it.
    StopMouseTracking(trackingBarControl_);
    FreeParts();
}

// The loops delete from the end until the list is empty and count on a freed component leaving its
// list by itself; a component that stayed listed would be deleted twice. Bars go before the items
// their links show, and the categories outlive the items.
void TuxBarManager::FreeParts()
{
    for (win::HBRUSH& brush : flatBrushes_) {
        uxBarFreeGdiObject(brush);
    }
    uxBarFreeGdiObject(themedBrush_);
    controls::uxOffice11ColorsRelease();
    // Popup menus, groups and items die with the manager.
    while (popupMenus_->Count() > 0) {
        delete popupMenus_->Items(popupMenus_->Count() - 1);
    }
    helpButtonGlyph_.reset();
    while (groups_->Count() > 0) {
        delete groups_->Items(groups_->Count() - 1);
    }
    delete bars_;
    // Cleared at once, because the methods that walk the bars test bars_ for null and may still be
    // reached while the items below are freed.
    bars_ = nullptr;
    dockControls_.clear();
    while (internalItems_->Count() > 0) {
        delete internalItems_->Items(internalItems_->Count() - 1);
    }
    while (items_->Count() > 0) {
        delete items_->Items(items_->Count() - 1);
    }
    categories_.reset();
    popupMenuLinks_.reset();
    backgrounds_.reset();
    defaultPainter_.reset();
}

void TuxBarManager::DoClickItem(TuxBarItem* item)
{
    if (OnClickItem) {
        OnClickItem(this, item);
    }
}

// One authority answers first: the bar's own prohibition, else a placed dock, else the manager's
// NotDocking set for default docks and floating. OnDocking then gets that answer by reference and
// has the last word, so it can allow what was refused as well as the reverse.
bool TuxBarManager::DoDocking(TuxBar* bar, TuxBarDockingStyle style, TuxDockControl* dockControl)
{
    bool canDocking = true;
    if (bar && (bar->NotDocking() & DockingStyleBit(style))) {
        canDocking = false;
    } else if (dockControl && !(bars_ && bars_->IsDefaultDockControl(dockControl))) {
        canDocking = uxBarDocking().AllowsDocking(dockControl, bar);
    } else {
        canDocking = (notDocking_ & DockingStyleBit(style)) == 0;
    }
    if (OnDocking) {
        OnDocking(bar, style, dockControl, canDocking);
    }
    return canDocking;
}

// Turns the style into a painter. For bmsUseLookAndFeel, native style with themes comes first,
// then a skin, then the look-and-feel's kind. The XP style without themes falls back to the
// enhanced painter. themeAvailable_ is refreshed in StyleChanged, so the answer is as current as
// the last call of that.
TuxBarPainterClass TuxBarManager::GetPainterClass() const
{
    TuxBarManagerStyle style = style_;
    if (style == bmsUseLookAndFeel) {
        if (lookAndFeel_->ResolvedNativeStyle() && themeAvailable_) {
            return uxBarStylePainterClass(TuxBarPainterStyle::XP);
        }
        if (lookAndFeel_->ResolvedSkinPainter()) {
            return uxBarSkinPainterClass();
        }
        // EffectiveBarStyle gives a concrete style here, so the bmsUseLookAndFeel case below only
        // completes the switch.
        style = EffectiveBarStyle();
    }
    switch (style) {
    case bmsStandard:
        return uxBarStylePainterClass(TuxBarPainterStyle::Standard);
    case bmsFlat:
        return uxBarStylePainterClass(TuxBarPainterStyle::Flat);
    case bmsXP:
        return uxBarStylePainterClass(themeAvailable_ ? TuxBarPainterStyle::XP : TuxBarPainterStyle::Enhanced);
    case bmsOffice11:
        return uxBarStylePainterClass(TuxBarPainterStyle::Office11);
    case bmsEnhanced:
    case bmsUseLookAndFeel:
        break;
    }
    return uxBarStylePainterClass(TuxBarPainterStyle::Enhanced);
}

void TuxBarManager::ReadState(classes::TReader& reader)
{
    ++readStateCount_;
    TComponent::ReadState(reader);
}

// At design time items whose names begin with the manager's old name are renamed with it: with the
// manager going from BarManager1 to MainBars, BarManager1Button2 becomes MainBarsButton2. The
// prefix is compared without regard to case, and only items with the manager's own owner are
// touched.
void TuxBarManager::SetName(const std::string& name)
{
    // A copy taken before the base call, which replaces the name; the loop needs the old one to
    // find and cut the prefix.
    const std::string old = Name();
    TComponent::SetName(name);
    if (!IsDesigning() || old.empty() || !Owner()) {
        return;
    }
    // Items named after the manager follow its new name.
    for (int i = 0; i < items_->Count(); ++i) {
        TuxBarItem* item = GetItemAt(i);
        const std::string& itemName = item->Name();
        if (item->Owner() != Owner() || itemName.size() < old.size()
            || rtl::AnsiCompareText(itemName.substr(0, old.size()), old) != 0) {
            continue;
        }
        try {
            item->SetName(name + itemName.substr(old.size()));
        } catch (const classes::EComponentError&) {
            // A name taken already: the item keeps its own.
        }
    }
}

// Reports the children that root owns, in the order bars, items, groups. SetChildOrder counts its
// positions in the same order, so the two have to change together. An item with a negative
// category is left out.
void TuxBarManager::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (bars_->GetBarAt(i)->Owner() == root) {
            proc(bars_->GetBarAt(i));
        }
    }
    for (int i = 0; i < items_->Count(); ++i) {
        auto* item = static_cast<TuxBarItem*>(items_->Items(i));
        if (item->Owner() == root && item->Category() >= 0) {
            proc(item);
        }
    }
    for (int i = 0; i < groups_->Count(); ++i) {
        if (groups_->Items(i)->Owner() == root) {
            proc(groups_->Items(i));
        }
    }
}

// The position counts over bars, items and groups in a row, so the counts of the kinds before are
// taken off. With 3 bars and 10 items, position 5 means item 2, and position 14 means group 1.
// Clamping brings a position outside the kind's own range to its nearest end.
void TuxBarManager::SetChildOrder(classes::TComponent* child, int order)
{
    const int barCount = bars_ ? bars_->Count() : 0;
    if (auto* bar = dynamic_cast<TuxBar*>(child); bar && bar->Collection() == bars_) {
        bar->MoveToIndex(order);
    } else if (auto* item = dynamic_cast<TuxBarItem*>(child); item && items_->IndexOf(item) >= 0) {
        MoveItem(items_->IndexOf(item), std::clamp(order - barCount, 0, items_->Count() - 1));
    } else if (auto* group = dynamic_cast<TuxBarGroup*>(child); group && groups_->IndexOf(group) >= 0) {
        groups_->Move(groups_->IndexOf(group), std::clamp(order - barCount - items_->Count(), 0, groups_->Count() - 1));
    }
}

// The list is null once the bar unit has ended; then no other manager customizes.
bool TuxBarManager::OtherManagerCustomizing() const
{
    TuxBarManagerList* list = uxBarManagerList();
    for (int i = 0; list && i < list->Count(); ++i) {
        if (list->GetManager(i) != this && list->GetManager(i)->IsCustomizing()) {
            return true;
        }
    }
    return false;
}

// Locks nest, and only the outermost one stops the docks from redrawing. Each call needs its own
// UnlockUpdate.
void TuxBarManager::LockUpdate()
{
    if (updateLockCount_++ == 0) {
        SetDocksRedraw(false);
    }
}

// Only the call that brings the count to 0 does the work; a call without a lock is ignored. While
// the manager is being destroyed the count still falls, but no dock or bar is touched.
void TuxBarManager::UnlockUpdate(bool updateDeferred)
{
    if (updateLockCount_ == 0 || --updateLockCount_ > 0 || IsDestroying()) {
        return;
    }
    SetDocksRedraw(true);
    // A menu whose layout changed meanwhile shows it now.
    if (TCustomuxBarControl* subMenu = std::exchange(changedSubMenu_, nullptr)) {
        uxBarLinkControls().Window(subMenu)->Invalidate();
    }
    // Declared before the update so that it runs after it: UpdateBarsAfterLock still needs the
    // deferred entries, and they are cleared even if it throws.
    const UpdateBracket clear([this] { ClearDeferredUpdates(); });
    UpdateBarsAfterLock(updateDeferred);
}

// Counts changes for the designer. Loading and destroying are no changes by the user and stay
// silent; under a designer lock only the wish is noted.
void TuxBarManager::NotifyDesignerModified()
{
    if (IsLoading() || afterLoading_ || IsDestroying()) {
        return;
    }
    if (designerLockCount_ > 0) {
        designerModifyRequested_ = true;
        return;
    }
    ++designerModifiedCount_;
}

// Gathers many changes into one notice: two nested locks, five changes and two unlocks raise
// designerModifiedCount_ once. Only the last unlock counts, and only if it asks to notify;
// otherwise the wish is dropped at the next outermost lock.
void TuxBarManager::LockDesignerModified(bool lock, bool notifyOnUnlock)
{
    if (lock) {
        if (designerLockCount_++ == 0) {
            designerModifyRequested_ = false;
        }
        return;
    }
    if (designerLockCount_ > 0 && --designerLockCount_ == 0 && notifyOnUnlock && designerModifyRequested_) {
        designerModifyRequested_ = false;
        NotifyDesignerModified();
    }
}

int TuxBarManager::GetItemCount() const
{
    return items_->Count();
}

TuxBarItem* TuxBarManager::GetItemAt(int index) const
{
    // Callers may pass any index; outside the list the answer is null. The cast rests on items_
    // holding nothing but bar items.
    return index >= 0 && index < items_->Count() ? static_cast<TuxBarItem*>(items_->Items(index)) : nullptr;
}

void TuxBarManager::MoveItem(int curIndex, int newIndex)
{
    items_->Move(curIndex, newIndex);
    NotifyDesignerModified();
}

// Compares names without regard to case, unlike FindBarByName. UniqueItemName relies on this, so
// two generated names never differ in case alone.
TuxBarItem* TuxBarManager::FindItemByName(const std::string& name) const
{
    for (int i = 0; i < items_->Count(); ++i) {
        if (SameText(items_->Items(i)->Name(), name)) {
            return GetItemAt(i);
        }
    }
    return nullptr;
}

// The list is emptied first, so an invalid category gives an empty list and 0 and not the caller's
// old content.
int TuxBarManager::GetItemsOfCategory(int category, std::vector<TuxBarItem*>& list) const
{
    list.clear();
    if (categories_->ValidCategoryIndex(category)) {
        for (int i = 0; i < items_->Count(); ++i) {
            if (GetItemAt(i)->Category() == category) {
                list.push_back(GetItemAt(i));
            }
        }
    }
    return int(list.size());
}

// At design time hidden items stay in the list, so that they can still be reached; at run time
// they are filtered out.
int TuxBarManager::GetShownItemsOfCategory(int category, std::vector<TuxBarItem*>& list) const
{
    GetItemsOfCategory(category, list);
    if (!IsDesigning()) {
        std::erase_if(list, [](TuxBarItem* item) { return !item->IsShownInCurrentMode(); });
    }
    return int(list.size());
}

std::string TuxBarManager::UniqueItemName(const classes::TClassInfo& itemClass) const
{
    // Drops the first letter of the class name, so a TuxBarButton gets uxBarButton1, then
    // uxBarButton2.
    const std::string base = itemClass.Name().substr(1);
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (!FindItemByName(name)) {
            return name;
        }
    }
}

TuxBarGroup* TuxBarManager::AddGroup()
{
    // Owned by the manager's owner and not by the manager, so GetChildren reports it when that
    // owner is the root. The manager is only its parent component, and FreeParts still deletes it
    // through groups_.
    auto* group = new TuxBarGroup(Owner());
    group->SetParentComponent(this);
    return group;
}

void TuxBarManager::AddInternalItem(TuxBarItem* item)
{
    internalItems_->Add(item);
}

void TuxBarManager::SetCategories(const rtl::TStrings* value)
{
    if (value) {
        categories_->Assign(*value);
    }
}

classes::TPersistent* TuxBarManager::StoredCategories() const
{
    return categories_.get();
}

void TuxBarManager::SetStoredCategories(classes::TPersistent* value)
{
    // Objects of another class are ignored, and so is the manager's own list, which
    // StoredCategories hands out and a caller may pass straight back.
    if (auto* categories = dynamic_cast<TuxBarManagerCategories*>(value); categories && categories != categories_.get()) {
        categories_->Assign(static_cast<const rtl::TStrings&>(*categories));
    }
}

// A category has data only after something was set on it; without data its items count as
// ivAlways. An invalid index answers ivNever.
TuxBarItemVisible TuxBarManager::GetCategoryItemsVisible(int index) const
{
    if (!categories_->ValidCategoryIndex(index)) {
        return ivNever;
    }
    const TuxBarCategoryData* data = categories_->Data(index);
    return data ? data->itemsVisible : ivAlways;
}

// Changes the category's value and, at run time, the items that still follow it. At design time
// only the category's value changes and the items keep theirs.
void TuxBarManager::SetCategoryItemsVisible(int index, TuxBarItemVisible value)
{
    if (!categories_->ValidCategoryIndex(index)) {
        return;
    }
    TuxBarCategoryData& data = categories_->EnsureData(index);
    // While loading, the value is only put aside, since the items may not have been read yet;
    // Loaded calls this method again with it.
    if (IsLoading()) {
        data.pendingItemsVisible = value;
        data.hasPending = true;
        return;
    }
    const TuxBarItemVisible old = data.itemsVisible;
    data.itemsVisible = value;
    if (!IsDesigning()) {
        const UpdateBracket update([this] { LockUpdate(); }, [this] { UnlockUpdate(true); });
        // Noted before any item changes, because HideOrShowEmptyBars has to tell bars that became
        // empty or filled now from those that were so before.
        const std::vector<bool> emptyBefore = EmptyBars();
        {
            std::vector<TuxBarItem*> items;
            GetItemsOfCategory(index, items);
            // Items shown again come back from the last: the first item ends first in the recent order.
            if (value == ivAlways) {
                std::ranges::reverse(items);
            }
            for (TuxBarItem* item : items) {
                // An item still loading holds its own stored value apart; the category's change must not
                // override a visibility of its own.
                const TuxBarItemVisible current = item->HasState(classes::csLoading) ? item->LoadedVisible() : item->Visible();
                // Only items that had the category's old value follow it. Going from ivAlways to
                // ivNever, an item at ivAlways is hidden, while one with another value keeps it.
                if (current == old) {
                    item->SetVisible(value);
                }
            }
            HideOrShowEmptyBars(emptyBefore, value);
        }
    }
    if (value != old) {
        NotifyDesignerModified();
    }
}

// Categories without data count as visible, invalid indexes as hidden.
bool TuxBarManager::GetCategoryVisible(int index) const
{
    if (!categories_->ValidCategoryIndex(index)) {
        return false;
    }
    const TuxBarCategoryData* data = categories_->Data(index);
    return data ? data->visible : true;
}

void TuxBarManager::SetCategoryVisible(int index, bool value)
{
    if (!categories_->ValidCategoryIndex(index)) {
        return;
    }
    categories_->EnsureData(index).visible = value;
    NotifyDesignerModified();
}

bool TuxBarManager::CanAddBars() const
{
    return !(IsDesigning() && dynamic_cast<gui::TCustomFrame*>(OwnerComponent()));
}

// Turns the n-th visible category into its index among all. With the second of three hidden, n = 1
// gives 2 and n = 2 gives -1. The count falls only at visible categories, because the test before
// it short-circuits. At design time all are shown and n is returned unchanged, even out of range.
int TuxBarManager::VisibleCategoryIndex(int n) const
{
    if (IsDesigning()) {
        return n;
    }
    for (int i = 0; i < categories_->Count(); ++i) {
        if (GetCategoryVisible(i) && n-- == 0) {
            return i;
        }
    }
    return -1;
}

// Takes ownership of the new collection and deletes the one it replaces, so a caller must not keep
// pointers to the old bars.
void TuxBarManager::SetBars(TuxBars* bars)
{
    if (bars != bars_) {
        delete bars_;
        bars_ = bars;
    }
}

TuxBar* TuxBarManager::FindBarByName(const std::string& name) const
{
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (bars_->GetBarAt(i)->Name() == name) {
            return bars_->GetBarAt(i);
        }
    }
    return nullptr;
}

TuxBar* TuxBarManager::FindBarByCaption(const std::string& caption) const
{
    // barCaptions_ serves as a quick refusal, so UniqueBarCaption need not walk the bars for each
    // number it tries. It has to follow each caption change through BarCaptionChanged: a caption
    // missing from it is not found even if a bar carries it.
    if (!barCaptions_.contains(caption)) {
        return nullptr;
    }
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (bars_->GetBarAt(i)->Caption() == caption) {
            return bars_->GetBarAt(i);
        }
    }
    return nullptr;
}

// Either pointer may be null: no old caption for a bar that is new, no new one for a bar that
// goes. Erasing through the iterator takes out a single entry and not all equal ones.
void TuxBarManager::BarCaptionChanged(const std::string* from, const std::string* to)
{
    if (from) {
        if (const auto at = barCaptions_.find(*from); at != barCaptions_.end()) {
            barCaptions_.erase(at);
        }
    }
    if (to) {
        barCaptions_.insert(*to);
    }
}

std::string TuxBarManager::UniqueBarCaption(const std::string& base) const
{
    return FirstUnused(base, [this](const std::string& caption) { return FindBarByCaption(caption) != nullptr; });
}

std::string TuxBarManager::UniqueBarName(const std::string& base) const
{
    return FirstUnused(base, [this](const std::string& name) { return FindBarByName(name) != nullptr; });
}

TuxBar* TuxBarManager::FindMainMenuBar() const
{
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (bars_->GetBarAt(i)->IsMainMenu()) {
            return bars_->GetBarAt(i);
        }
    }
    return nullptr;
}

// Null in two cases: there is no main menu bar, or it has no control at the moment.
TCustomuxBarControl* TuxBarManager::MainMenuBarControl() const
{
    TuxBar* bar = FindMainMenuBar();
    return bar ? bar->Control() : nullptr;
}

void TuxBarManager::AddDockControl(TuxBarDockControl* dockControl)
{
    if (!dockControl || std::ranges::find(dockControls_, dockControl) != dockControls_.end()) {
        return;
    }
    // Listed before the dock is told its manager: if the dock answers by adding itself here again,
    // the search above finds it and the second call ends.
    dockControls_.push_back(dockControl);
    // A dock added here by the form's code names this manager too, so that it leaves the list when it
    // goes, while it is still whole.
    if (uxBarDocking().BarManager(uxBarDocking().AsDock(dockControl)) != this) {
        uxBarDocking().SetBarManager(dockControl, this);
    }
}

// Gives the style that a look-and-feel amounts to. The names do not pair up as they read: lfFlat
// stands for bmsEnhanced, and lfUltraFlat for bmsFlat. Native style counts only while themes are
// available; otherwise the kind decides.
TuxBarManagerStyle TuxBarManager::EffectiveBarStyle() const
{
    if (style_ != bmsUseLookAndFeel) {
        return style_;
    }
    if (lookAndFeel_->ResolvedNativeStyle() && themeAvailable_) {
        return bmsXP;
    }
    switch (lookAndFeel_->ResolvedKind()) {
    case controls::lfFlat:
        return bmsEnhanced;
    case controls::lfStandard:
        return bmsStandard;
    case controls::lfUltraFlat:
        return bmsFlat;
    case controls::lfOffice11:
        return bmsOffice11;
    }
    return bmsEnhanced;
}

// Writes into a look-and-feel handed in by the caller, starting from a reset one. For the standard
// and enhanced painters nothing more is set, so what the reset and the skin name leave stands.
void TuxBarManager::ApplyStyleToLookAndFeel(controls::TclLookAndFeel* lookAndFeel) const
{
    lookAndFeel->Reset();
    lookAndFeel->SetSkinName(controls::TuxSkinName());
    // What the bars are painted with decides, not the style asked for: the XP style without themes paints
    // as the enhanced one.
    const TuxBarPainterClass painter = GetPainterClass();
    if (painter == uxBarStylePainterClass(TuxBarPainterStyle::Flat)) {
        lookAndFeel->SetKind(controls::lfUltraFlat);
    } else if (painter == uxBarStylePainterClass(TuxBarPainterStyle::XP)) {
        lookAndFeel->SetNativeStyle(true);
    } else if (painter == uxBarStylePainterClass(TuxBarPainterStyle::Office11)) {
        lookAndFeel->SetKind(controls::lfOffice11);
    } else if (painter != uxBarStylePainterClass(TuxBarPainterStyle::Standard)
               && painter != uxBarStylePainterClass(TuxBarPainterStyle::Enhanced)) {
        // A skin is no style of its own: the manager's look-and-feel is handed on whole.
        lookAndFeel->Assign(lookAndFeel_.get());
    }
}

int TuxBarManager::ButtonGlyphSize() const
{
    return imageOptions_->GlyphSize();
}

bool TuxBarManager::LargeImagesInUse() const
{
    return imageOptions_->UseLargeImages();
}

void TuxBarManager::RefreshBrushes()
{
    // MulDiv rounds to the nearest whole number: a shadow channel of 128 becomes 102 (102.4), and
    // a face channel of 212 becomes 219, as 16 percent of the remaining 43 is 6.88. The first
    // colour is thus a darker shadow, the second a lighter face.
    flatColors_[0] = MapChannels(win::COLOR_BTNSHADOW, [](int c) { return win::MulDiv(c, 8, 10); });
    flatColors_[1] = MapChannels(win::COLOR_BTNFACE, [](int c) { return c + win::MulDiv(255 - c, 16, 100); });
    flatColors_[2] = gui::TColor(uxBarNearestColor(controls::uxOffice11SystemBlendColor(-2, 30, 72)));
    flatColors_[3] = gui::TColor(uxBarNearestColor(controls::uxOffice11SystemBlendColor(11, 9, 73)));
    flatColors_[4] = gui::TColor(uxBarNearestColor(controls::uxOffice11SystemBlendColor(14, 44, 40)));
    for (int i = 0; i < 5; ++i) {
        // The brush is freed before the next is stored, since this method runs on a manager that
        // may already have brushes; overwriting the handle would leak a GDI object.
        uxBarFreeGdiObject(flatBrushes_[i]);
        flatBrushes_[i] = win::CreateSolidBrush(win::COLORREF(flatColors_[i]));
    }
    uxBarFreeGdiObject(themedBrush_);
    if (controls::AreThemeTypesAvailable(0)) {
        themedBrush_ = win::CreateSolidBrush(uxBarThemedToolbarColor());
    }
}

void TuxBarManager::ApplySystemFont()
{
    win::NONCLIENTMETRICS metrics;
    metrics.cbSize = 340;
    if (!win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        return;
    }
    // While this flag is held, FontChanged knows that the change comes from here and leaves
    // useSystemFont_ alone.
    const FlagHold internal(internalFontChange_);
    // With the system font the whole menu font is taken over. With a font of the user's own only
    // the height follows, and only if scaling is on.
    if (useSystemFont_) {
        font_->SetHandle(win::CreateFontIndirect(&metrics.lfMenuFont));
    } else if (scaled_) {
        font_->SetHeight(metrics.lfMenuFont.lfHeight);
    }
}

// Runs on any change of font_. One that does not come from ApplySystemFont means somebody chose a
// font, and this ends the use of the system font.
void TuxBarManager::FontChanged(classes::TObject*)
{
    if (!internalFontChange_) {
        useSystemFont_ = false;
    }
    if (scaled_ && !useSystemFont_) {
        win::NONCLIENTMETRICS metrics;
        metrics.cbSize = 340;
        if (win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
            // The handler is taken off while the height is set, as that changes the font again and
            // would call this method from within itself.
            const classes::TNotifyEvent handler = font_->OnChange;
            font_->OnChange = {};
            font_->SetHeight(metrics.lfMenuFont.lfHeight);
            font_->OnChange = handler;
        }
    }
    // The edit and caption fonts are derived before anyone is told, so the handlers, bars and
    // popup menus find all three fonts up to date.
    uxBarAssignFontHandle(font_.get(), editFont_.get(), scaled_);
    captionFont_->SetHandle(uxBarCreateSmallCaptionFont(font_.get(), useSystemFont_));
    systemFontChangedHandlers_.InvokeAll(this, nullptr);
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        bars_->GetBarAt(i)->ManagerFontChanged();
    }
    for (int i = 0; i < popupMenus_->Count(); ++i) {
        static_cast<TuxBarCustomPopupMenu*>(popupMenus_->Items(i))->ManagerFontChanged();
    }
}

void TuxBarManager::SelectItemControl(TuxBarItemControl* itemControl)
{
    // Matters only while customizing or designing. When the selection goes to another bar or
    // sub-menu, or to nothing, the old bar drops its own; within the same bar or sub-menu it
    // stays.
    if (IsCustomizingOrDesigning() && selectedItemControl_ && selectedItemControl_ != itemControl) {
        TCustomuxBarControl* oldBar = uxBarLinkControls().ParentBarControl(selectedItemControl_);
        if (oldBar
            && (!itemControl || uxBarParentBarOrSubMenu(itemControl) != uxBarParentBarOrSubMenu(selectedItemControl_))) {
            uxBarSelection().ClearSelection(oldBar);
        }
    }
    selectedItemControl_ = itemControl;
}

// Keeps one bar at most under watch for the pointer leaving. A null control only ends the watch
// that is running.
void TuxBarManager::StartMouseTracking(TCustomuxBarControl* barControl)
{
    if (trackingBarControl_ && trackingBarControl_ != barControl) {
        // The previous control hears that the pointer left it before the next one is watched: its leave
        // handling drops its highlight and lets go of the tracking.
        TCustomuxBarControl* previous = trackingBarControl_;
        uxBarMenus().MouseLeft(previous);
        // Does nothing if the leave handling already let go of the tracking, since the tracked
        // control is then no longer the previous one.
        StopMouseTracking(previous);
        uxBarLinkControls().Window(previous)->Perform(gui::CM_MOUSELEAVE);
    }
    controls::clUnwatchMouseLeave(&mouseTracker_);
    trackingBarControl_ = barControl;
    if (barControl) {
        gui::TWinControl* window = uxBarLinkControls().Window(barControl);
        controls::clWatchMouseLeave(window, window->ClientRect(), &mouseTracker_);
    }
}

void TuxBarManager::StopMouseTracking(TCustomuxBarControl* barControl)
{
    // Only the bar being tracked can end the tracking; a late call from an earlier one leaves the
    // new watch in place.
    if (trackingBarControl_ == barControl) {
        trackingBarControl_ = nullptr;
        controls::clUnwatchMouseLeave(&mouseTracker_);
    }
}

void TuxBarManager::MouseTracker::PointerLeft()
{
    // The watch told the control as a window (CM_MOUSELEAVE); as a bar it drops its highlight here.
    if (TCustomuxBarControl* left = manager_.trackingBarControl_) {
        uxBarMenus().MouseLeft(left);
    }
    manager_.trackingBarControl_ = nullptr;
}

// Decides whether the pointer is still on the tracked bar. A point beyond the client rectangle but
// within the window also counts if the control answers HTCLIENT for it, that is, if it treats that
// part of its frame as client area. No tracked control, or one without a handle, contains nothing.
bool TuxBarManager::MouseTracker::ContainsPoint(win::POINT clientPoint)
{
    TCustomuxBarControl* tracked = manager_.trackingBarControl_;
    gui::TWinControl* control = tracked ? uxBarLinkControls().Window(tracked) : nullptr;
    if (!control || !control->HandleAllocated()) {
        return false;
    }
    const win::RECT client = control->ClientRect();
    if (win::PtInRect(&client, clientPoint)) {
        return true;
    }
    // The hit test takes screen coordinates packed into two words. The cast to WORD keeps the low
    // 16 bits, so an x of -5 on a screen left of the main one travels as 0xFFFB.
    const win::POINT screen = control->ClientToScreen(clientPoint);
    win::RECT window{};
    win::GetWindowRect(control->Handle(), &window);
    return win::PtInRect(&window, screen)
           && win::SendMessage(control->Handle(), win::WM_NCHITTEST, 0,
                               win::MAKELPARAM(win::WORD(screen.x), win::WORD(screen.y)))
                  == win::HTCLIENT;
}

bool TuxBarManager::IsMouseTrackingControl(const TCustomuxBarControl* barControl) const
{
    return barControl && trackingBarControl_ == barControl;
}

// Enters or leaves customizing mode: closes what is open, switches the flag, rebuilds the shown
// lists, shows or hides the customizing window and repaints the bars. The request may be refused
// without an error, so a caller that needs the mode has to ask for it afterwards.
void TuxBarManager::SetCustomizing(bool value)
{
    if (customizing_ == value) {
        return;
    }
    // One customising window at a time.
    if (value && customizingWindow && customizingWindow->IsOpen()) {
        return;
    }
    // Open menus close, last bar first: their controls are made again for the new mode.
    const std::vector<TCustomuxBarControl*> controls = BarControls();
    for (auto at = controls.rbegin(); at != controls.rend(); ++at) {
        uxBarMenus().Close(*at);
    }
    customizing_ = value;
    // Told after the flag has changed, so the controller already finds the manager out of
    // customizing mode.
    if (TuxBarDesignController* design = uxBarDesignControllerInstance(); design && !value) {
        design->CustomizingEnded(this);
    }
    RebuildShownLists();
    // The flag is already false here, so if hiding the window leads back to SetCustomizing(false),
    // that call returns at the first test.
    if (!value && customizingWindow) {
        customizingWindow->Hide(this);
    }
    if (value && customizingWindow) {
        try {
            customizingWindow->Show(this);
        } catch (...) {
            // No window, no customising: the bars show as before.
            customizing_ = false;
            RebuildShownLists();
            throw;
        }
    }
    // Each toolbar rebuilt would lay its whole dock out again: a dock is laid out once, after its last.
    LayingDocksOutOnce([this] {
        // The controls are asked for again and not taken from the list above, because closing and
        // rebuilding may have replaced them.
        for (TCustomuxBarControl* control : BarControls()) {
            uxBarPainting().InvalidateAll(control);
        }
    });
}

void TuxBarManager::RebuildShownLists()
{
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (TuxBarItemLinks* links = bars_->GetBarAt(i)->ItemLinks()) {
            links->RebuildShownLists();
        }
    }
    for (int i = 0; i < items_->Count(); ++i) {
        // Of the items only sub-items own links.
        if (TuxBarItemLinks* links = uxBarLinksOfOwner(GetItemAt(i))) {
            links->RebuildShownLists();
        }
    }
    for (int i = 0; i < popupMenus_->Count(); ++i) {
        auto* menu = static_cast<TuxBarCustomPopupMenu*>(popupMenus_->Items(i));
        if (menu->ItemLinks()) {
            menu->ItemLinks()->RebuildShownLists();
        }
    }
}

// itemDrag_ exists only if a maker was set before this manager was constructed. Without it this
// and the two methods below do nothing, and KeepDragSourceWindow answers false.
void TuxBarManager::SetDraggedItem(TuxBarItem* item)
{
    if (itemDrag_) {
        itemDrag_->SetDraggedItem(item);
    }
}

void TuxBarManager::SetDraggedItemLink(TuxBarItemLink* link)
{
    if (itemDrag_) {
        itemDrag_->SetDraggedItemLink(link);
    }
}

void TuxBarManager::RunItemDrag(TuxBarItem* item, TuxBarItemLink* link)
{
    if (itemDrag_) {
        itemDrag_->Run(item, link);
    }
}

bool TuxBarManager::KeepDragSourceWindow(win::HWND window)
{
    return itemDrag_ && itemDrag_->KeepSourceWindow(window);
}

// The design controller is shared by all managers, so a selected link that belongs to another
// manager, or a selection that is no link, gives null.
TuxBarItemLink* TuxBarManager::SelectedDesignLink() const
{
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    auto* link = design ? dynamic_cast<TuxBarItemLink*>(design->LastSelected()) : nullptr;
    return link && link->OwningBarManager() == this ? link : nullptr;
}

gui::TCustomForm* TuxBarManager::TopLevelForm() const
{
    return uxBarManagerForm(this, pfkTopLevel);
}

gui::TCustomForm* TuxBarManager::MDIChildOrTopForm() const
{
    return uxBarManagerForm(this, pfkMDIChildOrTopLevel);
}

gui::TCustomForm* TuxBarManager::InnermostForm() const
{
    return uxBarManagerForm(this, pfkNearest);
}

// Climbs from the parent of the owner's window, passing windows that are no controls of this
// program. The first control found decides: if it owns no manager, the answer is null and the
// search goes no higher. Asking for HandleAllocated first keeps the call from creating a window.
TuxBarManager* TuxBarManager::ParentWindowManager() const
{
    auto* owner = dynamic_cast<gui::TWinControl*>(Owner());
    if (!owner || !owner->HandleAllocated()) {
        return nullptr;
    }
    for (win::HWND wnd = win::GetParent(owner->Handle()); wnd; wnd = win::GetParent(wnd)) {
        if (gui::TWinControl* control = uxBarFindGuiControl(wnd)) {
            return uxBarManagerOwnedBy(control);
        }
    }
    return nullptr;
}

// Picks the window a message box should belong to: the customizing window while this manager
// customizes, else the application's window if visible, else the owner's window. It may be null if
// none of them exists.
win::HWND TuxBarManager::MessageBoxOwnerWindow() const
{
    const IuxBarCustomizingWindow* customization = uxBarCustomizingWindow();
    if (win::HWND window = customizing_ && customization ? customization->Window() : nullptr) {
        return window;
    }
    gui::TApplication* application = gui::Application();
    if (application && application->Handle() && win::IsWindowVisible(application->Handle())) {
        return application->Handle();
    }
    auto* owner = dynamic_cast<gui::TWinControl*>(Owner());
    return owner && owner->HandleAllocated() ? owner->Handle() : nullptr;
}

bool TuxBarManager::CanDeleteComponent(classes::TComponent* component) const
{
    // Without a designer nothing objects, so the answer is yes.
    return !designer_ || designer_->MayDelete(component);
}

void TuxBarManager::DesignerEditItem(TuxBarItem* item)
{
    if (designer_) {
        designer_->OpenItemEditor(item);
    }
}

int TuxBarManager::DesignerSelectionStatus(classes::TPersistent* object) const
{
    return designer_ ? designer_->SelectionState(object) : 0;
}

void TuxBarManager::DesignerSelectComponent(classes::TPersistent* object, int mode)
{
    if (designer_) {
        designer_->ApplySelection(object, mode);
    }
}

void TuxBarManager::DesignerReplaceSelection(const std::vector<classes::TPersistent*>& list)
{
    if (designer_) {
        designer_->ReplaceSelection(list);
    }
}

void TuxBarManager::SelectedDesignObjects(std::vector<classes::TPersistent*>& list) const
{
    list.clear();
    if (!designer_) {
        return;
    }
    designer_->ReadSelection(list);
    std::erase_if(list, [this](classes::TPersistent* object) { return designer_->SelectionState(object) != 1; });
}

// Switching on applies the system's height at once to a font of the user's own. Switching off
// leaves the font at the height it has.
void TuxBarManager::SetScaled(bool value)
{
    if (scaled_ != value) {
        scaled_ = value;
        if (scaled_ && !useSystemFont_) {
            ApplySystemFont();
        }
    }
}

void TuxBarManager::SetFont(gui::TFont* value)
{
    if (value) {
        // The assignment fires FontChanged, so setting a font also turns the system font off.
        font_->Assign(value);
    }
}

void TuxBarManager::SetBackgrounds(TuxBarBackgrounds* value)
{
    if (value) {
        backgrounds_->Assign(value);
    }
}

void TuxBarManager::SetButtonArrowWidth(int value)
{
    // Widths below 2 are ignored and not corrected, so the old width stays.
    if (value > 1 && value != buttonArrowWidth_) {
        buttonArrowWidth_ = value;
        RefreshAllBars();
    }
}

bool TuxBarManager::IsDockColorStored() const
{
    return !autoDockColor_;
}

gui::TColor TuxBarManager::DockColor() const
{
    // The owner's colour is read at each call and not stored, so docks follow the owner while the
    // automatic colour is on. The stored colour serves only if the owner is no control.
    if (autoDockColor_) {
        if (auto* owner = dynamic_cast<gui::TControl*>(Owner())) {
            return owner->Color();
        }
    }
    return dockColor_;
}

// Setting a colour always ends the automatic one, even if the colour is the same; from then on
// IsDockColorStored answers true.
void TuxBarManager::SetDockColor(gui::TColor value)
{
    autoDockColor_ = false;
    dockColor_ = value;
    UpdateDockColors();
}

void TuxBarManager::SetHelpButtonGlyph(gui::TBitmap* value)
{
    helpButtonGlyph_->Assign(value);
    TellCustomizingWindow(ccHelpButton);
}

void TuxBarManager::SetShowHelpButton(bool value)
{
    if (showHelpButton_ != value) {
        showHelpButton_ = value;
        TellCustomizingWindow(ccHelpButton);
    }
}

void TuxBarManager::SetImageOptions(TuxBarImageOptions* value)
{
    if (value) {
        imageOptions_->Assign(value);
    }
}

// From here to SetUseLargeImagesForLargeIcons nothing is kept in the manager: the calls go to
// imageOptions_, which reports changes back through the handlers attached in CreateParts. They
// need that object, which exists from CreateParts until the destructor resets it.
gui::TCustomImageList* TuxBarManager::DisabledImages() const { return imageOptions_->DisabledImages(); }
void TuxBarManager::SetDisabledImages(gui::TCustomImageList* value) { imageOptions_->SetDisabledImages(value); }
gui::TCustomImageList* TuxBarManager::DisabledLargeImages() const { return imageOptions_->DisabledLargeImages(); }
void TuxBarManager::SetDisabledLargeImages(gui::TCustomImageList* value) { imageOptions_->SetDisabledLargeImages(value); }
gui::TCustomImageList* TuxBarManager::HotImages() const { return imageOptions_->HotImages(); }
void TuxBarManager::SetHotImages(gui::TCustomImageList* value) { imageOptions_->SetHotImages(value); }
gui::TColor TuxBarManager::ImageListBkColor() const { return imageOptions_->ImageListBkColor(); }
void TuxBarManager::SetImageListBkColor(gui::TColor value) { imageOptions_->SetImageListBkColor(value); }
gui::TCustomImageList* TuxBarManager::Images() const { return imageOptions_->Images(); }
void TuxBarManager::SetImages(gui::TCustomImageList* value) { imageOptions_->SetImages(value); }
gui::TCustomImageList* TuxBarManager::LargeImages() const { return imageOptions_->LargeImages(); }
void TuxBarManager::SetLargeImages(gui::TCustomImageList* value) { imageOptions_->SetLargeImages(value); }
bool TuxBarManager::LargeIcons() const { return imageOptions_->LargeIcons(); }
void TuxBarManager::SetLargeIcons(bool value) { imageOptions_->SetLargeIcons(value); }
bool TuxBarManager::MakeDisabledImagesFaded() const { return imageOptions_->MakeDisabledImagesFaded(); }
void TuxBarManager::SetMakeDisabledImagesFaded(bool value) { imageOptions_->SetMakeDisabledImagesFaded(value); }
bool TuxBarManager::StretchGlyphs() const { return imageOptions_->StretchGlyphs(); }
void TuxBarManager::SetStretchGlyphs(bool value) { imageOptions_->SetStretchGlyphs(value); }
bool TuxBarManager::UseLargeImagesForLargeIcons() const { return imageOptions_->UseLargeImagesForLargeIcons(); }
void TuxBarManager::SetUseLargeImagesForLargeIcons(bool value) { imageOptions_->SetUseLargeImagesForLargeIcons(value); }

void TuxBarManager::SetLargeButtonArrowWidth(int value)
{
    if (value >= 2 && value != largeButtonArrowWidth_) {
        largeButtonArrowWidth_ = value;
        RefreshAllBars();
    }
}

void TuxBarManager::SetLookAndFeel(controls::TclLookAndFeel* value)
{
    if (value) {
        lookAndFeel_->Assign(value);
    }
}

// Like the other option setters, it acts only on a real change, so a value that is set again
// neither marks the design as modified nor makes the customizing window refresh.
void TuxBarManager::SetMenuAnimations(TuxBarMenuAnimations value)
{
    if (menuAnimations_ != value) {
        menuAnimations_ = value;
        NotifyDesignerModified();
        TellCustomizingWindow(ccOptions);
    }
}

void TuxBarManager::SetMenusShowRecentItemsFirst(bool value)
{
    if (menusShowRecentItemsFirst_ != value) {
        menusShowRecentItemsFirst_ = value;
        NotifyDesignerModified();
        TellCustomizingWindow(ccOptions);
    }
}

void TuxBarManager::SetMostRecentItemsPercents(std::uint8_t value)
{
    mostRecentItemsPercents_ = std::min<std::uint8_t>(value, 100);
    // 100 has to be caught here: the factor in the loop would be 0 and the loop would never end.
    if (mostRecentItemsPercents_ == 100) {
        recentUseThreshold_ = 0;
        return;
    }
    int n = 1;
    // Finds the smallest n whose (100 - percent) share reaches 1 in whole numbers. For 95 it is
    // 20, as 19 * 5 / 100 gives 0 and 20 * 5 / 100 gives 1; for 97 it is 34, and for 0 it is 1.
    while (n * (100 - mostRecentItemsPercents_) / 100 <= 0) {
        ++n;
    }
    recentUseThreshold_ = n;
}

void TuxBarManager::SetNotDocking(TuxBarDockingStyles value)
{
    if (notDocking_ != value) {
        notDocking_ = value;
        StyleChanged();
    }
}

void TuxBarManager::SetPopupMenuLinks(TuxBarPopupMenuLinks* value)
{
    if (value) {
        popupMenuLinks_->Assign(value);
    }
}

void TuxBarManager::SetRegistryPath(const std::string& value)
{
    registryPath_ = uxBarNormalizedRegistryPath(value);
}

void TuxBarManager::SetShowFullMenusAfterDelay(bool value)
{
    if (showFullMenusAfterDelay_ != value) {
        showFullMenusAfterDelay_ = value;
        NotifyDesignerModified();
        TellCustomizingWindow(ccOptions);
    }
}

void TuxBarManager::SetFlatCloseButton(bool value)
{
    if (flatCloseButton_ != value) {
        flatCloseButton_ = value;
        CloseButtonChanged();
    }
}

void TuxBarManager::SetShowCloseButton(bool value)
{
    if (showCloseButton_ != value) {
        showCloseButton_ = value;
        CloseButtonChanged();
    }
}

void TuxBarManager::CloseButtonChanged()
{
    if (TCustomuxBarControl* control = MainMenuBarControl()) {
        uxBarSelection().SetSelectedControl(control, nullptr);
        uxBarPainting().InvalidateAll(control);
    }
}

void TuxBarManager::SetHideFloatingBarsWhenInactive(bool value)
{
    if (hideFloatingBarsWhenInactive_ == value) {
        return;
    }
    hideFloatingBarsWhenInactive_ = value;
    // While designing or loading only the value is kept; bars are shown or hidden at once only in
    // a running form.
    if (!IsDesigning() && !HasState(classes::csLoading)) {
        UpdateToolbarsVisibility(mainFormActive_, false, nullptr);
    }
}

void TuxBarManager::SetShowHint(bool value)
{
    if (showHint_ != value) {
        // A hint that is showing or waiting is released before hints are switched off, so none is
        // left behind.
        if (!value) {
            ReleaseHint();
        }
        showHint_ = value;
        NotifyDesignerModified();
        TellCustomizingWindow(ccOptions);
    }
}

void TuxBarManager::SetShowShortCutInHint(bool value)
{
    if (showShortCutInHint_ != value) {
        showShortCutInHint_ = value;
        NotifyDesignerModified();
        TellCustomizingWindow(ccOptions);
    }
}

void TuxBarManager::SetStyle(TuxBarManagerStyle value)
{
    if (style_ != value) {
        style_ = value;
        StyleChanged();
    }
}

// Switching on replaces the font at once. Switching off changes only the flag: the font stays as
// it is until another is set.
void TuxBarManager::SetUseSystemFont(bool value)
{
    if (useSystemFont_ != value) {
        useSystemFont_ = value;
        if (useSystemFont_) {
            ApplySystemFont();
        }
    }
}

void TuxBarManager::SetWaitForDockingTime(int value)
{
    // Negative times are ignored, while 0 is accepted.
    if (value >= 0) {
        waitForDockingTime_ = value;
    }
}

// Finishes what reading the form left open, in this order: bars resolved, snapshot and stored
// layout, held-back category values, docks, and last the items that are not loaded yet. The
// inherited call comes first, since SetCategoryItemsVisible would put the values aside again while
// the manager still counts as loading.
void TuxBarManager::Loaded()
{
    TComponent::Loaded();
    if (IsUpdateLocked()) {
        return;
    }
    // Keeps NotifyDesignerModified quiet: what happens until the flag falls is part of loading and
    // no change to the design.
    afterLoading_ = true;
    ResolveLoadedBars();
    TakeSnapshotAndRestoreStoredLayout();
    for (int i = 0; i < categories_->Count(); ++i) {
        if (TuxBarCategoryData* data = categories_->Data(i); data && data->hasPending) {
            data->hasPending = false;
            SetCategoryItemsVisible(i, data->pendingItemsVisible);
        }
    }
    for (TuxDockControl* dock : AllDockControls()) {
        uxBarDocking().UpdateDock(dock);
    }
    afterLoading_ = false;
    for (int i = 0; i < items_->Count(); ++i) {
        if (auto* item = static_cast<TuxBarItem*>(items_->Items(i)); item->ChangesBarsWhenLoaded()) {
            // Each such item is counted, and one lock is taken for all of them. With three items
            // the bars wait until the third ItemLoaded call, which gives the lock back.
            item->KeepBarsWaiting();
            ++itemsStillLoading_;
        }
    }
    if (itemsStillLoading_ > 0) {
        LockUpdate();
    }
}

void TuxBarManager::ItemLoaded()
{
    // The first test ignores calls that come when no item is awaited; without it the count would
    // go below 0 and a later load would never unlock.
    if (itemsStillLoading_ > 0 && --itemsStillLoading_ == 0) {
        UnlockUpdate();
    }
}

void TuxBarManager::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    // Notices can arrive before popupMenuLinks_ is made in CreateParts or after FreeParts has
    // reset it, hence the test.
    if (operation == classes::TOperation::Remove && popupMenuLinks_) {
        popupMenuLinks_->ComponentRemoved(component);
    }
    // A dock that goes is known here only by its address.
    if (operation == classes::TOperation::Remove) {
        for (TuxBarDockControl* dock : dockControls_) {
            if (uxBarDocking().Component(dock) == component) {
                // The loop has to end here: the removal changes the list it is walking.
                // AddDockControl lists a dock once, so there is no second entry to look for.
                RemoveDockControl(dock);
                break;
            }
        }
    }
}

// Makes the default painter anew and repaints the bars. The flag stops a second run if the refresh
// itself reports a style change.
void TuxBarManager::StyleChanged()
{
    if (changingStyle_) {
        return;
    }
    {
        const FlagHold changing(changingStyle_);
        // Refreshed before GetPainterClass is asked, because that decides between XP and enhanced
        // by this value.
        themeAvailable_ = controls::AreThemeTypesAvailable(0);
        // The new painter is created before reset frees the old one, so if creating it throws, the
        // old painter stays in use.
        defaultPainter_.reset(uxBarPainting().CreatePainter(GetPainterClass(), lookAndFeel_->SkinPainter()));
        RefreshAllBars();
    }
    TellCustomizingWindow(ccStyle);
}

void TuxBarManager::LookAndFeelChanged(controls::TclLookAndFeel*, controls::TclLookAndFeelValues)
{
    if (!IsDestroying()) {
        StyleChanged();
    }
}

void TuxBarManager::OptionsChanged()
{
    RefreshAllBars();
}

void TuxBarManager::ImageListChanged(int kind)
{
    if (IsLoading() || IsDestroying()) {
        return;
    }
    const UpdateBracket update([this] { LockUpdate(); }, [this] { UnlockUpdate(); });
    for (int i = 0; i < items_->Count(); ++i) {
        TuxBarItem* item = GetItemAt(i);
        // Kind 1 means the large images, 2 the hot ones, and any other value is handled as a
        // change of the normal image. The lock around the loop turns the items' separate updates
        // into one.
        kind == 1 ? item->LargeImageChanged() : kind == 2 ? item->HotImageChanged() : item->ImageChanged();
    }
}

void TuxBarManager::LargeIconsChanged()
{
    // Comes before the refresh, because the bars are repainted with the glyph size computed here.
    imageOptions_->UpdateGlyphSize();
    NotifyDesignerModified();
    RefreshAllBars();
}

// Returns a list of its own, in the order of the bars and without those that have no control.
// Callers can therefore close bars while walking it, and SetCustomizing walks it backwards.
std::vector<TCustomuxBarControl*> TuxBarManager::BarControls() const
{
    std::vector<TCustomuxBarControl*> controls;
    for (int i = 0; bars_ && i < bars_->Count(); ++i) {
        if (TCustomuxBarControl* control = bars_->GetBarAt(i)->Control()) {
            controls.push_back(control);
        }
    }
    return controls;
}

void TuxBarManager::RefreshAllBars()
{
    for (TCustomuxBarControl* control : BarControls()) {
        uxBarPainting().InvalidateAll(control);
    }
}

}  // namespace bars
