#pragma once
// Screen tips: the wide hints of bar items, with a bold header, a description with an optional picture and
// a footer, kept in a repository of a form that also holds their fonts. The hint window shows them
// (uxBarHintWindow.h).

#include "controls/clComponentCollections.h"
#include "controls/windows/clWindows.h"
#include "platform/classes/Interfaces.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/wintypes/GdiTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TCanvas;
}

namespace bars {

class TuxBarScreenTip;
class TuxBarScreenTipRepository;

// The bands of a screen tip, top to bottom.
enum TuxBarScreenTipBandKind : std::uint8_t { stbHeader = 0, stbDescription = 1, stbFooter = 2 };
enum TuxBarScreenTipBandTextAlign { stbtaLeft, stbtaRight };
// Which of the repository's three fonts were set (bit n for band kind n).
using TuxScreenTipRepositoryFonts = std::uint8_t;
// The colour of the texts of screen tips whose fonts follow the system's hint font.
constexpr gui::TColor kScreenTipTextColor = 0x4C4C4C;

// One band of a screen tip: a text with an optional picture beside it.
class TuxBarCustomScreenTipBand : public classes::TPersistent {
public:
    explicit TuxBarCustomScreenTipBand(TuxBarScreenTipBandKind kind);
    ~TuxBarCustomScreenTipBand() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Text, alignment and picture.
    void Assign(const classes::TPersistent* source) override;

    virtual void Changed();
    virtual gui::TFont* GetFont() const = 0;

    TuxBarScreenTipBandKind Kind() const { return kind_; }
    gui::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(gui::TBitmap* value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    TuxBarScreenTipBandTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(TuxBarScreenTipBandTextAlign value);
    bool HasContent() const { return !text_.empty() || !glyph_->Empty(); }

    classes::TNotifyEvent OnChange;

private:
    TuxBarScreenTipBandKind kind_;
    std::unique_ptr<gui::TBitmap> glyph_;
    std::string text_;
    TuxBarScreenTipBandTextAlign textAlign_ = stbtaRight;
};

class TuxBarScreenTipBand : public TuxBarCustomScreenTipBand {
public:
    TuxBarScreenTipBand(TuxBarScreenTip* screenTip, TuxBarScreenTipBandKind kind)
        : TuxBarCustomScreenTipBand(kind), screenTip_(screenTip)
    {
    }
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    classes::TPersistent* GetOwner() const override;
    gui::TFont* GetFont() const override;

private:
    TuxBarScreenTip* screenTip_;
};

// The footer every screen tip of a repository may show instead of its own.
class TuxBarScreenTipFooterBand : public TuxBarCustomScreenTipBand {
public:
    explicit TuxBarScreenTipFooterBand(TuxBarScreenTipRepository* repository)
        : TuxBarCustomScreenTipBand(stbFooter), repository_(repository)
    {
    }
    classes::TPersistent* GetOwner() const override;
    gui::TFont* GetFont() const override;

private:
    TuxBarScreenTipRepository* repository_;
};

// A wide hint with a bold header, a description with an optional picture and an optional footer.
class TuxBarScreenTip : public controls::TclComponentCollectionItem {
public:
    explicit TuxBarScreenTip(classes::TComponent* owner);
    ~TuxBarScreenTip() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    // A header that read as the old name follows the new one.
    void SetName(const std::string& name) override;
    controls::TclComponentCollection* CollectionOfParent(classes::TComponent* parent) const override;
    std::string DisplayText() const override;

    TuxBarScreenTipRepository* Repository() const;
    // Width, or 210 without a description picture and 318 with one, scaled to the screen.
    virtual int EffectiveWidth() const;
    // The repository's standard footer when the tip uses it.
    TuxBarCustomScreenTipBand* EffectiveFooter() const;

