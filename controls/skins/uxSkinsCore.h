#pragma once
// The skin model: a named skin of colours, properties and control groups, each group a list of named
// elements; an element is one drawable part of a control (background colour with alpha, a nine-part
// texture with a frame per state, a glyph, four borders, content offset, minimum size, text colour and
// further named properties). Containers find their items by exact, case-sensitive name through a binary
// search over their list, sorted by the user's collation on first look-up after a change. A change of
// any value climbs through the owners to the skin, which tells its listeners (the binding objects of the
// painters) and then its own OnChange. Reading and writing the stored form is in uxSkinsStream.cpp,
// drawing in uxSkinsPainting.cpp.

#include "controls/clClasses.h"
#include "controls/clGeometry.h"
#include "controls/graphics/uxGdiPlus.h"
#include "controls/graphics/uxPNGImage.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {
class TCanvas;
}

namespace controls {

class TuxSkin;
class TuxSkinCanvas;
class TuxSkinControlGroup;
class TuxSkinElement;
class TuxSkinImage;

enum TuxSkinElementState : std::uint8_t {
    esNormal,
    esHot,
    esPressed,
    esDisabled,
    esActive,
    esFocused,
    esDroppedDown,
    esChecked,
    esHotCheck,
    esActiveDisabled,
    esCheckPressed,
};
inline constexpr int kSkinElementStateCount = 11;

// A set of states in two bytes, bit n for the state of ordinal n; bits above the last state are dropped.
class TuxSkinElementStates {
public:
    constexpr TuxSkinElementStates() = default;
    constexpr TuxSkinElementStates(std::initializer_list<TuxSkinElementState> states)
    {
        for (TuxSkinElementState state : states) {
            bits_ = std::uint16_t(bits_ | (1u << state));
        }
    }
    static constexpr TuxSkinElementStates FromBits(std::uint16_t bits)
    {
        TuxSkinElementStates states;
        states.bits_ = std::uint16_t(bits & ((1u << kSkinElementStateCount) - 1));
        return states;
    }
    constexpr std::uint16_t Bits() const { return bits_; }
    constexpr bool Contains(TuxSkinElementState state) const { return (bits_ >> state) & 1u; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(TuxSkinElementState state) { bits_ = std::uint16_t(bits_ | (1u << state)); }
    constexpr void Exclude(TuxSkinElementState state) { bits_ = std::uint16_t(bits_ & ~(1u << state)); }
    int Count() const;
    friend constexpr bool operator==(TuxSkinElementStates, TuxSkinElementStates) = default;

private:
    std::uint16_t bits_ = 0;
};

enum TuxSkinGradientMode : std::uint8_t { gmHorizontal, gmVertical, gmForwardDiagonal, gmBackwardDiagonal };
enum TuxSkinImageLayout : std::uint8_t { ilHorizontal, ilVertical };
enum TuxSkinStretchMode : std::uint8_t { smStretch, smTile, smNoResize };

// The format version the writer writes and a new skin carries.
inline constexpr double kSkinVersion = 1.02;

// System colours resolved, then 0xAARRGGBB with the alpha given.
gp::ARGB ColorToARGB(gui::TColor color, std::uint8_t alpha = 255);
// Neither clNone nor clDefault.
bool SkinColorIsSet(gui::TColor color);

class EuxSkin : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EuxSkin"; }
};

// Told of every change of a skin it listens to (the binding objects of the painters).
class IuxSkinChangeListener {
public:
    virtual void SkinChanged(TuxSkin* skin) = 0;

protected:
    ~IuxSkinChangeListener() = default;
};

class TuxSkinCustomPersistentObject : public classes::TPersistent {
public:
    TuxSkinCustomPersistentObject(classes::TPersistent* owner, std::string name);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override { return owner_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name)
    {
        name_ = std::move(name);
        sortKeyValid_ = false;
    }
    // The name's collation key (rtl::AnsiSortKey with case), made on first use: look-ups compare keys.
    const std::string& SortKey() const;
    void SetOwner(classes::TPersistent* owner) { owner_ = owner; }
    // Fires OnChange with this object.
    virtual void Changed();
    // An object of the same class, no owner, the same name, with this one assigned into it.
    std::unique_ptr<TuxSkinCustomPersistentObject> Clone() const;

