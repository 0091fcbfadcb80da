#pragma once
// Hints of bar items: the one hint window all managers share, what it shows (a plain hint, or a screen tip
// drawn by the bar painter) and the interface through which item controls and caption buttons give their
// hint text.

#include "controls/clClasses.h"
#include "controls/clWindows.h"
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

class TuxBarManager;
class TuxBarHintWindow;
class TuxBarPainter;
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

// A bar hint: its size once measured, how it paints, and what it needs of the window.
class TuxBarCustomHintViewInfo {
public:
    explicit TuxBarCustomHintViewInfo(TuxBarManager* manager) : manager_(manager) {}
    virtual ~TuxBarCustomHintViewInfo() = default;

    virtual void MeasureBounds(gui::TCanvas* canvas) = 0;
    // False for a plain hint, true for the screen-tip window.
    virtual bool KindFlag() const { return false; }
    virtual void Paint(gui::TCanvas* canvas) = 0;
    // Puts the window in this hint's kind and makes sure it has a handle.
    virtual void PrepareHintWindow(TuxBarHintWindow* window);

    TuxBarManager* Manager() const { return manager_; }
    const win::RECT& Bounds() const { return bounds_; }

protected:
    win::RECT bounds_ = {};

private:
    TuxBarManager* manager_;
};

// The text of an item's hint with its shortcut, in a box with a raised edge, wrapped at the work area's width.
class TuxBarHintViewInfo : public TuxBarCustomHintViewInfo {
public:
    TuxBarHintViewInfo(TuxBarManager* manager, win::POINT position, std::string text)
        : TuxBarCustomHintViewInfo(manager), position_(position), text_(std::move(text))
    {
    }

    void MeasureBounds(gui::TCanvas* canvas) override;
    void Paint(gui::TCanvas* canvas) override;
    void PrepareHintWindow(TuxBarHintWindow* window) override;
    const std::string& Text() const { return text_; }

protected:
    virtual void AdjustSize(win::SIZE& size) const;
    virtual win::RECT GetTextRect() const;
    virtual void DrawHintText(gui::TCanvas* canvas) const;
    virtual void PrepareFont(TuxBarHintWindow* window) const;

private:
    win::POINT position_;
    std::string text_;
};

// A plain hint drawn as the painter draws screen tips: the same text, 11 pixels more room each way.
class TuxBarLikeHintScreenTipViewInfo : public TuxBarHintViewInfo {
public:
    TuxBarLikeHintScreenTipViewInfo(TuxBarManager* manager, win::POINT position, std::string text,
                                    const TuxBarPainter* painter)
        : TuxBarHintViewInfo(manager, position, std::move(text)), painter_(painter)
    {
    }

    bool KindFlag() const override { return true; }
    void Paint(gui::TCanvas* canvas) override;

protected:
    void AdjustSize(win::SIZE& size) const override;
    win::RECT GetTextRect() const override;

private:
    const TuxBarPainter* painter_;
};

// One band of a screen tip as laid out: its text and picture rectangles.
struct TuxBarScreenTipBandViewInfo {
    TuxBarCustomScreenTipBand* band = nullptr;
    std::string text;
    int top = 0;
    int height = 0;
    win::SIZE textSize{};
    win::SIZE glyphSize{};
    win::RECT textBounds{};
    win::RECT glyphBounds{};
};

// A screen tip laid out at its width: the bands that have something to show, one below the other.
class TuxBarScreenTipViewInfo : public TuxBarCustomHintViewInfo {
public:
    // The hint text stands in for the header only when the tip asks for it.
    TuxBarScreenTipViewInfo(TuxBarManager* manager, TuxBarScreenTip* screenTip, const std::string& hintText,
                            const std::string& shortCutText, const TuxBarPainter* painter);

    void MeasureBounds(gui::TCanvas* canvas) override;
    bool KindFlag() const override { return true; }
    void Paint(gui::TCanvas* canvas) override;
    const std::vector<TuxBarScreenTipBandViewInfo>& Bands() const { return bands_; }

private:
    void LayOutBand(gui::TCanvas* canvas, TuxBarCustomScreenTipBand* band, int width, int& top);

    TuxBarScreenTip* screenTip_;
    const TuxBarPainter* painter_;
    std::string hintText_;
    std::string shortCutText_;
    std::vector<TuxBarScreenTipBandViewInfo> bands_;
};

// The view of a bar hint: the screen tip's, when its repository shows descriptions, else a plain hint in
// the screen-tip style at the mouse.
TuxBarCustomHintViewInfo* uxBarCreateHintViewInfo(TuxBarManager* manager, const std::string& text,
                                                  const std::string& shortCutText, const TuxBarPainter* painter,
                                                  TuxBarScreenTip* screenTip);

// What item controls and caption buttons tell of their hint.
class IuxBarHintSource : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x587A00C4, 0xA7E0, 0x4032, {0x98, 0xE5, 0x4D, 0xB8, 0xF3, 0x91, 0x8A, 0xDF}};
    virtual std::string GetHintText() = 0;
    virtual std::string GetShortCutText() = 0;
    virtual bool IsHintEnabled() = 0;
    // The hint's own look (a screen tip), or null for the plain hint.
    virtual TuxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hintText, const std::string& shortCutText) = 0;
    // Where a hint of the given height goes for the cursor there; false leaves it at the cursor.
    virtual bool CalcHintPosition(win::POINT cursor, int height, win::POINT& position) = 0;

protected:
    ~IuxBarHintSource() = default;
};

// The one window the bar hints show in. It switches between plain hints and screen tips, each of which
// makes its window anew.
class TuxBarHintWindow : public controls::TclBaseHintWindow {
public:
    explicit TuxBarHintWindow(classes::TComponent* owner);
    ~TuxBarHintWindow() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // How long a hint stays, and how long the mouse rests before one shows (milliseconds).
    virtual int HintHidePause() const { return screenTipMode_ ? 200000 : 10000; }
    virtual int HintPause() const { return screenTipMode_ ? 900 : 1000; }
    // Makes the window again, so its class is registered with the parameters of the new kind.
    virtual void ApplyWindowKind();
    // Shows the hint of the manager's hint object (or the text with the shortcut text as a plain hint);
    // false when there is nothing to show.
    virtual bool ActivateHintFor(TuxBarManager* manager, const std::string& text, const std::string& shortCutText);

    bool ScreenTipMode() const { return screenTipMode_; }
    // A change of kind hides the window and makes it anew.
    void SetScreenTipMode(bool value);
    TuxBarCustomHintViewInfo* ViewInfo() const { return viewInfo_.get(); }
    bool IsHintShowing() const;

    void Dispatch(win::TMessage& message) override;

protected:
    void Paint() override;

private:
    std::unique_ptr<TuxBarCustomHintViewInfo> viewInfo_;
    bool screenTipMode_ = false;
};

// The window every manager's hints show in: made with the first manager used at run time, freed with the
// hooks.
TuxBarHintWindow* uxBarHintWindow();
void uxBarCreateHintWindow();
void uxBarFreeHintWindow();

}  // namespace bars
