#pragma once
// Hints of bar items: the one hint window all managers share, what it shows (a plain hint, or a screen tip
// drawn by the bar painter) and the interface through which item controls and caption buttons give their
// hint text.

#include "controls/clWindows.h"
#include "platform/classes/Interfaces.h"
#include "platform/wintypes/GdiTypes.h"

#include <memory>
#include <string>

namespace gui {
class TCanvas;
}

namespace bars {

class TuxBarManager;
class TuxBarHintWindow;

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
