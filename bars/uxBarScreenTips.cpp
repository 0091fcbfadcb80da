/*
 * Shows the hints of bar controls in one shared window, as plain text or as a screen tip built
 * from header, description and footer bands. For each activation the window gets a view from the
 * hint object, or makes a plain one, and lets it prepare the window, measure itself and later
 * paint. Measuring has to come before painting, which uses the stored bounds and band positions.
 * The view is dropped when the window is hidden. A screen tip finds its fonts, and optionally a
 * common footer, through the repository that is its parent.
 */
#include "bars/uxBarScreenTips.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBarRoutines.h"

#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/DrawText.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/WindowClass.h"
#include "platform/wintypes/Messages.h"

namespace bars {
namespace {

// Owns the one hint window; it exists between uxBarCreateHintWindow and uxBarFreeHintWindow.
std::unique_ptr<TuxBarHintWindow> sharedHintWindow;

win::POINT CursorPos()
{
    // Zeroed first, so a failed query gives the point 0, 0 rather than random values.
    win::POINT point{};
    win::GetCursorPos(&point);
    return point;
}

}  // namespace

void TuxBarCustomHintViewInfo::PrepareHintWindow(TuxBarHintWindow* window)
{
    // The mode comes first because a change of mode destroys the window handle and makes a new
    // one. HandleNeeded covers the case where the mode stays as it was.
    window->SetScreenTipMode(KindFlag());
    window->HandleNeeded();
}

// Measures the text with the width of the work area around the position as the wrapping limit.
// DT_CALCRECT draws nothing and only fits the rectangle to the text. Empty text leaves empty
// bounds, which ActivateHintFor takes as nothing to show.
void TuxBarHintViewInfo::MeasureBounds(gui::TCanvas* canvas)
{
    bounds_ = {};
    if (text_.empty()) {
        return;
    }
    const win::RECT workArea = uxBarWorkAreaAt(position_);
    win::RECT rect{0, 0, workArea.right - workArea.left, 0};
    win::DrawTextA(canvas->Handle(), text_.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_CALCRECT | win::DT_WORDBREAK);
    win::SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    AdjustSize(size);
    bounds_ = {0, 0, size.cx, size.cy};
}

// Must be changed together with GetTextRect, which places the text inside this extra room. A text
// of 100 by 13 gives bounds of 106 by 19 and a text rectangle from 3, 3 to 105, 18, so 102 by 15
// are left for drawing.
void TuxBarHintViewInfo::AdjustSize(win::SIZE& size) const
{
    size.cx += 6;
    size.cy += 6;
}

win::RECT TuxBarHintViewInfo::GetTextRect() const
{
    return {bounds_.left + 3, bounds_.top + 3, bounds_.right - 1, bounds_.bottom - 1};
}

void TuxBarHintViewInfo::Paint(gui::TCanvas* canvas)
{
    // DrawEdge takes a pointer to a rectangle it may change, so it gets a copy and the stored
    // bounds stay as measured.
    win::RECT edge = bounds_;
    win::DrawEdge(canvas->Handle(), &edge, win::BDR_RAISEDOUTER, win::BF_RECT);
    DrawHintText(canvas);
}

void TuxBarHintViewInfo::DrawHintText(gui::TCanvas* canvas) const
{
    win::RECT rect = GetTextRect();
    // The clear brush keeps the text from painting a block of its own over the ground. The
    // word-break flag matches the one in MeasureBounds, so that lines break as they were measured.
    canvas->Brush()->SetStyle(gui::bsClear);
    win::DrawTextA(canvas->Handle(), text_.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_WORDBREAK | win::DT_NOCLIP);
}

// The base step runs first because it can replace the window handle. The font must be set here,
// before ActivateHintFor measures, since the text is measured on this window's canvas.
void TuxBarHintViewInfo::PrepareHintWindow(TuxBarHintWindow* window)
{
    TuxBarCustomHintViewInfo::PrepareHintWindow(window);
    window->SetCaption(text_);
    PrepareFont(window);
    if (gui::Application()) {
        window->SetColor(gui::Application()->HintColor());
    }
}

// Takes the manager's font unless there is no manager or it asks for the system font. In those
// cases the status font of the system's non-client metrics is used, or size 8 if the metrics
// cannot be read.
void TuxBarHintViewInfo::PrepareFont(TuxBarHintWindow* window) const
{
    gui::TFont* font = window->Canvas()->Font();
    if (Manager() && !Manager()->UseSystemFont()) {
        font->Assign(Manager()->Font());
    } else {
        win::NONCLIENTMETRICS metrics;
        // The system call checks the structure's size, so cbSize must be filled in before it.
        metrics.cbSize = sizeof metrics;
        if (win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
            font->SetHandle(win::CreateFontIndirect(&metrics.lfStatusFont));
        } else {
            font->SetSize(8);
        }
    }
    // The colour is set last because both ways of choosing the font above can replace it.
    if (gui::Screen()) {
        font->SetColor(gui::Screen()->HintFont()->Color());
    }
}

TuxBarHintWindow::TuxBarHintWindow(classes::TComponent* owner) : TclBaseHintWindow(owner)
{
    SetColor(gui::clInfoBk);
    SetEraseBackground(true);
    SetAnimationStyle(controls::cxhaNone);
}

TuxBarHintWindow::~TuxBarHintWindow() = default;

const classes::TClassInfo& TuxBarHintWindow::StaticClass()
{
    static const classes::TClassInfo info("TuxBarHintWindow", &TclBaseHintWindow::StaticClass());
    return info;
}

void TuxBarHintWindow::ApplyWindowKind()
{
    // The window class keeps the parameters it was first registered with (a shadow for screen tips, none
    // for plain hints): the class goes with the window and is registered anew by the next one.
    gui::TCreateParams params;
    // The parameters are collected here for the class name. The handle is destroyed before the
    // class is unregistered, because Windows refuses to unregister a class that still has a
    // window.
    CreateParams(params);
    DestroyHandle();
    win::WNDCLASS registered;
    const win::HINSTANCE instance = win::GetModuleHandle(nullptr);
    // The class is missing if no window of this kind was made before, and then there is nothing to
    // unregister.
    if (win::GetClassInfo(instance, params.winClassName.c_str(), &registered)) {
        win::UnregisterClass(params.winClassName.c_str(), instance);
    }
    HandleNeeded();
}

void TuxBarHintWindow::SetScreenTipMode(bool value)
{
    // An unchanged mode returns at once, which spares the window from being destroyed and built
    // again for each hint.
    if (screenTipMode_ == value) {
        return;
    }
    if (HandleAllocated()) {
        win::ShowWindow(Handle(), win::SW_HIDE);
    }
    screenTipMode_ = value;
    ApplyWindowKind();
}

bool TuxBarHintWindow::IsHintShowing() const
{
    // The allocation check comes first, so asking for the state never reaches for a handle that
    // does not exist. The cast is needed because Handle is not a const method.
    return HandleAllocated() && win::IsWindowVisible(const_cast<TuxBarHintWindow*>(this)->Handle());
}

// Chooses the view in a fixed order: an object that supports the hint source interface, then a bar
// control, then a plain text hint. Returns false without activating the window if the view
// measures as empty.
bool TuxBarHintWindow::ActivateHintFor(TuxBarManager* manager, const std::string& text, const std::string& shortCutText)
{
    viewInfo_.reset();
    const win::POINT cursor = CursorPos();
    classes::TObject* hintObject = manager ? manager->HintObject() : nullptr;
    IuxBarHintSource* source = classes::Supports<IuxBarHintSource>(hintObject);
    TCustomuxBarControl* barControl = source ? nullptr : dynamic_cast<TCustomuxBarControl*>(hintObject);
    if (source) {
        // The window takes ownership of the raw pointer that the source returns.
        viewInfo_.reset(source->CreateHintViewInfo(text, shortCutText));
    } else if (barControl) {
        viewInfo_ = barControl->CreateHintViewInfo(text, shortCutText, nullptr);
    }
    // This also catches a source or bar control that gave no view, and a call without a manager.
    if (!viewInfo_) {
        viewInfo_ = std::make_unique<TuxBarHintViewInfo>(manager, cursor, text + shortCutText);
    }
    viewInfo_->PrepareHintWindow(this);
    // Measured only after PrepareHintWindow, which sets up the font on this same canvas for plain
    // hints.
    viewInfo_->MeasureBounds(Canvas());
    const win::RECT bounds = viewInfo_->Bounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The cursor's own position is the default and stays in force for an object that is neither a
    // source nor a bar control. A source is told only the height, a bar control the whole size.
    win::POINT position = cursor;
    if (source) {
        source->CalcHintPosition(cursor, height, position);
    } else if (barControl) {
        position = barControl->CalcHintPosition(cursor, {width, height});
    }
    uxBarSetWindowZOrder(Handle(), win::HWND_TOPMOST, false, 0);
    // The bounds start at 0, 0, so only their size is used. A hint of 106 by 19 placed at 200, 300
    // covers 200, 300 to 306, 319.
    ActivateHint({position.x, position.y, position.x + width, position.y + height}, text + shortCutText);
    return true;
}

void TuxBarHintWindow::Paint()
{
    // Once the window is hidden the view is gone, and a late paint message finds nothing to draw.
    if (!viewInfo_) {
        return;
    }
    viewInfo_->Paint(Canvas());
}

// The base class handles the message first. A WM_SHOWWINDOW with a zero WParam means the window is
// being hidden, so the view is released instead of holding pointers to a tip and a painter until
// the next hint.
void TuxBarHintWindow::Dispatch(win::TMessage& message)
{
    TclBaseHintWindow::Dispatch(message);
    if (message.Msg == win::WM_SHOWWINDOW && message.WParam == 0) {
        viewInfo_.reset();
    } else if (message.Msg == win::WM_SIZE && screenTipMode_ && HandleAllocated()) {
        // Rounds the corners in screen-tip mode only. The region leaves out its right and bottom
        // edges, hence the added 1. It is not deleted here because Windows owns a region once
        // SetWindowRgn has accepted it.
        win::SetWindowRgn(Handle(), win::CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2), true);
    }
}

