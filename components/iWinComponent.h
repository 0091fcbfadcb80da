#pragma once
// TinWinComponent: the instrument base that most descendants stand on. It adds the lock painting runs in,
// a window timer on a hidden utility window, drawing over a copy of the parent's pixels (transparent
// mode) and the binding of its properties to OPC items. TinCustomComponent is the base descendants derive
// from.

#include "components/iComponent.h"
#include "components/iOPCItems.h"
#include "platform/rtl/SyncObjs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace components {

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

}  // namespace components
