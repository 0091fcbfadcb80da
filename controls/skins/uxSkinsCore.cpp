/*
 * Holds a skin as a tree: a skin owns colours and groups, a group owns elements, and an element
 * owns its images, borders and named properties. A change in a child reaches its owner through
 * OnChange, and a skin also tells its listeners; an open update holds the notice back until the
 * outermost EndUpdate. A lookup by name sorts the object's lists if anything changed since the
 * last one, then searches by halves. Copies come from Clone, which makes an unowned object of the
 * same class and assigns to it, and AddItem then gives it an owner. The shared empty element, the
 * part stream and the class registrations last from StartSkinsCore to EndSkinsCore.
 */
#include "controls/skins/uxSkinsCore.h"

#include "controls/skins/uxSkinsCanvas.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Errors.h"
#include "platform/classes/Resources.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <array>
#include <bit>

namespace controls {

namespace {

// Filled by StartSkinsCore and emptied by EndSkinsCore; outside that span both pointers are null
// and the class list is empty.
std::unique_ptr<TuxSkinElement> emptyElement;
std::unique_ptr<TuxSkinPartStream> partStream;
std::vector<TuxSkinPropertyClass> propertyClasses;

// Pairs a property class with a function that makes one, so AddProperty can build an object from a
// class known only at run time.
struct PropertyFactory {
    TuxSkinPropertyClass cls;
    std::unique_ptr<TuxSkinProperty> (*create)(classes::TPersistent* owner, std::string name);
};

// The lambda captures nothing, which is what lets it convert to the plain function pointer in
// PropertyFactory.
template <class T>
PropertyFactory FactoryOf()
{
    return {&T::StaticClass(), [](classes::TPersistent* owner, std::string name) -> std::unique_ptr<TuxSkinProperty> {
                return std::make_unique<T>(owner, std::move(name));
            }};
}

// Matches by the address of the class info, which works because each class has one static
// instance. Null and classes outside the table, such as TuxSkinBorder, give null.
const PropertyFactory* FactoryOfClass(TuxSkinPropertyClass cls)
{
    static const PropertyFactory factories[] = {
        FactoryOf<TuxSkinIntegerProperty>(), FactoryOf<TuxSkinColor>(),         FactoryOf<TuxSkinRectProperty>(),
        FactoryOf<TuxSkinSizeProperty>(),    FactoryOf<TuxSkinBooleanProperty>(), FactoryOf<TuxSkinStringProperty>(),
    };
    for (const PropertyFactory& factory : factories) {
        if (factory.cls == cls) {
            return &factory;
        }
    }
    return nullptr;
}

// Ignores case by searching upper-cased copies and erasing at the same position in the original
// text, so upper-casing must not change the length. The search restarts from the front after each
// cut. The part must not be empty: it would be found at 0 each time and the loop would not end.
std::string RemoveAll(std::string text, std::string_view part)
{
    for (std::size_t at = rtl::UpperCase(text).find(rtl::UpperCase(std::string(part))); at != std::string::npos;
         at = rtl::UpperCase(text).find(rtl::UpperCase(std::string(part)))) {
        text.erase(at, part.size());
    }
    return text;
}

// The static belongs to the instantiation, so T alone selects the class info; name and parent
// count only on the first call for that T.
template <class T>
const classes::TClassInfo& SkinClass(const char* name, const classes::TClassInfo& parent)
{
    static const classes::TClassInfo info(name, &parent);
    return info;
}

}  // namespace

int TuxSkinElementStates::Count() const { return std::popcount(bits_); }

// COLORREF keeps red in its lowest byte and ARGB keeps blue there, so the channels are taken apart
// and reassembled. COLORREF 0x00332211 with alpha 0x80 gives 0x80112233.
gp::ARGB ColorToARGB(gui::TColor color, std::uint8_t alpha)
{
    const win::COLORREF rgb = gui::ColorToRGB(color);
    return gp::ARGB(alpha) << 24 | gp::ARGB(win::GetRValue(rgb)) << 16 | gp::ARGB(win::GetGValue(rgb)) << 8 |
           gp::ARGB(win::GetBValue(rgb));
}

// Both clNone and clDefault stand for "no colour given", so callers must test with this and not
// against one of them.
bool SkinColorIsSet(gui::TColor color) { return color != gui::clNone && color != gui::clDefault; }

// --- TuxSkinCustomPersistentObject ---------------------------------------------------------------------

TuxSkinCustomPersistentObject::TuxSkinCustomPersistentObject(classes::TPersistent* owner, std::string name)
    : owner_(owner), name_(std::move(name))
{
}

const classes::TClassInfo& TuxSkinCustomPersistentObject::StaticClass()
{
    return SkinClass<TuxSkinCustomPersistentObject>("TuxSkinCustomPersistentObject", classes::TPersistent::StaticClass());
}

// The key is made on first use and kept, since sorting and searching ask for it many times. It
// depends on name_, so a new name is only seen by lookups once sortKeyValid_ is cleared.
const std::string& TuxSkinCustomPersistentObject::SortKey() const
{
    if (!sortKeyValid_) {
        sortKey_ = rtl::AnsiSortKey(name_, true);
        sortKeyValid_ = true;
    }
    return sortKey_;
}

void TuxSkinCustomPersistentObject::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}

