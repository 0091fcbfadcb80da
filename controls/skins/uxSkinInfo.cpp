/*
 * Resolves the groups, elements, colours and properties of a skin by name into plain fields, so
 * that later reads need no look-up. SetSkin, MakeReady and SkinChanged all run InitializeBinding,
 * which clears the fields, binds the groups and then fills the rest from two tables and some
 * special cases. Missing groups, and missing elements whose table row allows it, are added to the
 * skin, while missing colours and properties give null or a default. The binding also writes
 * corrections into the skin, and later steps read what earlier ones bound, so their order matters.
 */
#include "controls/skins/uxSkinInfo.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Pen.h"

#include <algorithm>
#include <utility>

namespace controls {

namespace {

// One row of the binding table: which element to look for, and which field receives the result.
// The pointer to member lets BindElements fill some two hundred differently named fields with a
// single loop, so a new element needs a field and a row here but no new code.
struct ElementField {
    TuxSkinBoundElement element;
    TuxSkinElement* TuxSkinInfoFields::*field;
};

// In the order the binding looks them up within each group.
const ElementField elementFields[] = {
    {{"Bars", "Bar", true}, &TuxSkinInfoFields::BarsBar},
    {{"Bars", "BarCustomize", true}, &TuxSkinInfoFields::BarsBarCustomize},
    {{"Bars", "BarCustomizeVertical", true}, &TuxSkinInfoFields::BarsBarCustomizeVertical},
    {{"Bars", "BarDragGrip", true}, &TuxSkinInfoFields::BarsBarDragGrip},
    {{"Bars", "BarDragGripVertical", true}, &TuxSkinInfoFields::BarsBarDragGripVertical},
    {{"Bars", "BarSeparator", true}, &TuxSkinInfoFields::BarsBarSeparator},
    {{"Bars", "BarVertical", true}, &TuxSkinInfoFields::BarsBarVertical},
    {{"Bars", "BarSeparatorVertical", true}, &TuxSkinInfoFields::BarsBarSeparatorVertical},
    {{"Bars", "Dock", true}, &TuxSkinInfoFields::BarsDock},
    {{"Bars", "FloatBar", true}, &TuxSkinInfoFields::BarsFloatBar},
    {{"Bars", "LinkStatic", true}, &TuxSkinInfoFields::BarsLinkStatic},
    {{"Bars", "LinkSelected", true}, &TuxSkinInfoFields::BarsLinkSelected},
    {{"Bars", "MainMenu", true}, &TuxSkinInfoFields::BarsMainMenu},
    {{"Bars", "MainMenuLinkSelected", true}, &TuxSkinInfoFields::BarsMainMenuLinkSelected},
    {{"Bars", "MainMenuVertical", true}, &TuxSkinInfoFields::BarsMainMenuVertical},
    {{"Bars", "PopupMenu", true}, &TuxSkinInfoFields::BarsPopupMenu},
    {{"Bars", "PopupMenuCheck", true}, &TuxSkinInfoFields::BarsPopupMenuCheck},
    {{"Bars", "PopupMenuExpandButton", true}, &TuxSkinInfoFields::BarsPopupMenuExpandButton},
    {{"Bars", "PopupMenuLinkSelected", true}, &TuxSkinInfoFields::BarsPopupMenuLinkSelected},
    {{"Bars", "PopupMenuSeparator", true}, &TuxSkinInfoFields::BarsPopupMenuSeparator},
    {{"Bars", "PopupMenuSideStrip", true}, &TuxSkinInfoFields::BarsPopupMenuSideStrip},
    {{"Bars", "PopupMenuSideStripNonRecent", true}, &TuxSkinInfoFields::BarsPopupMenuSideStripNonRecent},
    {{"Bars", "PopupMenuDropDownButtonLabel", true}, &TuxSkinInfoFields::BarsPopupMenuDropDownButtonLabel},
    {{"Bars", "PopupMenuDropDownButtonArrow", true}, &TuxSkinInfoFields::BarsPopupMenuDropDownButtonArrow},
    {{"Bars", "StatusBar", true}, &TuxSkinInfoFields::BarsStatusBar},
    {{"Bars", "ScreenTipWindow", true}, &TuxSkinInfoFields::BarsScreenTipWindow},
    {{"Bars", "ScreenTipSeparator", true}, &TuxSkinInfoFields::BarsScreenTipSeparator},
    {{"Bars", "MainMenuCustomize", false}, &TuxSkinInfoFields::BarsMainMenuCustomize},
    {{"Bars", "MainMenuDrag", false}, &TuxSkinInfoFields::BarsMainMenuDrag},
    {{"Common", "Button", true}, &TuxSkinInfoFields::CommonButton},
    {{"Common", "GroupPanelNoBorder", true}, &TuxSkinInfoFields::CommonGroupPanelNoBorder},
    {{"Common", "GroupPanelTop", true}, &TuxSkinInfoFields::CommonGroupPanelTop},
    {{"Common", "GroupPanelBottom", true}, &TuxSkinInfoFields::CommonGroupPanelBottom},
    {{"Common", "GroupPanelLeft", true}, &TuxSkinInfoFields::CommonGroupPanelLeft},
    {{"Common", "GroupPanelRight", true}, &TuxSkinInfoFields::CommonGroupPanelRight},
    {{"Common", "GroupPanel", true}, &TuxSkinInfoFields::CommonGroupPanel},
    {{"Common", "GroupPanelCaptionTop", true}, &TuxSkinInfoFields::CommonGroupPanelCaptionTop},
    {{"Common", "GroupPanelCaptionBottom", true}, &TuxSkinInfoFields::CommonGroupPanelCaptionBottom},
    {{"Common", "GroupPanelCaptionLeft", true}, &TuxSkinInfoFields::CommonGroupPanelCaptionLeft},
    {{"Common", "GroupPanelCaptionRight", true}, &TuxSkinInfoFields::CommonGroupPanelCaptionRight},
    {{"Common", "Header", true}, &TuxSkinInfoFields::CommonHeader},
    {{"Common", "HeaderSpecial", true}, &TuxSkinInfoFields::CommonHeaderSpecial},
    {{"Common", "ScrollButton", true}, &TuxSkinInfoFields::CommonScrollButton},
    {{"Common", "ScrollThumbVert", true}, &TuxSkinInfoFields::CommonScrollThumbVert},
    {{"Common", "ScrollThumbHorz", true}, &TuxSkinInfoFields::CommonScrollThumbHorz},
    {{"Common", "ScrollContentVert", true}, &TuxSkinInfoFields::CommonScrollContentVert},
    {{"Common", "ScrollContentHorz", true}, &TuxSkinInfoFields::CommonScrollContentHorz},
    {{"Common", "SizeGrip", true}, &TuxSkinInfoFields::CommonSizeGrip},
    {{"Common", "Splitter", true}, &TuxSkinInfoFields::CommonSplitter},
    {{"Common", "SplitterHorz", true}, &TuxSkinInfoFields::CommonSplitterHorz},
    {{"Docking", "TabHeaderBackground", true}, &TuxSkinInfoFields::DockingTabHeaderBackground},
    {{"Docking", "TabHeaderLine", true}, &TuxSkinInfoFields::DockingTabHeaderLine},
    {{"Docking", "TabHeaderAutoHideBar", true}, &TuxSkinInfoFields::DockingTabHeaderAutoHideBar},
    {{"Docking", "DockWindowButton", true}, &TuxSkinInfoFields::DockingDockWindowButton},
    {{"Docking", "DockWindowButtonGlyphs", true}, &TuxSkinInfoFields::DockingDockWindowButtonGlyphs},
    {{"Docking", "TabHeader", true}, &TuxSkinInfoFields::DockingTabHeader},
    {{"Docking", "AutoHideBar", true}, &TuxSkinInfoFields::DockingAutoHideBar},
    {{"Docking", "AutoHideBarLeft", true}, &TuxSkinInfoFields::DockingAutoHideBarLeft},
    {{"Docking", "AutoHideBarRight", true}, &TuxSkinInfoFields::DockingAutoHideBarRight},
    {{"Docking", "AutoHideBarBottom", true}, &TuxSkinInfoFields::DockingAutoHideBarBottom},
    {{"Docking", "DockWindowCaption", true}, &TuxSkinInfoFields::DockingDockWindowCaption},
    {{"Docking", "DockWindowBorder", true}, &TuxSkinInfoFields::DockingDockWindowBorder},
    {{"Editors", "Checkbox", true}, &TuxSkinInfoFields::EditorsCheckbox},
    {{"Editors", "ClockFace", true}, &TuxSkinInfoFields::EditorsClockFace},
    {{"Editors", "ClockGlass", true}, &TuxSkinInfoFields::EditorsClockGlass},
    {{"Editors", "EditorButton", true}, &TuxSkinInfoFields::EditorsEditorButton},
    {{"Editors", "CloseButton", true}, &TuxSkinInfoFields::EditorsCloseButton},
    {{"Editors", "Navigator", true}, &TuxSkinInfoFields::EditorsNavigator},
    {{"Editors", "NavigatorVert", true}, &TuxSkinInfoFields::EditorsNavigatorVert},
    {{"Editors", "ProgressBorder", true}, &TuxSkinInfoFields::EditorsProgressBorder},
    {{"Editors", "ProgressBorderVert", true}, &TuxSkinInfoFields::EditorsProgressBorderVert},
    {{"Editors", "ProgressChunk", true}, &TuxSkinInfoFields::EditorsProgressChunk},
    {{"Editors", "ProgressChunkVert", true}, &TuxSkinInfoFields::EditorsProgressChunkVert},
    {{"Editors", "RadioButton", true}, &TuxSkinInfoFields::EditorsRadioButton},
    {{"Editors", "TrackBarTrack", true}, &TuxSkinInfoFields::EditorsTrackBarTrack},
    {{"Editors", "TrackBarTrackVert", true}, &TuxSkinInfoFields::EditorsTrackBarTrackVert},
    {{"Editors", "TrackBarThumb", true}, &TuxSkinInfoFields::EditorsTrackBarThumb},
    {{"Editors", "TrackBarThumbUp", true}, &TuxSkinInfoFields::EditorsTrackBarThumbUp},
    {{"Editors", "TrackBarThumbBoth", true}, &TuxSkinInfoFields::EditorsTrackBarThumbBoth},
    {{"Editors", "TrackBarThumbVert", true}, &TuxSkinInfoFields::EditorsTrackBarThumbVert},
    {{"Editors", "TrackBarThumbVertUp", true}, &TuxSkinInfoFields::EditorsTrackBarThumbVertUp},
    {{"Editors", "TrackBarThumbVertBoth", true}, &TuxSkinInfoFields::EditorsTrackBarThumbVertBoth},
    {{"Editors", "ComboButtonGlyph", true}, &TuxSkinInfoFields::EditorsComboButtonGlyph},
    {{"Editors", "SpinUpGlyph", true}, &TuxSkinInfoFields::EditorsSpinUpGlyph},
    {{"Editors", "SpinDownGlyph", true}, &TuxSkinInfoFields::EditorsSpinDownGlyph},
    {{"Editors", "SpinLeftGlyph", true}, &TuxSkinInfoFields::EditorsSpinLeftGlyph},
    {{"Editors", "SpinRightGlyph", true}, &TuxSkinInfoFields::EditorsSpinRightGlyph},
    {{"Ribbon", "FormAppButton", true}, &TuxSkinInfoFields::RibbonFormAppButton},
    {{"Ribbon", "AppMenuBackground", true}, &TuxSkinInfoFields::RibbonAppMenuBackground},
    {{"Ribbon", "AppMenuBackgroundBottom", true}, &TuxSkinInfoFields::RibbonAppMenuBackgroundBottom},
    {{"Ribbon", "TabGroupCollapsed", true}, &TuxSkinInfoFields::RibbonTabGroupCollapsed},
    {{"Ribbon", "TabGroupCollapsedBox", true}, &TuxSkinInfoFields::RibbonTabGroupCollapsedBox},
    {{"Ribbon", "FormCaption", true}, &TuxSkinInfoFields::RibbonFormCaption},
    {{"Ribbon", "FormFrameBottom", true}, &TuxSkinInfoFields::RibbonFormFrameBottom},
    {{"Ribbon", "DialogFrameBottom", true}, &TuxSkinInfoFields::RibbonDialogFrameBottom},
    {{"Ribbon", "FormFrameLeft", true}, &TuxSkinInfoFields::RibbonFormFrameLeft},
    {{"Ribbon", "DialogFrameLeft", true}, &TuxSkinInfoFields::RibbonDialogFrameLeft},
    {{"Ribbon", "FormFrameRight", true}, &TuxSkinInfoFields::RibbonFormFrameRight},
    {{"Ribbon", "DialogFrameRight", true}, &TuxSkinInfoFields::RibbonDialogFrameRight},
    {{"Ribbon", "Tab", true}, &TuxSkinInfoFields::RibbonTab},
    {{"Ribbon", "TabPanel", true}, &TuxSkinInfoFields::RibbonTabPanel},
    {{"Ribbon", "TabGroupButton", true}, &TuxSkinInfoFields::RibbonTabGroupButton},
    {{"Ribbon", "TabGroup", true}, &TuxSkinInfoFields::RibbonTabGroup},
    {{"Ribbon", "TabGroupCaption", true}, &TuxSkinInfoFields::RibbonTabGroupCaption},
    {{"Ribbon", "DropDownGalleryBackground", true}, &TuxSkinInfoFields::RibbonDropDownGalleryBackground},
    {{"Ribbon", "InRibbonGalleryButtonDown", true}, &TuxSkinInfoFields::RibbonInRibbonGalleryButtonDown},
    {{"Ribbon", "InRibbonGalleryButtonDropDown", true}, &TuxSkinInfoFields::RibbonInRibbonGalleryButtonDropDown},
    {{"Ribbon", "InRibbonGalleryButtonUp", true}, &TuxSkinInfoFields::RibbonInRibbonGalleryButtonUp},
    {{"Ribbon", "DropDownGalleryGroupHeader", true}, &TuxSkinInfoFields::RibbonDropDownGalleryGroupHeader},
    {{"Ribbon", "InRibbonGalleryPane", true}, &TuxSkinInfoFields::RibbonInRibbonGalleryPane},
    {{"Ribbon", "DropDownGallerySizePanel", true}, &TuxSkinInfoFields::RibbonDropDownGallerySizePanel},
    {{"Ribbon", "DropDownGallerySizeGrip", true}, &TuxSkinInfoFields::RibbonDropDownGallerySizeGrip},
    {{"Ribbon", "TabBackground", true}, &TuxSkinInfoFields::RibbonTabBackground},
    {{"Ribbon", "Button", true}, &TuxSkinInfoFields::RibbonButton},
    {{"Ribbon", "SplitButtonLeft", true}, &TuxSkinInfoFields::RibbonSplitButtonLeft},
    {{"Ribbon", "SplitButtonRight", true}, &TuxSkinInfoFields::RibbonSplitButtonRight},
    {{"Ribbon", "LargeButton", true}, &TuxSkinInfoFields::RibbonLargeButton},
    {{"Ribbon", "LargeSplitButtonTop", true}, &TuxSkinInfoFields::RibbonLargeSplitButtonTop},
    {{"Ribbon", "LargeSplitButtonBottom", true}, &TuxSkinInfoFields::RibbonLargeSplitButtonBottom},
    {{"Ribbon", "ButtonArrow", true}, &TuxSkinInfoFields::RibbonButtonArrow},
    {{"Ribbon", "ButtonGroup", true}, &TuxSkinInfoFields::RibbonButtonGroup},
    {{"Ribbon", "StatusBarBackground", true}, &TuxSkinInfoFields::RibbonStatusBarBackground},
    {{"Ribbon", "StatusBarButton", true}, &TuxSkinInfoFields::RibbonStatusBarButton},
    {{"Ribbon", "StatusBarSeparator", true}, &TuxSkinInfoFields::RibbonStatusBarSeparator},
    {{"Ribbon", "QATInRibbonBackground", true}, &TuxSkinInfoFields::RibbonQATInRibbonBackground},
    {{"Ribbon", "QATAboveBackground", true}, &TuxSkinInfoFields::RibbonQATAboveBackground},
    {{"Ribbon", "QATBelowBackground", true}, &TuxSkinInfoFields::RibbonQATBelowBackground},
    {{"Ribbon", "QATButtonGlyph", true}, &TuxSkinInfoFields::RibbonQATButtonGlyph},
    {{"Ribbon", "QATOverflow", true}, &TuxSkinInfoFields::RibbonQATOverflow},
    {{"Ribbon", "QATCustomizeButton", true}, &TuxSkinInfoFields::RibbonQATCustomizeButton},
    {{"Ribbon", "ButtonGroupButton", true}, &TuxSkinInfoFields::RibbonButtonGroupButton},
    {{"Ribbon", "ButtonGroupSeparator", true}, &TuxSkinInfoFields::RibbonButtonGroupSeparator},
    {{"Form", "FormContent", true}, &TuxSkinInfoFields::FormFormContent},
    {{"Form", "SmallFormButtonClose", true}, &TuxSkinInfoFields::FormSmallFormButtonClose},
    {{"Form", "FormButtonHelp", true}, &TuxSkinInfoFields::FormFormButtonHelp},
    {{"Form", "FormButtonMinimize", true}, &TuxSkinInfoFields::FormFormButtonMinimize},
    {{"Form", "FormButtonMaximize", true}, &TuxSkinInfoFields::FormFormButtonMaximize},
    {{"Form", "FormButtonRestore", true}, &TuxSkinInfoFields::FormFormButtonRestore},
    {{"Form", "FormButtonClose", true}, &TuxSkinInfoFields::FormFormButtonClose},
    {{"Form", "FormFrameLeft", true}, &TuxSkinInfoFields::FormFormFrameLeft},
    {{"Form", "SmallFormCaption", true}, &TuxSkinInfoFields::FormSmallFormCaption},
    {{"Form", "FormCaption", true}, &TuxSkinInfoFields::FormFormCaption},
    {{"Form", "FormFrameRight", true}, &TuxSkinInfoFields::FormFormFrameRight},
    {{"Form", "FormFrameBottom", true}, &TuxSkinInfoFields::FormFormFrameBottom},
    {{"Grid", "PlusMinus", true}, &TuxSkinInfoFields::GridPlusMinus},
    {{"Grid", "FooterCell", true}, &TuxSkinInfoFields::GridFooterCell},
    {{"Grid", "FooterPanel", true}, &TuxSkinInfoFields::GridFooterPanel},
    {{"Grid", "GridFixedLine", true}, &TuxSkinInfoFields::GridGridFixedLine},
    {{"Grid", "CardSeparator", true}, &TuxSkinInfoFields::GridCardSeparator},
    {{"Grid", "GridGroupPanel", true}, &TuxSkinInfoFields::GridGridGroupPanel},
    {{"Grid", "GroupRow", true}, &TuxSkinInfoFields::GridGroupRow},
    {{"Grid", "GridLine", true}, &TuxSkinInfoFields::GridGridLine},
    {{"Grid", "IndicatorImages", true}, &TuxSkinInfoFields::GridIndicatorImages},
    {{"Grid", "FilterButton", true}, &TuxSkinInfoFields::GridFilterButton},
    {{"Grid", "FilterButtonActive", true}, &TuxSkinInfoFields::GridFilterButtonActive},
    {{"Grid", "GridFilterPanel", true}, &TuxSkinInfoFields::GridGridFilterPanel},
    {{"PageControl", "TabHeader", true}, &TuxSkinInfoFields::PageControlTabHeader},
    {{"PageControl", "TabButtonHorz", true}, &TuxSkinInfoFields::PageControlTabButtonHorz},
    {{"PageControl", "TabButtonVert", true}, &TuxSkinInfoFields::PageControlTabButtonVert},
    {{"PageControl", "TabPane", true}, &TuxSkinInfoFields::PageControlTabPane},
    {{"Scheduler", "TimeGridHeader", true}, &TuxSkinInfoFields::SchedulerTimeGridHeader},
    {{"Scheduler", "TimeGridHeaderSelected", true}, &TuxSkinInfoFields::SchedulerTimeGridHeaderSelected},
    {{"Scheduler", "DefaultTimeLine", true}, &TuxSkinInfoFields::SchedulerDefaultTimeLine},
    {{"Scheduler", "Ruler", true}, &TuxSkinInfoFields::SchedulerRuler},
    {{"Scheduler", "MoreButton", true}, &TuxSkinInfoFields::SchedulerMoreButton},
    {{"Scheduler", "AppointmentRightBorder", true}, &TuxSkinInfoFields::SchedulerAppointmentRightBorder},
    {{"Scheduler", "Appointment", true}, &TuxSkinInfoFields::SchedulerAppointment},
    {{"Scheduler", "AllDayArea", true}, &TuxSkinInfoFields::SchedulerAllDayArea},
    {{"Scheduler", "AllDayAreaSelected", true}, &TuxSkinInfoFields::SchedulerAllDayAreaSelected},
    {{"Scheduler", "CurrentTimeIndicator", true}, &TuxSkinInfoFields::SchedulerCurrentTimeIndicator},
    {{"Scheduler", "AppointmentBottomShadow", true}, &TuxSkinInfoFields::SchedulerAppointmentBottomShadow},
    {{"Scheduler", "AppointmentRightShadow", true}, &TuxSkinInfoFields::SchedulerAppointmentRightShadow},
    {{"Scheduler", "AppointmentMask", true}, &TuxSkinInfoFields::SchedulerAppointmentMask},
    {{"Scheduler", "NavButtonPrev", true}, &TuxSkinInfoFields::SchedulerNavButtonPrev},
    {{"Scheduler", "NavButtonNext", true}, &TuxSkinInfoFields::SchedulerNavButtonNext},
    {{"Scheduler", "NavButtonPrevArrow", true}, &TuxSkinInfoFields::SchedulerNavButtonPrevArrow},
    {{"Scheduler", "NavButtonNextArrow", true}, &TuxSkinInfoFields::SchedulerNavButtonNextArrow},
    {{"Scheduler", "TimeGridCurrentTimeIndicator", false}, &TuxSkinInfoFields::SchedulerTimeGridCurrentTimeIndicator},
    {{"VerticalGrid", "Category", true}, &TuxSkinInfoFields::VerticalGridCategory},
    {{"VerticalGrid", "GridLine", true}, &TuxSkinInfoFields::VerticalGridGridLine},
    {{"VerticalGrid", "BandBorder", true}, &TuxSkinInfoFields::VerticalGridBandBorder},
    {{"NavBar", "Background", true}, &TuxSkinInfoFields::NavBarBackground},
    {{"NavBar", "GroupClient", true}, &TuxSkinInfoFields::NavBarGroupClient},
    {{"NavBar", "Item", true}, &TuxSkinInfoFields::NavBarItem},
    {{"NavBar", "GroupHeader", true}, &TuxSkinInfoFields::NavBarGroupHeader},
    {{"NavBar", "GroupCloseButton", true}, &TuxSkinInfoFields::NavBarGroupCloseButton},
    {{"NavBar", "GroupOpenButton", true}, &TuxSkinInfoFields::NavBarGroupOpenButton},
    {{"NavPane", "CollapseButton", true}, &TuxSkinInfoFields::NavPaneCollapseButton},
    {{"NavPane", "CollapsedGroupClient", true}, &TuxSkinInfoFields::NavPaneCollapsedGroupClient},
    {{"NavPane", "ExpandButton", true}, &TuxSkinInfoFields::NavPaneExpandButton},
    {{"NavPane", "PopupBorder", true}, &TuxSkinInfoFields::NavPanePopupBorder},
    {{"NavPane", "PopupSizeGrip", true}, &TuxSkinInfoFields::NavPanePopupSizeGrip},
    {{"NavPane", "GroupButton", true}, &TuxSkinInfoFields::NavPaneGroupButton},
    {{"NavPane", "GroupButtonSelected", true}, &TuxSkinInfoFields::NavPaneGroupButtonSelected},
    {{"NavPane", "Caption", true}, &TuxSkinInfoFields::NavPaneCaption},
    {{"NavPane", "Splitter", true}, &TuxSkinInfoFields::NavPaneSplitter},
    {{"NavPane", "ScrollUpButton", true}, &TuxSkinInfoFields::NavPaneScrollUpButton},
    {{"NavPane", "ScrollDownButton", true}, &TuxSkinInfoFields::NavPaneScrollDownButton},
    {{"NavPane", "OverflowPanel", true}, &TuxSkinInfoFields::NavPaneOverflowPanel},
    {{"NavPane", "OverflowPanelItem", true}, &TuxSkinInfoFields::NavPaneOverflowPanelItem},
    {{"NavPane", "OverflowPanelExpandItem", true}, &TuxSkinInfoFields::NavPaneOverflowPanelExpandItem},
    {{"NavPane", "GroupClient", true}, &TuxSkinInfoFields::NavPaneGroupClient},
    {{"NavPane", "Item", true}, &TuxSkinInfoFields::NavPaneItem},
    {{"NavPane", "ItemSelected", true}, &TuxSkinInfoFields::NavPaneItemSelected},
};

// The group fields, in the order the groups are looked up.
const std::pair<const char*, TuxSkinControlGroup* TuxSkinInfoFields::*> groupFields[] = {
    {"Bars", &TuxSkinInfoFields::BarsGroup},
    {"Common", &TuxSkinInfoFields::CommonGroup},
    {"Docking", &TuxSkinInfoFields::DockingGroup},
    {"Editors", &TuxSkinInfoFields::EditorsGroup},
    {"Ribbon", &TuxSkinInfoFields::RibbonGroup},
    {"Form", &TuxSkinInfoFields::FormGroup},
    {"Grid", &TuxSkinInfoFields::GridGroup},
    {"PageControl", &TuxSkinInfoFields::PageControlGroup},
    {"Scheduler", &TuxSkinInfoFields::SchedulerGroup},
    {"VerticalGrid", &TuxSkinInfoFields::VerticalGridGroup},
    {"NavBar", &TuxSkinInfoFields::NavBarGroup},
    {"NavPane", &TuxSkinInfoFields::NavPaneGroup},
};

// Raises the usage mark of something the binding found to at least 1: a mark of 0 becomes 1, and
// the 2 given to created groups and elements stays 2. Null is accepted and ignored.
void Mark(TuxSkinCustomPersistentObject* item)
{
    // A placeholder stays marked as made by the binding when a later binding finds it.
    if (item) {
        item->UsageMark = std::max(item->UsageMark, 1);
    }
}

// The red cross that stands in for a missing element's texture.
void DrawPlaceholder(gui::TBitmap& bitmap)
{
    // The bitmap must have its size before anything is drawn, since a new one has no pixels to
    // draw on.
    bitmap.SetSize(32, 32);
    gui::TCanvas& canvas = *bitmap.Canvas();
    canvas.Pen()->SetColor(gui::clRed);
    canvas.Pen()->SetWidth(2);
    canvas.MoveTo(0, 0);
    // The end points lie one pixel beyond the bitmap, whose last row and column are 31, so both
    // diagonals run right out to the edges.
    canvas.LineTo(32, 32);
    canvas.MoveTo(0, 32);
    canvas.LineTo(32, 0);
}

}  // namespace

// Gives the table's elements without their field pointers, in table order, for callers that need
// to know what a skin is asked for. The rows with a false create flag are included too.
const std::vector<TuxSkinBoundElement>& uxSkinBoundElements()
{
    // Built by the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::vector<TuxSkinBoundElement> elements = [] {
        std::vector<TuxSkinBoundElement> list;
        for (const ElementField& field : elementFields) {
            list.push_back(field.element);
        }
        return list;
    }();
    return elements;
}

