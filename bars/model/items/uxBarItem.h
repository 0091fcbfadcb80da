#pragma once
// The command object of the bars: one item (a button, a sub-item, an edit ...) belongs to one manager and
// is placed on any number of toolbars and menus through links; each shown link gets an item control. The
// item holds what every placement shares and passes its changes on to the links' controls.

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/toolbars/uxBarLayout.h"

#include "controls/clClasses.h"
#include "editors/container/clStyles.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/graphics/Colors.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
class TCanvas;
class TCustomImageList;
}  // namespace gui

namespace bars {

class TuxBarItem;
class TuxBarItemControl;
class TuxBarItemLink;
class TuxBarItemLinks;
class TuxBarScreenTip;
class TCustomuxBarControl;

enum TuxBarItemAlign { iaLeft, iaCenter, iaRight, iaClient };
enum TuxBarItemMergeKind { mkAdd, mkMergeByCaption, mkNone };
enum TuxBarPaintStyle { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
enum TuxBarGlyphLayout { glLeft, glRight, glTop, glBottom };

// Kinds of bar control an item change rebuilds: 0 toolbars, 1 other bars, 2 sub-menus (bit n for kind n).
using TuxBarControlKinds = std::uint8_t;
constexpr TuxBarControlKinds bckAll = 0x7;
constexpr TuxBarControlKinds bckSubMenus = 0x4;

const classes::TTypeInfo& ItemVisibleType();
const classes::TTypeInfo& ItemAlignType();
const classes::TTypeInfo& ItemMergeKindType();
const classes::TTypeInfo& PaintStyleType();
const classes::TTypeInfo& GlyphLayoutType();

// Ties an item to an action: the action supplies what the item does not set itself.
class TuxBarItemActionLink : public gui::TActionLink {
public:
    explicit TuxBarItemActionLink(TuxBarItem* client);

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHelpContextLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;

    void SetCaption(const std::string& value) override;
    void SetChecked(bool value) override;
    void SetEnabled(bool value) override;
    void SetHelpContext(int value) override;
    void SetHint(const std::string& value) override;
    void SetImageIndex(int value) override;
    void SetShortCut(gui::TShortCut value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(gui::TNotifyEvent value) override;

    TuxBarItem* Client() const { return client_; }

private:
    TuxBarItem* client_;
};

// What a style slot's style assigned, kept to tell a font change (the bars must be rebuilt) from a
// colour change (they are only repainted).
struct TuxBarItemStyleSnapshot {
    editors::TclStyleValues assigned = 0;
    gui::TColor color = 0;
    int fontHeight = 0;
    int fontOrientation = 0;
    int fontPitch = 0;
    int fontStyle = 0;
    int fontCharset = 0;
    std::string fontName;
    gui::TColor textColor = 0;
    bool operator==(const TuxBarItemStyleSnapshot&) const = default;
};

// What a style slot gives the item's controls: each value its style assigned, the default (no bitmap,
// no font, the default colour) for the others and for an empty slot.
struct TuxBarItemStyleValues {
    gui::TBitmap* bitmap = nullptr;
    gui::TColor color = gui::clDefault;
    gui::TFont* font = nullptr;
    gui::TColor textColor = gui::clDefault;
};

// What a style change asks of the item's controls.
enum TuxBarStyleChangeKind { sckDrawing = 0, sckStructure = 1, sckNone = 2 };

// The item's style slots (one, or two for edits): each refers to a style it listens to.
class TuxBarItemStylesData : public controls::TclInterfacedPersistent, public editors::IclStyleChangeSink {
public:
    using TChangeEvent = rtl::Method<void(TuxBarStyleChangeKind kind)>;

    TuxBarItemStylesData(classes::TPersistent* owner, int slotCount, TChangeEvent onChange);
    ~TuxBarItemStylesData() override;

    int SlotCount() const { return int(slots_.size()); }
    // Kinds with more slots than one widen the data when they are made.
    void SetSlotCount(int count);
    // Null outside the slots.
    editors::TclStyle* Style(int slot) const;
    void SetStyle(int slot, editors::TclStyle* style);
    // While locked, changes are gathered; a structure change wins over a drawing one.
    void BeginChange();
    void EndChange();