// CreateSame is virtual, so the copy has the class of the original and not of the static type. It
// receives the name there, because Assign copies the content only. If Assign throws, the
// unique_ptr frees the half-made copy.
std::unique_ptr<TuxSkinCustomPersistentObject> TuxSkinCustomPersistentObject::Clone() const
{
    std::unique_ptr<TuxSkinCustomPersistentObject> copy = CreateSame(name_);
    copy->Assign(this);
    return copy;
}

// --- TuxSkinPersistent ---------------------------------------------------------------------------------

TuxSkinPersistent::TuxSkinPersistent(classes::TPersistent* owner, std::string name)
    : TuxSkinCustomPersistentObject(owner, std::move(name))
{
}

const classes::TClassInfo& TuxSkinPersistent::StaticClass()
{
    return SkinClass<TuxSkinPersistent>("TuxSkinPersistent", TuxSkinCustomPersistentObject::StaticClass());
}

void TuxSkinPersistent::MarkModified()
{
    // The flags are set even inside an update; only the notice waits. sorted_ is dropped for a
    // change of value as well, since the kind of change is not known here.
    modified_ = true;
    sorted_ = false;
    if (updateCount_ == 0) {
        Changed();
    }
}

// Find trusts sorted_ for whichever list it is given, so a class that adds lists must override
// this and sort them too.
void TuxSkinPersistent::SortItems() { SortList(properties_); }

void TuxSkinPersistent::ChildChanged(classes::TObject*) { MarkModified(); }

void TuxSkinPersistent::DeleteItem(TuxSkinCustomPersistentObject* item)
{
    // The item is freed only if this list held it; a pointer that belongs elsewhere is left alone
    // and raises no notice.
    if (properties_.Extract(item)) {
        delete item;
        MarkModified();
    }
}

TuxSkinProperty* TuxSkinPersistent::LookupProperty(std::string_view name)
{
    return static_cast<TuxSkinProperty*>(Find(properties_, name));
}

// Builds the property through the factory table and returns it while the list keeps ownership.
// Names are not checked for duplicates. A class without a factory raises EClassNotFound, and a
// null class raises it with an empty name.
TuxSkinProperty* TuxSkinPersistent::AddProperty(std::string name, TuxSkinPropertyClass cls)
{
    const PropertyFactory* factory = FactoryOfClass(cls);
    if (!factory) {
        throw classes::EClassNotFound("Class " + (cls ? cls->Name() : std::string()) + " not found");
    }
    std::unique_ptr<TuxSkinProperty> property = factory->create(this, std::move(name));
    TuxSkinProperty* result = property.get();
    AddItem(properties_, property.release());
    return result;
}

void TuxSkinPersistent::EndUpdate()
{
    // Updates nest: with two open, the first call takes the count from 2 to 1 silently and the
    // second reaches 0 and notifies. A surplus call at 0 does nothing. The notice is sent even if
    // nothing changed in between.
    if (updateCount_ > 0 && --updateCount_ == 0) {
        MarkModified();
    }
}

TuxSkinProperty* TuxSkinPersistent::Property(int index) const
{
    return static_cast<TuxSkinProperty*>(properties_.Get(index));
}

// Takes ownership of the item for the list. Any handler already in the item's OnChange is
// replaced, so from here on its changes mark this object as modified.
void TuxSkinPersistent::AddItem(TclObjectList& list, TuxSkinCustomPersistentObject* item)
{
    item->SetOwner(this);
    item->OnChange = classes::TNotifyEvent::Of<&TuxSkinPersistent::ChildChanged>(this);
    list.Add(item);
    // Comes last so that whoever is notified already finds the item in the list with its owner
    // set.
    MarkModified();
}