// Goes through SetSkin even for a null skin, so the binding runs once in either case and the
// fields start out cleared.
TuxSkinInfo::TuxSkinInfo(std::unique_ptr<TuxSkin> skin) { SetSkin(std::move(skin)); }

// Setting a null skin releases the scroll bar parts and takes this object off the skin's listeners
// before the skin is destroyed. Without that the skin would be left holding a listener that no
// longer exists.
TuxSkinInfo::~TuxSkinInfo() { SetSkin(nullptr); }

const classes::TClassInfo& TuxSkinInfo::StaticClass()
{
    static const classes::TClassInfo info("TuxSkinInfo", &TclIUnknownObject::StaticClass());
    return info;
}

// Takes ownership of the skin and rebinds the fields to it. Null is a valid value: it drops the
// current skin, and the binding then leaves the group and element fields null.
void TuxSkinInfo::SetSkin(std::unique_ptr<TuxSkin> skin)
{
    if (skin && skin.get() == skin_.get()) {
        return;
    }
    // The old skin is held in a local until the method returns. The fields still point into it at
    // this stage, and InitializeBinding replaces them before the local goes out of scope and
    // destroys it.
    std::unique_ptr<TuxSkin> old = std::move(skin_);
    if (old) {
        // The scroll bar parts were made from elements of the old skin, so they go first, while
        // those elements still exist.
        FinalizeBinding();
        old->UnsubscribeSkinListener(this);
    }
    skin_ = std::move(skin);
    if (skin_) {
        // The listener is added before the binding here, the reverse of the order in MakeReady, so
        // corrections the binding writes are made while this object is already listening.
        skin_->SubscribeSkinListener(this);
    }
    InitializeBinding();
}

