/*
 * Provides the sample classes the tests reflect on and stream. Each StaticClass builds its
 * description once, binding property names to fields or accessors, and TNode has properties of
 * many kinds. While loading, a node takes its parent from the reader, reads its two custom
 * properties and, in Loaded, records how complete the tree was at that moment. Counters and
 * records such as live, clicks and notifications exist for tests to inspect.
 */
#include "SampleComponents.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/rtl/Exceptions.h"

namespace sample {

using classes::ClassBuilder;
using classes::TClassInfo;

// Number of TNode objects in existence, kept by the constructor and destructor.
int TNode::live = 0;

const classes::TTypeInfo& ShadeType()
{
    // A name's place in the list is its ordinal: shRed 0, shGreen 1, shBlue 2. As a function-local
    // static the type is built on first use, so other descriptions can refer to it whatever the
    // order of initialization.
    static const classes::TTypeInfo type = classes::EnumType("TShade", {"shRed", "shGreen", "shBlue"});
    return type;
}

const classes::TTypeInfo& ShadesType()
{
    static const classes::TTypeInfo type = classes::SetType("TShades", ShadeType());
    return type;
}

const classes::TTypeInfo& ExtendedType()
{
    // Filled in by a lambda called on the spot, so the finished type can be const.
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t;
        t.kind = classes::TTypeKind::Float;
        t.name = "Extended";
        t.floatType = classes::TFloatType::Extended;
        return t;
    }();
    return type;
}

const TClassInfo& TLine::StaticClass()
{
    static const TClassInfo info("TLine", &TPersistent::StaticClass(), [](TClassInfo& c) {
        // Default applies to the property named just before it.
        ClassBuilder<TLine>(c).Property("Width", &TLine::width).Default(1);
    });
    return info;
}

const TClassInfo& TFrame::StaticClass()
{
    static const TClassInfo info("TFrame", &TPersistent::StaticClass(), [](TClassInfo& c) {
        ClassBuilder<TFrame>(c)
            .Property("LeftLine", &TFrame::LeftLine)
            .Property("Shade", ShadeType(), &TFrame::shade).Default(0);
    });
    return info;
}

const TClassInfo& TFont::StaticClass()
{
    static const TClassInfo info("TFont", &TPersistent::StaticClass(), [](TClassInfo& c) {
        ClassBuilder<TFont>(c).Property("Name", &TFont::name).Property("Size", &TFont::size).Default(8);
    });
    return info;
}

const TClassInfo& TItem::StaticClass()
{
    static const TClassInfo info("TItem", &TCollectionItem::StaticClass(), [](TClassInfo& c) {
        ClassBuilder<TItem>(c).Property("Caption", &TItem::caption).Property("Value", &TItem::value).Default(0);
    });
    return info;
}

void TItem::Assign(const TPersistent* source)
{
    // The cast gives null for a null source or another class, and both cases are left to the base
    // class.
    if (auto* other = dynamic_cast<const TItem*>(source)) {
        caption = other->caption;
        value = other->value;
        return;
    }
    TCollectionItem::Assign(source);
}

// The collection is told its item class, its owner and its property name. It belongs to the node
// through items_ and is freed with it.
TNode::TNode(TComponent* owner)
    : TComponent(owner), items_(std::make_unique<classes::TCollection>(TItem::StaticClass(), this, "Items"))
{
    ++live;
}

TNode::~TNode()
{
    --live;
}

const TClassInfo& TNode::StaticClass()
{
    static const TClassInfo info("TNode", &TComponent::StaticClass(), [](TClassInfo& c) {
        // Properties are listed in this order after the inherited ones, and tests rely on Small
        // coming first. A field pointer gives direct access, a getter alone makes the property
        // read-only, and a getter with a setter makes it writable through the setter. Only methods
        // entered at the end can be found by name for an event.
        ClassBuilder<TNode>(c)
            .Property("Small", &TNode::small)
            .Property("Byte", &TNode::byte)
            .Property("Short", &TNode::shortValue)
            .Property("Word", &TNode::word)
            .Property("Count", &TNode::count).Default(0)
            .Property("Cardinal", &TNode::cardinal).Default(0)
            .Property("Big", &TNode::big).Default(0)
            .Property("Letter", &TNode::letter).Default('a')
            .Property("WideLetter", &TNode::wideLetter).Default('a')
            .Property("Enabled", &TNode::enabled).Default(1)
            .Property("Shade", ShadeType(), &TNode::shade).Default(0)
            .Property("Shades", ShadesType(), &TNode::shades).Default(0)
            .Property("Ratio", &TNode::ratio)
            .Property("Scale", &TNode::scale)
            .Property("Extended", ExtendedType(), &TNode::extended)
            .Property("Price", &TNode::price)
            .Property("Stamp", classes::DateTimeType(), &TNode::stamp)
            .Property("Caption", &TNode::caption)
            .Property("WideCaption", &TNode::wideCaption)
            .Property("Code", &TNode::code)
            .Property("Data", &TNode::data)
            .Property("Font", &TNode::Font)
            .Property("Frame", &TNode::Frame)
            .Property("Items", &TNode::Items)
            .Property("Lines", &TNode::Lines)
            .Property("Buddy", &TNode::Buddy, &TNode::SetBuddy)
            .Property("Limit", &TNode::Limit, &TNode::SetLimit).Default(0)
            .Property("OnChange", classes::NotifyEventType(), &TNode::onChange)
            .Method<&TNode::Clicked>("Clicked")
            .Method<&TNode::Other>("Other");
    });
    return info;
}