// Binary search over a list of this object that SortItems covers. With equal names it returns
// whichever the halving meets first, not necessarily the one added first. An empty list starts
// with high at -1, skips the loop and gives null.
TuxSkinCustomPersistentObject* TuxSkinPersistent::Find(TclObjectList& list, std::string_view name)
{
    if (!sorted_) {
        SortItems();
        sorted_ = true;
    }
    // Must be built with the same arguments as SortKey, or the comparison would follow another
    // order than the sort did.
    const std::string key = rtl::AnsiSortKey(name, true);
    int low = 0;
    int high = list.Count() - 1;
    while (low <= high) {
        // With five items the first probe is index 2; a larger key moves low to 3, and the next
        // probe is (3 + 4) / 2 = 3.
        const int middle = (low + high) / 2;
        auto* item = static_cast<TuxSkinCustomPersistentObject*>(list.Get(middle));
        const int order = item->SortKey().compare(key);
        if (order == 0) {
            return item;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return nullptr;
}

void TuxSkinPersistent::SortList(TclObjectList& list)
{
    // Orders by the cached sort keys, the same comparison Find makes; sorting by anything else
    // would break its halving.
    const auto order = [](void* a, void* b) {
        return static_cast<TuxSkinCustomPersistentObject*>(a)->SortKey().compare(
            static_cast<TuxSkinCustomPersistentObject*>(b)->SortKey());
    };
    // Most sorts follow a change of a value, not of a name: the list is usually in order already.
    bool ordered = true;
    // Compares neighbours and stops at the first pair out of order. Equal keys count as ordered,
    // so duplicates do not force a sort, and lists of zero or one item pass at once.
    for (int i = 1; i < list.Count() && ordered; ++i) {
        ordered = order(list.Get(i - 1), list.Get(i)) <= 0;
    }
    if (!ordered) {
        list.Sort(order);
    }
}

// Works on clones, so the source keeps its own objects. Clone returns a property without an owner,
// and AddItem makes this object the owner and listens to it.
void TuxSkinPersistent::AssignProperties(const TuxSkinPersistent& source)
{
    for (int i = 0; i < source.PropertyCount(); ++i) {
        AddItem(properties_, source.Property(i)->Clone().release());
    }
}

// --- Properties ----------------------------------------------------------------------------------------

const classes::TClassInfo& TuxSkinProperty::StaticClass()
{
    return SkinClass<TuxSkinProperty>("TuxSkinProperty", TuxSkinCustomPersistentObject::StaticClass());
}

// Cuts the class name down to its kind: "TuxSkinIntegerProperty" becomes "Integer" and
// "TuxSkinColor" becomes "Color".
std::string TuxSkinProperty::DisplayName() const { return RemoveAll(RemoveAll(ClassType().Name(), "TuxSkin"), "Property"); }

// A property class that does not override this compares as different from everything, itself
// included.
bool TuxSkinProperty::IsEqual(const TuxSkinProperty*) const { return false; }

// Requires the same name, compared exactly, and the very same class. The IsEqual methods that call
// it rely on the class test for their static_cast, and on the null test for accepting a null
// argument.
bool TuxSkinProperty::SameKind(const TuxSkinProperty* other) const
{
    return other && other->Name() == Name() && &other->ClassType() == &ClassType();
}

// Defines the class info and CreateSame for a property class whose constructor takes just an owner
// and a name. TuxSkinBorder is written out by hand because its constructor also needs a side.
#define SKIN_PROPERTY_CLASS(T)                                                                                \
    const classes::TClassInfo& T::StaticClass() { return SkinClass<T>(#T, TuxSkinProperty::StaticClass()); } \
    std::unique_ptr<TuxSkinCustomPersistentObject> T::CreateSame(std::string name) const                      \
    {                                                                                                         \
        return std::make_unique<T>(nullptr, std::move(name));                                                 \
    }

SKIN_PROPERTY_CLASS(TuxSkinIntegerProperty)
SKIN_PROPERTY_CLASS(TuxSkinBooleanProperty)
SKIN_PROPERTY_CLASS(TuxSkinColor)
SKIN_PROPERTY_CLASS(TuxSkinRectProperty)
SKIN_PROPERTY_CLASS(TuxSkinSizeProperty)
SKIN_PROPERTY_CLASS(TuxSkinStringProperty)
SKIN_PROPERTY_CLASS(TuxSkinBorders)
#undef SKIN_PROPERTY_CLASS

void TuxSkinIntegerProperty::Assign(const classes::TPersistent* source)
{
    // Only the value is taken over, not the name or the owner. Going through SetValue means that
    // assigning an equal value raises no notice; any other kind of source is left to the base
    // class.
    if (const auto* other = dynamic_cast<const TuxSkinIntegerProperty*>(source)) {
        return SetValue(other->value_);
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinIntegerProperty::IsEqual(const TuxSkinProperty* other) const
{
    return SameKind(other) && static_cast<const TuxSkinIntegerProperty*>(other)->value_ == value_;
}

void TuxSkinIntegerProperty::SetValue(int value)
{
    // An unchanged value must stay silent, because each notice makes the owner drop its sorted
    // state and may reach the skin's listeners.
    if (value != value_) {
        value_ = value;
        Changed();
    }
}

void TuxSkinBooleanProperty::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinBooleanProperty*>(source)) {
        return SetValue(other->value_);
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinBooleanProperty::IsEqual(const TuxSkinProperty* other) const
{
    return SameKind(other) && static_cast<const TuxSkinBooleanProperty*>(other)->value_ == value_;
}

void TuxSkinBooleanProperty::SetValue(bool value)
{
    if (value != value_) {
        value_ = value;
        Changed();
    }
}

void TuxSkinColor::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinColor*>(source)) {
        return SetValue(other->value_);
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinColor::IsEqual(const TuxSkinProperty* other) const
{
    return SameKind(other) && static_cast<const TuxSkinColor*>(other)->value_ == value_;
}

void TuxSkinColor::SetValue(gui::TColor value)
{
    if (value != value_) {
        value_ = value;
        Changed();
    }
}

TuxSkinRectProperty::TuxSkinRectProperty(classes::TPersistent* owner, std::string name)
    : TuxSkinProperty(owner, std::move(name)), value_(this)
{
    // Connected in the body, once value_ is fully built, so that edits made directly on the
    // rectangle object are noticed as well.
    value_.OnChange = classes::TNotifyEvent::Of<&TuxSkinRectProperty::ValueChanged>(this);
}

void TuxSkinRectProperty::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinRectProperty*>(source)) {
        // No Changed call is needed here: the rectangle reports through the handler connected in
        // the constructor.
        return value_.SetRect(other->value_.Rect());
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinRectProperty::IsEqual(const TuxSkinProperty* other) const
{
    return SameKind(other) && clRectEquals(static_cast<const TuxSkinRectProperty*>(other)->value_.Rect(), value_.Rect());
}

void TuxSkinSizeProperty::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinSizeProperty*>(source)) {
        return SetValue(other->value_);
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinSizeProperty::IsEqual(const TuxSkinProperty* other) const
{
    return SameKind(other) && clSizeEquals(static_cast<const TuxSkinSizeProperty*>(other)->value_, value_);
}

void TuxSkinSizeProperty::SetValue(win::SIZE value)
{
    // SIZE is a plain Windows structure without comparison operators, hence the helper.
    if (!clSizeEquals(value, value_)) {
        value_ = value;
        Changed();
    }
}

void TuxSkinStringProperty::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinStringProperty*>(source)) {
        return SetValue(other->value_);
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinStringProperty::IsEqual(const TuxSkinProperty* other) const
{
    // Equality follows the locale's string comparison, while SetValue compares the characters
    // themselves. Two texts that the locale treats as equal can therefore still replace one
    // another and raise a notice.
    return SameKind(other) && rtl::AnsiCompareStr(static_cast<const TuxSkinStringProperty*>(other)->value_, value_) == 0;
}

void TuxSkinStringProperty::SetValue(std::string value)
{
    if (value != value_) {
        value_ = std::move(value);
        Changed();
    }
}

// --- Borders -------------------------------------------------------------------------------------------

TuxSkinBorder::TuxSkinBorder(classes::TPersistent* owner, std::string name, int side)
    : TuxSkinProperty(owner, std::move(name)), side_(side)
{
}

const classes::TClassInfo& TuxSkinBorder::StaticClass()
{
    return SkinClass<TuxSkinBorder>("TuxSkinBorder", TuxSkinProperty::StaticClass());
}

// The side has to be handed on here, since Assign leaves it alone.
std::unique_ptr<TuxSkinCustomPersistentObject> TuxSkinBorder::CreateSame(std::string name) const
{
    return std::make_unique<TuxSkinBorder>(nullptr, std::move(name), side_);
}

// Copies the look but not the side, so a left border can take its colour and width from a top one
// and remain the left border. Each of the two setters may raise its own notice.
void TuxSkinBorder::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinBorder*>(source)) {
        SetColor(other->color_);
        SetThin(other->thin_);
        return;
    }
    TuxSkinProperty::Assign(source);
}

// Unlike the simpler properties this ignores the name and compares the side instead. A null
// argument fails the cast and gives false.
bool TuxSkinBorder::IsEqual(const TuxSkinProperty* other) const
{
    const auto* border = dynamic_cast<const TuxSkinBorder*>(other);
    return border && border->color_ == color_ && border->thin_ == thin_ && border->side_ == side_;
}

void TuxSkinBorder::SetColor(gui::TColor value)
{
    if (value != color_) {
        color_ = value;
        Changed();
    }
}

void TuxSkinBorder::SetThin(int value)
{
    if (value != thin_) {
        thin_ = value;
        Changed();
    }
}

// Makes the four borders in a fixed order, with index 0 to 3 for left, top, right and bottom. The
// index is both the position in borders_ and the border's own side, so the names array must keep
// that order.
TuxSkinBorders::TuxSkinBorders(classes::TPersistent* owner, std::string name) : TuxSkinProperty(owner, std::move(name))
{
    static const char* const names[4] = {"Left", "Top", "Right", "Bottom"};
    for (int side = 0; side < 4; ++side) {
        borders_[std::size_t(side)] = std::make_unique<TuxSkinBorder>(this, names[side], side);
        // The borders are not in a list managed by AddItem, so their notices have to be connected
        // by hand.
        borders_[std::size_t(side)]->OnChange = classes::TNotifyEvent::Of<&TuxSkinBorders::RelayBorderChange>(this);
    }
}

void TuxSkinBorders::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxSkinBorders*>(source)) {
        for (int side = 0; side < 4; ++side) {
            // Copies into the existing border objects instead of replacing them, which keeps
            // pointers to them valid and their handlers connected.
            GetItemBySide(side).Assign(&other->GetItemBySide(side));
        }
        return;
    }
    TuxSkinProperty::Assign(source);
}

bool TuxSkinBorders::IsEqual(const TuxSkinProperty* other) const
{
    const auto* borders = dynamic_cast<const TuxSkinBorders*>(other);
    if (!borders) {
        return false;
    }
    // Walks both sets by side, so left is compared with left; the first difference ends it.
    for (int side = 0; side < 4; ++side) {
        if (!GetItemBySide(side).IsEqual(&borders->GetItemBySide(side))) {
            return false;
        }
    }
    return true;
}

// --- Images --------------------------------------------------------------------------------------------

TuxSkinImage::TuxSkinImage(TuxSkinElement* owner) : owner_(owner), margins_(this)
{
    margins_.OnChange = classes::TNotifyEvent::Of<&TuxSkinImage::MarginsChanged>(this);
}

TuxSkinImage::~TuxSkinImage() = default;

const classes::TClassInfo& TuxSkinImage::StaticClass()
{
    return SkinClass<TuxSkinImage>("TuxSkinImage", classes::TPersistent::StaticClass());
}

classes::TPersistent* TuxSkinImage::GetOwner() const { return owner_; }

// Takes over the picture in whichever form the source holds it, then the settings that say how to
// draw it. The owner stays the same.
void TuxSkinImage::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxSkinImage*>(source);
    if (!other) {
        return classes::TPersistent::Assign(source);
    }
    // Without this test the branches below would clear texture_ or packed_ and then read from the
    // same object.
    if (other == this) {
        return;
    }
    if (other->Empty()) {
        texture_.Clear();
        packed_.clear();
        // Still packed data is copied as it is and the old texture dropped, so this copy does not
        // need a decoded picture from the source.
        fileName_.clear();
    } else if (!other->packed_.empty()) {
        texture_.Clear();
        packed_ = other->packed_;
        fileName_ = other->SourceName();
    } else {
        texture_.Assign(&other->texture_);
        packed_.clear();
        // SourceName and not fileName_, so a source named only through its element passes that
        // name on. The copy then keeps it even under another owner.
        fileName_ = other->SourceName();
    }
    // The fields are written directly rather than through the setters, which would each raise a
    // notice; the single Changed below covers them.
    gradientBegin_ = other->gradientBegin_;
    gradientEnd_ = other->gradientEnd_;
    gradient_ = other->gradient_;
    layout_ = other->layout_;
    margins_.SetRect(other->margins_.Rect());
    states_ = other->states_;
    stretch_ = other->stretch_;
    Changed();
}

void TuxSkinImage::Changed()
{
    // Set before the handler runs, so a handler that asks for the frame size does not get one
    // computed from the old settings.
    infoOutOfDate_ = true;
    if (OnChange) {
        OnChange(this);
    }
}

bool TuxSkinImage::IsEqual(const TuxSkinImage* other)
{
    // Plain fields are compared first because they are cheap. File names are not compared, so the
    // same picture under two names can be equal.
    if (!other || other->layout_ != layout_ || other->Empty() != Empty() || other->states_ != states_ ||
        other->gradient_ != gradient_ || other->gradientBegin_ != gradientBegin_ || other->gradientEnd_ != gradientEnd_ ||
        other->stretch_ != stretch_ || !clRectEquals(other->margins_.Rect(), margins_.Rect())) {
        return false;
    }
    auto* mutableOther = const_cast<TuxSkinImage*>(other);
    // The && stops at differing frame sizes, so pixels are compared only when everything else
    // already matches.
    return clSizeEquals(FrameInfo().frameSize, mutableOther->FrameInfo().frameSize) &&
           Decoded().IsEqualTo(&mutableOther->Decoded());
}

// A file name alone makes the image count as present; the texture is asked for only when there is
// no name.
bool TuxSkinImage::Empty() const { return fileName_.empty() && Decoded().Empty(); }

// An explicit file name wins. Otherwise the name is derived from the owning element, and an image
// that is empty or has no owner gives an empty string.
std::string TuxSkinImage::SourceName() const
{
    if (!fileName_.empty()) {
        return fileName_;
    }
    if (Empty() || !owner_) {
        return std::string();
    }
    // The glyph of element "Close" in group "Buttons" becomes "Buttons\Close_Glyph.png".
    return owner_->GroupPath() + owner_->ImageFileName(this);
}

// Each setter stays silent for an equal value; a real change also marks the frame info as out of
// date through Changed.
#define SKIN_IMAGE_SETTER(Setter, Type, field)  \
    void TuxSkinImage::Setter(Type value)       \
    {                                           \
        if (value != field) {                   \
            field = value;                      \
            Changed();                          \
        }                                       \
    }

SKIN_IMAGE_SETTER(SetGradient, TuxSkinGradientMode, gradient_)
SKIN_IMAGE_SETTER(SetGradientBeginColor, gui::TColor, gradientBegin_)
SKIN_IMAGE_SETTER(SetGradientEndColor, gui::TColor, gradientEnd_)
SKIN_IMAGE_SETTER(SetImageLayout, TuxSkinImageLayout, layout_)
SKIN_IMAGE_SETTER(SetStates, TuxSkinElementStates, states_)
SKIN_IMAGE_SETTER(SetStretch, TuxSkinStretchMode, stretch_)
#undef SKIN_IMAGE_SETTER

// --- Elements ------------------------------------------------------------------------------------------

TuxSkinElement::TuxSkinElement(classes::TPersistent* owner, std::string name)
    : TuxSkinPersistent(owner, std::move(name)),
      borders_(this, "Borders"),
      contentOffset_(this),
      glyph_(this),
      image_(this),
      minSize_(this)
{
    // The parts are members and not list items, so AddItem does not connect them. One handler
    // serves all five, and a new part needs its line here or its edits go unnoticed.
    const classes::TNotifyEvent partChanged = classes::TNotifyEvent::Of<&TuxSkinElement::PartChanged>(this);
    borders_.OnChange = partChanged;
    contentOffset_.OnChange = partChanged;
    glyph_.OnChange = partChanged;
    image_.OnChange = partChanged;
    minSize_.OnChange = partChanged;
}

TuxSkinElement::~TuxSkinElement()
{
    // brush_ stays null until SetColor first meets a set colour with GDI+ present. The function
    // pointer is tested too, as it is empty when GDI+ is not loaded.
    if (brush_ && uxGdiPlus().GdipDeleteBrush) {
        uxGdiPlus().GdipDeleteBrush(brush_);
    }
}

const classes::TClassInfo& TuxSkinElement::StaticClass()
{
    return SkinClass<TuxSkinElement>("TuxSkinElement", TuxSkinPersistent::StaticClass());
}

std::unique_ptr<TuxSkinCustomPersistentObject> TuxSkinElement::CreateSame(std::string name) const
{
    return std::make_unique<TuxSkinElement>(nullptr, std::move(name));
}

void TuxSkinElement::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxSkinElement*>(source);
    if (!other) {
        return TuxSkinPersistent::Assign(source);
    }
    // Assigning to itself must stop here: AssignProperties appends to the list it is reading, so
    // its loop would not reach the end.
    if (other == this) {
        return;
    }
    image_.Assign(&other->image_);
    glyph_.Assign(&other->glyph_);
    // SetColor builds the brush with the old alpha, and SetAlpha right after it rebuilds the
    // colour with the new one, so both are needed to leave the brush correct.
    SetColor(other->color_);
    SetAlpha(other->alpha_);
    contentOffset_.SetRect(other->contentOffset_.Rect());
    SetImageCount(other->imageCount_);
    borders_.Assign(&other->borders_);
    minSize_.SetSize(other->minSize_.Size());
    SetTextColor(other->textColor_);
    AssignProperties(*other);
}