// Remembers a resource name without loading the skin; MakeReady does the loading when the skin is
// first needed. A second call before that simply replaces the name.
void TuxSkinInfo::DeferSkin(std::string resourceName)
{
    // Checked before the name is stored, so if the check throws, the name remembered earlier is
    // left as it was.
    TuxSkin::CheckSkinResource(resourceName);
    deferredResource_ = std::move(resourceName);
}

// Loads the skin named by DeferSkin and binds it. An empty name means nothing is waiting, so
// calling this again after the skin is loaded returns at once.
void TuxSkinInfo::MakeReady()
{
    if (deferredResource_.empty()) {
        return;
    }
    // The name is taken out before the load starts. A nested call made during the load or the
    // binding therefore finds nothing waiting and returns, and a load that throws is not repeated
    // by the next call.
    const std::string name = std::exchange(deferredResource_, {});
    // Bound before it is listened to: the repairs the binding makes to a skin nobody has drawn are no
    // change anybody needs to hear of (the user skin's binding would repaint every control).
    skin_ = std::make_unique<TuxSkin>(name, true, nullptr);
    // InitializeBinding works on skin_, so the new skin has to be stored there first.
    InitializeBinding();
    skin_->SubscribeSkinListener(this);
}

// Rebuilds the whole binding on the same skin, since a change may have replaced or removed
// elements that the fields point to. The scroll bar part objects are destroyed and made again, so
// pointers to them must not be kept across a change.
void TuxSkinInfo::SkinChanged()
{
    FinalizeBinding();
    InitializeBinding();
}