// Null before the window is created and after it is freed, so callers have to check.
TuxBarHintWindow* uxBarHintWindow()
{
    return sharedHintWindow.get();
}

// Calling it again while the window exists changes nothing.
void uxBarCreateHintWindow()
{
    if (!sharedHintWindow) {
        sharedHintWindow = std::make_unique<TuxBarHintWindow>(nullptr);
    }
}

void uxBarFreeHintWindow()
{
    sharedHintWindow.reset();
}

}  // namespace bars

namespace bars {
namespace {

const classes::TTypeInfo& BandTextAlignType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarScreenTipBandTextAlign", {"stbtaLeft", "stbtaRight"});
    return type;
}

const classes::TTypeInfo& RepositoryFontsType()
{
    // The repository sets bit 1 << kind for a band's font, so these names must stand in the order
    // of the band kinds.
    static const classes::TTypeInfo element =
        classes::EnumType("TuxScreenTipRepositoryFont", {"stfHeader", "stfDescription", "stfFooter"});
    static const classes::TTypeInfo type = classes::SetType("TuxScreenTipRepositoryFonts", element);
    return type;
}

// A length of the screen-tip layout at the screen's resolution.
int S(int value)
{
    // Layout lengths are written for 96 dots per inch. At 144 a length of 6 becomes 9.
    return uxBarScaleByScreenDPI(value, 96);
}

}  // namespace