void TNode::SetLimit(int value)
{
    // Checked before the assignment, so a refused value leaves the old limit in place. Zero is
    // accepted.
    if (value < 0)
        throw rtl::EInvalidArgument("The limit cannot be negative");
    limit_ = value;
}

void TNode::Clicked(TObject* sender)
{
    ++clicks;
    lastSender = sender;
}

// Does nothing when called; it gives events a second published method to tell apart from Clicked.
void TNode::Other(TObject*)
{
}

// Children are found by their parent pointer, not by ownership. All of root's components are
// scanned, and a grandchild, though owned by root too, is left for its own parent to report. They
// come in root's component order, and root must not be null.
void TNode::GetChildren(const classes::TGetChildProc& proc, TComponent* root)
{
    for (int i = 0; i < root->ComponentCount(); ++i) {
        auto* node = dynamic_cast<TNode*>(root->Components(i));
        if (node && node->parent == this)
            proc(node);
    }
}

void TNode::ReadState(classes::TReader& reader)
{
    // The parent is set before the base class reads the rest of the state. A reader parent that is
    // null, not a TNode or this node itself leaves the field as it was.
    if (auto* p = dynamic_cast<TNode*>(reader.Parent()); p && p != this)
        parent = p;
    TComponent::ReadState(reader);
}

void TNode::DefineProperties(classes::TFiler& filer)
{
    TComponent::DefineProperties(filer);
    // Null when there is no ancestor or it is not a TNode; the properties below are then compared
    // with empty instead.
    auto* ancestor = dynamic_cast<TNode*>(filer.Ancestor());
    filer.DefineBinaryProperty(
        "Blob",
        [this](rtl::TStream& s) {
            blob.assign(std::size_t(s.Size()), '\0');
            s.ReadBuffer(blob.data(), s.Size());
        },
        [this](rtl::TStream& s) { s.WriteBuffer(blob.data(), std::int64_t(blob.size())); },
        ancestor ? blob != ancestor->blob : !blob.empty());
    filer.DefineProperty(
        "Numbers",
        [this](classes::TReader& r) {
            // Collected in a local vector and moved over only after the end of the list has been
            // read, so an exception halfway leaves numbers unchanged.
            std::vector<int> read;
            r.ReadListBegin();
            while (!r.EndOfList())
                read.push_back(int(r.ReadInteger()));
            r.ReadListEnd();
            numbers = std::move(read);
        },
        [this](classes::TWriter& w) {
            w.WriteListBegin();
            for (int n : numbers)
                w.WriteInteger(n);
            w.WriteListEnd();
        },
        ancestor ? numbers != ancestor->numbers : !numbers.empty());
}

void TNode::Loaded()
{
    TComponent::Loaded();
    ++loadedCalls;
    // Records whether the buddy was already set when Loaded ran; a reference filled in later does
    // not change it.
    buddyResolvedAtLoad = buddy != nullptr;
    TComponent* root = Owner() ? Owner() : this;
    // Starts from the root's caption, and one empty caption among its nodes turns it false. The
    // cast is unchecked, so an owner must itself be a TNode.
    treeCompleteAtLoad = !static_cast<TNode*>(root)->caption.empty();
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (auto* node = dynamic_cast<TNode*>(root->Components(i)); node && node->caption.empty())
            treeCompleteAtLoad = false;
}

void TNode::Notification(TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    // Only removals are recorded, and by name, because the component may be gone when a test reads
    // the list.
    if (operation == classes::TOperation::Remove)
        notifications.push_back(component->Name());
}

void RegisterSamples()
{
    // Only these two are registered by name; lines, frames and fonts are reached through a node's
    // properties. Repeated calls do no harm, since registering the same class again has no effect.
    classes::RegisterClasses({&TNode::StaticClass(), &TItem::StaticClass()});
}

std::string Bytes(rtl::TMemoryStream& stream)
{
    // Copies the whole content whatever the stream's position, and the explicit length keeps zero
    // bytes.
    return std::string(stream.Memory(), std::size_t(stream.Size()));
}

}  // namespace sample