    classes::TNotifyEvent OnChange;
    // Set by the binding: 1 found, 2 created because the skin lacked it, 0 never bound.
    int UsageMark = 0;

protected:
    // A new object of this class with no owner.
    virtual std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const = 0;

private:
    classes::TPersistent* owner_;
    std::string name_;
    mutable std::string sortKey_;
    mutable bool sortKeyValid_ = false;
};

class TuxSkinProperty;
// A property class: TuxSkinIntegerProperty::StaticClass() and its kin.
using TuxSkinPropertyClass = const classes::TClassInfo*;

// An object holding named properties, with a nestable update lock.
class TuxSkinPersistent : public TuxSkinCustomPersistentObject {
public:
    TuxSkinPersistent(classes::TPersistent* owner, std::string name);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Modified and unsorted; Changed unless inside BeginUpdate.
    virtual void MarkModified();
    virtual void SortItems();
    // The change handler of every child.
    void ChildChanged(classes::TObject* sender);
    // Removes and frees a property of this object; anything else is left alone.
    virtual void DeleteItem(TuxSkinCustomPersistentObject* item);

    TuxSkinProperty* LookupProperty(std::string_view name);
    // A property of a registered property class (EClassNotFound for any other), owned here.
    TuxSkinProperty* AddProperty(std::string name, TuxSkinPropertyClass cls);
    void BeginUpdate() { ++updateCount_; }
    // The EndUpdate that brings the lock back to 0 marks the object modified.
    void EndUpdate();
    bool Modified() const { return modified_; }
    TclObjectList& Properties() { return properties_; }
    const TclObjectList& Properties() const { return properties_; }
    int PropertyCount() const { return properties_.Count(); }
    TuxSkinProperty* Property(int index) const;

protected:
    // Owner set, OnChange to ChildChanged, appended, MarkModified.
    void AddItem(TclObjectList& list, TuxSkinCustomPersistentObject* item);
    // Sorts when needed, then the binary search by name; null when absent.
    TuxSkinCustomPersistentObject* Find(TclObjectList& list, std::string_view name);
    static void SortList(TclObjectList& list);
    // Clones of the source's properties appended.
    void AssignProperties(const TuxSkinPersistent& source);
    // The update lock without the modification EndUpdate brings: a skin telling its listeners holds it
    // so that their changes to the skin tell nobody again.
    void LockUpdates() { ++updateCount_; }
    void UnlockUpdates() { --updateCount_; }

private:
    TclObjectList properties_;
    int updateCount_ = 0;
    bool modified_ = false;
    bool sorted_ = false;
};

class TuxSkinProperty : public TuxSkinCustomPersistentObject {
public:
    using TuxSkinCustomPersistentObject::TuxSkinCustomPersistentObject;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual void ReadData(rtl::TStream&) {}
    // The length-prefixed name, then the value.
    void ReadNamed(rtl::TStream& stream);
    virtual void WriteData(rtl::TStream&) const {}
    // Class name, name, value.
    void WriteNamed(rtl::TStream& stream) const;
    // The class name without "TuxSkin" and "Property" (any case): "Integer", "Color".
    std::string DisplayName() const;
    virtual bool IsEqual(const TuxSkinProperty* other) const;

protected:
    // Same name and same class.
    bool SameKind(const TuxSkinProperty* other) const;
};

class TuxSkinIntegerProperty : public TuxSkinProperty {
public:
    TuxSkinIntegerProperty(classes::TPersistent* owner, std::string name) : TuxSkinProperty(owner, std::move(name)) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    bool IsEqual(const TuxSkinProperty* other) const override;
    int Value() const { return value_; }
    void SetValue(int value);

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    int value_ = 0;
};

class TuxSkinBooleanProperty : public TuxSkinProperty {
public:
    TuxSkinBooleanProperty(classes::TPersistent* owner, std::string name) : TuxSkinProperty(owner, std::move(name)) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    bool IsEqual(const TuxSkinProperty* other) const override;
    bool Value() const { return value_; }
    void SetValue(bool value);

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    bool value_ = false;
};

class TuxSkinColor : public TuxSkinProperty {
public:
    TuxSkinColor(classes::TPersistent* owner, std::string name) : TuxSkinProperty(owner, std::move(name)) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    bool IsEqual(const TuxSkinProperty* other) const override;
    gui::TColor Value() const { return value_; }
    void SetValue(gui::TColor value);

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    gui::TColor value_ = gui::clDefault;
};

class TuxSkinRectProperty : public TuxSkinProperty {
public:
    TuxSkinRectProperty(classes::TPersistent* owner, std::string name);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    bool IsEqual(const TuxSkinProperty* other) const override;
    TclRect& Value() { return value_; }
    const TclRect& Value() const { return value_; }

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    void ValueChanged(classes::TObject*) { Changed(); }
    TclRect value_;
};

class TuxSkinSizeProperty : public TuxSkinProperty {
public:
    TuxSkinSizeProperty(classes::TPersistent* owner, std::string name) : TuxSkinProperty(owner, std::move(name)) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    bool IsEqual(const TuxSkinProperty* other) const override;
    win::SIZE Value() const { return value_; }
    void SetValue(win::SIZE value);

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    win::SIZE value_{0, 0};
};

class TuxSkinStringProperty : public TuxSkinProperty {
public:
    TuxSkinStringProperty(classes::TPersistent* owner, std::string name) : TuxSkinProperty(owner, std::move(name)) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    // Values compared with the user's case-sensitive collation.
    bool IsEqual(const TuxSkinProperty* other) const override;
    const std::string& Value() const { return value_; }
    void SetValue(std::string value);

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    std::string value_;
};

// One border band of an element: side 0 left, 1 top, 2 right, 3 bottom.
class TuxSkinBorder : public TuxSkinProperty {
public:
    TuxSkinBorder(classes::TPersistent* owner, std::string name, int side);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void ReadData(rtl::TStream& stream) override;
    void WriteData(rtl::TStream& stream) const override;
    // Colour, thickness and side; not the name.
    bool IsEqual(const TuxSkinProperty* other) const override;

    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    int Thin() const { return thin_; }
    void SetThin(int value);
    int Side() const { return side_; }
    // The band of this side inside r, filled with the colour.
    void DrawOnDC(win::HDC dc, const win::RECT& r) const;
    void DrawOnCanvas(TuxSkinCanvas& canvas, const win::RECT& r) const;
    // The band of this side inside r.
    win::RECT Band(const win::RECT& r) const;

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    friend class TuxSkinElement;
    gui::TColor color_ = gui::clNone;
    int thin_ = 1;
    int side_;
};

class TuxSkinBorders : public TuxSkinProperty {
public:
    TuxSkinBorders(classes::TPersistent* owner, std::string name);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    bool IsEqual(const TuxSkinProperty* other) const override;