bool TuxSkinElement::PropertiesEqual(const TuxSkinElement* other) const
{
    // Checked first so that every index used below exists in both lists.
    if (other->PropertyCount() != PropertyCount()) {
        return false;
    }
    for (int i = 0; i < PropertyCount(); ++i) {
        if (!Property(i)->IsEqual(other->Property(i))) {
            return false;
        }
    }
    return true;
}

// Tells the two pictures apart by address: anything other than image_ is named as the glyph.
// Element "Close" yields "Close_Image.png" or "Close_Glyph.png".
std::string TuxSkinElement::ImageFileName(const TuxSkinImage* image) const
{
    return Name() + (image == &image_ ? "_Image.png" : "_Glyph.png");
}

// The order of the tests matters for speed: names and numbers come first, the properties next, and
// the two images, which may compare pixels, last.
bool TuxSkinElement::IsEqual(TuxSkinElement* other)
{
    return other && other->Name() == Name() && other->color_ == color_ && other->imageCount_ == imageCount_ &&
           other->alpha_ == alpha_ && other->textColor_ == textColor_ && clSizeEquals(other->minSize_.Size(), minSize_.Size()) &&
           clRectEquals(other->contentOffset_.Rect(), contentOffset_.Rect()) && borders_.IsEqual(&other->borders_) &&
           PropertiesEqual(other) && image_.IsEqual(&other->image_) && glyph_.IsEqual(&other->glyph_);
}

