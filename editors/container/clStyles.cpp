/*
 * Keeps visual styles and style sheets in repositories and tells the sets that use them when
 * something changes. A style notifies its observers, the style sets; a set passes each affected
 * index to itself and, if it belongs to a sheet, on to the sets attached to that sheet, and so
 * down the chain. Links between styles, sheets, sets and repositories are raw pointers kept on
 * both sides, so each destructor must undo its own before its lists go. When a window is read,
 * ReadState joins a style or sheet to its repository and scales stored fonts to the screen.
 */
#include "editors/container/clStyles.h"

#include "controls/graphics/clDeviceContexts.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Listeners.h"
#include "platform/wintypes/Types.h"

#include <algorithm>

namespace editors {

namespace {

// A style or sheet stored under something that is not a repository: it stays out of every repository
// and the rest of the window still loads.
void ReportStrayChild(classes::TComponent* child, classes::TComponent* parent, const char* what)
{
    // Thrown and caught on the spot, so the application's handler runs while the error is the
    // current exception, and reading then goes on. Without an application object the error is
    // dropped.
    try {
        throw rtl::EReadError("Error reading " + child->Name() + ": a " + what +
                              " must lie in a style repository, not in " +
                              (parent->Name().empty() ? parent->ClassType().Name() : parent->Name()));
    } catch (const rtl::EReadError&) {
        if (gui::Application()) {
            gui::Application()->HandleException(child);
        }
    }
}

// The repository a parent stands for, or null (and a report) when it is none.
TclStyleRepository* RepositoryOfReadParent(classes::TComponent* child, classes::TComponent* parent, const char* what)
{
    if (!parent) {
        return nullptr;
    }
    if (auto* repository = dynamic_cast<TclStyleRepository*>(parent)) {
        return repository;
    }
    ReportStrayChild(child, parent, what);
    return nullptr;
}

// The strict counterpart of RepositoryOfReadParent, for a parent set in code: null is accepted and
// means no repository, while a parent of another class throws instead of being reported.
TclStyleRepository* RepositoryOrCastError(classes::TComponent* parent)
{
    if (!parent) {
        return nullptr;
    }
    auto* repository = dynamic_cast<TclStyleRepository*>(parent);
    if (!repository) {
        throw rtl::EInvalidOperation("Invalid class typecast");
    }
    return repository;
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclCustomStyle

TclCustomStyle::TclCustomStyle(classes::TComponent* owner) : TComponent(owner) {}

// Descendants' parts are already destroyed when the observers are called, so an observer may use
// the pointer to find its items but not to read the style's values.
TclCustomStyle::~TclCustomStyle()
{
    // Each observer removes its items of this style, and with them itself.
    while (!observers_.empty()) {
        IclStyleChangeSink* observer = observers_.back();
        observer->ObservedStyleRemoved(this);
        // Observers normally take themselves out during the call; erasing again makes sure the
        // list shrinks on each round and the loop ends.
        std::erase(observers_, observer);
    }
    SetStyleRepository(nullptr);
}

const classes::TClassInfo& TclCustomStyle::StaticClass()
{
    static const classes::TClassInfo info("TclCustomStyle", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TclCustomStyle>{c}; });
    return info;
}

void TclCustomStyle::Changed()
{
    rtl::TellListeners(observers_, true,
                              [this](IclStyleChangeSink* observer) { observer->ObservedStyleChanged(this); });
}

// An observer is listed once however many of its items show the style, so it gets one call for
// each change and must remove itself only with its last item.
void TclCustomStyle::AddObserver(IclStyleChangeSink* observer)
{
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void TclCustomStyle::RemoveObserver(IclStyleChangeSink* observer) { std::erase(observers_, observer); }

classes::TComponent* TclCustomStyle::GetParentComponent() const { return repository_; }

void TclCustomStyle::SetParentComponent(classes::TComponent* parent)
{
    // While loading, the request is ignored, because ReadState takes the parent from the reader
    // and reports a wrong one without stopping the load.
    if (!HasState(classes::csLoading)) {
        SetStyleRepository(RepositoryOrCastError(parent));
    }
}

void TclCustomStyle::ReadState(classes::TReader& reader)
{
    TComponent::ReadState(reader);
    SetStyleRepository(RepositoryOfReadParent(this, reader.Parent(), "style"));
}

// Both sides of the link change together: the style leaves the old repository's list before it
// enters the new one. The component's owner is not touched, so a style may have one owner and lie
// in another's repository.
void TclCustomStyle::SetStyleRepository(TclStyleRepository* value)
{
    if (value == repository_) {
        return;
    }
    if (repository_) {
        std::erase(repository_->styles_, this);
    }
    repository_ = value;
    if (repository_) {
        repository_->styles_.push_back(this);
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclStyle

const classes::TTypeInfo& StyleValuesType()
{
    static const classes::TTypeInfo element =
        classes::EnumType("TclStyleValue", {"svBitmap", "svColor", "svFont", "svTextColor"});
    static const classes::TTypeInfo type = classes::SetType("TclStyleValues", element);
    return type;
}

TclStyle::TclStyle(classes::TComponent* owner)
    : TclCustomStyle(owner), bitmap_(std::make_unique<gui::TBitmap>()), font_(std::make_unique<gui::TFont>())
{
    // The handlers are set only after both objects exist, so nothing done while making them marks
    // a value as assigned.
    bitmap_->OnChange = classes::TNotifyEvent::Of<&TclStyle::BitmapChanged>(this);
    font_->OnChange = classes::TNotifyEvent::Of<&TclStyle::FontChanged>(this);
}

TclStyle::~TclStyle()
{
    // The bitmap and font outlive this body, so they are unhooked first; otherwise a change raised
    // while they are destroyed would call into a style that is half gone.
    bitmap_->OnChange = nullptr;
    font_->OnChange = nullptr;
}

const classes::TClassInfo& TclStyle::StaticClass()
{
    static const classes::TClassInfo info("TclStyle", &TclCustomStyle::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclStyle;
        // AssignedValues is stored unconditionally, because its bits can be set or cleared apart
        // from the values they belong to and so can't be worked out from them.
        classes::ClassBuilder<T>(c)
            .Property("AssignedValues", StyleValuesType(), &T::AssignedValues, &T::SetAssignedValues)
            .Stored(true)
            .Property("Color", gui::ColorType(), &T::Color, &T::SetColor).Stored(&T::IsColorStored)
            .Property("Bitmap", &T::Bitmap, &T::SetBitmap).Stored(&T::IsBitmapStored)
            .Property("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored)
            .Property("TextColor", gui::ColorType(), &T::TextColor, &T::SetTextColor).Stored(&T::IsTextColorStored);
    });
    return info;
}

void TclStyle::Mark(TclStyleValue value, bool on)
{
    if (on) {
        assignedValues_ |= StyleValueBit(value);
    } else {
        assignedValues_ &= TclStyleValues(~StyleValueBit(value));
    }
}

// Changes only which values count as assigned; the colour, bitmap and font themselves stay as they
// are.
void TclStyle::SetAssignedValues(TclStyleValues value)
{
    if (value != assignedValues_) {
        assignedValues_ = value;
        Changed();
    }
}

// The default colour means "not assigned" and clears the bit, while another colour sets it.
// Setting the colour it already has does nothing, so the bit isn't touched and no observer is
// called.
void TclStyle::SetColor(gui::TColor value)
{
    if (value != color_) {
        color_ = value;
        Mark(svColor, value != gui::clDefault);
        Changed();
    }
}

void TclStyle::SetTextColor(gui::TColor value)
{
    if (value != textColor_) {
        textColor_ = value;
        Mark(svTextColor, value != gui::clDefault);
        Changed();
    }
}

// The style keeps its own bitmap and copies into it. Marking and notification come from the
// bitmap's change event, in BitmapChanged; SetFont works the same way through FontChanged.
void TclStyle::SetBitmap(gui::TBitmap* value) { bitmap_->Assign(value); }

void TclStyle::SetFont(gui::TFont* value) { font_->Assign(value); }

void TclStyle::BitmapChanged(classes::TObject*)
{
    Mark(svBitmap, !bitmap_->Empty());
    Changed();
}

void TclStyle::FontChanged(classes::TObject*)
{
    // A font has no empty state, so every change to it counts as an assignment. Code that alters
    // the font for other reasons must put the bits back, as ReadState does.
    Mark(svFont, true);
    Changed();
}

void TclStyle::Assign(const classes::TPersistent* source)
{
    const auto* style = dynamic_cast<const TclStyle*>(source);
    if (!style) {
        TclCustomStyle::Assign(source);
        return;
    }
    SetBitmap(style->bitmap_.get());
    SetColor(style->color_);
    SetFont(style->font_.get());
    SetTextColor(style->textColor_);
    // This must come last, since the setters above mark bits as they go. If the source's font is
    // not assigned, copying it may still set svFont, and this line clears it again.
    SetAssignedValues(style->assignedValues_);
}

void TclStyle::ResetToDefaults()
{
    assignedValues_ = 0;
    // The bitmap is unhooked while it is emptied, so observers get the single notification at the
    // end. The font keeps its settings; only its assigned bit goes.
    bitmap_->OnChange = nullptr;
    gui::TBitmap empty;
    bitmap_->Assign(&empty);
    bitmap_->OnChange = classes::TNotifyEvent::Of<&TclStyle::BitmapChanged>(this);
    color_ = gui::clDefault;
    textColor_ = gui::clDefault;
    Changed();
}

void TclStyle::ReadState(classes::TReader& reader)
{
    TclCustomStyle::ReadState(reader);
    if (!StyleRepository()) {
        return;
    }
    // The repository is known only after the inherited call has joined the style to it, and it
    // alone knows the resolution the height was stored at.
    const int scaled = StyleRepository()->ScaleToScreen(font_->Height());
    if (scaled != font_->Height()) {
        // Scaling the stored font is no assignment of one.
        const TclStyleValues assigned = assignedValues_;
        font_->SetHeight(scaled);
        assignedValues_ = assigned;
    }
}

// ------------------------------------------------------------------------------------------------------------
// TclStyleRepository

TclStyleRepository::TclStyleRepository(classes::TComponent* owner) : TComponent(owner) {}

// Each deleted style or sheet takes itself out of its list, which ends the loops. It has to happen
// in this body, while both lists still exist. Everything in the lists is deleted, including styles
// and sheets that have another owner.
TclStyleRepository::~TclStyleRepository()
{
    while (!styles_.empty()) {
        delete styles_.back();
    }
    while (!sheets_.empty()) {
        delete sheets_.back();
    }
}

const classes::TClassInfo& TclStyleRepository::StaticClass()
{
    static const classes::TClassInfo info("TclStyleRepository", &classes::TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclStyleRepository;
        classes::ClassBuilder<T>(c).Property("Scalable", &T::Scalable, &T::SetScalable).Default(0);
    });
    return info;
}

TclCustomStyle* TclStyleRepository::AddNewStyle(const classes::TClassInfo& styleClass)
{
    return AddNewStyleWithOwner(styleClass, this);
}

TclCustomStyle* TclStyleRepository::AddNewStyleWithOwner(const classes::TClassInfo& styleClass,
                                                         classes::TComponent* owner)
{
    // The cast below is unchecked, so the class must descend from TclCustomStyle and must have a
    // creator; otherwise nothing is made.
    if (!styleClass.InheritsFrom(TclCustomStyle::StaticClass()) || !styleClass.createComponent) {
        throw rtl::EInvalidOperation("Invalid class typecast");
    }
    auto* style = static_cast<TclCustomStyle*>(styleClass.createComponent(owner));
    style->SetStyleRepository(this);
    return style;
}

TclCustomStyleSheet* TclStyleRepository::AddNewStyleSheet(const classes::TClassInfo& sheetClass)
{
    return AddNewStyleSheetWithOwner(sheetClass, this);
}

TclCustomStyleSheet* TclStyleRepository::AddNewStyleSheetWithOwner(const classes::TClassInfo& sheetClass,
                                                                  classes::TComponent* owner)
{
    if (!sheetClass.InheritsFrom(TclCustomStyleSheet::StaticClass()) || !sheetClass.createComponent) {
        throw rtl::EInvalidOperation("Invalid class typecast");
    }
    auto* sheet = static_cast<TclCustomStyleSheet*>(sheetClass.createComponent(owner));
    sheet->SetStyleRepository(this);
    return sheet;
}

int TclStyleRepository::ScaleToScreen(int value) const
{
    // A stored value of 0 or below says nothing of the screen it came from; a negative one would turn
    // every font height over.
    if (!scalable_ || pixelsPerInch_ <= 0) {
        return value;
    }
    const int screen = controls::clScreenPixelsPerInch(0);
    if (screen <= 0 || screen == pixelsPerInch_) {
        return value;
    }
    // A height of -12 stored at 96 pixels per inch becomes -18 on a screen of 144.
    return win::MulDiv(value, screen, pixelsPerInch_);
}

void TclStyleRepository::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    // The walk uses a copy of the list, so it holds if the callback attaches or detaches a style.
    // Styles and sheets that root doesn't own are passed over.
    for (TclCustomStyle* style : std::vector<TclCustomStyle*>(styles_)) {
        if (style->Owner() == root) {
            proc(style);
        }
    }
    for (TclCustomStyleSheet* sheet : std::vector<TclCustomStyleSheet*>(sheets_)) {
        if (sheet->Owner() == root) {
            proc(sheet);
        }
    }
}

void TclStyleRepository::DefineProperties(classes::TFiler& filer)
{
    TComponent::DefineProperties(filer);
    // The value written is the current screen's and not the one read, because a scalable
    // repository has already brought its font heights to this screen. It is left out when the
    // filer has an ancestor to compare with.
    filer.DefineProperty(
        "PixelsPerInch", [this](classes::TReader& reader) { pixelsPerInch_ = int(reader.ReadInteger()); },
        [](classes::TWriter& writer) { writer.WriteInteger(controls::clScreenPixelsPerInch(0)); },
        filer.Ancestor() == nullptr);
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomStyleSheet

TclCustomStyleSheet::TclCustomStyleSheet(classes::TComponent* owner) : TclComponent(owner)
{
    builtIn_ = HasState(classes::csDesigning);
}

TclCustomStyleSheet::~TclCustomStyleSheet()
{
    // Attaching null takes the user out of the list, which ends the loop. The users go while the
    // sheet's own set still exists, because each one collects the indexes of that set to announce
    // what it loses.
    while (!users_.empty()) {
        users_.back()->AttachStyleSheet(nullptr);
    }
    SetStyleRepository(nullptr);
    styleSet_.reset();
}

const classes::TClassInfo& TclCustomStyleSheet::StaticClass()
{
    static const classes::TClassInfo info("TclCustomStyleSheet", &controls::TclComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        using T = TclCustomStyleSheet;
        classes::ClassBuilder<T>(c).Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
    });
    return info;
}

// CanAttachStyleSheet compares this class with the exact class of the set being attached, so an
// override must name the class its creator really makes.
TclStyleSetClass TclCustomStyleSheet::StyleSetClass() const
{
    return {&TclCustomStyles::StaticClass(), &TclCustomStyles::Create};
}

TclCustomStyles* TclCustomStyleSheet::StyleSet()
{
    // The set is made on first use and not in the constructor, where the virtual StyleSetClass
    // would not yet reach a descendant's override.
    if (!styleSet_) {
        styleSet_.reset(StyleSetClass().create(this));
        // This link marks the set as a sheet's own; PropagateChange follows it to the sheet's
        // users, and CanAttachStyleSheet uses it to refuse loops.
        styleSet_->owningSheet_ = this;
    }
    return styleSet_.get();
}

void TclCustomStyleSheet::SetCaption(const std::string& value)
{
    if (value == caption_) {
        return;
    }
    // A caption that equals the component's name, ignoring case, is kept as empty: for a sheet
    // named Sheet1, "sheet1" is stored as "".
    caption_ = rtl::SameText(value, Name()) ? std::string() : value;
}

void TclCustomStyleSheet::Assign(const classes::TPersistent* source)
{
    auto* sheet = dynamic_cast<const TclCustomStyleSheet*>(source);
    if (!sheet) {
        TclComponent::Assign(source);
        return;
    }
    SetCaption(sheet->Caption());
    // The cast is needed because StyleSet may have to make the source's set first, which changes
    // the source sheet.
    StyleSet()->Assign(const_cast<TclCustomStyleSheet*>(sheet)->StyleSet());
}

// Adds the owners of the styles this sheet shows when they differ from the sheet's own owner, each
// one once. Entries already in the list stay, so calls for several sheets can share it. Styles
// that come from an attached sheet are not looked at.
void TclCustomStyleSheet::CollectLinkedComponents(std::vector<classes::TComponent*>& list)
{
    if (!Owner()) {
        return;
    }
    TclCustomStyles* set = StyleSet();
    for (int i = 0; i < set->ItemCount(); ++i) {
        classes::TComponent* owner = set->Item(i).second->Owner();
        if (owner != Owner() && std::find(list.begin(), list.end(), owner) == list.end()) {
            list.push_back(owner);
        }
    }
}

classes::TComponent* TclCustomStyleSheet::GetParentComponent() const { return repository_; }

void TclCustomStyleSheet::SetParentComponent(classes::TComponent* parent)
{
    if (!HasState(classes::csLoading)) {
        SetStyleRepository(RepositoryOrCastError(parent));
    }
}

void TclCustomStyleSheet::ReadState(classes::TReader& reader)
{
    TclComponent::ReadState(reader);
    SetStyleRepository(RepositoryOfReadParent(this, reader.Parent(), "style sheet"));
}

void TclCustomStyleSheet::SetStyleRepository(TclStyleRepository* value)
{
    if (value == repository_) {
        return;
    }
    if (repository_) {
        std::erase(repository_->sheets_, this);
    }
    repository_ = value;
    if (repository_) {
        repository_->sheets_.push_back(this);
    }
}

void TclCustomStyleSheet::DefineProperties(classes::TFiler& filer)
{
    TclComponent::DefineProperties(filer);
    filer.DefineProperty(
        "BuiltIn", [this](classes::TReader& reader) { builtIn_ = reader.ReadBoolean(); },
        [this](classes::TWriter& writer) { writer.WriteBoolean(builtIn_); }, builtIn_);
}

// ------------------------------------------------------------------------------------------------------------
// TclCustomStyles

TclCustomStyles::TclCustomStyles(classes::TPersistent* owner) : TclInterfacedPersistent(owner) {}

TclCustomStyles::~TclCustomStyles()
{
    // From here on PropagateChange is silent: descendants' parts are gone, so ValueChanged could
    // no longer reach their override. The items still have to be deleted, since that is what
    // removes this set from the styles' observers.
    destroying_ = true;
    while (!items_.empty()) {
        DeleteItem(items_.size() - 1);
    }
    AttachStyleSheet(nullptr);
}

const classes::TClassInfo& TclCustomStyles::StaticClass()
{
    static const classes::TClassInfo info("TclCustomStyles", &controls::TclInterfacedPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TclCustomStyles>(c).Implements<IclStyleChangeSink>();
    });
    return info;
}

// Only the link to the sheet is taken over, not the source's own items. A sheet that
// CanAttachStyleSheet refuses leaves the present link as it is.
void TclCustomStyles::Assign(const classes::TPersistent* source)
{
    if (const auto* styles = dynamic_cast<const TclCustomStyles*>(source)) {
        AttachStyleSheet(styles->styleSheet_);
        return;
    }
    TclInterfacedPersistent::Assign(source);
}

void TclCustomStyles::PropagateChange(int index)
{
    if (destroying_) {
        return;
    }
    ValueChanged(index);
    if (owningSheet_) {
        // The users are copied because ValueChanged may attach or detach some. With a control's
        // set attached to sheet B, and B's set attached to sheet A, a change in A's set reaches
        // B's set first and then the control's. The recursion ends because CanAttachStyleSheet
        // lets no sheet use itself, directly or through others.
        const std::vector<TclCustomStyles*> users = owningSheet_->users_;
        for (TclCustomStyles* user : users) {
            user->PropagateChange(index);
        }
    }
}

void TclCustomStyles::ObservedStyleChanged(TclCustomStyle* sender)
{
    // One style may stand under several indexes. They are gathered before any is announced,
    // because ValueChanged may alter the items during the walk.
    std::vector<int> indexes;
    for (const auto& [index, style] : items_) {
        if (style == sender) {
            indexes.push_back(index);
        }
    }
    for (int index : indexes) {
        PropagateChange(index);
    }
}

void TclCustomStyles::ObservedStyleRemoved(TclCustomStyle* sender)
{
    // Runs backwards so that a deletion doesn't shift items still to be visited. The index is
    // checked again because DeleteItem announces the change, and that may remove further items.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (i < items_.size() && items_[i].second == sender) {
            DeleteItem(i);
        }
    }
}