    // 0 left, 1 top, 2 right, 3 bottom.
    TuxSkinBorder& GetItemBySide(int side) { return *borders_[std::size_t(side)]; }
    const TuxSkinBorder& GetItemBySide(int side) const { return *borders_[std::size_t(side)]; }
    TuxSkinBorder& Left() { return GetItemBySide(0); }
    TuxSkinBorder& Top() { return GetItemBySide(1); }
    TuxSkinBorder& Right() { return GetItemBySide(2); }
    TuxSkinBorder& Bottom() { return GetItemBySide(3); }

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    void RelayBorderChange(classes::TObject*) { Changed(); }
    std::array<std::unique_ptr<TuxSkinBorder>, 4> borders_;
};

// The frame geometry of a texture, derived from its size, states, layout and the element's image count.
struct TuxSkinFrameInfo {
    int stateCount = 0;
    std::array<int, kSkinElementStateCount> frameIndex{};
    win::SIZE frameSize{0, 0};
};

class TuxSkinImage : public classes::TPersistent {
public:
    explicit TuxSkinImage(TuxSkinElement* owner);
    ~TuxSkinImage() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override;
    // From an empty image: texture and file name cleared; otherwise the texture copied and the source's
    // full name taken as file name. Then gradient, layout, margins, states and stretch.
    void Assign(const classes::TPersistent* source) override;