    void ObservedStyleChanged(editors::TclCustomStyle* sender) override;
    void ObservedStyleRemoved(editors::TclCustomStyle* sender) override;

private:
    struct Slot {
        editors::TclStyle* style = nullptr;
        TuxBarItemStyleSnapshot snapshot;
    };
    static TuxBarItemStyleSnapshot SnapshotOf(const editors::TclStyle* style);
    static TuxBarStyleChangeKind ChangeBetween(const TuxBarItemStyleSnapshot& before, const TuxBarItemStyleSnapshot& now);
    void Listen(editors::TclStyle* style);
    void StopListening(editors::TclStyle* style);
    void Report(TuxBarStyleChangeKind kind);

    std::vector<Slot> slots_;
    int lockCount_ = 0;
    TuxBarStyleChangeKind pending_ = sckNone;
    bool destroying_ = false;
    TChangeEvent onChange_;
};

// Whether the item is among the links or, at any depth, among the links their items own (a sub-item's,
// a drop-down menu's): linking it there would make a menu that opens itself.
bool uxBarLinksReachItem(const TuxBarItemLinks* links, const TuxBarItem* item);

// Draws an item's entry in the customising window's command list; the customising window installs it at the
// bars' start (null: entries are left blank).
using TuxBarCustomizingEntryDrawer = void (*)(TuxBarItem* item, gui::TCanvas* canvas, const win::RECT& rect,
                                              bool selected);
void uxBarSetCustomizingEntryDrawer(TuxBarCustomizingEntryDrawer drawer);

class TuxBarItem : public TuxBarComponent {
public:
    explicit TuxBarItem(classes::TComponent* owner);
    ~TuxBarItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Bar component overrides.
    bool GetEnabled() const override;
    void SetEnabled(bool value) override;
    void SetVisible(TuxBarItemVisible value) override;
    bool CanBeDeleted() const override;
    void AddToOwnerList(TuxObjectList& list) const override;
    int ImageKind() const override;
    bool HasSeveralLinks() const override { return LinkCount() > 1; }

    // Virtual operations the item adds, in slot order.
    virtual int GetItemWidth() const { return width_; }
    virtual void SetItemWidth(int value);
    virtual void BarManagerChanged() {}
    virtual bool CanBePlacedOn(int barKind, std::string& errorText) const;
    virtual bool SupportsPaintStyle() const { return false; }
    virtual bool AcceptsDirectClick() const { return true; }
    virtual void FillBackground(gui::TCanvas* canvas, const win::RECT& rect) const;
    // The item's entry in the open customising window's command list, in the look of its manager's bars.
    virtual void BuildDisplayText(gui::TCanvas* canvas, const win::RECT& rect, bool selected);
    virtual int GetImageIndex() const { return imageIndex_; }
    virtual void AssignImageIndex(int value) { WriteImageIndex(value); }
    // The item control registered for the item's exact class; null when none.
    virtual const classes::TClassInfo* GetControlClass(bool rotated) const;
    virtual TuxBarItemLinks* OwnedItemLinks() const { return nullptr; }
    virtual int GetStyleCount() const { return 1; }
    virtual bool CanSelect(TuxBarItemLink* link) const;
    virtual void DetachHostedWindow(TuxBarItemControl*) {}
    // Items that host a control of the form on their links: whether they do, and showing or hiding it.
    virtual bool HostsControl() const { return false; }
    virtual void SetPlaceFormVisible(bool) {}
    // Whether the item has something to show (container items: only when they have data); an item shown
    // always is placed only when it is available.
    virtual bool IsAvailable() const { return true; }
    virtual bool IsCompatibleWith(const TuxBarItem*) const { return false; }
    virtual bool HandleEnabledAction(gui::TShortCut shortCut);
    virtual void BarNotification(classes::TOperation, classes::TComponent*) {}
    virtual void NotifyLinksA();
    virtual void WriteImageIndex(int value);
    virtual void WriteLargeImageIndex(int value);
    virtual void RefreshLinkControls();
    virtual void ApplyStateChange(TuxBarControlKinds kinds);
    virtual bool HasHotImage() const { return false; }
    virtual bool HasImage() const { return GetImageIndex() >= 0 || largeImageIndex_ >= 0; }
    virtual void CaptionChanged();
    virtual void EnabledChanged();
    virtual void ImageChanged();
    virtual void HotImageChanged();
    virtual void LargeImageChanged();
    virtual void PaintStyleChanged() {}
    virtual void ApplyChangeAndNotify();
    virtual void VisibleChanged();
    virtual void WidthChanged();
    virtual std::string GetCaption() const { return caption_; }
    virtual bool IsOwnValue() const;
    virtual void SetCaption(const std::string& value);
    // Layout storage: items that own links keep them in a section of their own below the layout's base.
    virtual void LoadNestedLayout(rtl::TCustomIniFile*, const std::string&) {}
    virtual void ReadNestedLinks(rtl::TCustomIniFile*, const std::string&, TuxBarStoringKind) {}
    virtual void ReadNestedRecentFlags(rtl::TCustomIniFile*, const std::string&) {}
    virtual void WriteNestedLinks(rtl::TCustomIniFile*, const std::string&, TuxBarStoringKind) {}
    virtual std::string DefaultCaption() const { return "New Item"; }
    virtual std::string EmptyText() const { return {}; }
    virtual gui::TCustomImageList* ManagerImages() const;