void TclCustomStyles::DeleteItem(std::size_t i)
{
    const int index = items_[i].first;
    TclCustomStyle* const style = items_[i].second;
    items_.erase(items_.begin() + std::ptrdiff_t(i));
    // The style stays observed while another item still shows it.
    if (std::none_of(items_.begin(), items_.end(), [&](const auto& item) { return item.second == style; })) {
        style->RemoveObserver(this);
    }
    // Announced last, so that whoever reads the value in ValueChanged finds it already gone.
    PropagateChange(index);
}

void TclCustomStyles::SetValue(int index, TclCustomStyle* style)
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].first == index) {
            if (items_[i].second == style) {
                return;
            }
            // An index has at most one item, so the search stops here. A replacement is announced
            // twice, once for the removal and once for the new style, and the new item goes to the
            // end of the list. Null just removes.
            DeleteItem(i);
            break;
        }
    }
    if (!style) {
        return;
    }
    items_.emplace_back(index, style);
    style->AddObserver(this);
    PropagateChange(index);
}

// Looks at this set's own items only; null means none is set here, whatever an attached sheet may
// hold.
TclCustomStyle* TclCustomStyles::GetValue(int index) const
{
    for (const auto& [itemIndex, style] : items_) {
        if (itemIndex == index) {
            return style;
        }
    }
    return nullptr;
}

