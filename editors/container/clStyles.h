#pragma once
// Styles: named, stored sets of visual values (background bitmap and colour, font, text colour) that
// record which of them are set. Styles and style sheets live in a style repository. A style set maps
// indexes to styles for a styled object and may fall back to a style sheet, whose own set fills the
// indexes it leaves open; sheets chain to further sheets. A change of a style reaches, by index, every
// set that uses it and, through a sheet, every set that uses that sheet.

#include "controls/clClasses.h"

#include "platform/classes/Component.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editors {

class TclCustomStyle;
class TclCustomStyles;
class TclCustomStyleSheet;
class TclStyleRepository;

class IclStyleChangeSink : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0xE25A5395, 0xC1E8, 0x4311, {0xA2, 0x81, 0x95, 0x75, 0xF7, 0x9D, 0xE8, 0x62}};
    virtual void ObservedStyleChanged(TclCustomStyle* sender) = 0;
    virtual void ObservedStyleRemoved(TclCustomStyle* sender) = 0;

protected:
    ~IclStyleChangeSink() = default;
};

class TclCustomStyle : public classes::TComponent {
public:
    explicit TclCustomStyle(classes::TComponent* owner);
    ~TclCustomStyle() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual void Changed();
    virtual void AddObserver(IclStyleChangeSink* observer);
    virtual void RemoveObserver(IclStyleChangeSink* observer);
    virtual void ResetToDefaults() {}

    classes::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return repository_ != nullptr; }
    // Outside loading the parent must be a repository: EInvalidOperation "Invalid class typecast" otherwise.
    void SetParentComponent(classes::TComponent* parent) override;
    void ReadState(classes::TReader& reader) override;

    TclStyleRepository* StyleRepository() const { return repository_; }
    // Leaves the old repository's list and joins the new one's.
    void SetStyleRepository(TclStyleRepository* value);
    int ObserverCount() const { return int(observers_.size()); }

private:
    std::vector<IclStyleChangeSink*> observers_;
    TclStyleRepository* repository_ = nullptr;
};

enum TclStyleValue : std::uint8_t { svBitmap, svColor, svFont, svTextColor };
using TclStyleValues = std::uint8_t;  // bit 1 << TclStyleValue

inline constexpr TclStyleValues StyleValueBit(TclStyleValue value) { return TclStyleValues(1u << value); }

const classes::TTypeInfo& StyleValuesType();

class TclStyle : public TclCustomStyle {
public:
    explicit TclStyle(classes::TComponent* owner);
    ~TclStyle() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    void ResetToDefaults() override;
    // After reading, the font height is scaled from the repository's stored pixels per inch to the screen's.
    void ReadState(classes::TReader& reader) override;

    TclStyleValues AssignedValues() const { return assignedValues_; }
    void SetAssignedValues(TclStyleValues value);
    gui::TColor Color() const { return color_; }
    void SetColor(gui::TColor value);
    gui::TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(gui::TBitmap* value);
    gui::TFont* Font() const { return font_.get(); }
    void SetFont(gui::TFont* value);
    gui::TColor TextColor() const { return textColor_; }
    void SetTextColor(gui::TColor value);

private:
    bool Has(TclStyleValue value) const { return (assignedValues_ & StyleValueBit(value)) != 0; }
    void Mark(TclStyleValue value, bool on);
    bool IsColorStored() const { return Has(svColor); }
    bool IsBitmapStored() const { return Has(svBitmap); }
    bool IsFontStored() const { return Has(svFont); }
    bool IsTextColorStored() const { return Has(svTextColor); }
    void BitmapChanged(classes::TObject*);
    void FontChanged(classes::TObject*);

    TclStyleValues assignedValues_ = 0;
    gui::TColor color_ = gui::clDefault;
    std::unique_ptr<gui::TBitmap> bitmap_;
    std::unique_ptr<gui::TFont> font_;
    gui::TColor textColor_ = gui::clDefault;
};

// What makes a style set: the exact class a sheet's set has, and how to make one.
struct TclStyleSetClass {
    const classes::TClassInfo* info = nullptr;
    TclCustomStyles* (*create)(classes::TPersistent* owner) = nullptr;
};

class TclStyleRepository : public classes::TComponent {
public:
    explicit TclStyleRepository(classes::TComponent* owner);
    ~TclStyleRepository() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual TclCustomStyle* AddNewStyle(const classes::TClassInfo& styleClass);
    virtual TclCustomStyle* AddNewStyleWithOwner(const classes::TClassInfo& styleClass, classes::TComponent* owner);
    virtual TclCustomStyleSheet* AddNewStyleSheet(const classes::TClassInfo& sheetClass);
    virtual TclCustomStyleSheet* AddNewStyleSheetWithOwner(const classes::TClassInfo& sheetClass,
                                                          classes::TComponent* owner);