    TuxBarScreenTipBand* Header() const { return header_.get(); }
    void SetHeader(TuxBarScreenTipBand* value) { header_->Assign(value); }
    TuxBarScreenTipBand* Description() const { return description_.get(); }
    void SetDescription(TuxBarScreenTipBand* value) { description_->Assign(value); }
    TuxBarScreenTipBand* Footer() const { return footer_.get(); }
    void SetFooter(TuxBarScreenTipBand* value) { footer_->Assign(value); }
    bool UseHintAsHeader() const { return useHintAsHeader_; }
    void SetUseHintAsHeader(bool value) { useHintAsHeader_ = value; }
    bool UseStandardFooter() const { return useStandardFooter_; }
    void SetUseStandardFooter(bool value) { useStandardFooter_ = value; }
    int Width() const { return width_; }
    // Negative widths count as none.
    void SetWidth(int value) { width_ = value < 0 ? 0 : value; }

private:
    std::unique_ptr<TuxBarScreenTipBand> header_;
    std::unique_ptr<TuxBarScreenTipBand> description_;
    std::unique_ptr<TuxBarScreenTipBand> footer_;
    bool useHintAsHeader_ = false;
    bool useStandardFooter_ = false;
    int width_ = 0;
};

class TuxBarScreenTipCollection : public controls::TclComponentCollection {
public:
    explicit TuxBarScreenTipCollection(TuxBarScreenTipRepository* repository);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // "ScreenTip1" and on, unique among the form's components.
    void AssignItemName(controls::TclComponentCollectionItem* item) override;
    TuxBarScreenTip* Add() { return static_cast<TuxBarScreenTip*>(AppendNewItem()); }
    TuxBarScreenTip* Items(int index) const { return static_cast<TuxBarScreenTip*>(ItemAt(index)); }
};

// Holds the screen tips of a form, their three fonts and a footer they may share.
class TuxBarScreenTipRepository : public classes::TComponent {
public:
    explicit TuxBarScreenTipRepository(classes::TComponent* owner);
    ~TuxBarScreenTipRepository() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void Assign(const classes::TPersistent* source) override;
    void GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root) override;

    // The repository's own font of the band kind when it was set, else the system's hint font in the
    // screen tips' grey (bold for header and footer).
    virtual gui::TFont* GetFont(TuxBarScreenTipBandKind kind) const;

    TuxScreenTipRepositoryFonts AssignedFonts() const { return assignedFonts_; }
    void SetAssignedFonts(TuxScreenTipRepositoryFonts value) { assignedFonts_ = value; }
    TuxBarScreenTipCollection* Items() const { return items_.get(); }
    gui::TFont* HeaderFont() const { return fonts_[stbHeader].get(); }
    void SetHeaderFont(gui::TFont* value) { fonts_[stbHeader]->Assign(value); }
    gui::TFont* DescriptionFont() const { return fonts_[stbDescription].get(); }
    void SetDescriptionFont(gui::TFont* value) { fonts_[stbDescription]->Assign(value); }
    gui::TFont* FooterFont() const { return fonts_[stbFooter].get(); }
    void SetFooterFont(gui::TFont* value) { fonts_[stbFooter]->Assign(value); }
    TuxBarScreenTipFooterBand* StandardFooter() const { return standardFooter_.get(); }
    void SetStandardFooter(TuxBarScreenTipFooterBand* value) { standardFooter_->Assign(value); }
    bool ShowDescription() const { return showDescription_; }
    void SetShowDescription(bool value) { showDescription_ = value; }

private:
    bool IsHeaderFontStored() const { return (assignedFonts_ & (1u << stbHeader)) != 0; }
    bool IsDescriptionFontStored() const { return (assignedFonts_ & (1u << stbDescription)) != 0; }
    bool IsFooterFontStored() const { return (assignedFonts_ & (1u << stbFooter)) != 0; }
    void HeaderFontChanged(classes::TObject*) { MarkAssigned(stbHeader); }
    void DescriptionFontChanged(classes::TObject*) { MarkAssigned(stbDescription); }
    void FooterFontChanged(classes::TObject*) { MarkAssigned(stbFooter); }
    void MarkAssigned(TuxBarScreenTipBandKind kind);
    static void TakeHintFont(gui::TFont& font, TuxBarScreenTipBandKind kind);

    TuxScreenTipRepositoryFonts assignedFonts_ = 0;
    std::unique_ptr<gui::TFont> fonts_[3];
    std::unique_ptr<gui::TFont> systemFont_;
    std::unique_ptr<TuxBarScreenTipCollection> items_;
    bool showDescription_ = true;
    std::unique_ptr<TuxBarScreenTipFooterBand> standardFooter_;
};

}  // namespace bars