// --- Bands ---

TuxBarCustomScreenTipBand::TuxBarCustomScreenTipBand(TuxBarScreenTipBandKind kind)
    : kind_(kind), glyph_(std::make_unique<gui::TBitmap>())
{
    glyph_->SetTransparent(true);
}

TuxBarCustomScreenTipBand::~TuxBarCustomScreenTipBand() = default;

const classes::TClassInfo& TuxBarCustomScreenTipBand::StaticClass()
{
    using T = TuxBarCustomScreenTipBand;
    static const classes::TClassInfo info("TuxBarCustomScreenTipBand", &TPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("Text", &T::Text, &T::SetText)
            .Property("TextAlign", BandTextAlignType(), &T::TextAlign, &T::SetTextAlign)
            .Default(stbtaRight);
    });
    return info;
}

// Goes through the setters, so the band reports its changes: text and alignment only if they
// differ, the picture each time. One call can therefore raise OnChange up to three times. A source
// of another type is left to the base class.
void TuxBarCustomScreenTipBand::Assign(const classes::TPersistent* source)
{
    const auto* band = dynamic_cast<const TuxBarCustomScreenTipBand*>(source);
    if (!band) {
        TPersistent::Assign(source);
        return;
    }
    SetText(band->text_);
    SetTextAlign(band->textAlign_);
    SetGlyph(band->glyph_.get());
}