// Null for an element that has no owner yet, such as a fresh clone, or whose owner is not a group.
TuxSkinControlGroup* TuxSkinElement::OwnerGroup() const { return dynamic_cast<TuxSkinControlGroup*>(GetOwner()); }

// The separator is there even without a group, so the path is then a single backslash.
std::string TuxSkinElement::GroupPath() const
{
    const TuxSkinControlGroup* group = OwnerGroup();
    return (group ? group->Name() : std::string()) + "\\";
}

// Has no test for an equal value, and SetAlpha depends on that: it passes the current colour again
// to have the brush rebuilt.
void TuxSkinElement::SetColor(gui::TColor value)
{
    color_ = value;
    hasColor_ = SkinColorIsSet(value);
    // An unset colour leaves an existing brush with its old colour, so hasColor_ and not brush_
    // tells whether there is a fill.
    if (hasColor_ && GdiPlusAvailable()) {
        const gp::ARGB argb = ColorToARGB(color_, alpha_);
        // The brush is made once and recoloured afterwards, so a pointer to it stays good through
        // colour changes.
        if (brush_) {
            uxGdiPlus().GdipSetSolidFillColor(brush_, argb);
        } else {
            uxGdiPlus().GdipCreateSolidFill(argb, &brush_);
        }
    }
    Changed();
}