    // The value scaled from the stored pixels per inch to the screen's, when scalable and both are known.
    int ScaleToScreen(int value) const;
    void GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root) override;

    bool Scalable() const { return scalable_; }
    void SetScalable(bool value) { scalable_ = value; }
    // As read from the stream; 0 when none was.
    int StoredPixelsPerInch() const { return pixelsPerInch_; }
    int StyleCount() const { return int(styles_.size()); }
    TclCustomStyle* Styles(int index) const { return styles_.at(std::size_t(index)); }
    int StyleSheetCount() const { return int(sheets_.size()); }
    TclCustomStyleSheet* StyleSheets(int index) const { return sheets_.at(std::size_t(index)); }

protected:
    void DefineProperties(classes::TFiler& filer) override;

private:
    friend class TclCustomStyle;
    friend class TclCustomStyleSheet;

    std::vector<TclCustomStyle*> styles_;
    std::vector<TclCustomStyleSheet*> sheets_;
    bool scalable_ = false;
    int pixelsPerInch_ = 0;
};

class TclCustomStyleSheet : public controls::TclComponent {
public:
    explicit TclCustomStyleSheet(classes::TComponent* owner);
    ~TclCustomStyleSheet() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;
    void CollectLinkedComponents(std::vector<classes::TComponent*>& list) override;
    virtual TclStyleSetClass StyleSetClass() const;

    classes::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return repository_ != nullptr; }
    void SetParentComponent(classes::TComponent* parent) override;
    void ReadState(classes::TReader& reader) override;

    // The caption, or the name while none is set.
    std::string Caption() const { return caption_.empty() ? Name() : caption_; }
    void SetCaption(const std::string& value);
    bool BuiltIn() const { return builtIn_; }
    // The sheet's own set, made on first use.
    TclCustomStyles* StyleSet();
    int UserCount() const { return int(users_.size()); }
    TclStyleRepository* StyleRepository() const { return repository_; }
    void SetStyleRepository(TclStyleRepository* value);

protected:
    void DefineProperties(classes::TFiler& filer) override;

private:
    friend class TclCustomStyles;
    bool IsCaptionStored() const { return !caption_.empty(); }

    bool builtIn_ = false;
    std::unique_ptr<TclCustomStyles> styleSet_;
    std::vector<TclCustomStyles*> users_;
    std::string caption_;
    TclStyleRepository* repository_ = nullptr;
};

class TclCustomStyles : public controls::TclInterfacedPersistent, public IclStyleChangeSink {
public:
    explicit TclCustomStyles(classes::TPersistent* owner);
    ~TclCustomStyles() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomStyles* Create(classes::TPersistent* owner) { return new TclCustomStyles(owner); }

    void Assign(const classes::TPersistent* source) override;

    virtual void ValueChanged(int index) { (void)index; }
    virtual void PropagateChange(int index);

    void ObservedStyleChanged(TclCustomStyle* sender) override;
    void ObservedStyleRemoved(TclCustomStyle* sender) override;

    // Sets the style of an index (null removes the item).
    void SetValue(int index, TclCustomStyle* style);
    // The style of an index set here; null when none.
    TclCustomStyle* GetValue(int index) const;
    int ItemCount() const { return int(items_.size()); }
    const std::pair<int, TclCustomStyle*>& Item(int i) const { return items_.at(std::size_t(i)); }

    // Nothing happens for the sheet in use or one CanAttachStyleSheet refuses.
    void AttachStyleSheet(TclCustomStyleSheet* sheet);
    bool CanAttachStyleSheet(TclCustomStyleSheet* sheet) const;
    TclCustomStyleSheet* StyleSheet() const { return styleSheet_; }
    TclCustomStyleSheet* OwningSheet() const { return owningSheet_; }

private:
    friend class TclCustomStyleSheet;
    void DeleteItem(std::size_t i);
    void CollectIndexes(TclCustomStyleSheet* sheet, std::vector<int>& indexes) const;

    std::vector<std::pair<int, TclCustomStyle*>> items_;
    bool destroying_ = false;
    TclCustomStyleSheet* styleSheet_ = nullptr;
    TclCustomStyleSheet* owningSheet_ = nullptr;
};

namespace detail {
void InitializeStyles();
void FinalizeStyles();
}  // namespace detail

}  // namespace editors