// Adds the indexes that have a style in the sheet or in those it is attached to in turn, each
// index once. What the list already holds is kept, which lets AttachStyleSheet gather the old and
// the new chain together. The list of seen sheets ends the walk if the chain ever comes back to
// one.
void TclCustomStyles::CollectIndexes(TclCustomStyleSheet* sheet, std::vector<int>& indexes) const
{
    std::vector<TclCustomStyleSheet*> seen;
    for (; sheet && std::find(seen.begin(), seen.end(), sheet) == seen.end(); sheet = sheet->StyleSet()->styleSheet_) {
        seen.push_back(sheet);
        TclCustomStyles* set = sheet->StyleSet();
        for (const auto& item : set->items_) {
            if (std::find(indexes.begin(), indexes.end(), item.first) == indexes.end()) {
                indexes.push_back(item.first);
            }
        }
    }
}

bool TclCustomStyles::CanAttachStyleSheet(TclCustomStyleSheet* sheet) const
{
    if (!sheet) {
        return true;
    }
    // The classes must be the same; a descendant's set is refused too, since an index need not
    // mean the same in both.
    if (sheet == owningSheet_ || sheet->StyleSetClass().info != &ClassType()) {
        return false;
    }
    // Only a sheet's own set can close a loop, as nothing attaches to a set without a sheet. If B
    // uses A and A's set asks for B, the walk goes from B to A, finds the owning sheet and
    // refuses.
    if (owningSheet_) {
        std::vector<TclCustomStyleSheet*> seen;
        for (TclCustomStyleSheet* s = sheet; s && std::find(seen.begin(), seen.end(), s) == seen.end();
             s = s->StyleSet()->styleSheet_) {
            if (s == owningSheet_) {
                return false;
            }
            seen.push_back(s);
        }
    }
    return true;
}