// Alpha is part of the brush colour: setting 128 on a red element turns its brush into 0x80FF0000.
// SetColor also raises the notice.
void TuxSkinElement::SetAlpha(std::uint8_t value)
{
    alpha_ = value;
    SetColor(color_);
}

void TuxSkinElement::SetImageCount(int value)
{
    // At least one image is assumed, so 0 and -3 both become 1; clamping before the comparison
    // keeps such a value silent when the count is already 1.
    value = std::max(1, value);
    if (value != imageCount_) {
        imageCount_ = value;
        // The frame info of both pictures depends on the number of images but is stored in them,
        // so they have to be told.
        image_.MarkFrameInfoOutOfDate();
        glyph_.MarkFrameInfoOutOfDate();
        Changed();
    }
}

void TuxSkinElement::SetTextColor(gui::TColor value)
{
    textColor_ = value;
    Changed();
}

// Alpha counts only when the element is drawn without an image. With an opaque image and alpha 100
// the answer is false; without the image it is true.
bool TuxSkinElement::HasTransparency() const { return image_.Empty() ? alpha_ < 255 : image_.HasAlpha(); }

const classes::TClassInfo& TuxSkinEmptyElement::StaticClass()
{
    return SkinClass<TuxSkinEmptyElement>("TuxSkinEmptyElement", TuxSkinElement::StaticClass());
}