void TuxBarCustomScreenTipBand::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}

// Unlike the other setters this one does not compare, so it reports a change even if the same
// picture is set again.
void TuxBarCustomScreenTipBand::SetGlyph(gui::TBitmap* value)
{
    glyph_->Assign(value);
    Changed();
}

void TuxBarCustomScreenTipBand::SetText(const std::string& value)
{
    if (text_ != value) {
        text_ = value;
        Changed();
    }
}

void TuxBarCustomScreenTipBand::SetTextAlign(TuxBarScreenTipBandTextAlign value)
{
    if (textAlign_ != value) {
        textAlign_ = value;
        Changed();
    }
}

classes::TPersistent* TuxBarScreenTipBand::GetOwner() const
{
    return screenTip_;
}

// Null while the tip has no repository; the layout and paint code then keep the font already on
// the canvas.
gui::TFont* TuxBarScreenTipBand::GetFont() const
{
    TuxBarScreenTipRepository* repository = screenTip_->Repository();
    return repository ? repository->GetFont(Kind()) : nullptr;
}

classes::TPersistent* TuxBarScreenTipFooterBand::GetOwner() const
{
    return repository_;
}

// This band belongs to the repository itself, so the repository is used without a check and a font
// is always returned.
gui::TFont* TuxBarScreenTipFooterBand::GetFont() const
{
    return repository_->GetFont(stbFooter);
}

// --- Screen tips ---

TuxBarScreenTip::TuxBarScreenTip(classes::TComponent* owner)
    : TclComponentCollectionItem(owner),
      header_(std::make_unique<TuxBarScreenTipBand>(this, stbHeader)),
      description_(std::make_unique<TuxBarScreenTipBand>(this, stbDescription)),
      footer_(std::make_unique<TuxBarScreenTipBand>(this, stbFooter))
{
}

TuxBarScreenTip::~TuxBarScreenTip() = default;

const classes::TClassInfo& TuxBarScreenTip::StaticClass()
{
    using T = TuxBarScreenTip;
    static const classes::TClassInfo info("TuxBarScreenTip", &TclComponentCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Header", &T::Header, &T::SetHeader)
            .Property("Description", &T::Description, &T::SetDescription)
            .Property("Footer", &T::Footer, &T::SetFooter)
            .Property("UseHintAsHeader", &T::UseHintAsHeader, &T::SetUseHintAsHeader)
            .Default(0)
            .Property("UseStandardFooter", &T::UseStandardFooter, &T::SetUseStandardFooter)
            .Default(0)
            .Property("Width", &T::Width, &T::SetWidth)
            .Default(0);
    });
    return info;
}

// Copies the content but not the name. The bands are copied into the existing objects, so pointers
// to them and their change handlers stay valid. The tip's own footer is copied even when the
// standard footer is in use.
void TuxBarScreenTip::Assign(const classes::TPersistent* source)
{
    const auto* tip = dynamic_cast<const TuxBarScreenTip*>(source);
    if (!tip) {
        TclComponentCollectionItem::Assign(source);
        return;
    }
    header_->Assign(tip->header_.get());
    description_->Assign(tip->description_.get());
    footer_->Assign(tip->footer_.get());
    useHintAsHeader_ = tip->useHintAsHeader_;
    useStandardFooter_ = tip->useStandardFooter_;
    width_ = tip->width_;
}

// The header follows the name as long as the two are equal. Renaming Tip1 to SaveTip changes a
// header of Tip1 to SaveTip, but leaves a header of Save file alone. A new tip with neither name
// nor header gets its first name as header. While the tip or its owner is loading the header is
// not touched.
void TuxBarScreenTip::SetName(const std::string& name)
{
    // The old name must be kept before the base class replaces it, or the comparison below would
    // have nothing to go by.
    const std::string old = Name();
    TclComponentCollectionItem::SetName(name);
    const bool loading = HasState(classes::csLoading) || (Owner() && Owner()->HasState(classes::csLoading));
    if (!loading && header_->Text() == old) {
        header_->SetText(name);
    }
}