    // Dynamic operations.
    virtual void ActionChange(classes::TObject* sender, bool checkDefaults);
    virtual void DirectClick();
    virtual void Click();
    virtual void DoClick();

    // Links.
    int LinkCount() const { return int(links_.size()); }
    // Null outside 0 .. LinkCount() - 1.
    TuxBarItemLink* GetLink(int index) const;
    TuxBarItemLink* GetActiveLink() const;
    TuxBarItemLink* CurrentLink() const;
    // Called by a link when it is made for the item and when it goes.
    void AddLink(TuxBarItemLink* link);
    void RemoveLink(TuxBarItemLink* link);
    // Ivalways and available (or customizing), or ivInCustomizing while customizing or designing.
    bool IsShownInCurrentMode() const;
    bool HasImageListGlyph() const;
    void DesignerDblClick();

    // Published properties.
    gui::TBasicAction* Action() const;
    void SetAction(gui::TBasicAction* value);
    TuxBarItemActionLink* ActionLink() const { return actionLink_.get(); }
    TuxBarItemAlign Align() const { return align_; }
    void SetAlign(TuxBarItemAlign value);
    const std::string& Caption() const { return caption_; }
    int Category() const { return category_; }
    void SetCategory(int value);
    // Renumbers the item's category without moving it (the categories' own reordering).
    void StoreCategory(int value) { category_ = value; }
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& value);
    bool Enabled() const { return GetEnabled(); }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    const std::string& KeyTip() const { return keyTip_; }
    void SetKeyTip(const std::string& value) { keyTip_ = value; }
    TuxBarItemMergeKind MergeKind() const { return mergeKind_; }
    void SetMergeKind(TuxBarItemMergeKind value) { mergeKind_ = value; }
    int MergeOrder() const { return mergeOrder_; }
    void SetMergeOrder(int value) { mergeOrder_ = value < 0 ? 0 : value; }
    editors::TclStyle* Style() const { return stylesData_->Style(0); }
    void SetStyle(editors::TclStyle* value) { stylesData_->SetStyle(0, value); }
    TuxBarItemStyleValues GetStyleValues(int slot) const;
    TuxBarScreenTip* ScreenTip() const { return screenTip_; }
    void SetScreenTip(TuxBarScreenTip* value);
    TuxBarItemVisible Visible() const { return visible_; }
    TuxBarItemVisible LoadedVisible() const { return loadedVisible_; }
    // Whether the item, read with its manager, still has to load a state that changes the bars: a stored
    // visibility or an action. The manager then keeps its bars waiting until the item is loaded or gone.
    bool ChangesBarsWhenLoaded() const
    {
        return HasState(classes::csLoading) && (loadedVisible_ != visible_ || Action() != nullptr);
    }
    void KeepBarsWaiting() { keepsBarsWaiting_ = true; }
    int ImageIndex() const { return GetImageIndex(); }
    void SetImageIndex(int value) { WriteImageIndex(value); }
    int LargeImageIndex() const { return largeImageIndex_; }
    void SetLargeImageIndex(int value) { WriteLargeImageIndex(value); }
    gui::TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(gui::TShortCut value);
    gui::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(gui::TBitmap* value);
    gui::TBitmap* LargeGlyph() const { return largeGlyph_.get(); }
    void SetLargeGlyph(gui::TBitmap* value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    TuxBarGlyphLayout GlyphLayout() const { return glyphLayout_; }
    void SetGlyphLayout(TuxBarGlyphLayout value);
    TuxBarPaintStyle PaintStyle() const { return paintStyle_; }
    void SetPaintStyle(TuxBarPaintStyle value);
    bool UnclickAfterDoing() const { return unclickAfterDoing_; }
    void SetUnclickAfterDoing(bool value) { unclickAfterDoing_ = value; }
    int Width() const { return GetItemWidth(); }
    void SetWidth(int value) { SetItemWidth(value); }
    int Index() const;
    void SetIndex(int value);
    bool Selectable() const { return selectable_; }
    classes::TObject* Data() const { return data_; }
    void SetData(classes::TObject* value) { data_ = value; }
    // The link through which the item was clicked last (set by item controls).
    TuxBarItemLink* ClickLink() const { return clickLink_; }
    void SetClickLink(TuxBarItemLink* link) { clickLink_ = link; }
    TuxBarItemStylesData* StylesData() const { return stylesData_.get(); }
    bool CheckingDefaults() const { return checkingDefaults_; }

    classes::TNotifyEvent OnClick;
    classes::TNotifyEvent OnCreate;
    classes::TNotifyEvent OnDestroy;

    void Assign(const classes::TPersistent* source) override;
    void BeforeDestruction();
    classes::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return category_ >= 0 && OwningBarManager(); }
    void SetParentComponent(classes::TComponent* value) override;
    void ReadState(classes::TReader& reader) override;
    void SetName(const std::string& name) override;