// Frees the scroll bar part objects, which this class owns, and leaves null in their slots. The
// group and element fields are plain pointers into the skin and are not touched here;
// InitializeBinding clears them. Running it twice does no harm, and a rebinding does so, because
// BindScrollBarParts calls it again.
void TuxSkinInfo::FinalizeBinding()
{
    for (auto& row : ScrollBarParts) {
        for (auto& part : row) {
            part.reset();
        }
    }
}

// --- Look-ups ------------------------------------------------------------------------------------------

TuxSkinControlGroup* TuxSkinInfo::BindGroup(std::string_view name)
{
    // Without a skin the group is null, and BindElement and BindProperty pass that null on, so the
    // binding can run to its end with no skin set.
    if (!skin_) {
        return nullptr;
    }
    // An existing group is used as it is and marked as used.
    if (TuxSkinControlGroup* group = skin_->FindGroup(name)) {
        Mark(group);
        return group;
    }
    // The new group is marked inside the update, so it already carries its mark when the update
    // closes. For example, a skin that has no "NavPane" gets an empty group of that name, and the
    // element rows for that group then fill it with placeholders.
    skin_->BeginUpdate();
    TuxSkinControlGroup* group = skin_->AddGroup(std::string(name));
    // 2 means made by the binding, as opposed to 1, found in the skin.
    group->UsageMark = 2;
    skin_->EndUpdate();
    return group;
}