// Null for a parent that is not a screen-tip repository.
controls::TclComponentCollection* TuxBarScreenTip::CollectionOfParent(classes::TComponent* parent) const
{
    auto* repository = dynamic_cast<TuxBarScreenTipRepository*>(parent);
    return repository ? repository->Items() : nullptr;
}

std::string TuxBarScreenTip::DisplayText() const
{
    // A tip named Tip1 with the header Save reads Tip1 - 'Save'.
    return Name() + " - '" + header_->Text() + "'";
}

TuxBarScreenTipRepository* TuxBarScreenTip::Repository() const
{
    // Null if the tip has no parent or a parent of another type. The code that uses fonts, the
    // footer and the choice of view handles that case.
    return dynamic_cast<TuxBarScreenTipRepository*>(GetParentComponent());
}

// A width of 0 means automatic: 210, or 318 when the description has a picture, both scaled to the
// screen. A width that was set is returned as it is, without scaling.
int TuxBarScreenTip::EffectiveWidth() const
{
    if (width_ != 0) {
        return width_;
    }
    return S(description_->Glyph()->Empty() ? 210 : 318);
}

// Without a repository there is no standard footer, so the tip's own is used even if the option is
// on.
TuxBarCustomScreenTipBand* TuxBarScreenTip::EffectiveFooter() const
{
    TuxBarScreenTipRepository* repository = Repository();
    return useStandardFooter_ && repository ? static_cast<TuxBarCustomScreenTipBand*>(repository->StandardFooter())
                                            : footer_.get();
}

TuxBarScreenTipCollection::TuxBarScreenTipCollection(TuxBarScreenTipRepository* repository)
    : TclComponentCollection(repository, TuxBarScreenTip::StaticClass())
{
}

const classes::TClassInfo& TuxBarScreenTipCollection::StaticClass()
{
    static const classes::TClassInfo info("TuxBarScreenTipCollection", &TclComponentCollection::StaticClass());
    return info;
}

// SetName also fills the header of a fresh tip with the generated name, unless the tip or its
// owner is loading.
void TuxBarScreenTipCollection::AssignItemName(controls::TclComponentCollectionItem* item)
{
    classes::TComponent* parent = ParentComponent();
    item->SetName(controls::clMakeUniqueItemName(parent ? parent->Owner() : nullptr, nullptr, item, "TuxBar", ""));
}

// --- Repository ---

TuxBarScreenTipRepository::TuxBarScreenTipRepository(classes::TComponent* owner)
    : TComponent(owner),
      systemFont_(std::make_unique<gui::TFont>()),
      items_(std::make_unique<TuxBarScreenTipCollection>(this)),
      standardFooter_(std::make_unique<TuxBarScreenTipFooterBand>(this))
{
    for (int kind = 0; kind < 3; ++kind) {
        fonts_[kind] = std::make_unique<gui::TFont>();
        TakeHintFont(*fonts_[kind], TuxBarScreenTipBandKind(kind));
    }
    // The handlers are attached only after the fonts have their first values, so that filling them
    // does not count as a change.
    fonts_[stbHeader]->OnChange = classes::TNotifyEvent::Of<&TuxBarScreenTipRepository::HeaderFontChanged>(this);
    fonts_[stbDescription]->OnChange =
        classes::TNotifyEvent::Of<&TuxBarScreenTipRepository::DescriptionFontChanged>(this);
    fonts_[stbFooter]->OnChange = classes::TNotifyEvent::Of<&TuxBarScreenTipRepository::FooterFontChanged>(this);
}

TuxBarScreenTipRepository::~TuxBarScreenTipRepository()
{
    // The tips are components of the form: they leave the collection as they go.
    items_->Clear();
}