    // Marks the frame information out of date and fires OnChange.
    virtual void Changed();
    void UpdateFrameInfo();
    const TuxSkinFrameInfo& FrameInfo();
    // Layout, emptiness, states, gradient, stretch, frame size, margins and texture.
    bool IsEqual(const TuxSkinImage* other);
    void DrawImage(win::HDC dc, const win::RECT& r, int imageIndex, TuxSkinElementState state);
    void DrawOnCanvas(TuxSkinCanvas& canvas, const win::RECT& r, int imageIndex, TuxSkinElementState state);
    // The source rectangle of the frame for (image index, state) after the state is normalised.
    win::RECT FrameRect(int imageIndex, TuxSkinElementState state);

    // No file name and no picture.
    bool Empty() const;
    // The stored file name, or the owner's group path and ImageFileName; empty for an empty image.
    std::string SourceName() const;
    const std::string& FileName() const { return fileName_; }
    TuxPNGImage& Texture() { return Decoded(); }
    // The texture uses its alpha channel.
    bool HasAlpha() const { return Decoded().HasAlpha(); }
    TuxSkinElement* OwnerElement() const { return owner_; }
    void MarkFrameInfoOutOfDate() { infoOutOfDate_ = true; }

    TuxSkinGradientMode Gradient() const { return gradient_; }
    void SetGradient(TuxSkinGradientMode value);
    gui::TColor GradientBeginColor() const { return gradientBegin_; }
    void SetGradientBeginColor(gui::TColor value);
    gui::TColor GradientEndColor() const { return gradientEnd_; }
    void SetGradientEndColor(gui::TColor value);
    TuxSkinImageLayout ImageLayout() const { return layout_; }
    void SetImageLayout(TuxSkinImageLayout value);
    TclRect& Margins() { return margins_; }
    const TclRect& Margins() const { return margins_; }
    TuxSkinElementStates States() const { return states_; }
    void SetStates(TuxSkinElementStates value);
    TuxSkinStretchMode Stretch() const { return stretch_; }
    void SetStretch(TuxSkinStretchMode value);

    void ReadImageBlock(rtl::TStream& stream, double version);
    void WriteImageBlock(rtl::TStream& stream);

    classes::TNotifyEvent OnChange;

private:
    void MarginsChanged(classes::TObject*) { Changed(); }
    void DrawNineGrid(TuxSkinCanvas& canvas, const win::RECT& r, const win::RECT& source);
    void DrawPart(TuxSkinCanvas& canvas, const win::RECT& dest, const win::RECT& source, bool scaled, bool centre);
    // The texture, decoded from the bytes it was read as when first asked for: a program holds twenty
    // skins and draws one, and a skin's textures take no time and little memory until it is drawn.
    TuxPNGImage& Decoded() const;

    TuxSkinElement* owner_;
    mutable TuxPNGImage texture_;
    mutable std::string packed_;  // a PNG texture as read, not yet decoded
    std::string fileName_;
    TuxSkinGradientMode gradient_ = gmHorizontal;
    gui::TColor gradientBegin_ = gui::clNone;
    gui::TColor gradientEnd_ = gui::clNone;
    TuxSkinImageLayout layout_ = ilHorizontal;
    TclRect margins_;
    TuxSkinElementStates states_;
    TuxSkinStretchMode stretch_ = smStretch;
    TuxSkinFrameInfo info_;
    bool infoOutOfDate_ = true;
    // Per draw: which of the nine parts are scaled, column * 3 + row.
    std::array<bool, 9> scaled_{};
};

class TuxSkinElement : public TuxSkinPersistent {
public:
    TuxSkinElement(classes::TPersistent* owner, std::string name);
    ~TuxSkinElement() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Image, glyph, colour, alpha, content offset, image count, borders, minimum size, text colour, then
    // clones of the source's properties.
    void Assign(const classes::TPersistent* source) override;

