/*
 * Holds the texts, pictures and fonts of screen tips and works out which font, width and footer a
 * tip shows. A tip owns three bands and finds its repository through its parent component; a band
 * asks that repository for its font. The repository has one font per band kind and a bit telling
 * whether it was set, and prepares a hint font when the bit is clear. Font change events set the
 * bits, so code that prepares or copies fonts must silence the events or restore the bits
 * afterwards.
 */
#include "bars/model/items/uxBarScreenTips.h"

#include "bars/model/uxBarRoutines.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Font.h"

namespace bars {
namespace {

const classes::TTypeInfo& BandTextAlignType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarScreenTipBandTextAlign", {"stbtaLeft", "stbtaRight"});
    return type;
}

// The names stand in the order of the band kinds 0 to 2, as the bits of assignedFonts_ do.
// Reordering one side alone would put the wrong font names to the bits.
const classes::TTypeInfo& RepositoryFontsType()
{
    static const classes::TTypeInfo element =
        classes::EnumType("TuxScreenTipRepositoryFont", {"stfHeader", "stfDescription", "stfFooter"});
    static const classes::TTypeInfo type = classes::SetType("TuxScreenTipRepositoryFonts", element);
    return type;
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

// Copies through the setters, so OnChange hears of each text or alignment that differs and of the
// picture in any case. The kind and the handler stay the target's own. A null source or one of
// another class goes to the base.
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

// Nothing is compared here, so Changed runs even when the same picture is assigned again; the text
// and alignment setters notify only for a different value.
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

const classes::TClassInfo& TuxBarScreenTipBand::StaticClass()
{
    static const classes::TClassInfo info("TuxBarScreenTipBand", &TuxBarCustomScreenTipBand::StaticClass());
    return info;
}

classes::TPersistent* TuxBarScreenTipBand::GetOwner() const
{
    return screenTip_;
}

// Null while the tip has no repository, so callers must be ready for a band without a font.
gui::TFont* TuxBarScreenTipBand::GetFont() const
{
    TuxBarScreenTipRepository* repository = screenTip_->Repository();
    return repository ? repository->GetFont(Kind()) : nullptr;
}

classes::TPersistent* TuxBarScreenTipFooterBand::GetOwner() const
{
    return repository_;
}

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

// The bands are filled in place: pointers to them stay valid and their handlers stay attached. The
// tip's name is not taken over.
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

void TuxBarScreenTip::SetName(const std::string& name)
{
    // A copy is needed because the base call replaces the name. A header "Tip1" on a tip of that
    // name becomes "Save" with it, while "Open file" stays. An unnamed tip with an empty header
    // also matches, so its first name becomes its header. During loading of the tip or its owner
    // the header is left alone.
    const std::string old = Name();
    TclComponentCollectionItem::SetName(name);
    const bool loading = HasState(classes::csLoading) || (Owner() && Owner()->HasState(classes::csLoading));
    if (!loading && header_->Text() == old) {
        header_->SetText(name);
    }
}

controls::TclComponentCollection* TuxBarScreenTip::CollectionOfParent(classes::TComponent* parent) const
{
    auto* repository = dynamic_cast<TuxBarScreenTipRepository*>(parent);
    return repository ? repository->Items() : nullptr;
}

std::string TuxBarScreenTip::DisplayText() const
{
    return Name() + " - '" + header_->Text() + "'";
}

TuxBarScreenTipRepository* TuxBarScreenTip::Repository() const
{
    return dynamic_cast<TuxBarScreenTipRepository*>(GetParentComponent());
}

// An explicit width is returned unscaled: 300 stays 300 on any screen. Only the automatic widths,
// given for 96 DPI, are scaled.
int TuxBarScreenTip::EffectiveWidth() const
{
    if (width_ != 0) {
        return width_;
    }
    return uxBarScaleByScreenDPI(description_->Glyph()->Empty() ? 210 : 318, 96);
}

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

// The name is made unique within the owner of the parent component, or without such a scope when
// there is no parent. SetName then also fills the empty header of a new, unnamed tip outside
// loading.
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
    // Attached only after the fonts are prepared, so that a new repository starts with no font
    // marked as set.
    fonts_[stbHeader]->OnChange = classes::TNotifyEvent::Of<&TuxBarScreenTipRepository::HeaderFontChanged>(this);
    fonts_[stbDescription]->OnChange =
        classes::TNotifyEvent::Of<&TuxBarScreenTipRepository::DescriptionFontChanged>(this);
    fonts_[stbFooter]->OnChange = classes::TNotifyEvent::Of<&TuxBarScreenTipRepository::FooterFontChanged>(this);
}

// Cleared in the body, while the collection and the fonts still exist for tips that reach them
// through their repository.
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

void TuxBarScreenTipRepository::TakeHintFont(gui::TFont& font, TuxBarScreenTipBandKind kind)
{
    // The handler is set aside because the changes below would otherwise mark the font as set by
    // the user. Without a screen object the font keeps its face and size and still gets the colour
    // and style.
    const classes::TNotifyEvent handler = font.OnChange;
    font.OnChange = {};
    if (gui::Screen()) {
        font.Assign(gui::Screen()->HintFont());
    }
    font.SetColor(kScreenTipTextColor);
    font.SetStyle(kind == stbDescription ? gui::TFontStyles(0) : gui::TFontStyles(1u << gui::fsBold));
    font.OnChange = handler;
}

// Adds the bit of the kind to those already set: header and footer give 1 | 4 = 5. While loading,
// the bits come from the stored AssignedFonts instead, so reading a font marks nothing.
void TuxBarScreenTipRepository::MarkAssigned(TuxBarScreenTipBandKind kind)
{
    if (!HasState(classes::csLoading)) {
        assignedFonts_ |= TuxScreenTipRepositoryFonts(1u << kind);
    }
}

gui::TFont* TuxBarScreenTipRepository::GetFont(TuxBarScreenTipBandKind kind) const
{
    if ((assignedFonts_ & (1u << kind)) != 0) {
        return fonts_[kind].get();
    }
    // One font object serves all kinds that were not set and is prepared anew on each call, so it
    // follows the current hint font. A caller must finish with it before asking again: a bold
    // header font turns regular once the description's is requested.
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
    // Must follow the loop: assigning the fonts can fire their handlers and mark all three. A
    // source with only the header set has 1, and copying it here undoes a 7 left by the loop.
    assignedFonts_ = repository->assignedFonts_;
    showDescription_ = repository->showDescription_;
}

void TuxBarScreenTipRepository::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    for (int i = 0; i < items_->ItemCount(); ++i) {
        // Tips with another owner are passed over, so that only those belonging to the given root
        // are reported as its children.
        if (items_->ItemAt(i)->Owner() == root) {
            proc(items_->ItemAt(i));
        }
    }
}

}  // namespace bars