// Looks an element up in a group, and if it is missing either adds a placeholder or returns null,
// as createIfMissing says. A null result therefore means that there was no group, or that the
// element is optional and absent.
TuxSkinElement* TuxSkinInfo::BindElement(TuxSkinControlGroup* group, std::string_view name, bool createIfMissing)
{
    if (!group) {
        return nullptr;
    }
    // Placeholders added by an earlier binding are found here as well, so rebinding the same skin
    // does not add them twice.
    if (TuxSkinElement* element = group->FindElement(name)) {
        Mark(element);
        return element;
    }
    // "MainMenuCustomize" is an example of an optional element: its table row has false, so its
    // field stays null when the skin lacks it, and readers of that field must allow for null.
    // "MainMenu" has true and gets a placeholder instead.
    return createIfMissing ? AddPlaceholderElement(group, name) : nullptr;
}

TuxSkinElement* TuxSkinInfo::AddPlaceholderElement(TuxSkinControlGroup* group, std::string_view name)
{
    // Made whole inside one update, so the one notice it gives finds it complete.
    TuxSkin* skin = group->OwnerSkin();
    // A group may have no owning skin. The update is then left out, and the matching EndUpdate
    // below is left out by the same test, so the two calls stay paired.
    if (skin) {
        skin->BeginUpdate();
    }
    TuxSkinElement* element = group->AddElement(std::string(name));
    element->UsageMark = 2;
    // A single normal state means the texture holds one picture, and stretching lets that 32 by 32
    // cross fill whatever rectangle the element is drawn in.
    element->Image().SetStates({esNormal});
    element->Image().SetStretch(smStretch);
    gui::TBitmap cross;
    DrawPlaceholder(cross);
    element->Image().Texture().SetBitmap(cross);
    // Announced once the states, the stretch mode and the texture are all in place, and still
    // inside the update.
    element->Image().Changed();
    if (skin) {
        skin->EndUpdate();
    }
    return element;
}

