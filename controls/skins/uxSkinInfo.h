/*
 * Gathers in one object what the painters need from a skin: TuxSkinInfoFields is the flat store of
 * results, and TuxSkinInfo inherits it, owns the skin and fills the store by name through its Bind
 * methods. A skin comes in through the constructor or SetSkin, or is announced with DeferSkin, in
 * which case MakeReady has to run before the fields mean anything. A change reported by the skin
 * arrives through the listener interface and leads to a complete rebinding. The element, colour
 * and property pointers in the store are borrowed, so they must not be kept across a rebinding or
 * a change of skin; the scroll bar records are the one thing the store owns.
 */
#pragma once
// The binding of a skin to the painters: every group, element, colour and property the painters of the
// control families use, looked up once per skin and again after every change of it, into fields the
// painters read directly (PageControlTabHeader, EditorsTextColor). The binding also repairs a few
// elements for the painters (states, margins, colours) and adds a red-cross placeholder for an element
// the skin lacks, so a painter never meets a missing element unnoticed.

#include "controls/clClasses.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/skins/uxSkinsCore.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace controls {

// A property found under a name but of another class than the binding expects.
class EInvalidCast : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    // Returns a literal, so the pointer stays valid after the exception object is gone, and the
    // call itself cannot raise while an error is being handled.
    const char* ClassName() const noexcept override { return "EInvalidCast"; }
};

// Lets a painter registry entry reach its skin.
class IuxSkinInfo {
public:
    // Ownership stays with the implementer, so the caller must not delete the result. TuxSkinInfo
    // returns null here while it holds no skin, so test before use.
    virtual TuxSkin* GetSkin() const = 0;

protected:
    // Protected and not virtual: deleting an object through an IuxSkinInfo pointer does not
    // compile. The lifetime is managed through the implementing class instead.
    ~IuxSkinInfo() = default;
};

// One part of a scroll bar: the element and the image index it is drawn with.
class TuxSkinScrollInfo : public classes::TObject {
public:
    // Stores both arguments as given. Neither a null element nor an index outside the element's
    // images is caught here, so the caller has to pass a matching pair.
    TuxSkinScrollInfo(TuxSkinElement* element, int imageIndex) : Element(element), ImageIndex(imageIndex) {}
    // Borrowed: freeing the record leaves the element alone. The reverse does not hold, as a
    // record that outlives its element keeps a dangling pointer, which is why the records have to
    // be renewed together with the binding.
    TuxSkinElement* Element;
    int ImageIndex;
};

// An element the binding looks up: its group, its name, and whether a placeholder stands in when the
// skin lacks it.
struct TuxSkinBoundElement {
    // Both names are plain pointers and not copies, so an entry has to be built from text that
    // lives as long as the table, such as literals. The characters of a temporary string would
    // dangle.
    const char* group;
    const char* name;
    // Has the same meaning as the last parameter of BindElement. With false a lacking element
    // leaves its field nil, and the painter that reads the field has to cope with that.
    bool createIfMissing;
};
// Every element the binding looks up, group by group.
const std::vector<TuxSkinBoundElement>& uxSkinBoundElements();

