#pragma once
// The base of the instrument components (gauges, displays, backgrounds). TinComponent paints its content
// through an off-screen bitmap (a content drawn whole from a cache of its own, through that cache), so a
// content that fails shows its error as white text on black rather than a half-drawn control, and never
// lets a paint raise. Property setters ask for repaints instead of
// painting: inside BeginUpdate .. EndUpdate the requests only collect, and with AutoFrameRate they are
// held until 1 / UpdateFrameRate seconds have passed since the last repaint (or the next EndUpdate).
//
// TinWinComponent adds the lock painting runs in, a window timer on a hidden utility window, and drawing
// over a copy of the parent's pixels (transparent mode). TinCustomComponent is the base descendants
// derive from.
//
// Property files save the published, stored, writable properties as "Name = value" lines in the class's
// property order (persistent sub-objects as "Font.Size" and the like) and load them back by name.

#include "components/iOPCItems.h"
#include "platform/gui/core/CustomControl.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/SyncObjs.h"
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

using TinOPCNewDataEvent = rtl::Method<void(classes::TObject* sender, int index)>;
using TinOPCBeforeNewDataEvent = rtl::Method<void(classes::TObject* sender, int index, rtl::Variant& value)>;

class TinWinComponent : public TinComponent, public IinOPCItemHost {
public:
    explicit TinWinComponent(classes::TComponent* owner);
    ~TinWinComponent() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);
    virtual bool ApplySpecialOPCValue(const std::string& propertyName, rtl::Variant& value);

    bool TimerActive() override { return timerId_ != 0; }
    // Nothing while a timer runs; the first tick comes after initialDelay (or interval when that is 0),
    // the others every interval. Both 0: no timer.
    void StartTimer(std::uint32_t initialDelay, std::uint32_t interval) override;
    void StopTimer() override;
    void PaintBackground(gui::TCanvas* canvas, gui::TColor color) override;
    void RefreshAll() override;
    void Lock() override;
    void Unlock() override;
    void SetBounds(int left, int top, int width, int height) override;

    // Raised on every tick of the timer.
    std::function<void()> OnInternalTimer;
    win::HWND UtilityWindow() const { return utilityWindow_; }

    // The OPC items bound to this component's properties, stored as "OPCItems" when there are any.
    TinOPCItemManager& OPCItems() const { return *opcItems_; }
    TinOPCNewDataEvent OnNewOPCData;
    TinOPCBeforeNewDataEvent OnBeforeNewOPCData;

    bool QueryDesigning() override;
    bool QueryLoading() override;
    classes::TTypeKind PropertyKindByName(const std::string& name) override;
    void HandleOPCItemData(TinOPCItem& item) override;
    void SetOPCError(bool error) override { SetErrorActive(error); }
    // Sends value to the first active item of the property, unless the value has just come from one.
    bool SendPropertyValue(const std::string& propertyName, const rtl::Variant& value) override;
    // Sets the writable published property of that (dotted) name from the value's text.
    void SetPropertyFromValue(const std::string& propertyName, const rtl::Variant& value);

protected:
    void CreateWnd() override;
    void DefineProperties(classes::TFiler& filer) override;

private:
    void ReadOPCItems(classes::TReader& reader);
    void UtilityProc(win::TMessage& message);
    void CaptureBackground();

    rtl::TCriticalSection lock_;
    win::HWND utilityWindow_ = nullptr;
    win::UINT_PTR timerId_ = 0;
    std::uint32_t timerInterval_ = 0;
    bool initialDelayRunning_ = false;
    bool transparent_ = false;
    bool backgroundStale_ = true;
    std::unique_ptr<gui::TBitmap> background_;
    std::unique_ptr<TinOPCItemManager> opcItems_;
    // Set while a value from an item is being set, so that it is not sent back.
    bool receivingOPCValue_ = false;
};

class TinCustomComponent : public TinWinComponent {
public:
    using TinWinComponent::TinWinComponent;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Draws text with DrawText; bits of flags (1 centre, 2 right, 4 vertical centre, 5 bottom, 6 word break,
// 7 single line, 8 expand tabs, 9 no clipping, 10 keep "&" prefixes, 11 measure only, 12 end ellipsis,
// 13 path ellipsis, 14 word ellipsis, 15 modify the text) choose its format. Disabled text is drawn
// embossed in the button highlight and shadow colours.
void DrawTextFlags(gui::TCanvas* canvas, const std::string& text, win::RECT& rect, bool enabled, std::uint32_t flags);
// 0 a sunken edge, 1 a raised edge, 2 a flat outline in the button shadow colour.
void DrawFrame(gui::TCanvas* canvas, const win::RECT& rect, int kind);

}  // namespace components
