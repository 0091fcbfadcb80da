#pragma once
// The base of the instrument components (gauges, displays, backgrounds). TinComponent paints its content
// through an off-screen bitmap (a content drawn whole from a cache of its own, through that cache), so a
// content that fails shows its error as white text on black rather than a half-drawn control, and never
// lets a paint raise. Property setters ask for repaints instead of
// painting: inside BeginUpdate .. EndUpdate the requests only collect, and with AutoFrameRate they are
// held until 1 / UpdateFrameRate seconds have passed since the last repaint (or the next EndUpdate).
//
// Property files save the published, stored, writable properties as "Name = value" lines in the class's
// property order (persistent sub-objects as "Font.Size" and the like) and load them back by name.
//
// The windowed base with the lock, the timer, transparency and the OPC binding is iWinComponent.h; the
// family's drawing routines are iDrawing.h.

#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gui {
class TBitmap;
}

namespace components {

enum TinFrameStyle { ifsNone, ifsRaised, ifsLowered };

class TinComponent : public gui::TCustomControl {
public:
    explicit TinComponent(classes::TComponent* owner);
    ~TinComponent() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t UpdateFrameRate() const { return updateFrameRate_; }
    void SetUpdateFrameRate(std::int32_t value);
    bool AutoFrameRate() const { return autoFrameRate_; }
    void SetAutoFrameRate(bool value);
    bool CachedDrawing() const { return cachedDrawing_; }
    bool OptionSaveAllProperties() const { return optionSaveAllProperties_; }
    void SetOptionSaveAllProperties(bool value) { optionSaveAllProperties_ = value; }
    gui::TColor BackColor() const { return backColor_; }
    TinFrameStyle FrameStyle() const { return frameStyle_; }
    bool ErrorActive() const { return errorActive_; }
    void SetErrorActive(bool value);
    bool Focused() const { return focused_; }
    bool Updating() const { return updating_; }
    void SetCenterOffset(int x, int y) { offsetX_ = x; offsetY_ = y; }

    // The operations descendants extend, in the order of their slots.
    virtual win::POINT CenterPoint();
    virtual void SetCachedDrawing(bool value);
    virtual void SetFrameStyle(TinFrameStyle value);
    virtual void SetBackColor(gui::TColor value);
    virtual void PaintBackground(gui::TCanvas* canvas, gui::TColor color);
    virtual void PaintFrame(gui::TCanvas* canvas);
    virtual bool TimerActive() = 0;
    virtual void StartTimer(std::uint32_t initialDelay, std::uint32_t interval) = 0;
    virtual void StopTimer() = 0;
    virtual bool SendPropertyValue(const std::string& propertyName, const rtl::Variant& value);
    virtual void EnterFocus();
    virtual void LeaveFocus();
    virtual void SpecialKeyHook(int& charCode, win::LRESULT& result);
    virtual void KeyUpHook(win::WORD& key, gui::TShiftState shift);
    virtual void KeyDownHook(win::WORD& key, gui::TShiftState shift);
    virtual void KeyPressHook(char& key);
    virtual void MouseDownHook(gui::TMouseButton button, gui::TShiftState shift, int x, int y);
    virtual void MouseUpHook(gui::TMouseButton button, gui::TShiftState shift, int x, int y);
    virtual void MouseMoveHook(gui::TShiftState shift, int x, int y);
    virtual void DoubleClickHook();
    virtual bool MouseWheelHook(int wheelDelta, gui::TShiftState shift, win::POINT mousePos);
    virtual void PaintContent(gui::TCanvas* canvas) = 0;
    virtual void RefreshAll();
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Raises "Error Saving Properties - " + the cause; the file is replaced whole or not at all.
    virtual void SavePropertiesToFile(const std::string& fileName);
    // Raises "Error Loading Properties - " + the cause; the update bracket is ended either way.
    virtual void LoadPropertiesFromFile(const std::string& fileName);

    void RequestFullRepaint();
    void RequestRepaint();
    void InvalidateThrottled();
    void InvalidateNow();
    bool IsLoading() const;

protected:
    void Paint() override;
    void Dispatch(win::TMessage& message) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void DblClick() override;
    bool DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos) override;

    // True when the content draws every pixel of the control from a picture of its own (its cache): it
    // then goes straight to the control, as the paint buffer would only be whitened and copied over.
    virtual bool ContentCoversControl() const { return false; }
    // The drawn content kept between repaints, at the control's size whenever it is asked for.
    gui::TBitmap* CacheBitmap();
    void FreeCacheBitmap();
    bool BackgroundChanged() const { return backgroundChanged_; }

private:
    void PaintDirect(gui::TCanvas* canvas);
    void PaintBuffered(gui::TCanvas* canvas);
    gui::TBitmap& PaintBuffer();
    void ShowPaintError(gui::TCanvas* canvas, const std::string& message);
    // Runs step; errors of the general family end in a swallowed state.
    static void Guarded(const std::function<void()>& step);

    std::int32_t updateFrameRate_ = 60;
    bool autoFrameRate_ = false;
    bool cachedDrawing_ = true;
    bool optionSaveAllProperties_ = false;
    gui::TColor backColor_;
    TinFrameStyle frameStyle_ = ifsNone;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool errorActive_ = false;
    bool focused_ = false;
    bool updating_ = false;
    bool pendingRepaint_ = false;
    bool pendingFullRepaint_ = false;
    bool backgroundChanged_ = true;
    double lastRepaint_ = 0;
    std::unique_ptr<gui::TBitmap> cache_;
    std::unique_ptr<gui::TBitmap> paintBuffer_;
};

}  // namespace components