// The name is ignored, since the empty element is constructed without arguments.
std::unique_ptr<TuxSkinCustomPersistentObject> TuxSkinEmptyElement::CreateSame(std::string) const
{
    return std::make_unique<TuxSkinEmptyElement>();
}

// The element is shared and owned by the unit; it is null before StartSkinsCore has run and after
// EndSkinsCore.
TuxSkinElement* uxSkinEmptyElement() { return emptyElement.get(); }

// --- Groups --------------------------------------------------------------------------------------------

TuxSkinControlGroup::TuxSkinControlGroup(classes::TPersistent* owner, std::string name)
    : TuxSkinPersistent(owner, std::move(name))
{
}

const classes::TClassInfo& TuxSkinControlGroup::StaticClass()
{
    return SkinClass<TuxSkinControlGroup>("TuxSkinControlGroup", TuxSkinPersistent::StaticClass());
}

std::unique_ptr<TuxSkinCustomPersistentObject> TuxSkinControlGroup::CreateSame(std::string name) const
{
    return std::make_unique<TuxSkinControlGroup>(nullptr, std::move(name));
}

void TuxSkinControlGroup::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxSkinControlGroup*>(source);
    if (!other) {
        return TuxSkinPersistent::Assign(source);
    }
    // Cloned elements have no owner until AddItem makes this group theirs, after which their group
    // path resolves to this group.
    for (int i = 0; i < other->ElementCount(); ++i) {
        AddItem(elements_, other->Element(i)->Clone().release());
    }
    AssignProperties(*other);
}

// One sorted_ flag stands for both lists, so both must be sorted here; otherwise FindElement would
// search elements_ by halves while it is out of order.
void TuxSkinControlGroup::SortItems()
{
    TuxSkinPersistent::SortItems();
    SortList(elements_);
}

TuxSkinElement* TuxSkinControlGroup::FindElement(std::string_view name)
{
    return static_cast<TuxSkinElement*>(Find(elements_, name));
}

TuxSkinElement* TuxSkinControlGroup::AddElement(std::string name)
{
    return AddElementOfClass(std::move(name), [](classes::TPersistent* owner, std::string elementName) {
        return std::make_unique<TuxSkinElement>(owner, std::move(elementName));
    });
}

// cls is a callable that makes the element, which lets a caller add a derived class. The list
// takes ownership through the released pointer, and the returned pointer is only borrowed.
TuxSkinElement* TuxSkinControlGroup::AddElementOfClass(std::string name, TuxSkinElementClass cls)
{
    TuxSkinElement* element = cls(this, std::move(name)).release();
    AddItem(elements_, element);
    return element;
}

// Null while the group stands alone, for example as a clone that has not been added to a skin.
TuxSkin* TuxSkinControlGroup::OwnerSkin() const { return dynamic_cast<TuxSkin*>(GetOwner()); }

// --- Skins ---------------------------------------------------------------------------------------------

TuxSkin::TuxSkin(std::string name, bool loadFromResource, win::HINSTANCE module) : TuxSkinPersistent(nullptr, std::move(name))
{
    if (loadFromResource) {
        OpenSkinResource(module);
    }
}

TuxSkin::~TuxSkin()
{
    // Listeners go first and the update is opened before Clear and left open, so emptying the
    // lists sends no notice about a skin that is being destroyed.
    listeners_.clear();
    BeginUpdate();
    Clear();
}

const classes::TClassInfo& TuxSkin::StaticClass() { return SkinClass<TuxSkin>("TuxSkin", TuxSkinPersistent::StaticClass()); }

std::unique_ptr<TuxSkinCustomPersistentObject> TuxSkin::CreateSame(std::string name) const
{
    return std::make_unique<TuxSkin>(std::move(name));
}