    // The stored predicates: a value is stored only while the action does not supply it.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHelpContextStored() const;
    bool IsHintStored() const;
    bool IsImageIndexStored() const;
    bool IsShortCutStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;
    // The hint follows a caption change: not a sub-item, no action defaults being checked, and the hint
    // is empty or its short part is the caption without its access key and ellipsis.
    virtual bool HintFollowsCaption() const;

protected:
    void AssignTo(classes::TPersistent* dest) const override;
    void Loaded() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void SetChangingDefaults(bool value) { checkingDefaults_ = value; }
    // Every control of the item's links, skipping links without one and links whose user values set any of
    // the given ones in place of the item's.
    std::vector<TuxBarItemControl*> LinkControls(std::uint8_t ownUserValues = 0) const;

private:
    void StyleChanged(TuxBarStyleChangeKind kind);
    void ActionLinkChanged(classes::TObject* sender);
    void GlyphChanged(classes::TObject* sender);
    void LargeGlyphChanged(classes::TObject* sender);

    std::unique_ptr<TuxBarItemActionLink> actionLink_;
    TuxBarItemAlign align_ = iaLeft;
    bool selectable_ = true;
    std::string caption_;
    int category_ = -1;
    bool checkingDefaults_ = false;
    TuxBarItemLink* clickLink_ = nullptr;
    classes::TObject* data_ = nullptr;
    std::string description_;
    std::unique_ptr<gui::TBitmap> glyph_;
    int helpContext_ = 0;
    std::string hint_;
    int imageIndex_ = -1;
    std::string keyTip_;
    std::unique_ptr<gui::TBitmap> largeGlyph_;
    int largeImageIndex_ = -1;
    std::vector<TuxBarItemLink*> links_;
    TuxBarItemVisible loadedVisible_ = ivAlways;
    bool keepsBarsWaiting_ = false;
    // The manager's bars wait for this item no more.
    void ReleaseWaitingBars(TuxBarManager* manager);
    TuxBarItemMergeKind mergeKind_ = mkAdd;
    int mergeOrder_ = 0;
    TuxBarPaintStyle paintStyle_ = psStandard;
    gui::TShortCut shortCut_ = 0;
    std::unique_ptr<TuxBarItemStylesData> stylesData_;
    TuxBarScreenTip* screenTip_ = nullptr;
    bool unclickAfterDoing_ = true;
    int width_ = 0;
    TuxBarGlyphLayout glyphLayout_ = glTop;
    bool showCaption_ = true;
    bool enabled_ = true;
    TuxBarItemVisible visible_ = ivAlways;
};

}  // namespace bars