    // Same count and each pair equal.
    bool PropertiesEqual(const TuxSkinElement* other) const;
    // The element name and "_Image.png" for Image, "_Glyph.png" for any other image.
    std::string ImageFileName(const TuxSkinImage* image) const;
    void ReadElementBlock(rtl::TStream& stream, double version);
    void WriteElementBlock(rtl::TStream& stream);
    bool IsEqual(TuxSkinElement* other);
    // Nothing for an empty rectangle or one the device context clips away entirely.
    virtual void DrawElement(win::HDC dc, const win::RECT& r, int imageIndex = 0, TuxSkinElementState state = esNormal);
    void DrawElementContent(TuxSkinCanvas& canvas, const win::RECT& r, int imageIndex, TuxSkinElementState state);
    // The frame size of Image.
    win::SIZE GetSingleImageSize();
    // A background that lets the ground show through: the texture's alpha, or Alpha below 255 without one.
    bool HasTransparency() const;

    TuxSkinControlGroup* OwnerGroup() const;
    // The group name and "\".
    std::string GroupPath() const;

    gui::TColor Color() const { return color_; }
    // Always stores, updates the translucent brush and calls Changed.
    void SetColor(gui::TColor value);
    std::uint8_t Alpha() const { return alpha_; }
    void SetAlpha(std::uint8_t value);
    TuxSkinBorders& Borders() { return borders_; }
    const TuxSkinBorders& Borders() const { return borders_; }
    TclRect& ContentOffset() { return contentOffset_; }
    const TclRect& ContentOffset() const { return contentOffset_; }
    TuxSkinImage& Glyph() { return glyph_; }
    TuxSkinImage& Image() { return image_; }
    const TuxSkinImage& Image() const { return image_; }
    int ImageCount() const { return imageCount_; }
    // Values below 1 are taken as 1.
    void SetImageCount(int value);
    TclSize& MinSize() { return minSize_; }
    const TclSize& MinSize() const { return minSize_; }
    gui::TColor TextColor() const { return textColor_; }
    void SetTextColor(gui::TColor value);
    bool HasColor() const { return hasColor_; }

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    void FillBackground(TuxSkinCanvas& canvas, const win::RECT& r);
    void PartChanged(classes::TObject* sender) { ChildChanged(sender); }

    gui::TColor color_ = gui::clDefault;
    std::uint8_t alpha_ = 255;
    TuxSkinBorders borders_;
    TclRect contentOffset_;
    TuxSkinImage glyph_;
    TuxSkinImage image_;
    int imageCount_ = 1;
    TclSize minSize_;
    gui::TColor textColor_ = gui::clDefault;
    std::unique_ptr<TuxSkinCanvas> canvas_;
    gp::GpSolidFill* brush_ = nullptr;
    bool hasColor_ = false;
};

// Drawn in place of an element a skin lacks: white, framed in pure red.
class TuxSkinEmptyElement : public TuxSkinElement {
public:
    TuxSkinEmptyElement() : TuxSkinElement(nullptr, std::string()) {}
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void DrawElement(win::HDC dc, const win::RECT& r, int imageIndex = 0, TuxSkinElementState state = esNormal) override;

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;
};

// The process's empty element; null outside the skins core unit.
TuxSkinElement* uxSkinEmptyElement();

using TuxSkinElementClass = std::unique_ptr<TuxSkinElement> (*)(classes::TPersistent* owner, std::string name);

class TuxSkinControlGroup : public TuxSkinPersistent {
public:
    TuxSkinControlGroup(classes::TPersistent* owner, std::string name);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Clones of the source's elements, then of its properties.
    void Assign(const classes::TPersistent* source) override;
    void SortItems() override;

    TuxSkinElement* FindElement(std::string_view name);
    TuxSkinElement* AddElement(std::string name);
    TuxSkinElement* AddElementOfClass(std::string name, TuxSkinElementClass cls);
    int ElementCount() const { return elements_.Count(); }
    TuxSkinElement* Element(int index) const { return static_cast<TuxSkinElement*>(elements_.Get(index)); }
    TuxSkin* OwnerSkin() const;