// What a binding holds: named after the group, the element and the item (a skin-level colour after
// "Skin"); nil, clDefault or 0 for what the skin lacks.
struct TuxSkinInfoFields {
    // Bars
    TuxSkinControlGroup* BarsGroup = nullptr;
    // Every field has a null, zero or clDefault default, so a newly constructed TuxSkinInfoFields
    // is exactly the unbound state. A field added here needs such a default too, or it would hold
    // garbage until the first binding. The naming rule splits after the group:
    // BarsBarDragGripVertical is the element "BarDragGripVertical" of the group "Bars".
    TuxSkinElement* BarsBar = nullptr;
    TuxSkinElement* BarsBarCustomize = nullptr;
    TuxSkinElement* BarsBarCustomizeVertical = nullptr;
    TuxSkinElement* BarsBarDragGrip = nullptr;
    TuxSkinElement* BarsBarDragGripVertical = nullptr;
    TuxSkinElement* BarsBarSeparator = nullptr;
    TuxSkinElement* BarsBarVertical = nullptr;
    TuxSkinElement* BarsBarSeparatorVertical = nullptr;
    TuxSkinElement* BarsDock = nullptr;
    TuxSkinElement* BarsFloatBar = nullptr;
    TuxSkinElement* BarsLinkStatic = nullptr;
    TuxSkinElement* BarsLinkSelected = nullptr;
    TuxSkinElement* BarsMainMenu = nullptr;
    TuxSkinElement* BarsMainMenuLinkSelected = nullptr;
    TuxSkinElement* BarsMainMenuVertical = nullptr;
    TuxSkinElement* BarsPopupMenu = nullptr;
    TuxSkinElement* BarsPopupMenuCheck = nullptr;
    TuxSkinElement* BarsPopupMenuExpandButton = nullptr;
    TuxSkinElement* BarsPopupMenuLinkSelected = nullptr;
    TuxSkinElement* BarsPopupMenuSeparator = nullptr;
    TuxSkinElement* BarsPopupMenuSideStrip = nullptr;
    TuxSkinElement* BarsPopupMenuSideStripNonRecent = nullptr;
    TuxSkinElement* BarsPopupMenuDropDownButtonLabel = nullptr;
    TuxSkinElement* BarsPopupMenuDropDownButtonArrow = nullptr;
    TuxSkinElement* BarsStatusBar = nullptr;
    TuxSkinElement* BarsScreenTipWindow = nullptr;
    TuxSkinElement* BarsScreenTipSeparator = nullptr;
    TuxSkinElement* BarsMainMenuCustomize = nullptr;
    TuxSkinElement* BarsMainMenuDrag = nullptr;
    // Common
    TuxSkinControlGroup* CommonGroup = nullptr;
    TuxSkinElement* CommonButton = nullptr;
    TuxSkinElement* CommonGroupPanelNoBorder = nullptr;
    TuxSkinElement* CommonGroupPanelTop = nullptr;
    TuxSkinElement* CommonGroupPanelBottom = nullptr;
    TuxSkinElement* CommonGroupPanelLeft = nullptr;
    TuxSkinElement* CommonGroupPanelRight = nullptr;
    TuxSkinElement* CommonGroupPanel = nullptr;
    TuxSkinElement* CommonGroupPanelCaptionTop = nullptr;
    TuxSkinElement* CommonGroupPanelCaptionBottom = nullptr;
    TuxSkinElement* CommonGroupPanelCaptionLeft = nullptr;
    TuxSkinElement* CommonGroupPanelCaptionRight = nullptr;
    TuxSkinElement* CommonHeader = nullptr;
    TuxSkinElement* CommonHeaderSpecial = nullptr;
    // One field covers the arrow buttons of both directions, whereas thumb and content have one
    // per direction. ScrollBarParts has four arrow entries, parts 1 and 2 in rows 0 and 1; since a
    // record carries an image index beside the element, one element can serve several of them with
    // different images.
    TuxSkinElement* CommonScrollButton = nullptr;
    TuxSkinElement* CommonScrollThumbVert = nullptr;
    TuxSkinElement* CommonScrollThumbHorz = nullptr;
    TuxSkinElement* CommonScrollContentVert = nullptr;
    TuxSkinElement* CommonScrollContentHorz = nullptr;
    TuxSkinElement* CommonSizeGrip = nullptr;
    TuxSkinElement* CommonSplitter = nullptr;
    TuxSkinElement* CommonSplitterHorz = nullptr;
    // Docking
    TuxSkinControlGroup* DockingGroup = nullptr;
    // Two families of similar names meet in this group: the fields starting with DockingTabHeader
    // and those starting with DockingAutoHideBar. DockingTabHeaderAutoHideBar belongs to the
    // first, so it is not interchangeable with DockingAutoHideBar.
    TuxSkinElement* DockingTabHeaderBackground = nullptr;
    TuxSkinElement* DockingTabHeaderLine = nullptr;
    TuxSkinElement* DockingTabHeaderAutoHideBar = nullptr;
    TuxSkinElement* DockingDockWindowButton = nullptr;
    TuxSkinElement* DockingDockWindowButtonGlyphs = nullptr;
    TuxSkinElement* DockingTabHeader = nullptr;
    TuxSkinElement* DockingAutoHideBar = nullptr;
    TuxSkinElement* DockingAutoHideBarLeft = nullptr;
    TuxSkinElement* DockingAutoHideBarRight = nullptr;
    TuxSkinElement* DockingAutoHideBarBottom = nullptr;
    TuxSkinElement* DockingDockWindowCaption = nullptr;
    TuxSkinElement* DockingDockWindowBorder = nullptr;
    // Editors
    TuxSkinControlGroup* EditorsGroup = nullptr;
    TuxSkinElement* EditorsCheckbox = nullptr;
    TuxSkinElement* EditorsClockFace = nullptr;
    TuxSkinElement* EditorsClockGlass = nullptr;
    TuxSkinElement* EditorsEditorButton = nullptr;
    TuxSkinElement* EditorsCloseButton = nullptr;
    TuxSkinElement* EditorsNavigator = nullptr;
    TuxSkinElement* EditorsNavigatorVert = nullptr;
    TuxSkinElement* EditorsProgressBorder = nullptr;
    TuxSkinElement* EditorsProgressBorderVert = nullptr;
    TuxSkinElement* EditorsProgressChunk = nullptr;
    TuxSkinElement* EditorsProgressChunkVert = nullptr;
    TuxSkinElement* EditorsRadioButton = nullptr;
    TuxSkinElement* EditorsTrackBarTrack = nullptr;
    TuxSkinElement* EditorsTrackBarTrackVert = nullptr;
    // The thumb has six fields, three per direction. The plain name, Up and Both tell the variants
    // apart, and Vert comes before that suffix, as in EditorsTrackBarThumbVertUp.
    TuxSkinElement* EditorsTrackBarThumb = nullptr;
    TuxSkinElement* EditorsTrackBarThumbUp = nullptr;
    TuxSkinElement* EditorsTrackBarThumbBoth = nullptr;
    TuxSkinElement* EditorsTrackBarThumbVert = nullptr;
    TuxSkinElement* EditorsTrackBarThumbVertUp = nullptr;
    TuxSkinElement* EditorsTrackBarThumbVertBoth = nullptr;
    // The glyphs are elements of their own, apart from EditorsEditorButton, so a skin can have the
    // button and lack a glyph, or the other way round.
    TuxSkinElement* EditorsComboButtonGlyph = nullptr;
    TuxSkinElement* EditorsSpinUpGlyph = nullptr;
    TuxSkinElement* EditorsSpinDownGlyph = nullptr;
    TuxSkinElement* EditorsSpinLeftGlyph = nullptr;
    TuxSkinElement* EditorsSpinRightGlyph = nullptr;
    // Ribbon
    TuxSkinControlGroup* RibbonGroup = nullptr;
    TuxSkinElement* RibbonFormAppButton = nullptr;
    TuxSkinElement* RibbonAppMenuBackground = nullptr;
    TuxSkinElement* RibbonAppMenuBackgroundBottom = nullptr;
    TuxSkinElement* RibbonTabGroupCollapsed = nullptr;
    TuxSkinElement* RibbonTabGroupCollapsedBox = nullptr;
    TuxSkinElement* RibbonFormCaption = nullptr;
    TuxSkinElement* RibbonFormFrameBottom = nullptr;
    TuxSkinElement* RibbonDialogFrameBottom = nullptr;
    TuxSkinElement* RibbonFormFrameLeft = nullptr;
    TuxSkinElement* RibbonDialogFrameLeft = nullptr;
    TuxSkinElement* RibbonFormFrameRight = nullptr;
    TuxSkinElement* RibbonDialogFrameRight = nullptr;
    TuxSkinElement* RibbonTab = nullptr;
    TuxSkinElement* RibbonTabPanel = nullptr;
    TuxSkinElement* RibbonTabGroupButton = nullptr;
    TuxSkinElement* RibbonTabGroup = nullptr;
    TuxSkinElement* RibbonTabGroupCaption = nullptr;
    TuxSkinElement* RibbonDropDownGalleryBackground = nullptr;
    TuxSkinElement* RibbonInRibbonGalleryButtonDown = nullptr;
    TuxSkinElement* RibbonInRibbonGalleryButtonDropDown = nullptr;
    TuxSkinElement* RibbonInRibbonGalleryButtonUp = nullptr;
    TuxSkinElement* RibbonDropDownGalleryGroupHeader = nullptr;
    TuxSkinElement* RibbonInRibbonGalleryPane = nullptr;
    TuxSkinElement* RibbonDropDownGallerySizePanel = nullptr;
    TuxSkinElement* RibbonDropDownGallerySizeGrip = nullptr;
    TuxSkinElement* RibbonTabBackground = nullptr;
    TuxSkinElement* RibbonButton = nullptr;
    TuxSkinElement* RibbonSplitButtonLeft = nullptr;
    TuxSkinElement* RibbonSplitButtonRight = nullptr;
    TuxSkinElement* RibbonLargeButton = nullptr;
    TuxSkinElement* RibbonLargeSplitButtonTop = nullptr;
    TuxSkinElement* RibbonLargeSplitButtonBottom = nullptr;
    TuxSkinElement* RibbonButtonArrow = nullptr;
    TuxSkinElement* RibbonButtonGroup = nullptr;
    TuxSkinElement* RibbonStatusBarBackground = nullptr;
    TuxSkinElement* RibbonStatusBarButton = nullptr;
    TuxSkinElement* RibbonStatusBarSeparator = nullptr;
    // There are three QAT backgrounds, but RibbonDisplayCustomizeButtonOutsideQAT and
    // RibbonIndentBeforeCustomizeButton have entries for the above and in-ribbon ones only. Code
    // that handles RibbonQATBelowBackground must not index those arrays for it: 2 would be past
    // their end.
    TuxSkinElement* RibbonQATInRibbonBackground = nullptr;
    TuxSkinElement* RibbonQATAboveBackground = nullptr;
    TuxSkinElement* RibbonQATBelowBackground = nullptr;
    TuxSkinElement* RibbonQATButtonGlyph = nullptr;
    TuxSkinElement* RibbonQATOverflow = nullptr;
    TuxSkinElement* RibbonQATCustomizeButton = nullptr;
    TuxSkinElement* RibbonButtonGroupButton = nullptr;
    TuxSkinElement* RibbonButtonGroupSeparator = nullptr;
    // Form
    TuxSkinControlGroup* FormGroup = nullptr;
    // The doubled word follows from the naming rule: group "Form", element "FormContent".
    // GridGridLine and VerticalGridGridLine come about in the same way, so the repetition must not
    // be shortened.
    TuxSkinElement* FormFormContent = nullptr;
    // Of the caption buttons, only close has a small-window field of its own; help, minimize,
    // maximize and restore have one field each. Among the frame parts the same goes for the
    // caption, with FormSmallFormCaption beside FormFormCaption.
    TuxSkinElement* FormSmallFormButtonClose = nullptr;
    TuxSkinElement* FormFormButtonHelp = nullptr;
    TuxSkinElement* FormFormButtonMinimize = nullptr;
    TuxSkinElement* FormFormButtonMaximize = nullptr;
    TuxSkinElement* FormFormButtonRestore = nullptr;
    TuxSkinElement* FormFormButtonClose = nullptr;
    TuxSkinElement* FormFormFrameLeft = nullptr;
    TuxSkinElement* FormSmallFormCaption = nullptr;
    TuxSkinElement* FormFormCaption = nullptr;
    TuxSkinElement* FormFormFrameRight = nullptr;
    TuxSkinElement* FormFormFrameBottom = nullptr;
    // Grid
    TuxSkinControlGroup* GridGroup = nullptr;
    TuxSkinElement* GridPlusMinus = nullptr;
    TuxSkinElement* GridFooterCell = nullptr;
    TuxSkinElement* GridFooterPanel = nullptr;
    TuxSkinElement* GridGridFixedLine = nullptr;
    TuxSkinElement* GridCardSeparator = nullptr;
    TuxSkinElement* GridGridGroupPanel = nullptr;
    TuxSkinElement* GridGroupRow = nullptr;
    TuxSkinElement* GridGridLine = nullptr;
    TuxSkinElement* GridIndicatorImages = nullptr;
    TuxSkinElement* GridFilterButton = nullptr;
    TuxSkinElement* GridFilterButtonActive = nullptr;
    TuxSkinElement* GridGridFilterPanel = nullptr;
    // PageControl
    TuxSkinControlGroup* PageControlGroup = nullptr;
    TuxSkinElement* PageControlTabHeader = nullptr;
    TuxSkinElement* PageControlTabButtonHorz = nullptr;
    TuxSkinElement* PageControlTabButtonVert = nullptr;
    TuxSkinElement* PageControlTabPane = nullptr;
    // Scheduler
    TuxSkinControlGroup* SchedulerGroup = nullptr;
    TuxSkinElement* SchedulerTimeGridHeader = nullptr;
    TuxSkinElement* SchedulerTimeGridHeaderSelected = nullptr;
    TuxSkinElement* SchedulerDefaultTimeLine = nullptr;
    TuxSkinElement* SchedulerRuler = nullptr;
    TuxSkinElement* SchedulerMoreButton = nullptr;
    TuxSkinElement* SchedulerAppointmentRightBorder = nullptr;
    TuxSkinElement* SchedulerAppointment = nullptr;
    TuxSkinElement* SchedulerAllDayArea = nullptr;
    TuxSkinElement* SchedulerAllDayAreaSelected = nullptr;
    TuxSkinElement* SchedulerCurrentTimeIndicator = nullptr;
    TuxSkinElement* SchedulerAppointmentBottomShadow = nullptr;
    TuxSkinElement* SchedulerAppointmentRightShadow = nullptr;
    TuxSkinElement* SchedulerAppointmentMask = nullptr;
    TuxSkinElement* SchedulerNavButtonPrev = nullptr;
    TuxSkinElement* SchedulerNavButtonNext = nullptr;
    TuxSkinElement* SchedulerNavButtonPrevArrow = nullptr;
    TuxSkinElement* SchedulerNavButtonNextArrow = nullptr;
    TuxSkinElement* SchedulerTimeGridCurrentTimeIndicator = nullptr;
    // VerticalGrid
    TuxSkinControlGroup* VerticalGridGroup = nullptr;
    TuxSkinElement* VerticalGridCategory = nullptr;
    TuxSkinElement* VerticalGridGridLine = nullptr;
    TuxSkinElement* VerticalGridBandBorder = nullptr;
    // NavBar
    TuxSkinControlGroup* NavBarGroup = nullptr;
    TuxSkinElement* NavBarBackground = nullptr;
    // Here "Group" belongs to the element name: this is "GroupClient" of the group "NavBar",
    // whereas NavBarGroup above is the control group itself and of another type.
    // NavPaneGroupButton and NavPaneGroup differ in the same way.
    TuxSkinElement* NavBarGroupClient = nullptr;
    TuxSkinElement* NavBarItem = nullptr;
    TuxSkinElement* NavBarGroupHeader = nullptr;
    TuxSkinElement* NavBarGroupCloseButton = nullptr;
    TuxSkinElement* NavBarGroupOpenButton = nullptr;
    // NavPane
    TuxSkinControlGroup* NavPaneGroup = nullptr;
    TuxSkinElement* NavPaneCollapseButton = nullptr;
    TuxSkinElement* NavPaneCollapsedGroupClient = nullptr;
    TuxSkinElement* NavPaneExpandButton = nullptr;
    TuxSkinElement* NavPanePopupBorder = nullptr;
    TuxSkinElement* NavPanePopupSizeGrip = nullptr;
    TuxSkinElement* NavPaneGroupButton = nullptr;
    TuxSkinElement* NavPaneGroupButtonSelected = nullptr;
    TuxSkinElement* NavPaneCaption = nullptr;
    TuxSkinElement* NavPaneSplitter = nullptr;
    TuxSkinElement* NavPaneScrollUpButton = nullptr;
    TuxSkinElement* NavPaneScrollDownButton = nullptr;
    TuxSkinElement* NavPaneOverflowPanel = nullptr;
    TuxSkinElement* NavPaneOverflowPanelItem = nullptr;
    TuxSkinElement* NavPaneOverflowPanelExpandItem = nullptr;
    TuxSkinElement* NavPaneGroupClient = nullptr;
    TuxSkinElement* NavPaneItem = nullptr;
    TuxSkinElement* NavPaneItemSelected = nullptr;