namespace {

// Shared by the three typed look-ups below. A null owner and a missing property both give null,
// and in contrast to groups and elements nothing is created. A property that exists under the name
// but has another class is treated as an error in the skin and raises EInvalidCast.
template <class T>
T* BindProperty(TuxSkinPersistent* owner, std::string_view name)
{
    TuxSkinProperty* property = owner ? owner->LookupProperty(name) : nullptr;
    if (!property) {
        return nullptr;
    }
    auto* typed = dynamic_cast<T*>(property);
    // For example, a "Height" stored as a colour raises here when it is bound as an integer.
    // Returning null instead would make it look like a missing property and hide the mistake.
    if (!typed) {
        throw EInvalidCast("Invalid class typecast");
    }
    Mark(typed);
    return typed;
}

}  // namespace

// The result points at the skin's own colour object, or is null when the owner or the colour is
// missing, so readers must test it first.
TuxSkinColor* TuxSkinInfo::BindColor(TuxSkinPersistent* owner, std::string_view name) { return BindProperty<TuxSkinColor>(owner, name); }

TuxSkinIntegerProperty* TuxSkinInfo::BindIntegerProperty(TuxSkinPersistent* owner, std::string_view name)
{
    return BindProperty<TuxSkinIntegerProperty>(owner, name);
}

TuxSkinBooleanProperty* TuxSkinInfo::BindBooleanProperty(TuxSkinPersistent* owner, std::string_view name)
{
    return BindProperty<TuxSkinBooleanProperty>(owner, name);
}

// Reads the colour now and returns a copy of its value, with clDefault when the owner or the
// colour is missing. A field filled this way changes only at the next binding, whereas one filled
// by BindColor refers to the colour object itself.
gui::TColor TuxSkinInfo::ColorValue(TuxSkinPersistent* owner, std::string_view name)
{
    const TuxSkinColor* color = BindColor(owner, name);
    return color ? color->Value() : gui::clDefault;
}

// Works as ColorValue does, with the caller choosing what a missing property yields. A property
// that is present with the value 0 cannot be told apart from a missing one if the default is 0;
// bind the property itself where that difference matters.
int TuxSkinInfo::IntegerValue(TuxSkinPersistent* owner, std::string_view name, int defaultValue)
{
    const TuxSkinIntegerProperty* property = BindIntegerProperty(owner, name);
    return property ? property->Value() : defaultValue;
}

// Takes the text colour from the element itself and not from a named property, so no usage mark is
// set.
gui::TColor TuxSkinInfo::ElementTextColor(const TuxSkinElement* element) { return element ? element->TextColor() : gui::clDefault; }

// --- The binding ---------------------------------------------------------------------------------------

void TuxSkinInfo::BindElements(std::string_view group)
{
    // The group is read from its field and not looked up in the skin again, so the group fields
    // must be bound before this runs. A name that is not in the group table leaves the owner null
    // and matches no element row either.
    TuxSkinControlGroup* owner = nullptr;
    for (const auto& [name, field] : groupFields) {
        // One side is a C string and the other a string_view, so this compares the text and not
        // the addresses.
        if (name == group) {
            owner = this->*field;
        }
    }
    // The full table is scanned for one group at a time, which keeps the table order within the
    // group. With a null owner the matching fields are set to null.
    for (const ElementField& field : elementFields) {
        if (field.element.group == group) {
            this->*field.field = BindElement(owner, field.element.name, field.element.createIfMissing);
        }
    }
}

// Fills the fields from the current skin, and can be run again at any time on the same skin. It
// also runs without a skin, in which case the look-ups give null or their defaults.
void TuxSkinInfo::InitializeBinding()
{
    // Assigns just the base part of the object, so skin_ is kept while the bound fields return to
    // their initial values. Some fields below are set only under a condition, and without this
    // reset they would keep pointers into, or values from, the previous skin.
    static_cast<TuxSkinInfoFields&>(*this) = TuxSkinInfoFields{};
    // Groups first: what follows binds into them, in this order because later bindings read earlier ones.
    for (const auto& [name, field] : groupFields) {
        this->*field = BindGroup(name);
    }
    // Bars.
    BindElements("Bars");
    // A skin may leave these colours out; the fields are then null.
    BarsScreenTipWindowScreenTipItem = BindColor(BarsScreenTipWindow, "ScreenTipItem");
    BarsScreenTipWindowScreenTipTitleItem = BindColor(BarsScreenTipWindow, "ScreenTipTitleItem");
    // Form.
    BindForm();
    // Docking.
    BindElements("Docking");
    // The inactive text colour is stored as a plain value, clDefault if the skin does not give
    // one.
    DockingDockWindowCaptionInactiveCaptionTextColor = ColorValue(DockingDockWindowCaption, "InactiveCaptionTextColor");
    // Groups can carry properties just as elements can, so the group itself is the owner here. A
    // skin that does not set the growths gets 0, which leaves the tab headers at their ordinary
    // size.
    DockingActiveTabHeaderDownGrow = IntegerValue(DockingGroup, "ActiveTabHeaderDownGrow", 0);
    DockingActiveTabHeaderHGrow = IntegerValue(DockingGroup, "ActiveTabHeaderHGrow", 0);
    DockingActiveTabHeaderUpGrow = IntegerValue(DockingGroup, "ActiveTabHeaderUpGrow", 0);
    // Common, Editors, Grid, VerticalGrid, NavBar, NavPane, Scheduler.
    BindElements("Common");
    if (CommonButton) {
        CommonButtonDisabledText = BindColor(CommonButton, "DisabledText");
    }
    BindElements("Editors");
    // Element names by button kind, the position being the kind's number. Kinds 2 and 3 both use
    // "EditorButton" and so end up with the same element.
    static const char* const buttonKinds[8] = {"CloseButton", "ComboButtonGlyph", "EditorButton", "EditorButton",
                                               "SpinUpGlyph", "SpinDownGlyph",    "SpinLeftGlyph", "SpinRightGlyph"};
    for (int kind = 0; kind < 8; ++kind) {
        // These names also occur in the Editors rows, which were bound just above, so the look-up
        // finds those same elements, placeholders included, and adds nothing new.
        EditorsButtonKinds[std::size_t(kind)] = BindElement(EditorsGroup, buttonKinds[kind]);
    }
    BindElements("Grid");
    // A group panel without an image has its own colour removed in the skin itself. The last test
    // skips the write when the colour is already clNone, so a repeated binding does not change the
    // skin again.
    if (GridGridGroupPanel && GridGridGroupPanel->Image().Empty() && GridGridGroupPanel->Color() != gui::clNone) {
        GridGridGroupPanel->SetColor(gui::clNone);
    }
    BindElements("VerticalGrid");
    BindElements("NavBar");
    BindElements("NavPane");
    // Bound as property objects and not as numbers, so a reader can see from a null that the skin
    // gives no height or font size and use its own.
    NavPaneCaptionHeight = BindIntegerProperty(NavPaneCaption, "Height");
    NavPaneCaptionFontSize = BindIntegerProperty(NavPaneCaption, "FontSize");
    BindElements("Scheduler");
    SchedulerAppointmentBorderSize = BindIntegerProperty(SchedulerAppointment, "BorderSize");
    SchedulerAppointmentSeparatorColor = BindColor(SchedulerAppointment, "SeparatorColor");
    // PageControl: its tab buttons take the form content's colour bound above.
    BindPageControl();
    // Scroll bars.
    BindScrollBarParts();
    // Ribbon.
    BindRibbon();
    // Colours last.
    BindColors();
}