// A refused sheet is ignored without an error, and the present one stays. Null always detaches.
void TclCustomStyles::AttachStyleSheet(TclCustomStyleSheet* sheet)
{
    if (sheet == styleSheet_ || !CanAttachStyleSheet(sheet)) {
        return;
    }
    std::vector<int> indexes;
    if (styleSheet_) {
        std::erase(styleSheet_->users_, this);
        if (!destroying_) {
            CollectIndexes(styleSheet_, indexes);
        }
    }
    styleSheet_ = sheet;
    if (sheet) {
        sheet->users_.push_back(this);
        CollectIndexes(sheet, indexes);
    }
    // Announced once the link has changed, so ValueChanged already sees the new sheet. If the old
    // chain held indexes 1 and 2 and the new one 2 and 5, then 1, 2 and 5 are announced once each.
    for (int index : indexes) {
        PropagateChange(index);
    }
}

namespace detail {

void InitializeStyles()
{
    // Registration lets a stored window name these classes and have them created when it is read.
    classes::RegisterClasses({&TclStyle::StaticClass(), &TclStyleRepository::StaticClass()});
}

void FinalizeStyles()
{
    classes::UnRegisterClass(TclStyleRepository::StaticClass());
    classes::UnRegisterClass(TclStyle::StaticClass());
}

}  // namespace detail

}  // namespace editors