const classes::TClassInfo& TuxBarScreenTipRepository::StaticClass()
{
    using T = TuxBarScreenTipRepository;
    static const classes::TClassInfo info("TuxBarScreenTipRepository", &TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("AssignedFonts", RepositoryFontsType(), &T::AssignedFonts, &T::SetAssignedFonts)
            .Default(0)
            .Property("DescriptionFont", &T::DescriptionFont, &T::SetDescriptionFont)
            .Stored(&T::IsDescriptionFontStored)
            .Property("FooterFont", &T::FooterFont, &T::SetFooterFont)
            .Stored(&T::IsFooterFontStored)
            .Property("HeaderFont", &T::HeaderFont, &T::SetHeaderFont)
            .Stored(&T::IsHeaderFontStored)
            .Property("StandardFooter", &T::StandardFooter, &T::SetStandardFooter)
            .Property("ShowDescription", &T::ShowDescription, &T::SetShowDescription)
            .Default(1);
    });
    return info;
}

// Gives the font the screen's hint face and size, with the screen-tip colour, bold except for the
// description. The change handler is taken off meanwhile and put back at the end, so this never
// looks like a font set by the user. Colour and style come after Assign, which would overwrite
// them.
void TuxBarScreenTipRepository::TakeHintFont(gui::TFont& font, TuxBarScreenTipBandKind kind)
{
    const classes::TNotifyEvent handler = font.OnChange;
    font.OnChange = {};
    if (gui::Screen()) {
        font.Assign(gui::Screen()->HintFont());
    }
    font.SetColor(kScreenTipTextColor);
    font.SetStyle(kind == stbDescription ? gui::TFontStyles(0) : gui::TFontStyles(1u << gui::fsBold));
    font.OnChange = handler;
}

// Nothing is marked while loading, when the set of assigned fonts is read as a property of its
// own.
void TuxBarScreenTipRepository::MarkAssigned(TuxBarScreenTipBandKind kind)
{
    if (!HasState(classes::csLoading)) {
        assignedFonts_ |= TuxScreenTipRepositoryFonts(1u << kind);
    }
}

// An assigned font is returned directly. All other kinds share one font object that is filled anew
// on each call, so it follows the screen's hint font. The next call for another kind changes what
// an earlier pointer shows, so a caller should use the font before asking for another.
gui::TFont* TuxBarScreenTipRepository::GetFont(TuxBarScreenTipBandKind kind) const
{
    if ((assignedFonts_ & (1u << kind)) != 0) {
        return fonts_[kind].get();
    }
    TakeHintFont(*systemFont_, kind);
    return systemFont_.get();
}

void TuxBarScreenTipRepository::Assign(const classes::TPersistent* source)
{
    const auto* repository = dynamic_cast<const TuxBarScreenTipRepository*>(source);
    if (!repository) {
        TComponent::Assign(source);
        return;
    }
    items_->Assign(repository->items_.get());
    standardFooter_->Assign(repository->standardFooter_.get());
    for (int kind = 0; kind < 3; ++kind) {
        fonts_[kind]->Assign(repository->fonts_[kind].get());
    }
    // Copied after the fonts, because assigning those can run their change handlers and mark them
    // as assigned.
    assignedFonts_ = repository->assignedFonts_;
    showDescription_ = repository->showDescription_;
}

// Reports only the tips owned by the given root; tips owned by another component are passed over.
void TuxBarScreenTipRepository::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    for (int i = 0; i < items_->ItemCount(); ++i) {
        if (items_->ItemAt(i)->Owner() == root) {
            proc(items_->ItemAt(i));
        }
    }
}

// --- Screen-tip views ---

void TuxBarLikeHintScreenTipViewInfo::AdjustSize(win::SIZE& size) const
{
    // Together with the base step this adds 11 each way, which GetTextRect below uses up exactly.
    // A text of 100 by 13 gives bounds of 111 by 24 and a text rectangle from 5, 6 to 105, 19.
    TuxBarHintViewInfo::AdjustSize(size);
    size.cx += 5;
    size.cy += 5;
}

win::RECT TuxBarLikeHintScreenTipViewInfo::GetTextRect() const
{
    return {bounds_.left + 5, bounds_.top + 6, bounds_.right - 6, bounds_.bottom - 5};
}

// Without a painter only the text is drawn, on the window's erased background and in the font
// colour that PrepareFont chose.
void TuxBarLikeHintScreenTipViewInfo::Paint(gui::TCanvas* canvas)
{
    if (painter_) {
        controls::TclCanvas target(canvas);
        painter_->DrawScreenTipBackground(&target, bounds_);
        // On a skin's screen-tip ground the window's own hint colour may not show: take the skin's.
        const gui::TColor color = painter_->ScreenTipDescriptionColor();
        if (color != gui::clDefault) {
            canvas->Font()->SetColor(color);
        }
    }
    DrawHintText(canvas);
}