// Binds the form's elements, sorts them into tables by row and position, and then corrects their
// image states, margins and frame widths in the skin. It must run before BindPageControl and
// BindScrollBarParts, which read FormFormContent.
void TuxSkinInfo::BindForm()
{
    BindElements("Form");
    FormTextColorInactive = BindColor(FormGroup, "TextColorInactive");
    FormTextShadowColor = BindColor(FormGroup, "TextShadowColor");
    // Row 0 belongs to the small caption and row 1 to the full one. The close button is at index 5
    // in both, so one index serves either row; the small caption has no other buttons, and its
    // remaining slots are null.
    FormCaptionButtons[0] = {nullptr, nullptr, nullptr, nullptr, nullptr, FormSmallFormButtonClose};
    FormCaptionButtons[1] = {nullptr, FormFormButtonHelp, FormFormButtonMinimize, FormFormButtonMaximize, FormFormButtonRestore,
                             FormFormButtonClose};
    // The order in a row is left, caption, right, bottom, and the code below relies on it. The two
    // rows differ only in the caption; the other three elements are shared.
    FormFrames[0] = {FormFormFrameLeft, FormSmallFormCaption, FormFormFrameRight, FormFormFrameBottom};
    FormFrames[1] = {FormFormFrameLeft, FormFormCaption, FormFormFrameRight, FormFormFrameBottom};
    // Without a skin the elements above are null and there is nothing to open an update on.
    if (!skin_) {
        return;
    }
    // The many writes below are gathered into one update. Elements shared by the two rows are
    // corrected twice, which is harmless because including, excluding and setting the same values
    // again gives the same result.
    skin_->BeginUpdate();
    for (int row = 0; row < 2; ++row) {
        for (TuxSkinElement* button : FormCaptionButtons[std::size_t(row)]) {
            if (button) {
                // The set is read, changed and written back as a whole. A button with the states
                // {esNormal, esActive} ends with {esNormal, esActiveDisabled}, and a placeholder
                // with just {esNormal} gains esActiveDisabled.
                TuxSkinElementStates states = button->Image().States();
                states.Include(esActiveDisabled);
                states.Exclude(esActive);
                button->Image().SetStates(states);
                button->Image().SetStretch(smStretch);
            }
        }
        std::array<TuxSkinElement*, 4>& frames = FormFrames[std::size_t(row)];
        for (TuxSkinElement* frame : frames) {
            if (frame) {
                // Frames are treated the other way round from buttons: they have an active and an
                // inactive look but no normal one. A placeholder frame with {esNormal} ends with
                // {esActive, esActiveDisabled}.
                TuxSkinElementStates states = frame->Image().States();
                states.Include(esActive);
                states.Include(esActiveDisabled);
                states.Exclude(esNormal);
                frame->Image().SetStates(states);
            }
        }
        win::RECT& widths = FormFrameWidths[std::size_t(row)];
        // The top stays 0, since the caption at index 1 is not measured here; the other three
        // sides are filled in below when their element exists.
        widths = win::RECT{0, 0, 0, 0};
        if (TuxSkinElement* left = frames[0]) {
            // The margin is 1 on the outer side of the frame and 0 on the side facing the content.
            // The right and bottom frames mirror this, each with its 1 on its own outer side.
            left->Image().Margins().SetLeft(1);
            left->Image().Margins().SetRight(0);
            // Measured after the states and margins have been set, so whatever effect they have on
            // the size is included.
            widths.left = left->GetSingleImageSize().cx;
        }
        if (TuxSkinElement* right = frames[2]) {
            right->Image().Margins().SetRight(1);
            right->Image().Margins().SetLeft(0);
            widths.right = right->GetSingleImageSize().cx;
        }
        if (TuxSkinElement* bottom = frames[3]) {
            bottom->Image().Margins().SetTop(0);
            bottom->Image().Margins().SetBottom(1);
            widths.bottom = bottom->GetSingleImageSize().cy;
        }
    }
    skin_->EndUpdate();
    // Read from the full caption, row 1 and index 1, and kept at 1 or more: a missing property
    // gives 0 and so 1, a value of 3 stays 3, and -2 becomes 1.
    FormFormCaptionFontDelta = std::max(1, IntegerValue(FormFrames[1][1], "FontDelta", 0));
}

void TuxSkinInfo::BindPageControl()
{
    BindElements("PageControl");
    // The tab buttons are given the form content's colour in the skin, which is why BindForm has
    // to come first. The colour is written only where it differs, so a second binding finds it
    // equal and leaves the skin alone.
    if (FormFormContent) {
        for (TuxSkinElement* button : {PageControlTabButtonHorz, PageControlTabButtonVert}) {
            if (button && button->Color() != FormFormContent->Color()) {
                button->SetColor(FormFormContent->Color());
            }
        }
    }
    // The group is null only when there is no skin. A skin that leaves out one of these measures
    // gets 0 for it.
    if (PageControlGroup) {
        PageControlRowIndentFar = IntegerValue(PageControlGroup, "RowIndentFar", 0);
        PageControlRowIndentNear = IntegerValue(PageControlGroup, "RowIndentNear", 0);
        PageControlSelectedHeaderDownGrow = IntegerValue(PageControlGroup, "SelectedHeaderDownGrow", 0);
        PageControlSelectedHeaderHGrow = IntegerValue(PageControlGroup, "SelectedHeaderHGrow", 0);
        PageControlSelectedHeaderUpGrow = IntegerValue(PageControlGroup, "SelectedHeaderUpGrow", 0);
        PageControlHeaderDownGrow = IntegerValue(PageControlGroup, "HeaderDownGrow", 0);
    }
}