void TuxSkin::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxSkin*>(source);
    if (!other) {
        return TuxSkinPersistent::Assign(source);
    }
    // Holds the notices of all the added items back, so listeners are told once, when the copy is
    // complete.
    BeginUpdate();
    try {
        for (int i = 0; i < other->ColorCount(); ++i) {
            AddItem(colors_, other->Color(i)->Clone().release());
        }
        for (int i = 0; i < other->GroupCount(); ++i) {
            AddItem(groups_, other->Group(i)->Clone().release());
        }
        AssignProperties(*other);
    } catch (...) {
        // Closes the update on failure as well; an open count would keep the skin silent from then
        // on.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Listeners hear of the change before the skin's own OnChange handler does. Inside an update
// MarkModified does not get this far.
void TuxSkin::Changed()
{
    NotifyListeners();
    TuxSkinPersistent::Changed();
}

void TuxSkin::NotifyListeners()
{
    // The lock is released on both ways out, so a listener that throws does not leave the skin
    // locked.
    LockUpdates();
    try {
        rtl::TellListeners(listeners_, false, [this](IuxSkinChangeListener* listener) { listener->SkinChanged(this); });
    } catch (...) {
        UnlockUpdates();
        throw;
    }
    UnlockUpdates();
}

// Covers all three lists, because FindColor, FindGroup and LookupProperty share one sorted_ flag.
void TuxSkin::SortItems()
{
    TuxSkinPersistent::SortItems();
    SortList(groups_);
    SortList(colors_);
}

void TuxSkin::DeleteItem(TuxSkinCustomPersistentObject* item)
{
    // Colours are tried here because the base class knows only the property list; whatever is not
    // a colour is passed on to it.
    if (colors_.Extract(item)) {
        delete item;
        MarkModified();
        return;
    }
    TuxSkinPersistent::DeleteItem(item);
}

void TuxSkin::OpenSkinResource(win::HINSTANCE)
{
    // The skin's own name is the resource name, so the name must be right before this is called.
    classes::TResourceStream stream(classes::TResId(Name()), classes::TResId("UXSKINS"));
    ReadSkinStream(stream);
}

void TuxSkin::CheckSkinResource(const std::string& name)
{
    classes::TResourceStream stream(classes::TResId(name), classes::TResId("UXSKINS"));
    // Reads just the header into a temporary skin that is dropped at once; the check leaves no
    // trace apart from an exception the reading may raise.
    TuxSkin(name).ReadHeader(stream);
}

TuxSkinColor* TuxSkin::FindColor(std::string_view name) { return static_cast<TuxSkinColor*>(Find(colors_, name)); }

TuxSkinControlGroup* TuxSkin::FindGroup(std::string_view name)
{
    return static_cast<TuxSkinControlGroup*>(Find(groups_, name));
}

TuxSkinColor* TuxSkin::AddColor(std::string name, gui::TColor value)
{
    auto* color = new TuxSkinColor(this, std::move(name));
    AddItem(colors_, color);
    // The colour is in the list already, so setting its value notifies this skin. Outside an
    // enclosing update listeners are told twice: by AddItem, while the colour still has its
    // initial value, and by EndUpdate with the final one.
    BeginUpdate();
    color->SetValue(value);
    EndUpdate();
    return color;
}

TuxSkinControlGroup* TuxSkin::AddGroup(std::string name)
{
    auto* group = new TuxSkinControlGroup(this, std::move(name));
    AddItem(groups_, group);
    return group;
}

void TuxSkin::Clear()
{
    groups_.Clear();
    colors_.Clear();
    Properties().Clear();
    // Sent after all three lists are empty, so listeners do not meet a half-cleared skin.
    MarkModified();
}

// Null and repeated subscriptions are ignored, so a listener is entered once however often it
// subscribes. The skin keeps a bare pointer and does not own it: a listener must unsubscribe
// before it is destroyed.
void TuxSkin::SubscribeSkinListener(IuxSkinChangeListener* listener)
{
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

// Removing a listener that was not subscribed does nothing.
void TuxSkin::UnsubscribeSkinListener(IuxSkinChangeListener* listener) { std::erase(listeners_, listener); }

// --- The unit ------------------------------------------------------------------------------------------

const std::vector<TuxSkinPropertyClass>& uxSkinPropertyClasses() { return propertyClasses; }

namespace detail {

// Null unless the unit is started, like the empty element.
TuxSkinPartStream* SkinPartStream() { return partStream.get(); }

namespace {

// Made when the unit starts, not when the program is loaded: the command-line tools link the unit and
// never start it.
const auto& StreamedClasses()
{
    static const std::array kClasses{&TuxSkinControlGroup::StaticClass(), &TuxSkinElement::StaticClass(),
                                     &TuxSkinImage::StaticClass()};
    return kClasses;
}

void StartSkinsCore()
{
    emptyElement = std::make_unique<TuxSkinEmptyElement>();
    partStream = std::make_unique<TuxSkinPartStream>();
    for (const classes::TClassInfo* cls : StreamedClasses()) {
        classes::RegisterClass(*cls);
    }
    // These are the same six classes that FactoryOfClass can build. A new property class belongs
    // in both places, or it would be listed without AddProperty being able to make it.
    propertyClasses = {&TuxSkinIntegerProperty::StaticClass(), &TuxSkinColor::StaticClass(),
                       &TuxSkinRectProperty::StaticClass(),    &TuxSkinSizeProperty::StaticClass(),
                       &TuxSkinBooleanProperty::StaticClass(), &TuxSkinStringProperty::StaticClass()};
    for (TuxSkinPropertyClass cls : propertyClasses) {
        classes::RegisterClass(*cls);
    }
    if (GdiPlusAvailable()) {
        gp::CLSID png;
        GetEncoderClsid("image/png", png);
    }
}

// Undoes StartSkinsCore from the end backwards. The property classes are unregistered before the
// vector is cleared, because the loop reads them from it.
void EndSkinsCore()
{
    for (TuxSkinPropertyClass cls : propertyClasses) {
        classes::UnRegisterClass(*cls);
    }
    propertyClasses.clear();
    for (const classes::TClassInfo* cls : StreamedClasses()) {
        classes::UnRegisterClass(*cls);
    }
    partStream.reset();
    emptyElement.reset();
}

}  // namespace

// Only records the two functions with the loader; nothing is created or registered until the
// loader runs the start function.
void EnlistSkinsCoreUnit() { uxUnitsLoader().EnlistUnit(&StartSkinsCore, &EndSkinsCore); }

}  // namespace detail

}  // namespace controls