TuxBarScreenTipViewInfo::TuxBarScreenTipViewInfo(TuxBarManager* manager, TuxBarScreenTip* screenTip,
                                                 const std::string& hintText, const std::string& shortCutText,
                                                 const TuxBarPainter* painter)
    : TuxBarCustomHintViewInfo(manager),
      screenTip_(screenTip),
      painter_(painter),
      hintText_(screenTip->UseHintAsHeader() ? hintText : std::string()),
      shortCutText_(shortCutText)
{
}

// Stacks the bands from top to bottom, each starting where the one before ended, and passes over
// those without content. The list is cleared first, so measuring again is possible. If no band is
// laid out the bounds are empty and ActivateHintFor shows nothing.
void TuxBarScreenTipViewInfo::MeasureBounds(gui::TCanvas* canvas)
{
    const int width = screenTip_->EffectiveWidth();
    bands_.clear();
    int top = 0;
    for (TuxBarCustomScreenTipBand* band :
         {static_cast<TuxBarCustomScreenTipBand*>(screenTip_->Header()),
          static_cast<TuxBarCustomScreenTipBand*>(screenTip_->Description()), screenTip_->EffectiveFooter()}) {
        // A hint text that replaces the header brings the header in even if the band is empty. A
        // shortcut text alone does not.
        const bool headerByHint = band->Kind() == stbHeader && !hintText_.empty();
        if (band->HasContent() || headerByHint) {
            LayOutBand(canvas, band, width, top);
        }
    }
    bounds_ = top > 0 ? win::RECT{0, 0, width, top} : win::RECT{};
}

// Works out one band's height and the places of its text and picture, stores them for Paint, and
// moves top past the band. Before scaling, the description has an indent of 14 and a picture
// column of 94; the other bands have 6 and 16.
void TuxBarScreenTipViewInfo::LayOutBand(gui::TCanvas* canvas, TuxBarCustomScreenTipBand* band, int width, int& top)
{
    const bool description = band->Kind() == stbDescription;
    const int indent = S(description ? 14 : 6);
    const int glyphColumn = description ? S(108) - S(14) : S(16);
    const int footerLine = painter_ ? painter_->ScreenTipFooterLineHeight() : 3;
    // The footer's larger margin leaves room for the line that Paint draws along its top edge.
    // With a line height of 3 it is 9 before scaling, applied above and below.
    const int margin = band->Kind() == stbFooter ? S(footerLine + 6) : S(6);
    TuxBarScreenTipBandViewInfo info;
    info.band = band;
    info.text = band->Kind() == stbHeader && !hintText_.empty() ? hintText_ : band->Text();
    if (band->Kind() == stbHeader) {
        info.text += shortCutText_;
    }
    gui::TBitmap* glyph = band->Glyph();
    const bool hasGlyph = !glyph->Empty();
    if (hasGlyph) {
        info.glyphSize = {glyph->Width(), glyph->Height()};
        // A picture at least as wide as the column is fitted to it with its proportions kept and
        // the height rounded. In a column of 94, a picture of 188 by 100 becomes 94 by 50.
        // Narrower pictures keep their size.
        if (info.glyphSize.cx >= glyphColumn) {
            info.glyphSize = {glyphColumn, int(double(glyph->Height()) * glyphColumn / glyph->Width() + 0.5)};
        }
    }
    if (!info.text.empty()) {
        if (gui::TFont* font = band->GetFont()) {
            canvas->SetFont(font);
        }
        // A description 318 wide with a picture leaves 318 - 28 - 108 = 182 for the text at normal
        // scale. The height found here sets the band's height, so the band's font must be on the
        // canvas first.
        win::RECT rect{0, 0, width - 2 * indent - (hasGlyph ? glyphColumn + indent : 0), 0};
        win::DrawTextA(canvas->Handle(), info.text.c_str(), -1, &rect,
                       win::DT_CALCRECT | win::DT_NOPREFIX | (description ? win::DT_WORDBREAK : 0));
        info.textSize = {rect.right - rect.left, rect.bottom - rect.top};
    }
    // The taller of picture and text decides. A picture 50 high beside text 40 high, with margins
    // of 6, makes a band of 62.
    info.height = std::max(info.glyphSize.cy, info.textSize.cy) + 2 * margin;
    info.top = top;
    // The text: beside the picture's column on the left (right-aligned bands), or from the indent.
    const int textTop = top + margin;
    if (band->TextAlign() == stbtaRight) {
        // In the example of 318 the text runs from 122 to 304, the same 182 that it was measured
        // for.
        const int left = indent + (hasGlyph ? glyphColumn + indent : 0);
        info.textBounds = {left, textTop, width - indent, textTop + info.textSize.cy};
    } else {
        info.textBounds = {indent, textTop, indent + info.textSize.cx, textTop + info.textSize.cy};
    }
    if (hasGlyph) {
        // A description's picture starts level with the first line of text, while in the other
        // bands it is centred on the height.
        const int glyphTop = description ? top + margin : top + (info.height - info.glyphSize.cy) / 2;
        // The picture's column lies on the side away from the text, and a narrower picture is
        // centred in it. One 60 wide in a column of 94 starting at 14 is drawn from 31.
        const int columnLeft = band->TextAlign() == stbtaRight ? indent : width - indent - glyphColumn;
        const int glyphLeft = columnLeft + (glyphColumn - info.glyphSize.cx) / 2;
        info.glyphBounds = {glyphLeft, glyphTop, glyphLeft + info.glyphSize.cx, glyphTop + info.glyphSize.cy};
    }
    top += info.height;
    bands_.push_back(info);
}

