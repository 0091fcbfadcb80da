#pragma once
// The one hint window all bar managers share and what it shows: a plain hint, or a screen tip drawn by the
// bar painter.

#include "bars/model/services/uxBarHintDisplay.h"
#include "bars/model/services/uxBarHintSource.h"
#include "bars/model/items/uxBarScreenTips.h"

#include "controls/windows/clWindows.h"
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

// The one window the bar hints show in. It switches between plain hints and screen tips, each of which
// makes its window anew.
class TuxBarHintWindow : public controls::TclBaseHintWindow, public IuxBarHintWindow {
public:
    explicit TuxBarHintWindow(classes::TComponent* owner);
    ~TuxBarHintWindow() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int HintHidePause() const override { return screenTipMode_ ? 200000 : 10000; }
    int HintPause() const override { return screenTipMode_ ? 900 : 1000; }
    // Makes the window again, so its class is registered with the parameters of the new kind.
    virtual void ApplyWindowKind();
    bool ActivateHintFor(TuxBarManager* manager, const std::string& text, const std::string& shortCutText) override;

    bool ScreenTipMode() const override { return screenTipMode_; }
    // A change of kind hides the window and makes it anew.
    void SetScreenTipMode(bool value);
    TuxBarCustomHintViewInfo* ViewInfo() const { return viewInfo_.get(); }
    bool IsHintShowing() const override;
    void HideHint() override;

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