// Builds the objects for the scroll bar parts out of the Common elements, so
// BindElements("Common") and BindForm must both have run.
void TuxSkinInfo::BindScrollBarParts()
{
    // The scroll buttons take the form content's colour in the same way as the tab buttons do, and
    // again only when it differs.
    if (CommonScrollButton && FormFormContent && CommonScrollButton->Color() != FormFormContent->Color()) {
        CommonScrollButton->SetColor(FormFormContent->Color());
    }
    // Clears the slots before the test for a skin, so that no part is left over when there is
    // none.
    FinalizeBinding();
    if (!skin_) {
        return;
    }
    // Pairs an element with the number of the image to use from it. Every call makes a separate
    // object, owned by the slot it is stored in.
    const auto part = [](TuxSkinElement* element, int imageIndex) { return std::make_unique<TuxSkinScrollInfo>(element, imageIndex); };
    // The first index is 0 for vertical and 1 for horizontal bars. The second is the part: 1 and 2
    // are the two arrows, 3 the thumb, 4 and 5 the areas on either side of it. Slot 0 is not
    // filled, so the part number can be used as it is. The four arrows come from one element, with
    // images 0 and 1 for the vertical bar and 2 and 3 for the horizontal one.
    ScrollBarParts[0][1] = part(CommonScrollButton, 0);
    ScrollBarParts[0][2] = part(CommonScrollButton, 1);
    ScrollBarParts[1][1] = part(CommonScrollButton, 2);
    ScrollBarParts[1][2] = part(CommonScrollButton, 3);
    ScrollBarParts[0][3] = part(CommonScrollThumbVert, 0);
    ScrollBarParts[1][3] = part(CommonScrollThumbHorz, 0);
    // Both page areas show the same image of the same element, yet each slot gets its own object
    // because a slot owns what it holds.
    ScrollBarParts[0][4] = part(CommonScrollContentVert, 0);
    ScrollBarParts[0][5] = part(CommonScrollContentVert, 0);
    ScrollBarParts[1][4] = part(CommonScrollContentHorz, 0);
    ScrollBarParts[1][5] = part(CommonScrollContentHorz, 0);
}

void TuxSkinInfo::BindRibbon()
{
    BindElements("Ribbon");
    // Index 0 is the toolbar above the ribbon and index 1 the one inside it. The two property
    // arrays filled below use the same order, so this list must not be rearranged on its own.
    const std::array<TuxSkinElement*, 2> qat{RibbonQATAboveBackground, RibbonQATInRibbonBackground};
    for (std::size_t i = 0; i < 2; ++i) {
        RibbonDisplayCustomizeButtonOutsideQAT[i] = BindBooleanProperty(qat[i], "DisplayCustomizeButtonOutsideQAT");
        RibbonIndentBeforeCustomizeButton[i] = BindIntegerProperty(qat[i], "IndentBeforeCustomizeButton");
    }
    RibbonFormCaptionFontDelta = BindIntegerProperty(RibbonFormCaption, "FontDelta");
    // The offsets are read only when a skin is present, and a property the skin leaves out counts
    // as 0.
    if (RibbonGroup) {
        RibbonFormAppButtonRightIndent = IntegerValue(RibbonFormAppButton, "RightIndent", 0);
        RibbonQATInRibbonBackgroundOffset = IntegerValue(RibbonQATInRibbonBackground, "Offset", 0);
        RibbonTabHeaderDownGrow = IntegerValue(RibbonGroup, "TabHeaderDownGrow", 0);
    }
    RibbonAppMenuExtraPaneColor = BindColor(RibbonGroup, "AppMenuExtraPaneColor");
    // These are copies taken during the binding, with clDefault where the skin has no such colour.
    // They are refreshed by SkinChanged.
    RibbonFormCaptionTextColorInactive = ColorValue(RibbonFormCaption, "TextColorInactive");
    RibbonFormCaptionDocumentNameTextColor = ColorValue(RibbonFormCaption, "DocumentNameTextColor");
    // No separate colour is looked up for the document name in an inactive caption; it takes the
    // inactive caption colour, so that one must be read first.
    RibbonFormCaptionDocumentNameTextColorInactive = RibbonFormCaptionTextColorInactive;
    RibbonTabTextColorSelected = ColorValue(RibbonTab, "TextColorSelected");
    RibbonStatusBarButtonTextColor = ColorValue(RibbonStatusBarButton, "TextColor");
    RibbonStatusBarButtonTextColorHot = ColorValue(RibbonStatusBarButton, "TextColorHot");
    RibbonStatusBarButtonTextColorDisabled = ColorValue(RibbonStatusBarButton, "TextColorDisabled");
    RibbonButtonDisabled = ColorValue(RibbonGroup, "ButtonDisabled");
    // The ordinary text colours are stored with the elements themselves, while the selected, hot
    // and disabled ones above are named properties.
    RibbonFormCaptionTextColor = ElementTextColor(RibbonFormCaption);
    RibbonTabTextColor = ElementTextColor(RibbonTab);
    RibbonButtonTextColor = ElementTextColor(RibbonButton);
}

// Binds the remaining named colours as pointers to the skin's colour objects. The owners must be
// bound already, so this comes last.
void TuxSkinInfo::BindColors()
{
    // These look-ups accept a null owner and can therefore stand before the test for a skin.
    BarsDisabledTextColor = BindColor(BarsGroup, "DisabledTextColor");
    DockingTabHeaderTextColor = BindColor(DockingGroup, "TabHeaderTextColor");
    DockingTabHeaderTextColorActive = BindColor(DockingGroup, "TabHeaderTextColorActive");
    SchedulerNavigatorColor = BindColor(SchedulerGroup, "NavigatorColor");
    PageControlTabHeaderTextColor = BindColor(PageControlTabHeader, "TextColor");
    PageControlTabHeaderTextColorSelected = BindColor(PageControlTabHeader, "TextColorSelected");
    PageControlTabHeaderTextColorDisabled = BindColor(PageControlTabHeader, "TextColorDisabled");
    PageControlTabHeaderTextColorHot = BindColor(PageControlTabHeader, "TextColorHot");
    // The colours below are asked of the skin directly, so from here on it must not be null.
    if (!skin_) {
        return;
    }
    // Colours that belong to the skin as a whole and to no group. They do not pass through
    // BindColor, so this code neither sets a usage mark on them nor checks their class.
    SkinContainerBorderColor = skin_->FindColor("ContainerBorderColor");
    SkinContainerHighlightBorderColor = skin_->FindColor("ContainerHighlightBorderColor");
    SkinContentColor = skin_->FindColor("ContentColor");
    SkinContentEvenColor = skin_->FindColor("ContentEvenColor");
    SkinContentOddColor = skin_->FindColor("ContentOddColor");
    SkinContentTextColor = skin_->FindColor("ContentTextColor");
    SkinDockControlHiddenBarTextColor = skin_->FindColor("DockControlHiddenBarTextColor");
    SkinHeaderBackgroundColor = skin_->FindColor("HeaderBackgroundColor");
    SkinHeaderBackgroundTextColor = skin_->FindColor("HeaderBackgroundTextColor");
    SkinLayoutControlColor = skin_->FindColor("LayoutControlColor");
    SkinSelectionColor = skin_->FindColor("SelectionColor");
    SkinSelectionTextColor = skin_->FindColor("SelectionTextColor");
    // With a skin set, BindGroup has returned an existing or a newly added Editors group, so the
    // owner is not null here. The colours themselves may still be missing and give null.
    EditorsBackgroundColor = BindColor(EditorsGroup, "BackgroundColor");
    EditorsBackgroundDisabledColor = BindColor(EditorsGroup, "BackgroundDisabledColor");
    EditorsTextColor = BindColor(EditorsGroup, "TextColor");
    EditorsTextDisabledColor = BindColor(EditorsGroup, "TextDisabledColor");
}

}  // namespace controls