// Draws from the bands that MeasureBounds stored and works out no positions itself, except for the
// footer line. The background goes first, since it covers the whole bounds.
void TuxBarScreenTipViewInfo::Paint(gui::TCanvas* canvas)
{
    controls::TclCanvas target(canvas);
    if (painter_) {
        painter_->DrawScreenTipBackground(&target, bounds_);
    }
    canvas->Brush()->SetStyle(gui::bsClear);
    for (const TuxBarScreenTipBandViewInfo& info : bands_) {
        // Asked for again for each band, because fonts that are not assigned share one object in
        // the repository.
        if (gui::TFont* font = info.band->GetFont()) {
            canvas->SetFont(font);
        }
        // The default colour means that the band's font keeps its own. The colour is set after the
        // font, which brings its own colour along.
        const gui::TColor color = !painter_                          ? gui::clDefault
                                  : info.band->Kind() == stbDescription ? painter_->ScreenTipDescriptionColor()
                                                                        : painter_->ScreenTipTitleColor();
        if (color != gui::clDefault) {
            canvas->Font()->SetColor(color);
        }
        win::RECT rect = info.textBounds;
        win::DrawTextA(canvas->Handle(), info.text.c_str(), -1, &rect, win::DT_NOPREFIX | win::DT_WORDBREAK);
        if (!info.band->Glyph()->Empty()) {
            canvas->StretchDraw(info.glyphBounds, info.band->Glyph());
        }
        // The line lies at the very top of the footer, within its upper margin, and stops 5 short
        // of each side. On a tip 210 wide it runs from 5 to 205.
        if (info.band->Kind() == stbFooter && painter_) {
            painter_->DrawScreenTipFooterLine(
                &target, {5, info.top, bounds_.right - 5, info.top + painter_->ScreenTipFooterLineHeight()});
        }
    }
}

// Builds the banded view only for a tip whose repository shows descriptions. Otherwise the hint
// and shortcut texts are joined into a single text and the tip's own bands are not used. The
// caller owns the returned object.
TuxBarCustomHintViewInfo* uxBarCreateHintViewInfo(TuxBarManager* manager, const std::string& text,
                                                  const std::string& shortCutText, const TuxBarPainter* painter,
                                                  TuxBarScreenTip* screenTip)
{
    TuxBarScreenTipRepository* repository = screenTip ? screenTip->Repository() : nullptr;
    if (repository && repository->ShowDescription()) {
        return new TuxBarScreenTipViewInfo(manager, screenTip, text, shortCutText, painter);
    }
    return new TuxBarLikeHintScreenTipViewInfo(manager, CursorPos(), text + shortCutText, painter);
}

}  // namespace bars