    void ReadGroupBlock(rtl::TStream& stream, double version);
    void WriteGroupBlock(rtl::TStream& stream);

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    TclObjectList elements_;
};

class TuxSkin : public TuxSkinPersistent {
public:
    // With loadFromResource the resource of that name and type "UXSKINS" is read.
    TuxSkin(std::string name, bool loadFromResource = false, win::HINSTANCE module = nullptr);
    ~TuxSkin() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Inside one update: clones of the source's colours and groups appended, then of its properties.
    void Assign(const classes::TPersistent* source) override;
    // Tells the listeners, then fires OnChange.
    void Changed() override;
    void SortItems() override;
    void DeleteItem(TuxSkinCustomPersistentObject* item) override;

    void OpenSkinResource(win::HINSTANCE module);
    // Reads no more of the "UXSKINS" resource of that name than its header: raises what reading the skin
    // would for a missing resource, a foreign signature or an older version.
    static void CheckSkinResource(const std::string& name);
    // Replaces the content with the stream's; see uxSkinsStream.cpp for what a damaged stream gives.
    void ReadSkinStream(rtl::TStream& stream);
    void WriteSkinStream(rtl::TStream& stream);

    double Version() const { return version_; }
    TuxSkinColor* FindColor(std::string_view name);
    TuxSkinControlGroup* FindGroup(std::string_view name);
    TuxSkinColor* AddColor(std::string name, gui::TColor value);
    TuxSkinControlGroup* AddGroup(std::string name);
    int ColorCount() const { return colors_.Count(); }
    TuxSkinColor* Color(int index) const { return static_cast<TuxSkinColor*>(colors_.Get(index)); }
    int GroupCount() const { return groups_.Count(); }
    TuxSkinControlGroup* Group(int index) const { return static_cast<TuxSkinControlGroup*>(groups_.Get(index)); }
    // Frees every group, colour and property.
    void Clear();

    // A listener is held once; a listener may remove itself while it is told.
    void SubscribeSkinListener(IuxSkinChangeListener* listener);
    void UnsubscribeSkinListener(IuxSkinChangeListener* listener);
    int ListenerCount() const { return int(listeners_.size()); }

protected:
    std::unique_ptr<TuxSkinCustomPersistentObject> CreateSame(std::string name) const override;

private:
    void NotifyListeners();
    // The signature, the version and the name, which the skin takes.
    void ReadHeader(rtl::TStream& stream);
    void ReadContent(rtl::TStream& stream);

    double version_ = kSkinVersion;
    TclObjectList colors_;
    TclObjectList groups_;
    std::vector<IuxSkinChangeListener*> listeners_;
};

// A read window start .. end over another stream, for handing one embedded picture to its loader.
class TuxSkinPartStream : public rtl::TStream {
public:
    explicit TuxSkinPartStream(rtl::TStream* source = nullptr) : source_(source) {}
    void Attach(rtl::TStream* source, std::int64_t start, std::int64_t end);
    void SetBounds(std::int64_t start, std::int64_t end);
    std::int64_t Size() override { return end_ - start_; }
    // From the source's position, never past the window's end: a loader that asks for more than its
    // picture never reads the stream's next fields.
    std::int64_t Read(void* buffer, std::int64_t count) override;
    // Writes through and moves the end to the source's new position.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Clamped to the window; answers the position within it.
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;

private:
    rtl::TStream* source_;
    std::int64_t start_ = 0;
    std::int64_t end_ = 0;
};

// The property classes the reader takes by name.
const std::vector<TuxSkinPropertyClass>& uxSkinPropertyClasses();

namespace detail {
// The skins core unit: the empty element, the property classes and the class registrations.
void EnlistSkinsCoreUnit();
// The shared part stream of texture loading; null outside the unit.
TuxSkinPartStream* SkinPartStream();
}  // namespace detail

}  // namespace controls