    // Reads as group "Bars", element "ScreenTipWindow", item "ScreenTipItem". Colours held as
    // TuxSkinColor pointers are nil when the skin lacks them, so a reader has to test the pointer
    // before taking the colour.
    TuxSkinColor* BarsScreenTipWindowScreenTipItem = nullptr;
    TuxSkinColor* BarsScreenTipWindowScreenTipTitleItem = nullptr;
    TuxSkinColor* BarsDisabledTextColor = nullptr;
    TuxSkinColor* CommonButtonDisabledText = nullptr;
    // Row 0 the vertical scroll bar, row 1 the horizontal one; part 0 empty, 1 and 2 the arrow buttons, 3
    // the thumb, 4 and 5 the page areas.
    std::array<std::array<std::unique_ptr<TuxSkinScrollInfo>, 6>, 2> ScrollBarParts;
    // Holds a colour value and not a pointer, so it is a copy from the last binding and goes stale
    // if the skin changes without a rebinding. clDefault tells the painter that the skin gives no
    // colour and that it must choose its own.
    gui::TColor DockingDockWindowCaptionInactiveCaptionTextColor = gui::clDefault;
    // A plain number cannot tell a skin that sets 0 from one that lacks the property. Both read as
    // 0, which leaves a rectangle unchanged when it is grown by this amount. The same holds for
    // the other plain integer fields.
    int DockingActiveTabHeaderDownGrow = 0;
    int DockingActiveTabHeaderHGrow = 0;
    int DockingActiveTabHeaderUpGrow = 0;
    TuxSkinColor* DockingTabHeaderTextColor = nullptr;
    TuxSkinColor* DockingTabHeaderTextColorActive = nullptr;
    // By editor button kind.
    std::array<TuxSkinElement*, 8> EditorsButtonKinds{};
    TuxSkinColor* EditorsBackgroundColor = nullptr;
    TuxSkinColor* EditorsBackgroundDisabledColor = nullptr;
    TuxSkinColor* EditorsTextColor = nullptr;
    TuxSkinColor* EditorsTextDisabledColor = nullptr;
    TuxSkinColor* FormTextColorInactive = nullptr;
    TuxSkinColor* FormTextShadowColor = nullptr;
    // Row 0 small-caption windows, row 1 normal ones; slots 0 empty, 1 help, 2 minimize, 3 maximize, 4
    // restore, 5 close.
    std::array<std::array<TuxSkinElement*, 6>, 2> FormCaptionButtons{};
    // Per row: left frame, caption, right frame, bottom frame.
    std::array<std::array<TuxSkinElement*, 4>, 2> FormFrames{};
    // Per row: (left frame width, 0, right frame width, bottom frame height).
    std::array<win::RECT, 2> FormFrameWidths{};
    // A plain value, readable without a test. RibbonFormCaptionFontDelta is its counterpart for
    // the ribbon but is a property pointer, so code copied from one to the other needs a nil check
    // added or dropped.
    int FormFormCaptionFontDelta = 0;
    // Kept as a property object, so nil says that the skin has no such setting, which the plain
    // integers cannot express. Test it before reading the value; this goes for every
    // TuxSkinIntegerProperty and TuxSkinBooleanProperty field.
    TuxSkinIntegerProperty* NavPaneCaptionHeight = nullptr;
    TuxSkinIntegerProperty* NavPaneCaptionFontSize = nullptr;
    int PageControlRowIndentFar = 0;
    int PageControlRowIndentNear = 0;
    int PageControlSelectedHeaderDownGrow = 0;
    int PageControlSelectedHeaderHGrow = 0;
    int PageControlSelectedHeaderUpGrow = 0;
    int PageControlHeaderDownGrow = 0;
    // The four tab text colours are separate pointers, and any of them can be nil while the others
    // are set. Finding this one does not prove that the selected, disabled or hot colour is there.
    TuxSkinColor* PageControlTabHeaderTextColor = nullptr;
    TuxSkinColor* PageControlTabHeaderTextColorSelected = nullptr;
    TuxSkinColor* PageControlTabHeaderTextColorDisabled = nullptr;
    TuxSkinColor* PageControlTabHeaderTextColorHot = nullptr;
    // Entry 0 of "QATAboveBackground", entry 1 of "QATInRibbonBackground".
    std::array<TuxSkinBooleanProperty*, 2> RibbonDisplayCustomizeButtonOutsideQAT{};
    // Uses the same index as RibbonDisplayCustomizeButtonOutsideQAT, so one index chosen for the
    // background serves both arrays. Either entry can be nil independently of the other.
    std::array<TuxSkinIntegerProperty*, 2> RibbonIndentBeforeCustomizeButton{};
    TuxSkinIntegerProperty* RibbonFormCaptionFontDelta = nullptr;
    int RibbonFormAppButtonRightIndent = 0;
    int RibbonQATInRibbonBackgroundOffset = 0;
    int RibbonTabHeaderDownGrow = 0;
    TuxSkinColor* RibbonAppMenuExtraPaneColor = nullptr;
    // The ribbon text colours from here to RibbonButtonTextColor are copied values with clDefault
    // for a lacking one, unlike RibbonAppMenuExtraPaneColor just above, which is a pointer and can
    // be nil.
    gui::TColor RibbonFormCaptionTextColorInactive = gui::clDefault;
    gui::TColor RibbonFormCaptionDocumentNameTextColor = gui::clDefault;
    gui::TColor RibbonFormCaptionDocumentNameTextColorInactive = gui::clDefault;
    gui::TColor RibbonTabTextColorSelected = gui::clDefault;
    gui::TColor RibbonStatusBarButtonTextColor = gui::clDefault;
    gui::TColor RibbonStatusBarButtonTextColorHot = gui::clDefault;
    gui::TColor RibbonStatusBarButtonTextColorDisabled = gui::clDefault;
    gui::TColor RibbonButtonDisabled = gui::clDefault;
    gui::TColor RibbonFormCaptionTextColor = gui::clDefault;
    gui::TColor RibbonTabTextColor = gui::clDefault;
    gui::TColor RibbonButtonTextColor = gui::clDefault;
    TuxSkinIntegerProperty* SchedulerAppointmentBorderSize = nullptr;
    TuxSkinColor* SchedulerAppointmentSeparatorColor = nullptr;
    TuxSkinColor* SchedulerNavigatorColor = nullptr;
    // The fields starting with Skin belong to the skin as a whole, so they do not depend on any
    // group or element being present. Each can be nil on its own: a skin may give SkinContentColor
    // but no SkinContentEvenColor or SkinContentOddColor.
    TuxSkinColor* SkinContainerBorderColor = nullptr;
    TuxSkinColor* SkinContainerHighlightBorderColor = nullptr;
    TuxSkinColor* SkinContentColor = nullptr;
    TuxSkinColor* SkinContentEvenColor = nullptr;
    TuxSkinColor* SkinContentOddColor = nullptr;
    TuxSkinColor* SkinContentTextColor = nullptr;
    TuxSkinColor* SkinDockControlHiddenBarTextColor = nullptr;
    TuxSkinColor* SkinHeaderBackgroundColor = nullptr;
    TuxSkinColor* SkinHeaderBackgroundTextColor = nullptr;
    TuxSkinColor* SkinLayoutControlColor = nullptr;
    TuxSkinColor* SkinSelectionColor = nullptr;
    TuxSkinColor* SkinSelectionTextColor = nullptr;
};

// The fields are a base class and the skin is a member, so on destruction the skin goes first and
// the fields after it. For that short time the borrowed pointers dangle, and no destructor of a
// field type may follow them; TuxSkinScrollInfo keeps to this by holding a bare pointer. The
// owning members also make the object impossible to copy.
class TuxSkinInfo : public TclIUnknownObject,
                    public TuxSkinInfoFields,
                    public IuxSkinInfo,
                    public IuxSkinChangeListener,
                    public IclDeferredPainterData {
public:
    // Owns the skin (null binds nothing).
    explicit TuxSkinInfo(std::unique_ptr<TuxSkin> skin);
    // Detaches from the skin, then frees it.
    ~TuxSkinInfo() override;

    // ClassType returns this same record, so asking the type and asking an instance agree. A
    // derived class with a record of its own has to override ClassType as well, or its instances
    // report themselves as TuxSkinInfo.
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Virtual, so a derived class can bind more after calling this version. While the constructor
    // of TuxSkinInfo runs, however, C++ dispatches to this version and not to an override, so a
    // derived class has to bind its additions for a skin passed to the constructor by itself.
    virtual void InitializeBinding();
    // Frees the scroll-bar part records.
    virtual void FinalizeBinding();
    // Binds everything again from scratch.
    virtual void SkinChanged();
    // A plain accessor: it does not cause a deferred skin to be read. Call MakeReady first when
    // the deferred skin is the one wanted, and expect null when no skin is held.
    TuxSkin* GetSkin() const override { return skin_.get(); }
    // The listener entry point. It ignores its argument and forwards to the virtual overload
    // without parameters, so an override of that one also sees changes reported by the skin.
    // Overriding just one of the two in a derived class hides the other name for calls made
    // through the derived type.
    void SkinChanged(TuxSkin*) override { SkinChanged(); }
    // Takes the skin, detaching from and freeing the old one; nothing when it is the same.
    void SetSkin(std::unique_ptr<TuxSkin> skin);
    // The skin of the program's "UXSKINS" resource of that name is read and bound at the first MakeReady,
    // not now; only the resource's header is read now, so a resource that is missing or no skin at all
    // fails here as reading it would. Until then nothing is bound.
    void DeferSkin(std::string resourceName);
    // Reads and binds the deferred skin, once; nothing when none is deferred. A skin that fails to read
    // raises its error and leaves nothing bound.
    void MakeReady() override;

    // The result is the first argument for BindElement, so a group has to be bound before its
    // elements.
    TuxSkinControlGroup* BindGroup(std::string_view name);
    // The placeholder is the default: a caller that leaves out the last argument gets an element
    // even where the skin has none, and cannot tell the difference from nil. Pass false where the
    // painter has to know that the element is lacking.
    TuxSkinElement* BindElement(TuxSkinControlGroup* group, std::string_view name, bool createIfMissing = true);
    TuxSkinElement* AddPlaceholderElement(TuxSkinControlGroup* group, std::string_view name);
    // The owner is taken as TuxSkinPersistent, which lets one method serve colours held at
    // different levels, such as an element's or the skin's own. Nil means that the name was not
    // found; a property of another class under that name is a different case, the one EInvalidCast
    // stands for.
    TuxSkinColor* BindColor(TuxSkinPersistent* owner, std::string_view name);
    TuxSkinIntegerProperty* BindIntegerProperty(TuxSkinPersistent* owner, std::string_view name);
    // Booleans have no counterpart to ColorValue and IntegerValue, so their readers work with the
    // pointer and decide for themselves what nil means.
    TuxSkinBooleanProperty* BindBooleanProperty(TuxSkinPersistent* owner, std::string_view name);
    // Gives the colour itself where BindColor gives the object, for the fields of type TColor. The
    // result has no further tie to the skin and has to be fetched again after a change.
    gui::TColor ColorValue(TuxSkinPersistent* owner, std::string_view name);
    // The caller chooses what a lacking property yields. With a defaultValue of 0 a lacking
    // property and one set to 0 give the same result, so pass a value outside the property's range
    // if the two must be told apart.
    int IntegerValue(TuxSkinPersistent* owner, std::string_view name, int defaultValue);
    // Static, so it depends on neither the held skin nor the state of the binding, and the const
    // parameter keeps it from altering the element. It starts from an element already found, not
    // from an owner and a name.
    static gui::TColor ElementTextColor(const TuxSkinElement* element);

private:
    void BindElements(std::string_view group);
    // FormFrameWidths uses RECT as four separate sizes and not as a rectangle. Frames 4 wide at
    // the left and right and 5 high at the bottom give (4, 0, 4, 5); right minus left would be 0
    // there, not a width. The top stays 0, so the caption height has to come from elsewhere.
    void BindForm();
    void BindPageControl();
    // Part 0 stays an empty pointer in both rows, so code that indexes ScrollBarParts by part has
    // to test the entry before reading its element or image index.
    void BindScrollBarParts();
    void BindRibbon();
    void BindColors();

    // Sole owner of the skin. Resetting it leaves the borrowed pointers in the fields dangling, so
    // whatever replaces it must clear or rebind them before a painter runs again.
    std::unique_ptr<TuxSkin> skin_;
    // A copy of the name, because the resource is read later than DeferSkin returns and the
    // caller's string may be gone by then.
    std::string deferredResource_;
};

}  // namespace controls
